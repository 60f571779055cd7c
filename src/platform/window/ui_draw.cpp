/*
 * Paints the game's 2D layer into Dear ImGui's background draw list and works out what a click
 * lands on. Both jobs share one virtual screen, ScreenMap::kWidth by kHeight with y pointing down:
 * Fit makes the map from it to the window, and Painter applies that map to what it draws. Draw
 * paints back to front, from world labels to the full-screen ad, while HitTest asks the ad first,
 * then the banners, the widgets and the joystick. The two meet in ViewsOnScreen and the kAdClose
 * constants, so moving a banner or the close button there moves picture and click area together.
 * Draw belongs between ImGui's NewFrame and Render.
 */
#include "platform/window/ui_draw.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

#include <imgui.h>

#include "platform/ads_sdk/ad_network_sim.h"
#include "platform/ads_sdk/mediation_sdk.h"
#include "platform/ads_sdk/second_network_sdk.h"
#include "platform/core/world.h"
#include "platform/prefs/preference_store.h"
#include "platform/render/camera.h"
#include "platform/ui/screen_hit.h"
#include "platform/ui/ui.h"

namespace window {
namespace {

// Read by both DrawAd and HitTest. The button is painted as a circle, but the whole square takes
// the click: x 900 to 1040, y 60 to 200.
constexpr float kAdCloseX = 900, kAdCloseY = 60, kAdCloseSize = 140;
// The "progress not saved" strip, just under where a top banner stands.
constexpr float kNoticeY = 170, kNoticeHeight = 130;

// Channels are clamped and rounded because IM_COL32 packs them by shifting, where a value above
// 255 would spill into its neighbour. 0.5 becomes 128; 1.7 becomes 255. `alpha` scales only the
// opacity.
ImU32 Rgba(const Color& c, float alpha = 1.0f) {
    auto ch = [](float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return IM_COL32(ch(c.r), ch(c.g), ch(c.b), ch(c.a * alpha));
}

// Tints channel by channel: white leaves the other colour as it is, black keeps only its alpha.
Color Times(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// A sprite's own colour: the scenes name their pictures, the window paints them flat.
Color SpriteColor(const std::string& sprite) {
    // Matches the word anywhere in the name, case-sensitively, and the first test that succeeds
    // wins. The order of the tests therefore matters: "bar_background" is a dark panel, not a
    // green bar.
    auto has = [&](const char* word) { return sprite.find(word) != std::string::npos; };
    if (sprite.empty()) return {0.92f, 0.92f, 0.95f, 1};
    if (has("dark") || has("panel") || has("background") || has("bg")) return {0.12f, 0.13f, 0.2f, 0.88f};
    if (has("coin") || has("cash") || has("gold")) return {1.0f, 0.8f, 0.2f, 1};
    if (has("ad") || has("video")) return {0.95f, 0.35f, 0.3f, 1};
    if (has("lock")) return {0.4f, 0.4f, 0.45f, 1};
    if (has("bar") || has("fill") || has("health")) return {0.3f, 0.85f, 0.35f, 1};
    // Other pictures (icons of brainrots, heroes, items): a colour of their own from the name.
    unsigned h = 2166136261u;
    // The cast makes the hash the same whether char is signed or not, and unsigned overflow simply
    // wraps. A name thus keeps its colour from frame to frame and run to run.
    for (char ch : sprite) h = (h ^ static_cast<unsigned char>(ch)) * 16777619u;
    // One byte of the hash per channel, mapped to 0.45 to 0.95, so no picture comes out too dark
    // to see on the dark panels.
    return {0.45f + 0.5f * static_cast<float>(h & 255) / 255.0f,
            0.45f + 0.5f * static_cast<float>((h >> 8) & 255) / 255.0f,
            0.45f + 0.5f * static_cast<float>((h >> 16) & 255) / 255.0f, 1};
}

// All four edges count as inside, so a point on the border shared by two rectangles is in both and
// the caller's order decides.
bool Contains(const ScreenRect& r, Vector2 p) {
    return p.x >= r.x && p.y >= r.y && p.x <= r.x + r.width && p.y <= r.y + r.height;
}

// Lives for one Draw call: it holds a reference to the map and borrowed pointers to the font and
// draw list. Positions and sizes come in as virtual screen pixels and are scaled here.
struct Painter {
    const ScreenMap& map;
    ImFont* font;
    ImDrawList* dl;

    ImVec2 At(float x, float y) const { return {map.WindowX(x), map.WindowY(y)}; }

    void Rect(const ScreenRect& r, ImU32 fill, float rounding = 0) const {
        dl->AddRectFilled(At(r.x, r.y), At(r.x + r.width, r.y + r.height), fill, rounding * map.scale);
    }

    // Lines of `text` at `px` window pixels that fit `width`, broken between words.
    std::vector<std::pair<const char*, const char*>> Lines(const std::string& text, float px, float width) const {
        // The pairs point into `text` without copying it, so the string must outlive the result.
        std::vector<std::pair<const char*, const char*>> lines;
        const char* at = text.c_str();
        const char* end = at + text.size();
        while (at < end) {
            // ImGui wants a scale relative to the font's own size here, not a pixel size, hence
            // the division.
            const char* next = font->CalcWordWrapPositionA(px / font->FontSize, at, end, width);
            // Guarantees progress: were no character to fit, the loop would otherwise never end.
            if (next <= at) next = at + 1;
            // `stop` drops trailing blanks so that centring measures only visible text. After a
            // break between words it lies before the next line's start; after a break inside a
            // word the two are equal, which Label relies on.
            const char* stop = next;
            while (stop > at && (stop[-1] == ' ' || stop[-1] == '\n')) --stop;
            lines.emplace_back(at, stop);
            at = next;
            while (at < end && (*at == ' ' || *at == '\n')) ++at;
        }
        return lines;
    }

    // Text centred on (cx, cy) in screen pixels, broken into lines to fit `maxWidth` (and shrunk
    // to fit `maxHeight`), outlined for contrast.
    void Label(const std::string& text, float cx, float cy, float size, const Color& color, float maxWidth,
               float maxHeight = 0) const {
        if (text.empty()) return;
        float px = size * map.scale;
        // Kept at one pixel or more, so a zero or negative width still gives the wrapping
        // something to work with.
        const float width = std::max(1.0f, maxWidth * map.scale);
        std::vector<std::pair<const char*, const char*>> lines = Lines(text, px, width);
        // True when the layout is unacceptable at this size: a line is still wider than the box,
        // with 0.1% allowed for rounding, or a word was split across two lines.
        auto wordBroken = [&] {
            for (const auto& [from, to] : lines)
                if (font->CalcTextSizeA(px, FLT_MAX, 0, from, to).x > width * 1.001f) return true;
            for (std::size_t i = 0; i + 1 < lines.size(); ++i)
                if (lines[i].second == lines[i + 1].first) return true;  // a break inside a word
            return false;
        };
        // Each try shrinks the text by 15%. After eight it is at about 27% of the asked size and
        // is drawn as it stands, even if it still overflows.
        for (int tries = 0; tries < 8; ++tries) {
            // The height may be exceeded by a fifth. At scale 1, three lines of 40 px make 120,
            // over the 108 allowed for a box of 90; at 34 px they make 102 and pass.
            const bool tall = maxHeight > 0 && static_cast<float>(lines.size()) * px > maxHeight * map.scale * 1.2f;
            // Without a maxHeight the label should be a single line. Wrapped text is laid out
            // again with a practically endless width, and wordBroken then measures that line
            // against the real one, so shrinking goes on.
            const bool single = maxHeight <= 0 && lines.size() > 1;
            if (!tall && !single && !wordBroken()) break;
            px *= 0.85f;
            lines = Lines(text, px, single ? 1e6f : width);
        }
        // Weighted by how bright each channel looks: light text gets a black edge, dark text a
        // white one. The edge fades with the text's own alpha.
        const float lum = 0.3f * color.r + 0.59f * color.g + 0.11f * color.b;
        const ImU32 outline = lum > 0.5f ? IM_COL32(0, 0, 0, static_cast<int>(200 * color.a))
                                         : IM_COL32(255, 255, 255, static_cast<int>(170 * color.a));
        // The offset grows with the letters, 2 px for 36 px text, but never falls below one pixel,
        // where it would vanish.
        const float o = std::max(1.0f, px / 18.0f);
        // Starts half the block's height above the centre: three lines of 40 px begin 60 px above
        // it.
        float y = map.WindowY(cy) - static_cast<float>(lines.size()) * px / 2;
        for (const auto& [from, to] : lines) {
            const ImVec2 extent = font->CalcTextSizeA(px, FLT_MAX, 0, from, to);
            const ImVec2 pos{map.WindowX(cx) - extent.x / 2, y};
            // One shadow down and to the right: the edge that keeps it readable on any ground.
            dl->AddText(font, px, {pos.x + o, pos.y + o}, outline, from, to);
            dl->AddText(font, px, pos, Rgba(color), from, to);
            y += px;
        }
    }
};

// Paints one object's components from back to front, text last, so a caption stays on top of the
// face or bar of the same object. A button's plain face is drawn only when the object has no
// enabled image to stand for it.
void DrawScreenWidgets(const Painter& p, GameObject* go) {
    const Image* image = go->GetComponent<Image>();
    const Button* button = go->GetComponent<Button>();
    if (image && image->enabled()) {
        ScreenRect r = image->rect;
        // A faint shape at full width goes first, so a partly filled image still shows its whole
        // extent: a fillAmount of 0.25 covers the left quarter.
        p.Rect(r, IM_COL32(0, 0, 0, 40), 12);
        r.width *= image->fillAmount();
        p.Rect(r, Rgba(Times(SpriteColor(image->sprite), image->color)), 12);
    } else if (button && button->enabled()) {
        const Color face = button->interactable ? Color{1.0f, 0.62f, 0.15f, 1} : Color{0.55f, 0.55f, 0.58f, 1};
        const ScreenRect& r = button->rect;
        p.Rect({r.x, r.y + 8, r.width, r.height}, IM_COL32(0, 0, 0, 90), 22);
        p.Rect(r, Rgba(face), 22);
        p.Rect({r.x + 6, r.y + 6, r.width - 12, r.height * 0.4f}, IM_COL32(255, 255, 255, 50), 18);
    }
    if (const Slider* slider = go->GetComponent<Slider>(); slider && slider->enabled()) {
        const ScreenRect& r = slider->rect;
        const float span = slider->maxValue() - slider->minValue();
        // A slider with no range, or an inverted one, shows as empty instead of dividing by zero.
        // With a range of 0 to 200, a value of 50 gives 0.25.
        const float t = span > 0 ? std::clamp((slider->value() - slider->minValue()) / span, 0.0f, 1.0f) : 0;
        p.Rect(r, IM_COL32(40, 40, 50, 220), r.height / 2);
        p.Rect({r.x, r.y, r.width * t, r.height}, IM_COL32(90, 210, 90, 255), r.height / 2);
    }
    if (const Toggle* toggle = go->GetComponent<Toggle>(); toggle && toggle->enabled()) {
        const ScreenRect& r = toggle->rect;
        const float side = std::min(r.width, r.height);
        // The box is a square at the left end, centred vertically: a 200 by 60 toggle gets a 60 by
        // 60 box, leaving the rest for its caption.
        const ScreenRect box{r.x, r.y + (r.height - side) / 2, side, side};
        p.Rect(box, IM_COL32(250, 250, 250, 255), 10);
        if (toggle->isOn())
            p.Rect({box.x + side * 0.2f, box.y + side * 0.2f, side * 0.6f, side * 0.6f}, IM_COL32(40, 170, 60, 255), 6);
    }
    if (const Text* text = go->GetComponent<Text>(); text && text->enabled()) {
        const ScreenRect& r = text->rect;
        Color c = text->color;
        // Text left at the default black reads in white with a dark edge, over the game's dark
        // panels and bright buttons alike.
        if (c == Color::Black()) c = Color::White();
        // Small sizes are raised so that every label reads on a phone-sized window.
        const float size = std::max(static_cast<float>(text->fontSize), std::min(40.0f, r.height * 0.5f));
        // Passing the height lets Label wrap and shrink the text into its rectangle. The raised
        // size stops at 40 or half the height: font size 14 becomes 25 in a box 50 tall and 40 in
        // one 200 tall, while 60 stays 60.
        p.Label(text->text, r.x + r.width / 2, r.y + r.height / 2, size, c, r.width, r.height);
    }
}

// Labels and bars over things in the world, sized by their distance.
void DrawWorldWidgets(const Painter& p, GameObject* go, const Camera& camera) {
    const Text* text = go->GetComponent<Text>();
    const Slider* slider = go->GetComponent<Slider>();
    if (!(text && text->enabled()) && !(slider && slider->enabled())) return;
    const Vector3 s = camera.WorldToScreenPoint(go->transform()->position());
    // Drops what is behind the camera or nearly touching it, where the projection is meaningless.
    // The negated comparison also rejects a NaN depth.
    if (!(s.z > 0.5f) || !std::isfinite(s.x) || !std::isfinite(s.y)) return;
    // From the camera's pixels to the virtual screen. The camera counts y up from the bottom, so
    // it is flipped on the next line.
    const float x = s.x * ScreenMap::kWidth / static_cast<float>(camera.pixelWidth());
    const float y = ScreenMap::kHeight - s.y * ScreenMap::kHeight / static_cast<float>(camera.pixelHeight());
    // The margin keeps labels whose centre has just left the screen but whose ends may still show.
    if (x < -200 || x > ScreenMap::kWidth + 200 || y < -100 || y > ScreenMap::kHeight + 100) return;
    float fov = camera.fieldOfView;
    // An angle outside 0 to 180, or NaN, would make the tangent below useless, so 60 degrees
    // stands in.
    if (!(fov > 0 && fov < 180)) fov = 60;
    // Pixels covered by one metre at one metre's distance; the division by 360 both halves the
    // angle and turns it into radians. With a focal of 1000, something 10 m away gets 40 px. The
    // clamp comes before the font factor, so font size 48 doubles that to 80 and may pass 64.
    const float focal = ScreenMap::kHeight / 2 / std::tan(fov * 3.14159265f / 360.0f);
    // A line of text is about 0.4 m tall where it stands.
    const float size = std::clamp(0.4f * focal / s.z, 20.0f, 64.0f) *
                       (text ? static_cast<float>(text->fontSize) / 24.0f : 1.0f);
    if (slider && slider->enabled()) {
        const float span = slider->maxValue() - slider->minValue();
        const float t = span > 0 ? std::clamp((slider->value() - slider->minValue()) / span, 0.0f, 1.0f) : 0;
        const float w = size * 4, h = size * 0.45f;
        p.Rect({x - w / 2, y - h / 2, w, h}, IM_COL32(30, 30, 30, 200), h / 2);
        p.Rect({x - w / 2, y - h / 2, w * t, h}, IM_COL32(220, 60, 60, 255), h / 2);
    }
    if (text && text->enabled()) {
        Color c = text->color == Color::Black() ? Color::White() : text->color;
        // No maxHeight is given, so a world label is kept to one line. It shares its centre with
        // the bar and is drawn over it.
        p.Label(text->text, x, y, size, c, 1000);
    }
}

void DrawJoystick(const Painter& p, const Joystick& stick) {
    const ImVec2 c = p.At(Joystick::kCentreX, Joystick::kCentreY);
    const float r = Joystick::kRadius * p.map.scale;
    p.dl->AddCircleFilled(c, r, IM_COL32(255, 255, 255, stick.held ? 70 : 45), 40);
    p.dl->AddCircle(c, r, IM_COL32(255, 255, 255, 140), 40, 3 * p.map.scale + 1);
    // The knob's y points up while the window's points down, hence the minus. At a knob value of 1
    // the centre sits at 0.6 of the radius, and its own 0.42 brings its edge to about the rim.
    const ImVec2 k{c.x + stick.knob.x * r * 0.6f, c.y - stick.knob.y * r * 0.6f};
    p.dl->AddCircleFilled(k, r * 0.42f, IM_COL32(255, 255, 255, stick.held ? 200 : 140), 32);
}

// A box of `w` x `h` at one of nine places of the screen: 0..2 across the top, 3 the centre, 4..5
// the middle's sides, 6..8 across the bottom (the mediation SDK's order).
ScreenRect Placed(int place, float w, float h) {
    const float W = ScreenMap::kWidth, H = ScreenMap::kHeight;
    const float left = 0, centre = (W - w) / 2, right = W - w;
    switch (place) {
        case 0: return {left, 0, w, h};
        case 1: return {centre, 0, w, h};
        case 2: return {right, 0, w, h};
        case 3: return {centre, (H - h) / 2, w, h};
        case 4: return {left, (H - h) / 2, w, h};
        case 5: return {right, (H - h) / 2, w, h};
        case 6: return {left, H - h, w, h};
        case 8: return {right, H - h, w, h};
        // Takes place 7, the bottom centre, and also any number outside the nine.
        default: return {centre, H - h, w, h};
    }
}

// The banners and medium rectangles on the screen, in screen pixels; a density-independent
// pixel of the SDKs is 3 screen pixels (the phone is 360 of them wide).
std::vector<std::pair<ScreenRect, std::string>> ViewsOnScreen() {
    constexpr float dp = 3.0f;
    std::vector<std::pair<ScreenRect, std::string>> out;
    for (const MediationSdk::ShownView& v : MediationSdk::ShownViews()) {
        const bool mrec = v.format == AdFormat::MRec;
        // In screen pixels, a medium rectangle is 900 by 750 and a banner 960 by 150.
        out.push_back({Placed(v.position, (mrec ? 300 : 320) * dp, (mrec ? 250 : 50) * dp),
                       mrec ? "Ad: medium rectangle" : "Ad: banner"});
    }
    for (const auto& view : second_network::BannerView::OnScreen()) {
        const second_network::AdSize size = view->Size();
        const float w = size.width == second_network::AdSize::FullWidth ? ScreenMap::kWidth
                                                                        : std::min(ScreenMap::kWidth, size.width * dp);
        const float h = static_cast<float>(size.height) * dp;
        // The second network's places: top, bottom, the four corners, the centre.
        static const int place[] = {1, 7, 0, 2, 6, 8, 3};
        // The enum value indexes the table that translates to Placed's numbering, so it is checked
        // first; an unknown one goes to the bottom centre.
        const int at = static_cast<int>(view->Position());
        out.push_back({Placed(at >= 0 && at < 7 ? place[at] : 7, w, h), "Ad: banner (second network)"});
    }
    return out;
}

void DrawViews(const Painter& p) {
    for (const auto& [r, caption] : ViewsOnScreen()) {
        p.Rect(r, IM_COL32(250, 250, 245, 240));
        p.Rect({r.x + 4, r.y + 4, r.width - 8, r.height - 8}, IM_COL32(255, 210, 60, 255));
        p.Label(caption, r.x + r.width / 2, r.y + r.height / 2, 40, {0.15f, 0.15f, 0.2f, 1}, r.width - 20,
                r.height - 10);
    }
}

void DrawAd(const Painter& p, const AdsSimulator::ShownAdInfo& ad) {
    p.Rect({0, 0, ScreenMap::kWidth, ScreenMap::kHeight}, IM_COL32(12, 12, 20, 245));
    const bool rewarded = ad.format == AdFormat::Rewarded;
    const char* kind = rewarded ? "Rewarded video" : ad.format == AdFormat::AppOpen ? "App-open ad" : "Interstitial ad";
    p.Rect({90, 560, 900, 700}, IM_COL32(60, 90, 200, 255), 40);
    p.Label("AD", 540, 720, 160, {1, 1, 1, 1}, 800);
    p.Label(kind, 540, 900, 60, {1, 1, 1, 1}, 800);
    p.Label(ad.network == AdNetwork::Mediation ? "mediation network" : "second network", 540, 980, 40,
            {0.85f, 0.9f, 1, 1}, 800);
    char line[64];
    // Rounded up, so the count reads 1 until the time has really run out: 0.2 s left shows as 1.
    std::snprintf(line, sizeof line, rewarded ? "Reward in %d s" : "Closes in %d s",
                  static_cast<int>(std::ceil(ad.remaining)));
    p.Label(line, 540, 1140, 56, {1, 0.9f, 0.4f, 1}, 800);
    p.Rect({kAdCloseX, kAdCloseY, kAdCloseSize, kAdCloseSize}, IM_COL32(240, 240, 240, 255), kAdCloseSize / 2);
    p.Label("X", kAdCloseX + kAdCloseSize / 2, kAdCloseY + kAdCloseSize / 2, 80, {0.1f, 0.1f, 0.1f, 1}, kAdCloseSize);
}

// While the preference store cannot write, a strip under the top banner says so: the player would
// otherwise take a fresh-looking game, or lost progress after a restart, for the game's fault.
void DrawNotSavedNotice(const Painter& p) {
    // An empty string means nothing is wrong. A long reason wraps and shrinks to the strip's
    // height through Label.
    const std::string& why = PreferenceStore::Current().problem();
    if (why.empty()) return;
    const ScreenRect strip{20, kNoticeY, ScreenMap::kWidth - 40, kNoticeHeight};
    p.Rect(strip, IM_COL32(150, 20, 20, 235), 16);
    p.Label("Your progress is not being saved: " + why, strip.x + strip.width / 2, strip.y + strip.height / 2, 34,
            {1, 1, 1, 1}, strip.width - 30, strip.height - 10);
}

}  // namespace

// Scales both axes alike, by the tighter one, and centres the picture. If the width allows 0.5 and
// the height 0.4, the scale is 0.4, `top` is 0 and the spare width is split equally left and
// right. Sizes are raised to 1, so a minimised window still gets a positive scale.
ScreenMap ScreenMap::Fit(int windowWidth, int windowHeight) {
    ScreenMap m;
    const float w = static_cast<float>(std::max(windowWidth, 1)), h = static_cast<float>(std::max(windowHeight, 1));
    m.scale = std::min(w / kWidth, h / kHeight);
    m.left = (w - kWidth * m.scale) / 2;
    m.top = (h - kHeight * m.scale) / 2;
    return m;
}

bool UiDraw::HasPlayer() {
    bool found = false;
    // The assignment is intended: one value both answers the walk and is kept for the return.
    World::Get().ForEachActiveObjectUntil([&](GameObject* go) { return found = go->CompareTag("Player"); });
    return found;
}

void UiDraw::Draw(const ScreenMap& map, ImFont* font, const Joystick& stick, const std::string& corner) {
    Painter p{map, font, ImGui::GetBackgroundDrawList()};
    // Without a main camera only the labels in the world are skipped; the rest of the interface is
    // still drawn.
    const Camera* camera = Camera::main();
    if (camera)
        World::Get().ForEachActiveObject([&](GameObject* go) {
            if (go->GetComponent<Text>() || go->GetComponent<Slider>())
                if (!go->GetComponentInParent<Canvas>()) DrawWorldWidgets(p, go, *camera);
        });
    // A separate pass, so that canvas widgets cover the world's labels. A Canvas on the object or
    // above it is what tells the two kinds apart.
    World::Get().ForEachActiveObject([&](GameObject* go) {
        if (go->GetComponentInParent<Canvas>()) DrawScreenWidgets(p, go);
    });
    if (stick.visible) DrawJoystick(p, stick);
    DrawViews(p);
    const auto ads = AdsSimulator::ShownAds();
    DrawNotSavedNotice(p);
    // Drawn after the widgets, banners and notice to cover them; of several ads only the last in
    // the list is shown.
    if (!ads.empty()) DrawAd(p, ads.back());
    // Stays above even the ad, at a fixed 18 window pixels whatever the map's scale.
    if (!corner.empty())
        p.dl->AddText(font, 18, {map.left + 6, map.top + 4}, IM_COL32(255, 255, 80, 255), corner.c_str());
}

// `point` is in virtual screen pixels, like the rectangles it is tested against. When nothing is
// hit, the result goes back with its default values.
HitResult UiDraw::HitTest(Vector2 point, const Joystick& stick) const {
    HitResult hit;
    // While an ad is up it takes every click, on the close square or not, so nothing beneath it
    // can be pressed by accident.
    if (!AdsSimulator::ShownAds().empty()) {
        hit.kind = HitResult::Ad;
        hit.adClose = Contains({kAdCloseX, kAdCloseY, kAdCloseSize, kAdCloseSize}, point);
        return hit;
    }
    for (const auto& view : ViewsOnScreen())
        if (Contains(view.first, point)) {
            hit.kind = HitResult::Widget;  // an ad view takes the click; it leads nowhere here
            return hit;
        }
    if (GameObject* top = ScreenUI::TopWidgetAt(point)) {
        // The widget on top, or the control it is part of (a button's caption, a toggle's mark).
        hit.kind = HitResult::Widget;
        // Climbs from the widget to the nearest object with a usable control and stops there. A
        // disabled button, or one that is not interactable, is passed over, so an outer control
        // may still answer. With none found the kind stays Widget, and a bare panel still blocks
        // the joystick under it.
        for (Transform* t = top->transform(); t && !hit.button && !hit.slider && !hit.toggle; t = t->parent()) {
            GameObject* go = t->gameObject();
            if (Button* b = go->GetComponent<Button>(); b && b->isActiveAndEnabled() && b->interactable) hit.button = b;
            if (Slider* s = go->GetComponent<Slider>(); s && s->enabled()) hit.slider = s;
            if (Toggle* tg = go->GetComponent<Toggle>(); tg && tg->enabled()) hit.toggle = tg;
        }
        return hit;
    }
    if (stick.visible) {
        const float dx = point.x - Joystick::kCentreX, dy = point.y - Joystick::kCentreY;
        // Compares squares to spare the root. The factor 1.3 widens the radius by about 14%, so a
        // press slightly outside the drawn circle still takes the stick.
        if (dx * dx + dy * dy <= Joystick::kRadius * Joystick::kRadius * 1.3f) hit.kind = HitResult::Joystick;
    }
    return hit;
}

}  // namespace window
