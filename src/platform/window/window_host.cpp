/*
 * Runs the game's engine inside an SDL window with an OpenGL 3.3 context. Boot sets up the window,
 * ImGui, the scene drawer, the engine and the sound in that order; after that, Frame turns SDL
 * events into engine input, steps the engine and draws the result. Impl holds the state they
 * share, and its window pointer doubles as the sign that drawing is possible: Close sets it to
 * null, after which Frame, Redraw and Screenshot draw nothing. Quit and Kill end a booted engine
 * first and take the window down afterwards.
 */
#include "platform/window/window_host.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <imgui.h>
#include <stb_image_write.h>

#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/ads_sdk/ad_network_sim.h"
#include "platform/audio/audio.h"
#include "platform/core/log.h"
#include "platform/device/device.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/ui/ui.h"
#include "platform/window/audio_output.h"
#include "platform/window/scene_draw.h"
#include "platform/window/ui_draw.h"

namespace window {
namespace {

// Tried in this order by Boot; the first that exists and loads is used, and ImGui's built-in font
// stands in when neither does.
const char* kFontFiles[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};

// Ranges are mapped by offset, which needs both enums to number these keys without gaps:
// SDL_SCANCODE_C is A + 2 and so gives KeyCode::A + 2. Scancodes name physical positions, so the
// WASD block stays in place on other keyboard layouts. A key with no counterpart here gives
// nullopt, and Key then sends no key press for it.
std::optional<KeyCode> KeyOf(SDL_Scancode sc) {
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (sc - SDL_SCANCODE_A));
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + (sc - SDL_SCANCODE_1));
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (sc - SDL_SCANCODE_F1));
    switch (sc) {
        // SDL numbers 0 after 9, not before 1, so it cannot join the digit range above.
        case SDL_SCANCODE_0: return KeyCode::Alpha0;
        case SDL_SCANCODE_SPACE: return KeyCode::Space;
        case SDL_SCANCODE_RETURN: return KeyCode::Return;
        case SDL_SCANCODE_ESCAPE: return KeyCode::Escape;
        case SDL_SCANCODE_TAB: return KeyCode::Tab;
        case SDL_SCANCODE_BACKSPACE: return KeyCode::Backspace;
        case SDL_SCANCODE_DELETE: return KeyCode::Delete;
        case SDL_SCANCODE_UP: return KeyCode::UpArrow;
        case SDL_SCANCODE_DOWN: return KeyCode::DownArrow;
        case SDL_SCANCODE_LEFT: return KeyCode::LeftArrow;
        case SDL_SCANCODE_RIGHT: return KeyCode::RightArrow;
        case SDL_SCANCODE_LSHIFT: return KeyCode::LeftShift;
        case SDL_SCANCODE_RSHIFT: return KeyCode::RightShift;
        case SDL_SCANCODE_LCTRL: return KeyCode::LeftControl;
        case SDL_SCANCODE_RCTRL: return KeyCode::RightControl;
        case SDL_SCANCODE_LALT: return KeyCode::LeftAlt;
        case SDL_SCANCODE_RALT: return KeyCode::RightAlt;
        default: return std::nullopt;
    }
}

// Look input per screen pixel dragged in a frame.
constexpr float kLookPerPixel = 0.02f;

}  // namespace

// A variable that is set but empty counts as unset. This looks at the environment alone, so an
// empty answer does not promise that a window will open; Boot still checks each SDL call.
std::string WhyNoDisplay() {
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    if (set("DISPLAY") || set("WAYLAND_DISPLAY") || set("SDL_VIDEODRIVER")) return {};
    return "no display: set DISPLAY or WAYLAND_DISPLAY (or SDL_VIDEODRIVER), or play with --headless";
}

// The two sizes are written on success alone, so a caller can pass in its defaults and ignore the
// result, as Boot does. A missing file, normal on a first run, gives no log line.
bool ReadWindowSize(const std::string& dataDir, int& width, int& height) {
    if (dataDir.empty()) return false;
    const std::string path = dataDir + "/window.json";
    std::ifstream in(path);
    if (!in) return false;
    // With exceptions turned off, broken JSON comes back as a discarded value instead of a throw.
    // The type tests below must stay ahead of get<int>, which throws on a string, for instance.
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("width") || !j.contains("height") ||
        !j["width"].is_number_integer() || !j["height"].is_number_integer()) {
        Log::Warning("window: " + path + " is not a window size; the default size is used");
        return false;
    }
    const int w = j["width"].get<int>(), h = j["height"].get<int>();
    if (w < 200 || h < 200 || w > 8192 || h > 8192) {
        Log::Warning("window: the remembered size " + std::to_string(w) + " x " + std::to_string(h) +
                     " is out of range; the default size is used");
        return false;
    }
    width = w;
    height = h;
    return true;
}

// Writes a temporary file beside the target and renames it over the old one, so a write that
// breaks off leaves the previous size in place. Failures are silent, since they cost no more than
// the remembered size.
void WriteWindowSize(const std::string& dataDir, int width, int height) {
    if (dataDir.empty()) return;
    const std::string path = dataDir + "/window.json", temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::trunc);
        if (!out) return;
        out << nlohmann::json{{"width", width}, {"height", height}}.dump() << "\n";
        if (!out) return;
    }
    // The block above has ended, so the stream is closed and its text flushed before the file
    // takes its real name.
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
}

// What the window owns, plus its input state. The SDL handles are plain pointers that Close
// releases by hand, because the order of release matters.
struct WindowHost::Impl {
    WindowOptions options;
    HeadlessHost engine;
    SDL_Window* window = nullptr;
    SDL_GLContext gl = nullptr;
    bool imgui = false;
    ImFont* font = nullptr;
    std::unique_ptr<SceneDraw> scene = std::make_unique<SceneDraw>();
    UiDraw ui;
    std::unique_ptr<SdlAudioOutput> audio;
    bool closed = false;
    // Set once the engine has started. Quit and Kill ask this flag, not the window, before they
    // call the engine, as a window can be open while the engine has yet to boot.
    bool booted = false;
    std::string dataDir;

    // Input state of this window.
    enum { kLeft, kRight, kUp, kDown };
    // Two flags per direction, so that letting go of one key does not cancel its twin: with D and
    // the right arrow down, releasing D leaves the axis at 1.
    bool held[4][2] = {};  // per direction: the letter key, the arrow key
    Joystick stick;
    // The values last sent to each axis. They start at 0, so nothing is sent until a value first
    // differs from 0.
    float writtenH = 0, writtenV = 0, writtenLookX = 0, writtenLookY = 0;
    // Mouse travel summed over the events of one frame, in screen pixels with y up; PollEvents
    // turns it into axis values and clears it.
    Vector2 look{0, 0};
    // The touch begun by a left press in the world, or -1 when there is none.
    int finger = -1;
    bool dragging = false;  // a drag in the world turns the camera
    Slider* sliding = nullptr;
    Vector2 lastMouse{0, 0};

    std::chrono::steady_clock::time_point last = std::chrono::steady_clock::now();
    double fpsTime = 0;
    int fpsFrames = 0;
    std::string fpsText;

    // Uses SDL's window size because mouse events come in that unit; GameViewport uses the
    // drawable size, which can be larger on high-density displays. It is worked out afresh at each
    // call, so a resize needs no handling of its own.
    ScreenMap Map() const {
        int w = 1, h = 1;
        SDL_GetWindowSize(window, &w, &h);
        return ScreenMap::Fit(w, h);
    }

    // With a camera screen of 540 x 960, the point (540, 480) becomes (270, 720): x is halved,
    // while y is first measured from the bottom (1440) and then halved.
    Vector2 TouchPoint(Vector2 screen) const {
        // The engine's screen: pixels from the bottom left, at the camera's screen size.
        return {screen.x * static_cast<float>(Camera::screenWidth) / ScreenMap::kWidth,
                (ScreenMap::kHeight - screen.y) * static_cast<float>(Camera::screenHeight) / ScreenMap::kHeight};
    }

    // Each direction is reduced to 0 or 1 and opposites are subtracted, so left and right together
    // give 0. A held joystick replaces the keys outright; after its release the next call falls
    // back to the keys still down.
    void WriteAxes() {
        float h = static_cast<float>((held[kRight][0] || held[kRight][1]) - (held[kLeft][0] || held[kLeft][1]));
        float v = static_cast<float>((held[kUp][0] || held[kUp][1]) - (held[kDown][0] || held[kDown][1]));
        if (stick.held) {
            h = stick.knob.x;
            v = stick.knob.y;
        }
        // Only changes are written, so a scenario's `axis` lines hold while nobody touches a key.
        if (h != writtenH) TouchControls::SetAxis("Horizontal", writtenH = h);
        if (v != writtenV) TouchControls::SetAxis("Vertical", writtenV = v);
    }

    // Repeats that the system sends for a held key are dropped, so one press reaches the engine
    // once. A key can go two ways: as itself through InputDevice, and as movement, sprint or jump
    // through TouchControls.
    void Key(const SDL_KeyboardEvent& e, bool down) {
        if (e.repeat) return;
        if (auto k = KeyOf(e.keysym.scancode)) InputDevice::SetKey(*k, down);
        switch (e.keysym.scancode) {
            case SDL_SCANCODE_A: held[kLeft][0] = down; break;
            case SDL_SCANCODE_LEFT: held[kLeft][1] = down; break;
            case SDL_SCANCODE_D: held[kRight][0] = down; break;
            case SDL_SCANCODE_RIGHT: held[kRight][1] = down; break;
            case SDL_SCANCODE_W: held[kUp][0] = down; break;
            case SDL_SCANCODE_UP: held[kUp][1] = down; break;
            case SDL_SCANCODE_S: held[kDown][0] = down; break;
            case SDL_SCANCODE_DOWN: held[kDown][1] = down; break;
            case SDL_SCANCODE_LSHIFT:
            case SDL_SCANCODE_RSHIFT:
                down ? TouchControls::SetButtonDown("Sprint") : TouchControls::SetButtonUp("Sprint");
                break;
            case SDL_SCANCODE_SPACE:
                down ? TouchControls::SetButtonDown("Jump") : TouchControls::SetButtonUp("Jump");
                break;
            default: break;
        }
        WriteAxes();
    }

    // The offset from the centre is measured in radii, with y flipped to point up. Beyond the rim
    // it is cut to length 1 but keeps its direction: (520, 1650) lies 2 radii to the right and
    // gives (1, 0). At the centre the length is 0 and the division is skipped.
    void MoveKnob(Vector2 p) {
        Vector2 d{(p.x - Joystick::kCentreX) / Joystick::kRadius, -(p.y - Joystick::kCentreY) / Joystick::kRadius};
        const float len = std::sqrt(d.x * d.x + d.y * d.y);
        if (len > 1) d /= len;
        stick.knob = d;
        WriteAxes();
    }

    // The point's place along the slider's width becomes a share from 0 to 1, then a value. With x
    // = 100, width = 400 and a range of 0 to 8, a point at 200 gives 0.25 and so 2. Points past
    // either end clamp to that end, and a slider without width gives its minimum.
    void SlideTo(Vector2 p) {
        if (!sliding) return;
        const ScreenRect& r = sliding->rect;
        const float t = r.width > 0 ? std::clamp((p.x - r.x) / r.width, 0.0f, 1.0f) : 0;
        sliding->SetValue(sliding->minValue() + t * (sliding->maxValue() - sliding->minValue()));
    }

    // Decides at the press who owns the gesture: an ad, a widget, the joystick or the world.
    // MouseMotion and MouseUp follow that choice through stick.held, sliding, finger and dragging,
    // and do not test for a hit again.
    void MouseDown(const SDL_MouseButtonEvent& e) {
        const ScreenMap map = Map();
        const Vector2 p = map.ToScreen(static_cast<float>(e.x), static_cast<float>(e.y));
        // Stored even for a press in the bars, so that the next motion is measured from here.
        lastMouse = p;
        if (!map.Inside(p)) return;
        // The right button skips the hit test: it turns the camera and counts as mouse button 1
        // even over a widget.
        if (e.button == SDL_BUTTON_RIGHT) {
            dragging = true;
            InputDevice::SetMouseButton(1, true);
            return;
        }
        if (e.button != SDL_BUTTON_LEFT) return;
        const HitResult hit = ui.HitTest(p, stick);
        switch (hit.kind) {
            case HitResult::Ad: hit.adClose ? AdsSimulator::CloseShownAd() : AdsSimulator::ClickShownAd(); return;
            case HitResult::Widget:
                if (hit.slider) {
                    // The value jumps to the pressed point at once, then follows the mouse until
                    // release.
                    sliding = hit.slider;
                    SlideTo(p);
                } else if (hit.toggle) {
                    if (hit.toggle->isActiveAndEnabled()) hit.toggle->set_isOn(!hit.toggle->isOn());
                } else if (hit.button) {
                    hit.button->Press();
                }
                // A widget that is none of the three still ends here, so the click does not fall
                // through to the world.
                return;
            case HitResult::Joystick:
                stick.held = true;
                MoveKnob(p);
                return;
            case HitResult::Nothing:
                // A left press in the world is a touch and a camera drag at once.
                finger = InputDevice::BeginTouch(TouchPoint(p));
                dragging = true;
                return;
        }
    }

    // There is no test for being inside the screen, so a drag that has begun goes on over the
    // bars. Distances are in screen pixels, which makes the camera turn by the same share of the
    // picture at any window size.
    void MouseMotion(const SDL_MouseMotionEvent& e) {
        const Vector2 p = Map().ToScreen(static_cast<float>(e.x), static_cast<float>(e.y));
        InputDevice::SetMousePosition(TouchPoint(p));
        if (stick.held) MoveKnob(p);
        if (sliding) SlideTo(p);
        if (finger >= 0) InputDevice::MoveTouch(finger, TouchPoint(p));
        if (dragging) look += Vector2{p.x - lastMouse.x, -(p.y - lastMouse.y)};
        lastMouse = p;
    }

    void MouseUp(const SDL_MouseButtonEvent& e) {
        if (e.button == SDL_BUTTON_RIGHT) {
            InputDevice::SetMouseButton(1, false);
            // Letting go of the right button keeps the drag alive if a left-button touch is still
            // down.
            dragging = finger >= 0;
            return;
        }
        // A left release ends whichever gesture the press began, wherever the mouse is now.
        if (e.button != SDL_BUTTON_LEFT) return;
        if (stick.held) {
            stick.held = false;
            stick.knob = {0, 0};
            // The knob is back at the centre and stick.held is false, so this sends what the keys
            // say, or 0.
            WriteAxes();
        }
        sliding = nullptr;
        if (finger >= 0) InputDevice::EndTouch(finger);
        finger = -1;
        dragging = false;
    }

    // Handles the events that have queued up, then sends the camera axes once for the whole batch:
    // motions of 20 and 30 pixels to the right add up to 50, and 50 * 0.02 sends 1 to "Mouse X".
    void PollEvents() {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (imgui) ImGui_ImplSDL2_ProcessEvent(&e);
            switch (e.type) {
                case SDL_QUIT: closed = true; break;
                case SDL_KEYDOWN: Key(e.key, true); break;
                case SDL_KEYUP: Key(e.key, false); break;
                case SDL_MOUSEBUTTONDOWN: MouseDown(e.button); break;
                case SDL_MOUSEBUTTONUP: MouseUp(e.button); break;
                case SDL_MOUSEMOTION: MouseMotion(e.motion); break;
                default: break;
            }
        }
        // The drag of this frame turns the camera; it stops when the mouse does.
        const Vector2 l = look * kLookPerPixel;
        // Clearing the sum makes a frame without motion compute 0, which differs from the last
        // value and is written once.
        look = {0, 0};
        if (l.x != writtenLookX) TouchControls::SetAxis("Mouse X", writtenLookX = l.x);
        if (l.y != writtenLookY) TouchControls::SetAxis("Mouse Y", writtenLookY = l.y);
        // Updated after the clicks, so that a click is tested against the joystick as the last
        // frame showed it.
        stick.visible = UiDraw::HasPlayer();
    }

    // Where the game's picture lies in the drawable, in GL pixels. A drawable of 1280 x 960 gives
    // scale 0.5, a picture of 540 x 960 and x = 370, with y = 0. The picture is centred, so y is
    // the same from the top as from the bottom, where GL starts. Sizes stay at least 1, so a tiny
    // window still has a picture.
    Viewport GameViewport() const {
        int w = 1, h = 1;
        SDL_GL_GetDrawableSize(window, &w, &h);
        const ScreenMap m = ScreenMap::Fit(w, h);
        Viewport vp;
        vp.width = std::max(1, static_cast<int>(std::lround(ScreenMap::kWidth * m.scale)));
        vp.height = std::max(1, static_cast<int>(std::lround(ScreenMap::kHeight * m.scale)));
        vp.x = (w - vp.width) / 2;
        vp.y = (h - vp.height) / 2;
        return vp;
    }

    // Draws into the back buffer and leaves the swap to the caller, which lets Screenshot read the
    // pixels first. The clear covers the whole drawable and so paints the bars black; the scene
    // then fills the viewport and the UI goes over it.
    void Render(bool empty) {
        int w = 1, h = 1;
        SDL_GL_GetDrawableSize(window, &w, &h);
        glViewport(0, 0, w, h);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        const Viewport vp = GameViewport();
        if (empty) {
            scene->Clear(vp);
            return;
        }
        scene->Draw(vp, QualitySettings::GetQualityLevel());
        // Both backends must start their frame before ImGui::NewFrame, which uses the display size
        // and input they supply.
        ImGui_ImplOpenGL3_NewFrame();
        ImGui_ImplSDL2_NewFrame();
        ImGui::NewFrame();
        // ImGui lays out in window units and scales to the drawable itself, hence Map() here and
        // not the GL viewport.
        ui.Draw(Map(), font, stick, options.showFps ? fpsText : std::string());
        ImGui::Render();
        glViewport(0, 0, w, h);
        ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    }

    // Averages over at least half a second to keep the number readable: 30 frames in 0.5 s show as
    // "60 fps".
    void CountFrame(double seconds) {
        fpsTime += seconds;
        ++fpsFrames;
        if (fpsTime >= 0.5) {
            char text[32];
            std::snprintf(text, sizeof text, "%.0f fps", fpsFrames / fpsTime);
            fpsText = text;
            fpsTime = 0;
            fpsFrames = 0;
        }
    }

    // Releases things in reverse order of need. The null tests let Boot call this from any point
    // of failure, and let it run again later.
    void Close() {
        // The shared output must let go of the pointer before the object behind it is destroyed.
        AudioOutput::Use(nullptr);
        audio.reset();
        scene.reset();  // its GL objects go with the context
        if (imgui) {
            // The GL backend deletes its own textures and buffers here, so the context has to be
            // alive still.
            ImGui_ImplOpenGL3_Shutdown();
            ImGui_ImplSDL2_Shutdown();
            ImGui::DestroyContext();
            imgui = false;
        }
        if (gl) SDL_GL_DeleteContext(gl);
        gl = nullptr;
        if (window) SDL_DestroyWindow(window);
        window = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

// Impl is complete in this file alone, so the constructor and destructor have to be defined here.
WindowHost::WindowHost(WindowOptions options) : impl_(std::make_unique<Impl>()) { impl_->options = std::move(options); }

// A safety net for a host dropped without Quit or Kill: it closes the window but does not save the
// size or end the engine.
WindowHost::~WindowHost() {
    if (impl_->window) impl_->Close();
}

// The engine boots after all that can fail on the drawing side, so a missing display or a failed
// shader never leaves a started engine behind. Each failure closes what was opened so far and
// returns false.
bool WindowHost::Boot(const HostOptions& options) {
    Impl& m = *impl_;
    m.dataDir = options.dataDir;
    auto fail = [&](const std::string& what) {
        std::cerr << "brainrots: " << what << std::endl;
        m.Close();
        return false;
    };
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return fail(std::string("cannot open a window: ") + SDL_GetError());
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // first. Version 3.3 core matches the "#version 330 core" given to ImGui below.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    int w = m.options.width, h = m.options.height;
    ReadWindowSize(options.dataDir, w, h);
    m.window = SDL_CreateWindow(m.options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!m.window) return fail(std::string("cannot open a window: ") + SDL_GetError());
    m.gl = SDL_GL_CreateContext(m.window);
    if (!m.gl) return fail(std::string("cannot make an OpenGL 3.3 context: ") + SDL_GetError());
    SDL_GL_MakeCurrent(m.window, m.gl);
    // Swaps wait for the display's refresh, which paces Frame where the driver honours it.
    SDL_GL_SetSwapInterval(1);
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // nothing of the window's own is written beside the game
    io.LogFilename = nullptr;
    ImGui_ImplSDL2_InitForOpenGL(m.window, m.gl);
    ImGui_ImplOpenGL3_Init("#version 330 core");
    // From here on Close must shut ImGui down too.
    m.imgui = true;
    // The file is looked for first because ImGui asserts on a font file that it cannot open.
    for (const char* file : kFontFiles)
        if (std::filesystem::exists(file) && (m.font = io.Fonts->AddFontFromFileTTF(file, 48.0f))) break;
    if (!m.font) m.font = io.Fonts->AddFontDefault();
    if (!m.scene->Init()) return fail("the window's shaders could not be built");

    if (!m.engine.Boot(options)) {
        m.Close();
        return false;
    }
    Log::Info(std::string("window: ") + SDL_GetCurrentVideoDriver() + ", " +
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + ", " + std::to_string(w) + " x " +
              std::to_string(h));
    m.audio = SdlAudioOutput::Open();
    // Sound is optional: without an output the boot goes on.
    if (m.audio) AudioOutput::Use(m.audio.get());
    m.booted = true;
    // Restarts the clock so that the time spent booting is not counted into the first frame.
    m.last = std::chrono::steady_clock::now();
    return true;
}

// Input is read before the step, so the engine reacts to a click in the frame that is about to be
// shown.
void WindowHost::Frame() {
    Impl& m = *impl_;
    if (!m.window) return;
    m.PollEvents();
    const auto now = std::chrono::steady_clock::now();
    const double real = std::chrono::duration<double>(now - m.last).count();
    m.last = now;
    m.CountFrame(real);
    // A stall of 3 s moves the game on by 0.25 s at most, which keeps one step from leaping ahead.
    // The frame rate above still counts the full 3 s.
    if (m.options.realClock) m.engine.Step(static_cast<float>(std::clamp(real, 0.0, 0.25)));
    else m.engine.Frame();
    m.Render(false);
    SDL_GL_SwapWindow(m.window);
}

void WindowHost::Redraw(bool empty) {
    Impl& m = *impl_;
    if (!m.window) return;
    m.Render(empty);
    // Waits until the GPU is done, so that a caller's timing covers the drawing itself and not
    // just the handing over of commands.
    glFinish();
    SDL_GL_SwapWindow(m.window);
}

// In SDL's window units, the ones SDL_CreateWindow takes, so a saved size opens the same window
// again. Gives 0 once the window is closed, as height does.
int WindowHost::width() const {
    int w = 0, h = 0;
    if (impl_->window) SDL_GetWindowSize(impl_->window, &w, &h);
    return w;
}

int WindowHost::height() const {
    int w = 0, h = 0;
    if (impl_->window) SDL_GetWindowSize(impl_->window, &w, &h);
    return h;
}

// Saves the game's picture without the bars, at the size it has in the drawable.
bool WindowHost::Screenshot(const std::string& file, std::string& error) {
    Impl& m = *impl_;
    if (!m.window) {
        error = "no window is open";
        return false;
    }
    // The frame as it stands, drawn again (nothing has run since) and read before it is shown.
    m.Render(false);
    const Viewport vp = m.GameViewport();
    std::vector<unsigned char> pixels(static_cast<std::size_t>(vp.width) * vp.height * 4);
    // Rows are read without padding, as the size of the buffer assumes: 540 x 960 takes 2,073,600
    // bytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(vp.x, vp.y, vp.width, vp.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    SDL_GL_SwapWindow(m.window);
    // GL's rows go up from the bottom; a PNG's go down.
    const std::size_t row = static_cast<std::size_t>(vp.width) * 4;
    std::vector<unsigned char> flipped(pixels.size());
    // With 3 rows, row 0 of the image comes from GL's row 2, row 1 from row 1 and row 2 from row
    // 0.
    for (int y = 0; y < vp.height; ++y)
        std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(row * (vp.height - 1 - y)), row,
                    flipped.begin() + static_cast<std::ptrdiff_t>(row * y));
    // Blending can leave partial alpha in the frame, which would show as see-through patches in
    // the PNG.
    for (std::size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
    const std::filesystem::path path(file);
    std::error_code ec;
    // An error here is not reported by itself; the write below then fails and says so.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    if (!stbi_write_png(file.c_str(), vp.width, vp.height, 4, flipped.data(), static_cast<int>(row))) {
        error = "cannot write " + file;
        return false;
    }
    Log::Info("screenshot: " + file + " (" + std::to_string(vp.width) + " x " + std::to_string(vp.height) + ")");
    return true;
}

// The size is read while the window is still open, and the engine quits before its sound and GL
// context go. Clearing booted keeps a second Quit or a later Kill from reaching the engine again.
void WindowHost::Quit() {
    Impl& m = *impl_;
    if (m.booted) {
        if (m.window) WriteWindowSize(m.dataDir, width(), height());
        AudioOutput::Use(nullptr);
        m.engine.Quit();
    }
    m.booted = false;
    m.Close();
}

void WindowHost::Focus(bool hasFocus) { impl_->engine.Focus(hasFocus); }

// Unlike Quit, this does not save the window size, and it ends the engine through its own Kill.
void WindowHost::Kill() {
    Impl& m = *impl_;
    AudioOutput::Use(nullptr);
    if (m.booted) m.engine.Kill();
    m.booted = false;
    m.Close();
}

// Closing the window just raises this flag; it stays open until the caller sees it and calls Quit
// or Kill.
bool WindowHost::Closed() const { return impl_->closed; }

}  // namespace window
