// How the steal-mode player moves: seating the model on a ride and taking it off, the sprint
// boost and its restarts, and the input state that the third-person controller reads.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/anim/animator.h"
#include "platform/controller/third_person_controller.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "steal/player_input_state.h"
#include "steal/player_ride_handler.h"
#include "steal/speed_booster.h"
#include "support/engine_test.h"

namespace {

// Coarse steps for long waits (the frame time stays under the engine's cap).
void CoarseSeconds(float s) {
    // Rounded to whole frames, not cut off: 29.5 s must give 295 frames even if the float division
    // lands just below that. Times finer than a tenth of a second cannot be expressed.
    const int n = static_cast<int>(std::lround(s / 0.1f));
    Frames(n, 0.1f);
}

// For positions and scales that pass through a chain of parents, where rotation and scaling leave
// small float errors and an exact comparison could fail.
bool Near(const Vector3& a, const Vector3& b, float tolerance = 1e-4f) { return glm::length(a - b) <= tolerance; }

// ---- rides ----

class StealRideTest : public EngineTest {
protected:
    PlayerRideHandler* handler = nullptr;
    GameObject* model = nullptr;
    Animator* animator = nullptr;
    // The index is the ride number in each list. They can differ in length, since a test may ask
    // for fewer seats or scene rides than carried ones.
    std::vector<GameObject*> env, carried;
    std::vector<Transform*> seats;
    GameObject* exitButton = nullptr;
    GameObject* feet = nullptr;

    void SetUp() override {
        EngineTest::SetUp();
        Build(3, 3, 3);
    }

    // A player with `rides` carried rides, `envCount` scene rides and `seatCount` seats.
    void Build(int rides, int envCount, int seatCount) {
        // These lists live in the fixture and outlast a scene, so without clearing they would
        // still hold pointers into the scene before. The handler's own lists start empty with the
        // new handler.
        env.clear();
        carried.clear();
        seats.clear();
        World::Get().LoadSceneFrom("Rides", [&](Scene& s) {
            GameObject* player = s.CreateObject("Player");
            player->transform()->set_position({2, 0, 3});
            handler = player->AddComponent<PlayerRideHandler>();
            model = s.CreateObject("Model", player);
            // The model's scale of 1.5 differs from the ride's scale of 2, so a wrong scale after
            // a change of parent shows. To stay 1.5 in the world under a seat, the local scale has
            // to become 0.75.
            model->transform()->set_localScale({1.5f, 1.5f, 1.5f});
            animator = model->AddComponent<Animator>();
            animator->AddBool("isRiding");
            handler->playerRoot = model;
            handler->playerAnimator = animator;
            for (int i = 0; i < envCount; ++i) {
                GameObject* e = s.CreateObject("EnvRide" + std::to_string(i));
                e->transform()->set_position({10.0f * static_cast<float>(i), 0, 20});
                env.push_back(e);
                handler->envRides.push_back(e);
            }
            for (int i = 0; i < rides; ++i) {
                GameObject* ride = s.CreateObject("PlayerRide" + std::to_string(i), player);
                ride->transform()->set_localScale({2, 2, 2});
                ride->SetActive(false);
                carried.push_back(ride);
                handler->playerRides.push_back(ride);
                // Rides past seatCount get no seat, so seatPoints ends early. Build(3, 3, 1)
                // leaves rides 1 and 2 without one.
                if (i < seatCount) {
                    GameObject* seat = s.CreateObject("Seat", ride);
                    // The offset and the turn make the seat differ from the ride's own origin.
                    // Scaled by the ride's 2, the offset comes to 1.6 on y and -0.4 on z.
                    seat->transform()->set_localPosition({0, 0.8f, -0.2f});
                    seat->transform()->set_localEulerAngles({0, 90, 0});
                    seats.push_back(seat->transform());
                    handler->seatPoints.push_back(seat->transform());
                }
            }
            // Exit button hidden and foot particles shown is the state of a player on foot.
            // Starting a ride swaps the two, stopping swaps them back.
            exitButton = s.CreateObject("ExitRideButton");
            exitButton->SetActive(false);
            handler->ExitRideButton = exitButton;
            feet = s.CreateObject("FootParticles", player);
            handler->PlayerFootParticles = feet;
        });
        Frames(1);
    }
};

TEST_F(StealRideTest, StartRideSeatsTheModelAndStopRidePutsItBack) {
    EXPECT_EQ(PlayerRideHandler::Instance.get(), handler);
    // Taken before the ride, as the measure for both changes of parent: onto the seat and back to
    // the player.
    const Vector3 scale = model->transform()->lossyScale();

    handler->StartRide(1);
    EXPECT_TRUE(handler->IsRiding());
    EXPECT_EQ(handler->currentIndex, 1);
    EXPECT_FALSE(env[1]->activeSelf());
    EXPECT_TRUE(env[0]->activeSelf());
    EXPECT_TRUE(carried[1]->activeSelf());
    EXPECT_EQ(model->transform()->parent(), seats[1]);
    // The local position is set outright and can be compared exactly. The world position in the
    // next line is worked out through the parents and needs the tolerance.
    EXPECT_EQ(model->transform()->localPosition(), Vector3(0, 0, 0));
    EXPECT_TRUE(Near(model->transform()->position(), seats[1]->position()));
    EXPECT_TRUE(Near(model->transform()->lossyScale(), scale));
    // The 90 degrees come from the seat, so the model has taken on the seat's direction and not
    // kept its own.
    EXPECT_NEAR(model->transform()->eulerAngles().y, 90.0f, 1e-3f);
    EXPECT_TRUE(animator->GetBool("isRiding"));
    EXPECT_TRUE(exitButton->activeSelf());
    EXPECT_FALSE(feet->activeSelf());

    handler->StopRide();
    EXPECT_FALSE(handler->IsRiding());
    EXPECT_EQ(handler->currentIndex, -1);
    EXPECT_TRUE(env[1]->activeSelf());
    EXPECT_FALSE(carried[1]->activeSelf());
    // Back under the object that carries the handler, which was the model's parent when the scene
    // was built.
    EXPECT_EQ(model->transform()->parent(), handler->transform());
    EXPECT_EQ(model->transform()->localPosition(), Vector3(0, 0, 0));
    EXPECT_TRUE(Near(model->transform()->lossyScale(), scale));
    EXPECT_FALSE(animator->GetBool("isRiding"));
    EXPECT_FALSE(exitButton->activeSelf());
    EXPECT_TRUE(feet->activeSelf());
}

TEST_F(StealRideTest, RideNumbersAndMissingSceneParts) {
    struct Case {
        const char* what;
        int rides, envCount, seatCount, index;
        bool starts;    // a ride starts
        int hiddenEnv;  // the scene ride hidden, or -1
        bool seated;
    };
    // The carried rides decide whether a number is valid. A missing scene ride or seat just skips
    // its own step, while a number outside the carried rides starts nothing, even if a scene ride
    // has that number.
    const Case cases[] = {
        {"a ride with every part", 3, 3, 3, 2, true, 2, true},
        {"no scene ride for the number", 3, 2, 3, 2, true, -1, true},
        {"no seat for the number", 3, 3, 1, 2, true, 2, false},
        {"below the rides", 3, 3, 3, -1, false, -1, false},
        {"past the rides", 3, 3, 3, 3, false, -1, false},
        {"past the rides, though a scene ride has it", 2, 3, 2, 2, false, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World::Reset();
        Build(c.rides, c.envCount, c.seatCount);
        handler->StartRide(c.index);
        EXPECT_EQ(handler->IsRiding(), c.starts);
        EXPECT_EQ(handler->currentIndex, c.starts ? c.index : -1);
        for (int i = 0; i < c.envCount; ++i)
            EXPECT_EQ(env[static_cast<std::size_t>(i)]->activeSelf(), i != c.hiddenEnv);
        // Any parent other than the player's own transform counts as seated.
        EXPECT_EQ(model->transform()->parent() != handler->transform(), c.seated);
        EXPECT_EQ(exitButton->activeSelf(), c.starts);
        EXPECT_EQ(feet->activeSelf(), !c.starts);
        // Also called in the cases where no ride began, where it must leave the scene rides, the
        // model and the riding state as they are.
        handler->StopRide();
        EXPECT_FALSE(handler->IsRiding());
        for (GameObject* e : env) EXPECT_TRUE(e->activeSelf());
        EXPECT_EQ(model->transform()->parent(), handler->transform());
    }
}

TEST_F(StealRideTest, StartWhileRidingKeepsTheRideAndStopWhenFreeTouchesNothing) {
    handler->StartRide(0);
    // The second start is refused as a whole: the index stays 0, and neither the scene ride nor
    // the carried ride of number 2 changes.
    handler->StartRide(2);
    EXPECT_EQ(handler->currentIndex, 0);
    EXPECT_EQ(LogCount(LogLevel::Info, "Already riding, pehle StopRide call karo."), 1);
    EXPECT_TRUE(env[2]->activeSelf());
    EXPECT_FALSE(carried[2]->activeSelf());
    EXPECT_EQ(model->transform()->parent(), seats[0]);
    handler->StopRide();

    // Not riding: the buttons stay as the scene has them.
    exitButton->SetActive(true);
    // Both are set opposite to what ending a ride leaves behind, so a StopRide that ran its steps
    // without a ride would show up here.
    feet->SetActive(false);
    handler->StopRide();
    EXPECT_TRUE(exitButton->activeSelf());
    EXPECT_FALSE(feet->activeSelf());
}

TEST_F(StealRideTest, BarePartsAndSeatsInsideTheModelAreSkipped) {
    // Only the carried rides: every other step has nothing to act on.
    World::Reset();
    PlayerRideHandler* bare = nullptr;
    GameObject* ride = nullptr;
    World::Get().LoadSceneFrom("Bare", [&](Scene& s) {
        bare = s.CreateObject("Player")->AddComponent<PlayerRideHandler>();
        ride = s.CreateObject("Ride");
        ride->SetActive(false);
        // The list is two long, so 1 is a valid number although its entry is null. The other
        // fields of the handler stay unset.
        bare->playerRides = {ride, nullptr};
    });
    Frames(1);
    // The ride starts because the number lies within the list; the null entry just leaves nothing
    // to show. StopRide must cope with the same null.
    bare->StartRide(1);  // a number whose carried ride is not set
    EXPECT_TRUE(bare->IsRiding());
    bare->StopRide();
    bare->StartRide(0);
    EXPECT_TRUE(ride->activeSelf());
    bare->StopRide();
    EXPECT_FALSE(ride->activeSelf());

    // A seat placed inside the model itself cannot hold it.
    World::Reset();
    Log::ClearRecord();
    Build(1, 1, 0);
    // The seat is a child of the model. Making it the model's parent would close a loop in the
    // hierarchy, so the ride has to go on with the model left where it is.
    GameObject* inner = World::Get().activeScene()->CreateObject("InnerSeat", model);
    handler->seatPoints = {inner->transform()};
    handler->StartRide(0);
    EXPECT_TRUE(handler->IsRiding());
    EXPECT_EQ(model->transform()->parent(), handler->transform());
    // One warning from the handler and no error about a descendant: the seat is turned down before
    // the change of parent is tried.
    EXPECT_EQ(LogCount(LogLevel::Warning, "lies inside"), 1);
    EXPECT_EQ(LogCount(LogLevel::Error, "descendant"), 0);
}

TEST_F(StealRideTest, TheLastHandlerCreatedIsTheInstanceUntilItsSceneGoes) {
    PlayerRideHandler* second = nullptr;
    World::Get().LoadSceneFrom("Two", [&](Scene& s) {
        // The first handler is not removed; Instance simply moves to the one created later. The
        // speed booster does the reverse and keeps the first.
        s.CreateObject("A")->AddComponent<PlayerRideHandler>();
        second = s.CreateObject("B")->AddComponent<PlayerRideHandler>();
    });
    Frames(1);
    EXPECT_EQ(PlayerRideHandler::Instance.get(), second);
    // Loading the empty scene takes both handlers away, and Instance has to read null afterwards
    // rather than point at a destroyed one.
    World::Get().LoadSceneFrom("Empty", [](Scene&) {});
    EXPECT_EQ(PlayerRideHandler::Instance.get(), nullptr);
}

// ---- input and the sprint boost ----

class StealInputTest : public EngineTest {
protected:
    PlayerInputState* inputs = nullptr;
    ThirdPersonController* controller = nullptr;
    SpeedBooster* booster = nullptr;
    GameObject* boosterObject = nullptr;


    void Load(StartOrder order = StartOrder::Forward, bool withBooster = true) {
        WorldSettings settings;
        settings.startOrder = order;
        World::Reset(settings);
        World::Get().LoadSceneFrom("Input", [&](Scene& s) {
            GameObject* floor = s.CreateObject("Floor");
            // The box is 1 high and centred at -0.5, so its top lies at y = 0, where the player
            // stands. It is wide because the boost test keeps walking forward for close to a
            // minute.
            floor->transform()->set_position({0, -0.5f, 0});
            floor->AddComponent<BoxCollider>()->size = {400, 1, 400};
            GameObject* player = s.CreateObject("Player");
            player->tag = "Player";
            player->AddComponent<CharacterController>()->center = {0, 1, 0};
            controller = player->AddComponent<ThirdPersonController>();
            inputs = player->AddComponent<PlayerInputState>();
            // Without a booster these two pointers are not set, so a test that passes false must
            // not use them.
            if (withBooster) {
                boosterObject = s.CreateObject("SpeedBooster");
                booster = boosterObject->AddComponent<SpeedBooster>();
            }
        });
        Frames(1);
    }
};

TEST_F(StealInputTest, EachFramePollsTheTouchControls) {
    struct Case {
        const char* what;
        float h, v, mx, my;
        bool jump, sprintButton, override_, overrideValue;
        bool sprint;
    };
    // The override wins over the button in both directions: with it on, sprint equals
    // overrideValue, so true sprints without the button and false walks with the button held. With
    // it off the button decides.
    const Case cases[] = {
        {"still", 0, 0, 0, 0, false, false, false, false, false},
        {"walking and looking", 0.5f, -1, 0.25f, 0.75f, false, false, false, false, false},
        {"jumping and sprinting", 0, 1, 0, 0, true, true, false, false, true},
        {"boost without the button", 0, 1, 0, 0, false, false, true, true, true},
        {"forced walk over the button", 0, 1, 0, 0, false, true, true, false, false},
    };
    Load();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TouchControls::SetAxis("Horizontal", c.h);
        TouchControls::SetAxis("Vertical", c.v);
        TouchControls::SetAxis("Mouse X", c.mx);
        TouchControls::SetAxis("Mouse Y", c.my);
        // Pressed or released explicitly in every case, since a button left down by one case would
        // still be down in the next.
        if (c.jump) TouchControls::SetButtonDown("Jump");
        else TouchControls::SetButtonUp("Jump");
        if (c.sprintButton) TouchControls::SetButtonDown("Sprint");
        else TouchControls::SetButtonUp("Sprint");
        inputs->sprintOverride = c.override_;
        inputs->sprintOverrideValue = c.overrideValue;
        inputs->jump = !c.jump;  // whatever else wrote the fields, the poll overwrites them
        Frames(1);
        EXPECT_EQ(inputs->move, Vector2(c.h, c.v));
        // The vertical look is turned around: a Mouse Y of 0.75 arrives as -0.75, while the
        // horizontal one keeps its sign.
        EXPECT_EQ(inputs->look, Vector2(c.mx, -c.my));
        EXPECT_EQ(inputs->jump, c.jump);
        EXPECT_EQ(inputs->sprint, c.sprint);
        // The controller read this frame's record.
        EXPECT_EQ(controller->input.move, inputs->move);
        EXPECT_EQ(controller->input.sprint, c.sprint);
    }
}

TEST_F(StealInputTest, TheControllerSeesThisFramesInputWhateverTheStartOrder) {
    // The controller is added before the input state, so the two orders put the reader first once
    // and the poller first once. In both, the poll has to come before the read within the frame.
    for (StartOrder order : {StartOrder::Forward, StartOrder::Reverse}) {
        SCOPED_TRACE(order == StartOrder::Forward ? "forward" : "reverse");
        Load(order, false);
        TouchControls::SetAxis("Vertical", 1);
        Frames(1);
        EXPECT_EQ(controller->input.move, Vector2(0, 1));
        // Speed after a single frame shows that the input was acted on in the frame it was polled,
        // not one later.
        EXPECT_GT(controller->speed(), 0.0f);
        // Clears the held axis, so that the second order cannot pass on the value set during the
        // first.
        Input::ResetAll();
    }
}

TEST_F(StealInputTest, FocusChangesSetTheCursorLock) {
    Load();
    // Starts from the unlocked state, so that the lock seen next must come from the focus event.
    Cursor::lockState = CursorLockMode::None;
    World::Get().BroadcastApplicationFocus(true);
    EXPECT_EQ(Cursor::lockState, CursorLockMode::Locked);
    // Losing the focus does not release the cursor. Either event applies the cursorLocked field,
    // which is still true here.
    World::Get().BroadcastApplicationFocus(false);
    EXPECT_EQ(Cursor::lockState, CursorLockMode::Locked);
    inputs->cursorLocked = false;
    World::Get().BroadcastApplicationFocus(true);
    EXPECT_EQ(Cursor::lockState, CursorLockMode::None);
    // The direct call follows its argument, even though cursorLocked is false at this point.
    inputs->SetCursorState(true);
    EXPECT_EQ(Cursor::lockState, CursorLockMode::Locked);
    // The lock state is static, so it is put back for the tests that follow.
    Cursor::lockState = CursorLockMode::None;
}

TEST_F(StealInputTest, ARestartedBoostRunsAFullPeriodFromTheLastActivation) {
    Load();
    EXPECT_EQ(SpeedBooster::Instance.get(), booster);
    // Load does not assign this field, so the booster has found the input state by itself.
    EXPECT_EQ(booster->inputs.get(), inputs);
    TouchControls::SetAxis("Vertical", 1);

    booster->ActivateBoost();
    EXPECT_TRUE(inputs->sprintOverride);
    EXPECT_TRUE(inputs->sprintOverrideValue);
    EXPECT_EQ(LogCount(LogLevel::Info, "SpeedBooster: Sprint BOOST started for 30 seconds."), 1);
    Frames(1);
    EXPECT_TRUE(inputs->sprint);
    EXPECT_TRUE(controller->input.sprint);

    // The boost lasts 30 s. Started again at 25 s it has to run until 55 s, so at 54.5 s it is
    // still on, and the end due at 30 s from the first activation must not have fired.
    CoarseSeconds(25);
    booster->ActivateBoost();
    CoarseSeconds(29.5f);  // 54.5 s after the first activation
    EXPECT_TRUE(inputs->sprint);
    EXPECT_TRUE(booster->IsBoosting());
    EXPECT_EQ(LogCount(LogLevel::Info, "Sprint BOOST ended"), 0);
    // Passes the 55 s mark, to 55.5 s. The end is logged once, although the boost was activated
    // twice.
    CoarseSeconds(1);
    EXPECT_FALSE(booster->IsBoosting());
    EXPECT_FALSE(inputs->sprintOverride);
    EXPECT_FALSE(inputs->sprintOverrideValue);
    EXPECT_EQ(LogCount(LogLevel::Info, "SpeedBooster: Sprint BOOST ended. Back to normal walk."), 1);

    // After the boost the button decides again.
    EXPECT_FALSE(inputs->sprint);
    TouchControls::SetButtonDown("Sprint");
    Frames(1);
    EXPECT_TRUE(inputs->sprint);
    TouchControls::SetButtonUp("Sprint");
    Frames(1);
    EXPECT_FALSE(inputs->sprint);
}

TEST_F(StealInputTest, ReleasingSprintDuringTheBoostKeepsSprinting) {
    Load();
    // The button is held before the boost and let go during it, so the release must not reach the
    // sprint while the override is on.
    TouchControls::SetButtonDown("Sprint");
    Frames(1);
    booster->ActivateBoost();
    TouchControls::SetButtonUp("Sprint");
    Frames(5);
    EXPECT_TRUE(inputs->sprint);
    // The boost counts game time: it stands still while the game is paused.
    Time::timeScale = 0;
    // Longer than the whole 30 s period, so a boost that counted real time would be over by now.
    CoarseSeconds(40);
    Time::timeScale = 1;
    EXPECT_TRUE(booster->IsBoosting());
    EXPECT_TRUE(inputs->sprint);
}

TEST_F(StealInputTest, BoostFaults) {
    // No input state anywhere: only the warning.
    World::Reset();
    Log::ClearRecord();
    SpeedBooster* lonely = nullptr;
    World::Get().LoadSceneFrom("Lonely", [&](Scene& s) { lonely = s.CreateObject("B")->AddComponent<SpeedBooster>(); });
    Frames(1);
    // With no input state to drive, the activation must not count as boosting; otherwise a boost
    // would run with nothing to act on.
    lonely->ActivateBoost();
    EXPECT_FALSE(lonely->IsBoosting());
    EXPECT_EQ(LogCount(LogLevel::Warning, "not assigned"), 1);

    // A second booster removes its own object; the first stays the instance.
    Load();
    GameObject* extra = nullptr;
    extra = World::Get().activeScene()->CreateObject("SecondBooster");
    extra->AddComponent<SpeedBooster>();
    // The Ref turns false once its object is destroyed, whereas the plain pointer would still hold
    // the old address and could not be tested.
    Ref<GameObject> extraRef(extra);
    Frames(1);
    EXPECT_FALSE(extraRef);
    EXPECT_EQ(SpeedBooster::Instance.get(), booster);

    // Switching the booster off mid-boost ends the forced sprint rather than leaving it on for good.
    booster->ActivateBoost();
    Frames(2);
    boosterObject->SetActive(false);
    // Checked without a frame in between, so it is the switching off itself that drops the
    // override. The sprint field follows at the next poll, which is why a frame runs before it is
    // checked.
    EXPECT_FALSE(inputs->sprintOverride);
    Frames(1);
    EXPECT_FALSE(inputs->sprint);

    // The input state going away mid-boost: the boost ends without touching it.
    boosterObject->SetActive(true);
    booster->ActivateBoost();
    // Destroys the whole player object, which carries the input state. The 31 s that follow pass
    // the end of the boost, so the step that would clear the override runs with its target gone.
    Destroy(inputs->gameObject());
    CoarseSeconds(31);
    EXPECT_FALSE(booster->IsBoosting());
    EXPECT_EQ(LogCount(LogLevel::Error, "Update failed"), 0);
}

}  // namespace
