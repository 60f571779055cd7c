// Widgets: what a click runs, in which order, and what it skips.
#include <cmath>
#include <functional>
#include <stdexcept>

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/core_test_components.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/ui/screen_hit.h"
#include "platform/ui/ui.h"
#include "support/engine_test.h"

namespace {

// Checks buttons, sliders, toggles, images and screen hit tests by what their callbacks leave in
// one shared list of strings. Counter methods and `Note` listeners append to that list, and a test
// compares it with the expected calls in order. Bindings name a method that Counter lists in
// `reflect` and may carry an argument, while listeners are plain functions with an optional owner.
// The list is static and outlives each test, so the fixture empties it during setup. The last two
// tests place rectangles on a canvas and ask which widget lies under a point.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// Binding target whose listed methods cover no argument, an integer, text, a number and an object.
// Each records its label, so two counters in a scene can be told apart in the list.
class Counter : public Component {
public:
    std::string label = "c";
    void Hit() { Calls().push_back(label + ".Hit"); }
    void Add(int n) { Calls().push_back(label + ".Add " + std::to_string(n)); }
    void Say(std::string s) { Calls().push_back(label + ".Say " + s); }
    void Scale(float f) { Calls().push_back(label + ".Scale " + FormatFloat(f)); }
    // A null object is recorded as "none" instead of being dereferenced.
    void Take(GameObject* go) { Calls().push_back(label + ".Take " + (go ? go->name : "none")); }
    void Fail() { throw std::runtime_error("boom"); }
    // Left out of `reflect` on purpose of the typed binding test: a member pointer to it matches
    // no listed name, so it cannot be bound.
    void Unlisted() {}

    template <class V>
    void reflect(V& v) {
        // Listed as a field, whereas the methods below are what bindings can find by name.
        v.field("label", label);
        v.method("Hit", &Counter::Hit);
        v.method("Add", &Counter::Add);
        v.method("Say", &Counter::Say);
        v.method("Scale", &Counter::Scale);
        v.method("Take", &Counter::Take);
        v.method("Fail", &Counter::Fail);
    }
    BRAINROTS_COMPONENT(Counter)
};
BRAINROTS_DEFINE_COMPONENT(Counter)

Counter* MakeCounter(Scene& s, const std::string& label, GameObject* parent = nullptr) {
    auto* c = s.CreateObject(label, parent)->AddComponent<Counter>();
    // The label equals the object's name unless a test changes it later, so recorded calls and
    // logged object names agree.
    c->label = label;
    return c;
}

std::function<void()> Note(const std::string& what) {
    // Captures the text by value, because the listener runs long after the argument passed here
    // may be gone.
    return [what] { Calls().push_back(what); };
}

class UiTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Calls().clear();
    }
    // Renders each action as type, method and argument. A runtime listener has an empty type name,
    // so its entry begins with a dot, as in ".OnClicked(nothing)".
    static std::vector<std::string> Methods(const std::vector<ButtonAction>& actions) {
        std::vector<std::string> out;
        for (auto& a : actions) out.push_back(a.typeName + "." + a.method + "(" + a.argument.describe() + ")");
        return out;
    }
};

TEST_F(UiTest, PressRunsBindingsInOrderWithTheirArgumentsThenListeners) {
    Button* button = nullptr;
    World::Get().LoadSceneFrom("Test", [&](Scene& s) {
        Counter* a = MakeCounter(s, "a");
        Counter* b = MakeCounter(s, "b");
        button = s.CreateObject("button")->AddComponent<Button>();
        EXPECT_TRUE(button->onClick.Bind(a, "Hit"));
        // The argument is held as a wide integer and handed to a method taking `int`; likewise the
        // 0.5 below is a `double` given to a `float` parameter.
        EXPECT_TRUE(button->onClick.Bind(b, "Add", CallArg{3LL}));
        EXPECT_TRUE(button->onClick.Bind(a, "Say", CallArg{std::string("hi")}));
        EXPECT_TRUE(button->onClick.Bind(b, "Scale", CallArg{0.5}));
        // The cast to `Object*` selects the object form of the argument; `Take` then receives it
        // as a `GameObject*`.
        EXPECT_TRUE(button->onClick.Bind(a, "Take", CallArg{static_cast<Object*>(b->gameObject())}));
    });
    button->onClick.AddListener(nullptr, "OnClicked", Note("listener"));
    Frames(1);

    EXPECT_EQ(
        Methods(button->actions()),
        (std::vector<std::string>{"Counter.Hit(nothing)", "Counter.Add(int 3)", "Counter.Say(text \"hi\")",
                                  "Counter.Scale(number 0.5)", "Counter.Take(object 'b')", ".OnClicked(nothing)"}));
    // Listeners come after the bindings in the list, and this mark tells them apart.
    EXPECT_TRUE(button->actions().back().runtime);
    EXPECT_TRUE(button->Press());
    EXPECT_EQ(Calls(),
              (std::vector<std::string>{"a.Hit", "b.Add 3", "a.Say hi", "b.Scale 0.5", "a.Take b", "listener"}));
}

TEST_F(UiTest, AComponentArgumentIsNamedByItsObject) {
    // Teleport buttons pass a transform: lists of bindings and the scenario runner name it by its object.
    CallArg arg;
    World::Get().LoadSceneFrom(
        "Test", [&](Scene& s) { arg = CallArg{static_cast<Object*>(s.CreateObject("Spot")->transform())}; });
    EXPECT_EQ(arg.describe(), "object 'Spot'");
    // A null object argument reads "none", unlike an action without an argument, which reads
    // "nothing".
    EXPECT_EQ(CallArg{static_cast<Object*>(nullptr)}.describe(), "none");
}

TEST_F(UiTest, AFailingActionIsLoggedAndTheOthersStillRun) {
    Button* button = nullptr;
    World::Get().LoadSceneFrom("Test", [&](Scene& s) {
        Counter* a = MakeCounter(s, "a");
        button = s.CreateObject("play")->AddComponent<Button>();
        button->onClick.Bind(a, "Fail");
        button->onClick.Bind(a, "Hit");
    });
    button->onClick.AddListener(nullptr, "Broken", [] { throw std::runtime_error("listener broke"); });
    button->onClick.AddListener(nullptr, "After", Note("after"));

    // A press counts as done even when actions throw. Each exception is caught per action, so
    // `Hit` runs after `Fail`, and the second listener after the broken one.
    EXPECT_TRUE(button->Press());
    EXPECT_EQ(Calls(), (std::vector<std::string>{"a.Hit", "after"}));
    // The message carries the button's object name, the type and method, and the exception's text,
    // which is enough to find the binding in a scene.
    EXPECT_TRUE(Logged(LogLevel::Error, "'play': Counter.Fail failed: boom"));
    EXPECT_TRUE(Logged(LogLevel::Error, "Broken failed: listener broke"));
}

TEST_F(UiTest, ADestroyedTargetOrListenerOwnerIsSkipped) {
    Button* button = nullptr;
    Counter* gone = nullptr;
    Counter* owner = nullptr;
    World::Get().LoadSceneFrom("Test", [&](Scene& s) {
        gone = MakeCounter(s, "gone");
        owner = MakeCounter(s, "owner");
        Counter* kept = MakeCounter(s, "kept");
        button = s.CreateObject("button")->AddComponent<Button>();
        button->onClick.Bind(gone, "Hit");
        button->onClick.Bind(kept, "Hit");
    });
    button->onClick.AddListener(owner, "Heard", Note("owner heard"));
    // A listener with a null owner is not tied to any object's life, so it must survive the
    // destruction below.
    button->onClick.AddListener(nullptr, "Engine", Note("engine"));
    Destroy(gone->gameObject());
    Destroy(owner->gameObject());
    // Lets the destruction take effect before the actions are listed.
    Frames(1);

    EXPECT_EQ(Methods(button->actions()), (std::vector<std::string>{"Counter.Hit(nothing)", ".Engine(nothing)"}));
    EXPECT_TRUE(button->Press());
    // The second press shows that skipping dead targets leaves the remaining actions in place and
    // in order.
    EXPECT_TRUE(button->Press());
    EXPECT_EQ(Calls(), (std::vector<std::string>{"kept.Hit", "engine", "kept.Hit", "engine"}));
}

TEST_F(UiTest, APressDoesNothingUnlessActiveEnabledAndInteractable) {
    struct Case {
        const char* what;
        // Receives both the button and its parent, so a case can block the press from either
        // level.
        std::function<void(Button&, GameObject& panel)> spoil;
    };
    const Case cases[] = {
        {"its object inactive", [](Button& b, GameObject&) { b.gameObject()->SetActive(false); }},
        {"its parent inactive", [](Button&, GameObject& panel) { panel.SetActive(false); }},
        {"the component disabled", [](Button& b, GameObject&) { b.set_enabled(false); }},
        {"not interactable", [](Button& b, GameObject&) { b.interactable = false; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs an untouched world, since the previous one left its button or panel
        // inactive, disabled or not interactable.
        World::Reset();
        Calls().clear();
        Button* button = nullptr;
        GameObject* panel = nullptr;
        World::Get().LoadSceneFrom("Test", [&](Scene& s) {
            Counter* target = MakeCounter(s, "target");
            panel = s.CreateObject("panel");
            button = s.CreateObject("button", panel)->AddComponent<Button>();
            button->onClick.Bind(target, "Hit");
        });
        button->onClick.AddListener(nullptr, "Engine", Note("engine"));
        c.spoil(*button, *panel);
        Frames(1);
        // A refused press returns false and runs neither the binding nor the listener.
        EXPECT_FALSE(button->Press());
        EXPECT_TRUE(Calls().empty());
    }
}

TEST_F(UiTest, BindRefusesWhatTheTargetCannotTake) {
    struct Case {
        const char* method;
        CallArg arg;
        const char* logged;
    };
    // Covers an unknown name, too few and too many arguments, and the right number of the wrong
    // type. Text is not turned into an integer, nor an integer into text.
    const Case cases[] = {
        {"Nope", {}, "Counter has no method 'Nope'"},
        {"Add", {}, "Counter.Add takes 1 argument(s), the binding gives 0"},
        {"Hit", CallArg{1LL}, "Counter.Hit takes 0 argument(s), the binding gives 1"},
        {"Add", CallArg{std::string("x")}, "Counter.Add cannot take text \"x\""},
        {"Say", CallArg{2LL}, "Counter.Say cannot take int 2"},
    };
    World::Get().LoadSceneFrom("Test", [&](Scene& s) {
        Counter* target = MakeCounter(s, "target");
        auto* button = s.CreateObject("button")->AddComponent<Button>();
        for (const Case& c : cases) {
            SCOPED_TRACE(c.logged);
            // Empties the log record so that the message found below can only come from this case.
            Log::ClearRecord();
            EXPECT_FALSE(button->onClick.Bind(target, c.method, c.arg));
            EXPECT_TRUE(Logged(LogLevel::Error, c.logged));
        }
        EXPECT_FALSE(button->onClick.Bind(nullptr, "Hit"));
        EXPECT_TRUE(Logged(LogLevel::Error, "the target of Hit is none"));
        // None of the refused attempts, five from the table and one with a null target, may leave
        // a half-made binding behind.
        EXPECT_TRUE(button->onClick.bindings().empty());
    });
}

TEST_F(UiTest, TypedBindFindsTheListedName) {
    Button* button = nullptr;
    World::Get().LoadSceneFrom("Test", [&](Scene& s) {
        Counter* c = MakeCounter(s, "c");
        button = s.CreateObject("button")->AddComponent<Button>();
        // The member pointer is looked up among the listed methods and stored under its name,
        // which is why the actions below read the same as bindings made by string.
        EXPECT_TRUE(button->onClick.Bind(c, &Counter::Say, CallArg{std::string("x")}));
        EXPECT_TRUE(button->onClick.Bind(c, &Counter::Add, CallArg{2LL}));
        EXPECT_FALSE(button->onClick.Bind(c, &Counter::Unlisted));
    });
    EXPECT_TRUE(Logged(LogLevel::Error, "Counter does not list the method"));
    EXPECT_EQ(Methods(button->actions()), (std::vector<std::string>{"Counter.Say(text \"x\")", "Counter.Add(int 2)"}));
    // Only the two accepted bindings run; the refused one leaves no trace in the calls.
    button->Press();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"c.Say x", "c.Add 2"}));
}

TEST_F(UiTest, InstantiatePointsACopiedBindingAtTheCopiedTarget) {
    GameObject* panel = nullptr;
    Button* button = nullptr;
    World::Get().LoadSceneFrom("Test", [&](Scene& s) {
        Counter* outside = MakeCounter(s, "outside");
        panel = s.CreateObject("panel");
        auto* inside = panel->AddComponent<Counter>();
        inside->label = "inside";
        button = s.CreateObject("button", panel)->AddComponent<Button>();
        // This target lies inside the copied tree, so the copy's binding must move to the copied
        // counter. The next one points outside the tree and must keep its target.
        button->onClick.Bind(inside, "Hit");
        button->onClick.Bind(outside, "Hit");
        // Both the target and the argument lie in the copied tree, and both have to be redirected.
        button->onClick.Bind(inside, "Take", CallArg{static_cast<Object*>(panel)});
    });
    button->onClick.AddListener(nullptr, "Runtime", Note("runtime"));

    GameObject* copy = Instantiate(panel);
    ASSERT_NE(copy, nullptr);
    // Relabelled so that calls reaching the copied counter differ in the list from calls reaching
    // the original.
    copy->GetComponent<Counter>()->label = "copy";
    // The button is the panel's only child, hence index 0.
    auto* copiedButton = copy->transform()->GetChild(0)->gameObject()->GetComponent<Button>();
    ASSERT_NE(copiedButton, nullptr);
    Frames(1);

    // Runtime listeners belong to the code that added them, so the copy has none.
    EXPECT_TRUE(copiedButton->Press());
    // "panel(Clone)" proves that the argument follows the copy too, not just the target.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"copy.Hit", "outside.Hit", "copy.Take panel(Clone)"}));
    Calls().clear();
    EXPECT_TRUE(button->Press());
    // The original keeps its own targets, argument and listener, so copying has not changed it.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"inside.Hit", "outside.Hit", "inside.Take panel", "runtime"}));
}

TEST_F(UiTest, RemoveAllListenersKeepsTheBindings) {
    Button* button = nullptr;
    World::Get().LoadSceneFrom("Test", [&](Scene& s) {
        Counter* a = MakeCounter(s, "a");
        button = s.CreateObject("button")->AddComponent<Button>();
        button->onClick.Bind(a, "Hit");
    });
    button->onClick.AddListener(nullptr, "Engine", Note("engine"));
    button->onClick.RemoveAllListeners();
    // Bindings and listeners are stored apart: clearing the listeners leaves `Hit` as the only
    // call.
    button->Press();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"a.Hit"}));
}

TEST_F(UiTest, ListenersChangedDuringAPressTakeEffectAtTheNext) {
    Button* button = nullptr;
    World::Get().LoadSceneFrom("Test", [&](Scene& s) { button = s.CreateObject("button")->AddComponent<Button>(); });
    button->onClick.AddListener(nullptr, "Rewire", [button] {
        Calls().push_back("rewire");
        // This removes the very listener that is running, yet the lambda reads its captured
        // `button` afterwards. The press must therefore keep the running function alive until it
        // returns.
        button->onClick.RemoveAllListeners();
        // Enough additions to make a growing vector move its storage, so a press that walked the
        // live list would be left with stale references.
        for (int i = 0; i < 64; ++i) button->onClick.AddListener(nullptr, "Added", [] {});
        button->onClick.AddListener(nullptr, "Added", Note("added"));
    });
    button->onClick.AddListener(nullptr, "Second", Note("second"));

    button->Press();
    // The removed "second" still runs, and the new listeners do not, because the press works on
    // the list as it stood when it began.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"rewire", "second"}));
    Calls().clear();
    button->Press();
    // Of the 65 listeners now present, 64 are empty, so a single entry is recorded.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"added"}));
}

TEST_F(UiTest, SliderClampsAndNotifiesOnlyWhenTheValueChanges) {
    Slider* slider = nullptr;
    Counter* owner = nullptr;
    World::Get().LoadSceneFrom("Test", [&](Scene& s) {
        owner = MakeCounter(s, "owner");
        slider = s.CreateObject("slider")->AddComponent<Slider>();
        // Set before the listener is added, so nothing from this setup can reach the list.
        slider->set_maxValue(10);
    });
    slider->onValueChanged.AddListener(owner, "OnVolume", [](float v) { Calls().push_back(FormatFloat(v)); });

    slider->SetValue(5);
    slider->SetValue(5);
    // Clamped to the maximum of 10, and the listener gets the clamped value, not the 20 passed in.
    // The -3 below arrives as 0 in the same way.
    slider->SetValue(20);
    slider->SetValue(-3);
    // Changes the value silently, so the 7 never shows up among the calls.
    slider->SetValueWithoutNotify(7);
    EXPECT_EQ(slider->value(), 7);
    slider->set_maxValue(4);
    // Lowering the maximum to 4 puts the stored 7 out of range, and a NaN must not replace the
    // value. Together the two lines leave the value at 4 with one notification.
    slider->SetValue(std::nanf(""));
    EXPECT_EQ(slider->value(), 4);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"5", "10", "0", "4"}));

    Destroy(owner->gameObject());
    Frames(1);
    // With its owner destroyed the listener is skipped, but the slider itself still takes the new
    // value.
    slider->SetValue(1);
    EXPECT_EQ(slider->value(), 1);
    EXPECT_EQ(Calls().size(), 4u);
}

TEST_F(UiTest, ToggleNotifiesOnlyWhenTheStateChanges) {
    Toggle* toggle = nullptr;
    World::Get().LoadSceneFrom("Test", [&](Scene& s) { toggle = s.CreateObject("toggle")->AddComponent<Toggle>(); });
    toggle->onValueChanged.AddListener(nullptr, "OnSound", [](bool on) { Calls().push_back(on ? "on" : "off"); });
    toggle->set_isOn(true);
    toggle->set_isOn(true);
    // The silent switch to off is what makes the next `set_isOn(true)` a real change, giving the
    // second "on".
    toggle->SetIsOnWithoutNotify(false);
    toggle->set_isOn(true);
    toggle->set_isOn(false);
    // Five sets give three calls: on, nothing for the repeat, nothing for the silent one, on, off.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"on", "on", "off"}));
}

TEST_F(UiTest, ImageFillAmountStaysWithinZeroAndOne) {
    struct Case {
        float set, want;
    };
    // Built directly, without an object or a scene, since the fill amount needs neither here.
    Image image;
    // The order matters: NaN is rejected and the old amount kept, so the last case expects 1 only
    // because 1.5 was clamped to 1 just before it.
    for (const Case& c : {Case{-0.5f, 0}, Case{0.25f, 0.25f}, Case{1.5f, 1}, Case{std::nanf(""), 1}}) {
        image.set_fillAmount(c.set);
        EXPECT_EQ(image.fillAmount(), c.want) << "set " << c.set;
    }
    EXPECT_TRUE(Logged(LogLevel::Warning, "fillAmount must be a number"));
}

}  // namespace

// A touch over an on-screen widget is the widget's; the world behind it and widgets in the world
// (a health bar over a brainrot) do not count.
TEST_F(UiTest, APointIsOverAWidgetOnlyInsideAShownOnScreenRectangle) {
    GameObject* panel = nullptr;
    Image* background = nullptr;
    World::Get().LoadSceneFrom("Ui", [&](Scene& s) {
        GameObject* canvas = s.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        panel = s.CreateObject("Panel", canvas);
        // The image sits under the panel, so deactivating the panel later hides it without
        // touching the image itself.
        background = s.CreateObject("Background", panel)->AddComponent<Image>();
        background->rect = {100, 200, 400, 300};  // x 100..500, y 200..500 from the top
        auto* hidden = s.CreateObject("Hidden", canvas)->AddComponent<Button>();
        hidden->rect = {600, 1000, 200, 200};
        hidden->gameObject()->SetActive(false);
        auto* off = s.CreateObject("Off", canvas)->AddComponent<Toggle>();
        off->rect = {600, 1400, 200, 200};
        // Only the component is disabled here; its object stays active, unlike the hidden button
        // above.
        off->set_enabled(false);
        GameObject* brainrot = s.CreateObject("Brainrot");
        // No canvas stands above this slider, which makes it a widget in the world even though its
        // rectangle would contain the tested point.
        s.CreateObject("HealthBar", brainrot)->AddComponent<Slider>()->rect = {0, 1700, 300, 220};
    });
    // Rectangles count y down from the top while touch points count up from the bottom, so `h -
    // 350` is 350 from the top, within the image's 200 to 500.
    const float h = static_cast<float>(Camera::screenHeight);

    struct Case {
        Vector2 point;  // origin at the bottom left, as touches report it
        bool over;
    } cases[] = {
        {{300, h - 350}, true},    // inside the panel's image
        {{100, h - 200}, true},    // its corner
        {{300, 350}, false},       // the same x, y counted from the bottom: outside
        {{501, h - 350}, false},   // just right of it
        {{700, h - 1100}, false},  // a hidden button
        {{700, h - 1500}, false},  // a disabled toggle
        {{100, h - 1800}, false},  // a slider in the world
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScreenUI::IsPointOverWidget(c.point), c.over) << c.point.x << " " << c.point.y;

    // The centre is 100 + 400 / 2 = 300 across and 200 + 300 / 2 = 350 down, returned in touch
    // coordinates and so usable directly as a touch point.
    EXPECT_EQ(ScreenUI::CentreOf(background->rect), (Vector2{300, h - 350}));
    panel->SetActive(false);
    EXPECT_FALSE(ScreenUI::IsPointOverWidget({300, h - 350}));
    panel->SetActive(true);

    // By touch: where the finger is; no such finger, no widget.
    Input::ResetAll();
    const int finger = InputDevice::BeginTouch({300, h - 350});
    EXPECT_TRUE(ScreenUI::IsTouchOverWidget(finger));
    // No touch has this number, so the answer is false although another finger rests on the
    // widget.
    EXPECT_FALSE(ScreenUI::IsTouchOverWidget(finger + 1));
    // At x 900 the finger is right of the image's edge at 500, and the answer follows its current
    // place, not where it began.
    InputDevice::MoveTouch(finger, {900, 100});
    EXPECT_FALSE(ScreenUI::IsTouchOverWidget(finger));
    // Ends the touch begun here, because input state is global and not part of the scene.
    Input::ResetAll();
}

// Where widgets overlap, the one drawn last (later in scene order) is on top, whatever its kind; a
// hidden one on top gives way to the one below it.
TEST_F(UiTest, TheTopWidgetUnderAPointIsTheLastDrawnThere) {
    GameObject *back = nullptr, *button = nullptr, *caption = nullptr, *popup = nullptr;
    World::Get().LoadSceneFrom("Ui", [&](Scene& s) {
        GameObject* canvas = s.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        back = s.CreateObject("Back", canvas);
        back->AddComponent<Image>()->rect = {0, 0, 1000, 1000};
        button = s.CreateObject("Button", canvas);
        button->AddComponent<Button>()->rect = {100, 100, 400, 200};
        // As the button's child, the caption follows it in scene order but comes before the popup,
        // the canvas's next child.
        caption = s.CreateObject("Caption", button);
        caption->AddComponent<Text>()->rect = {150, 150, 100, 50};
        popup = s.CreateObject("Popup", canvas);
        // Spans x 400 to 700 and y 250 to 550, overlapping the button's right end, which reaches x
        // 500 and y 300.
        popup->AddComponent<Toggle>()->rect = {400, 250, 300, 300};
    });
    struct Case {
        Vector2 point;  // y down from the top left
        GameObject* top;
    } cases[] = {
        {{50, 50}, back},       // only the background
        {{120, 120}, button},   // the button over the background
        {{160, 160}, caption},  // its caption over it
        {{450, 280}, popup},    // the toggle over the button's right end
        {{1500, 50}, nullptr},  // nothing
    };
    // Points here count y down from the top, like the rectangles, whereas `IsPointOverWidget`
    // takes them from the bottom.
    for (const Case& c : cases) EXPECT_EQ(ScreenUI::TopWidgetAt(c.point), c.top) << c.point.x << " " << c.point.y;
    popup->SetActive(false);
    // The same point still lies in both the button and the background, and the button wins as the
    // later of the two.
    EXPECT_EQ(ScreenUI::TopWidgetAt({450, 280}), button);
}
