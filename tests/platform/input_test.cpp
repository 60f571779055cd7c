// Input: edges that last one frame, held axes, key taps, touch phases and the frame hook that a
// new World needs again.
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/core_test_components.h"
#include "platform/input/input.h"
#include "support/engine_test.h"

namespace {

// What game code saw in each frame's Update.
class InputProbe : public Component {
public:
    // One string per Update with fixed places: Jump at 0 to 2, Escape at 4 to 6, and from 8 the
    // touch count, the first touch's phase and the mouse edges. A quiet frame is "--- --- 0 --".
    // The tests cut it by these offsets, so a change in the layout must be made there too.
    std::vector<std::string> frames;
    void Update() override {
        std::string s;
        s += Input::GetButtonDown("Jump") ? "D" : "-";
        s += Input::GetButton("Jump") ? "H" : "-";
        s += Input::GetButtonUp("Jump") ? "U" : "-";
        s += " ";
        s += Input::GetKeyDown(KeyCode::Escape) ? "d" : "-";
        s += Input::GetKey(KeyCode::Escape) ? "h" : "-";
        s += Input::GetKeyUp(KeyCode::Escape) ? "u" : "-";
        s += " " + std::to_string(Input::touchCount());
        // GetTouch(0) is asked for only when there is a touch. The phase's number is used as an
        // index into the names, so the enum must count from 0 without gaps.
        if (Input::touchCount() > 0)
            s += std::string(EnumMemberNames(TouchPhase{})[static_cast<int>(Input::GetTouch(0).phase)]);
        s += Input::GetMouseButtonDown(0) ? " m" : " -";
        s += Input::GetMouseButtonUp(0) ? "M" : "-";
        frames.push_back(s);
        std::string t;
        for (const Touch& touch : Input::touches())
            t += std::to_string(touch.fingerId) +
                 std::string(EnumMemberNames(TouchPhase{})[static_cast<int>(touch.phase)]) +
                 (touch.deltaPosition == Vector2(0, 0) ? "" : "+") + " ";
        touchFrames.push_back(t);
    }
    // One string per Update with each touch's id and phase, and a "+" if it moved in that frame,
    // such as "0Moved+ 1Stationary ". Every entry ends with a space, and a frame without touches
    // gives an empty string.
    std::vector<std::string> touchFrames;
    template <class V>
    void reflect(V&) {}
    BRAINROTS_COMPONENT(InputProbe)
};

class InputTest : public EngineTest {
protected:
    // One frame is run and its record dropped, so frames[0] is the first frame of the test itself.
    // touchFrames is not cleared here; a test that counts its entries has to do that.
    void SetUp() override {
        EngineTest::SetUp();
        World::Get().LoadSceneFrom("Test",
                                   [&](Scene& s) { probe = s.CreateObject("probe")->AddComponent<InputProbe>(); });
        Frames(1);
        probe->frames.clear();
    }
    InputProbe* probe = nullptr;
};

TEST_F(InputTest, ButtonEdgesLastExactlyOneFrame) {
    TouchControls::SetButtonDown("Jump");
    Frames(2);
    TouchControls::SetButtonDown("Jump");  // already held: no second edge
    Frames(1);
    TouchControls::SetButtonUp("Jump");
    Frames(2);
    TouchControls::SetButtonUp("Jump");  // already free
    Frames(1);
    ASSERT_EQ(probe->frames.size(), 6u);
    // The first two frames follow the press, the third the repeated press, the fourth and fifth
    // the release, and the sixth the repeated release. Neither repeat makes an edge.
    const char* want[] = {"DH-", "-H-", "-H-", "--U", "---", "---"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(probe->frames[i].substr(0, 3), want[i]) << "frame " << i;
}

TEST_F(InputTest, TappedKeyIsDownHeldAndUpWithinOneFrame) {
    InputDevice::TapKey(KeyCode::Escape);
    Frames(2);
    // A tap between frames must not be lost, so the next frame reports down, held and up together.
    EXPECT_EQ(probe->frames[0].substr(4, 3), "dhu");
    EXPECT_EQ(probe->frames[1].substr(4, 3), "---");

    // A key held by the device: down once, held until released.
    InputDevice::SetKey(KeyCode::Space, true);
    Frames(1);
    EXPECT_TRUE(Input::GetKey("space"));
    // This is read after the frame has ended: the edge is already cleared while the key is still
    // held.
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    InputDevice::SetKey(KeyCode::Space, false);
    Frames(1);
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
}

TEST_F(InputTest, TapIsOneFrameBeganThenOneFrameEndedThenGone) {
    const int id = InputDevice::Tap({120, 300});
    EXPECT_EQ(id, 0);
    Frames(3);
    // The first touch also acts as mouse button 0: its press comes with Began and its release with
    // Ended.
    EXPECT_EQ(probe->frames[0].substr(8), "1Began m-");
    EXPECT_EQ(probe->frames[1].substr(8), "1Ended -M");
    EXPECT_EQ(probe->frames[2].substr(8), "0 --");
    // The mouse position stays where the touch was, even after the touch has gone.
    EXPECT_EQ(Input::mousePosition(), Vector3(120, 300, 0));
}

TEST_F(InputTest, HeldTouchMovesThroughItsPhases) {
    // Drops the empty entry left by the set-up frame, so that exactly five remain to compare.
    probe->touchFrames.clear();
    const int a = InputDevice::BeginTouch({10, 10});
    const int b = InputDevice::BeginTouch({50, 50});
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    Frames(1);
    InputDevice::MoveTouch(a, {15, 12});
    // One move, two frames: the first shows Moved with a delta, the second Stationary without one.
    Frames(2);
    InputDevice::CancelTouch(a);
    InputDevice::EndTouch(b);
    // An ended or cancelled touch is still listed for one frame with its last phase, then the list
    // is empty.
    Frames(2);
    const char* want[] = {"0Began 1Began ", "0Moved+ 1Stationary ", "0Stationary 1Stationary ", "0Canceled 1Ended ",
                          ""};
    ASSERT_EQ(probe->touchFrames.size(), 5u);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(probe->touchFrames[i], want[i]) << "frame " << i;
    // The freed id is given out again.
    EXPECT_EQ(InputDevice::BeginTouch({1, 1}), 0);
    Frames(1);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(1, 1));
}

TEST_F(InputTest, AxesHoldUntilChangedAndRefuseBadInput) {
    EXPECT_TRUE(TouchControls::SetAxis("Vertical", 1));
    Frames(5);
    EXPECT_EQ(Input::GetAxis("Vertical"), 1.0f);
    EXPECT_FALSE(TouchControls::SetAxis("Vertical", std::nanf("")));
    EXPECT_FALSE(TouchControls::SetAxis("Vertical", std::nanf("")));
    EXPECT_EQ(Input::GetAxis("Vertical"), 1.0f);
    // A refused value leaves the axis at 1, and two refusals give one log line, so a caller that
    // repeats the mistake every frame does not flood the log.
    EXPECT_EQ(LogCount("not a number"), 1);
    TouchControls::SetAxis("Vertical", -0.5f);
    EXPECT_EQ(TouchControls::GetAxis("Vertical"), -0.5f);

    // An undefined axis reads as 0 and is also logged once for both reads; after DefineAxis it
    // takes values like the others.
    EXPECT_EQ(Input::GetAxis("Throttle"), 0.0f);
    EXPECT_EQ(Input::GetAxis("Throttle"), 0.0f);
    EXPECT_EQ(LogCount("\"Throttle\" is not defined"), 1);
    TouchControls::DefineAxis("Throttle");
    EXPECT_TRUE(TouchControls::SetAxis("Throttle", 0.25f));
    EXPECT_EQ(Input::GetAxis("Throttle"), 0.25f);
    EXPECT_FALSE(TouchControls::SetButtonDown("Fire"));
    // A refused touch gives a negative id and adds nothing to the touch list.
    EXPECT_FALSE(InputDevice::BeginTouch({std::nanf(""), 0}) >= 0);
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, EdgesClearInEveryNewWorld) {
    // The hook lives on the World: after a reset the first write must install it again, or the
    // next press would stay "down" for ever.
    World::Reset();
    // The probe from SetUp went with the old World, so the pointer has to be set again.
    World::Get().LoadSceneFrom("Again", [&](Scene& s) { probe = s.CreateObject("probe")->AddComponent<InputProbe>(); });
    TouchControls::SetButtonDown("Sprint");
    Frames(1);
    EXPECT_TRUE(Input::GetButton("Sprint"));
    EXPECT_FALSE(Input::GetButtonDown("Sprint"));
}

TEST(KeyNames, ReadAsScenariosAndGameCodeWriteThem) {
    // A bare digit means the key in the number row, and "Enter" is another name for Return. "None"
    // gives no key, just like an unknown or empty name.
    const std::pair<const char*, std::optional<KeyCode>> cases[] = {
        {"H", KeyCode::H},          {"h", KeyCode::H},           {"Escape", KeyCode::Escape},
        {"esc", KeyCode::Escape},   {"Space", KeyCode::Space},   {"space", KeyCode::Space},
        {"3", KeyCode::Alpha3},     {"Alpha3", KeyCode::Alpha3}, {"Left Shift", KeyCode::LeftShift},
        {"Enter", KeyCode::Return}, {"F12", KeyCode::F12},       {"", std::nullopt},
        {"Hyper", std::nullopt},    {"None", std::nullopt},
    };
    for (const auto& [name, want] : cases) EXPECT_EQ(KeyCodeFromName(name), want) << name;
}

}  // namespace

BRAINROTS_REGISTER_COMPONENT(InputProbe)
