// The window host under SDL's offscreen video driver (Mesa's software renderer): what it draws,
// where a click goes, and the program's window commands. Pictures are checked by regions, not by
// exact pixels: a panel's area differs from what lies around it, a brainrot shows its colours
// and its label under the camera's projection of it.
#include <gtest/gtest.h>

#include <SDL.h>
#include <stb_image.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/program_run.h"

#include "platform/ads_sdk/ad_network_sim.h"
#include "platform/core/world.h"
#include "platform/prefs/preference_store.h"
#include "platform/render/camera.h"
#include "platform/render/render.h"
#include "platform/ui/ui.h"
#include "platform/window/ui_draw.h"
#include "platform/window/window_host.h"
#include "steal/brainlet_for_purchase.h"

namespace {

namespace fs = std::filesystem;

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    bool Load(const std::string& file) {
        int n = 0;
        unsigned char* data = stbi_load(file.c_str(), &width, &height, &n, 4);
        if (!data) return false;
        rgba.assign(data, data + static_cast<std::size_t>(width) * height * 4);
        stbi_image_free(data);
        return true;
    }
    // The mean colour of a box of the game's screen (1080 x 1920 units, y down).
    std::array<double, 3> Mean(float x, float y, float w, float h) const {
        const double sx = width / 1080.0, sy = height / 1920.0;
        std::array<double, 3> sum{0, 0, 0};
        int count = 0;
        for (int py = static_cast<int>(y * sy); py < static_cast<int>((y + h) * sy); ++py)
            for (int px = static_cast<int>(x * sx); px < static_cast<int>((x + w) * sx); ++px) {
                if (px < 0 || py < 0 || px >= width || py >= height) continue;
                const unsigned char* p = &rgba[(static_cast<std::size_t>(py) * width + px) * 4];
                for (int c = 0; c < 3; ++c) sum[c] += p[c];
                ++count;
            }
        for (double& s : sum) s /= std::max(count, 1);
        return sum;
    }
    // How many pixels of a box are near white (label text).
    int Bright(float x, float y, float w, float h) const {
        const double sx = width / 1080.0, sy = height / 1920.0;
        int n = 0;
        for (int py = static_cast<int>(y * sy); py < static_cast<int>((y + h) * sy); ++py)
            for (int px = static_cast<int>(x * sx); px < static_cast<int>((x + w) * sx); ++px) {
                if (px < 0 || py < 0 || px >= width || py >= height) continue;
                const unsigned char* p = &rgba[(static_cast<std::size_t>(py) * width + px) * 4];
                if (p[0] > 225 && p[1] > 225 && p[2] > 225) ++n;
            }
        return n;
    }
};

double Distance(const std::array<double, 3>& a, const std::array<double, 3>& b) {
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

std::string FreshFolder() {
    std::string pattern = (fs::temp_directory_path() / "brainrots-window-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

using RunResult = ProgramRun;

RunResult RunProgram(const std::string& env, const std::string& args) {
    return RunCommand(env + " " + BRAINROTS_BINARY + " " + args);
}

// The environment of a machine without a display, speakers or a window manager.
class WindowHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("LP_NUM_THREADS", "2", 1);
        dir_ = FreshFolder();
        ASSERT_FALSE(dir_.empty());
        // No full-screen ad over what the tests look at.
        for (AdFormat f : {AdFormat::AppOpen, AdFormat::Interstitial, AdFormat::Rewarded})
            AdsSimulator::SetFill(f, std::nullopt, 0);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    HostOptions Options(const char* firstScene = "Splash") const {
        HostOptions o;
        o.dataDir = dir_;
        o.firstScene = firstScene;
        return o;
    }
    std::string dir_;
};

// The splash of a new player: the consent panel's area stands out from the background, and the
// disk audio driver's output shows that the menu music is heard.
TEST_F(WindowHostTest, SplashScreenshotShowsTheConsentPanelAndTheMixIsNotSilent) {
    const std::string shot = dir_ + "/splash.png", sound = dir_ + "/sound.raw";
    const std::string env = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" + sound +
                            " LP_NUM_THREADS=2";
    RunResult r = RunProgram(env, "play --seconds 1 --screenshot " + shot + " --data " + dir_ + "/data");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    Picture p;
    ASSERT_TRUE(p.Load(shot));
    EXPECT_EQ(p.width, 540);
    EXPECT_EQ(p.height, 960);
    const auto background = p.Mean(0, 0, 1080, 300);
    const auto panel = p.Mean(140, 850, 800, 100);  // inside the panel, between its texts
    EXPECT_GT(Distance(background, panel), 60) << "the consent panel does not stand out";
    // Its title and its buttons are drawn on it.
    EXPECT_GT(p.Bright(340, 500, 400, 80), 50);
    EXPECT_GT(Distance(p.Mean(300, 1210, 480, 100), panel), 60) << "no Accept button on the panel";

    std::ifstream in(sound, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 4096u) << r.output;
    std::size_t loud = 0;
    for (std::size_t i = 0; i + sizeof(float) <= bytes.size(); i += sizeof(float)) {
        float v;
        std::memcpy(&v, &bytes[i], sizeof v);
        if (std::fabs(v) > 0.01f) ++loud;
    }
    EXPECT_GT(loud, 1000u) << "the mix written by the disk driver is silent";
}

// A data folder that cannot be made: the window tells the player that progress is not being
// saved, in a strip under the banner's place, which a healthy store leaves as the splash draws it.
TEST_F(WindowHostTest, AStoreThatCannotBeWrittenIsShownInTheWindow) {
    const std::string blocker = dir_ + "/file";
    std::ofstream(blocker) << "not a folder";
    auto strip = [&](const std::string& data) {
        const std::string shot = dir_ + "/notice.png";
        RunResult r = RunProgram("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LP_NUM_THREADS=2",
                                 "play --seconds 0.2 --screenshot " + shot + " --data " + data);
        EXPECT_EQ(r.exitCode, 0) << r.output;
        Picture p;
        EXPECT_TRUE(p.Load(shot)) << r.output;
        return p.Mean(200, 178, 680, 12);  // the strip's top edge, above its text
    };
    const auto unsaved = strip(blocker + "/data");
    const auto saved = strip(dir_ + "/data");
    EXPECT_GT(unsaved[0], 110);
    EXPECT_LT(unsaved[1], 60);
    EXPECT_LT(unsaved[2], 60);
    EXPECT_GT(Distance(unsaved, saved), 60) << "nothing tells the player that progress is not saved";
}

// The steal scene: a brainrot on the conveyor is drawn where the camera sees it, in its own
// colours (not the ground's), with its name label above it.
TEST_F(WindowHostTest, StealSceneScreenshotShowsALabelledBrainrot) {
    {
        PreferenceStore store(dir_);
        store.setInt("gdprok", 1);
        store.save();
    }
    window::WindowHost host;
    ASSERT_TRUE(host.Boot(Options()));
    World::Get().RequestLoadScene("Gameplay");
    for (int i = 0; i < 240; ++i) host.Frame();
    ASSERT_EQ(SceneManager::ActiveSceneName(), "Gameplay");
    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    // The nearest offer in view.
    Vector3 best{0, 0, 0};
    float bestDepth = 1e9f;
    for (BrainletForPurchase* offer : FindObjectsOfType<BrainletForPurchase>()) {
        const Vector3 s = camera->WorldToScreenPoint(offer->transform()->position());
        if (s.z > 0 && s.z < bestDepth && s.x > 100 && s.x < 980 && s.y > 300 && s.y < 1700) {
            bestDepth = s.z;
            best = s;
        }
    }
    ASSERT_LT(bestDepth, 1e9f) << "no brainrot for sale in view";
    const std::string shot = dir_ + "/steal.png";
    std::string error;
    ASSERT_TRUE(host.Screenshot(shot, error)) << error;
    host.Quit();
    if (const char* keep = std::getenv("BRAINROTS_KEEP_SHOT"))
        fs::copy_file(shot, keep, fs::copy_options::overwrite_existing);
    Picture p;
    ASSERT_TRUE(p.Load(shot));
    const float x = best.x, y = 1920 - best.y;  // the brainrot's feet, y down
    const auto ground = p.Mean(x + 160, y + 40, 40, 20);
    const auto body = p.Mean(x - 15, y - 80, 30, 50);
    EXPECT_GT(Distance(ground, body), 40) << "nothing drawn at the brainrot";
    // The labels stand 1.8 to 3 m above it: white letters there.
    EXPECT_GT(p.Bright(x - 150, y - 260, 300, 160), 20) << "no label above the brainrot";
}

// A click on a button's rectangle runs its binding, as `press` does; a click beside it does not.
TEST_F(WindowHostTest, AClickAtAButtonsRectangleRunsItsBinding) {
    window::WindowHost host;
    ASSERT_TRUE(host.Boot(Options()));
    host.Frame();
    const window::ScreenMap map = window::ScreenMap::Fit(host.width(), host.height());
    auto click = [&](float x, float y) {
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.x = static_cast<int>(map.WindowX(x));
            e.button.y = static_cast<int>(map.WindowY(y));
            SDL_PushEvent(&e);
        }
        host.Frame();
    };
    ASSERT_FALSE(PreferenceStore::Current().hasKey("gdprok"));
    click(540, 1400);  // below the Accept button
    EXPECT_FALSE(PreferenceStore::Current().hasKey("gdprok"));
    click(540, 1260);  // the Accept button: 290, 1200, 500 x 120
    EXPECT_EQ(PreferenceStore::Current().getInt("gdprok"), 1);
    host.Quit();
}

// The window's size lives in a small file of its own; a broken or absurd one is ignored.
TEST(WindowSizeFile, RoundTripsAndIgnoresWhatIsNotASize) {
    const std::string dir = FreshFolder();
    int w = 540, h = 960;
    EXPECT_FALSE(window::ReadWindowSize(dir, w, h));  // none yet
    window::WriteWindowSize(dir, 720, 1280);
    ASSERT_TRUE(window::ReadWindowSize(dir, w, h));
    EXPECT_EQ(w, 720);
    EXPECT_EQ(h, 1280);
    for (const char* text : {"{\"width\": 720", "[1, 2]", "{\"width\": \"wide\", \"height\": 9}",
                             "{\"width\": 50, \"height\": 960}", "{\"width\": 540, \"height\": 100000}"}) {
        std::ofstream(dir + "/window.json", std::ios::trunc) << text;
        w = 540, h = 960;
        EXPECT_FALSE(window::ReadWindowSize(dir, w, h)) << text;
        EXPECT_EQ(w, 540) << text;
        EXPECT_EQ(h, 960) << text;
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
}

TEST(WindowProgram, WithoutADisplayPlaySaysSoAndExitsTwo) {
    RunResult r = RunProgram("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER",
                             "play --seconds 1 --data /tmp/brainrots-no-display");
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_NE(r.output.find("no display"), std::string::npos) << r.output;
}

TEST(WindowProgram, AScreenshotLineFailsHeadlessWithAClearMessage) {
    const std::string dir = FreshFolder();
    const std::string file = dir + "/shot.scenario";
    std::ofstream(file) << "start\nscreenshot " << dir << "/x.png\n";
    RunResult r = RunProgram("", "run " + file);
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("the headless host draws nothing: run with --window"), std::string::npos) << r.output;
    std::error_code ec;
    fs::remove_all(dir, ec);
}

}  // namespace
