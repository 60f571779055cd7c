// The plant-mode tutorial and its guidance line: the step events acting only at their own step,
// the walk to the grow spot, a finished tutorial, turns toward a spot at the player's own place,
// and the line when its target or its agent is gone.
#include <cmath>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "foundation/constants.h"
#include "plant/fire_path.h"
#include "plant/game_manager_plant.h"
#include "plant/tutorial_manager.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_sources.h"
#include "platform/prefs/preference_store.h"
#include "platform/render/render.h"
#include "support/engine_test.h"

namespace {

// Walks the plant tutorial through its five steps and checks the guidance line on its own. Build
// makes a small walkable scene and wires the tutorial to its hints, its two spots and the line's
// object. The tutorial reacts to event calls and, on the walk to the grow spot, to the player's
// distance; it steers the line by setting its target. Progress is read from tutorialStep, from the
// names of the visible hints and from the saved finished mark. The tutorial begins about two
// seconds after loading, so most tests first run 121 frames.
class Tutorial : public EngineTest {
protected:
    // These pointers are filled by Build and belong to its scene, so they are null before it has
    // run.
    TutorialManager* tutorial = nullptr;
    FirePath* line = nullptr;
    GameManagerPlant* gm = nullptr;
    Transform* player = nullptr;
    Transform* cam = nullptr;

    // A floor of 40 x 40 on the navigation mesh, the player at the origin with the guidance line
    // on a child, the camera behind and above, the shop spot to the west and the grow spot north.
    void Build() {
        World::Get().LoadSceneFrom("TutorialTest", [&](Scene& s) {
            GameObject* ground = s.CreateObject("Ground");
            // The box is one unit high, so a centre at -0.5 puts the walkable surface at y 0,
            // where the player and both spots stand.
            ground->transform()->set_position({0, -0.5f, 0});
            ground->AddComponent<NavWalkable>()->size = {40, 1, 40};
            gm = s.CreateObject("Manager")->AddComponent<GameManagerPlant>();
            GameObject* shop = s.CreateObject("ShopPanel");
            gm->plantShopPanel = shop;
            GameObject* p = s.CreateObject("Player");
            player = p->transform();
            GameObject* guide = s.CreateObject("GuideLine", p);
            NavMeshAgent* agent = guide->AddComponent<NavMeshAgent>();
            // The agent is there to find paths only. With no position updates and no speed it
            // stays on the player, and the line keeps starting from there.
            agent->updatePosition = false;
            agent->speed = 0;
            guide->AddComponent<LineRenderer>();
            line = guide->AddComponent<FirePath>();
            GameObject* c = s.CreateObject("Camera");
            c->transform()->set_position({0, 10, -10});
            cam = c->transform();

            tutorial = s.CreateObject("Tutorial")->AddComponent<TutorialManager>();
            tutorial->player = player;
            tutorial->cam = cam;
            tutorial->pathArrow = guide;
            // Pairs each hint field with an object name through a pointer to member, so one loop
            // body can create and assign them all. Shown reports these names.
            for (auto [field, name] : {std::pair{&TutorialManager::buySeedHand, "BuyHand"},
                                       {&TutorialManager::pickPlantHand, "PickHand"},
                                       {&TutorialManager::growPlantHand, "GrowHand"},
                                       {&TutorialManager::seedShopArrow, "ShopArrow"},
                                       {&TutorialManager::growPlantArrow, "GrowArrow"}}) {
                GameObject* hint = s.CreateObject(name);
                // Hidden at first, so any hint seen later was switched on by the tutorial.
                hint->SetActive(false);
                tutorial->*field = hint;
            }
            GameObject* shopSpot = s.CreateObject("ShopSpot");
            shopSpot->transform()->set_position({-10, 0, 0});
            tutorial->seedShopPos = shopSpot->transform();
            GameObject* growSpot = s.CreateObject("GrowSpot");
            growSpot->transform()->set_position({0, 0, 10});
            tutorial->growPlantPos = growSpot->transform();
        });
        // Gives the components a first frame, after which the tutorial has found the line and
        // hidden it.
        Frames(1);
    }

    // Joins the names of the visible hints with spaces. They come in the order of this list, not
    // in the order they were shown, so expected strings must keep it: "GrowHand GuideLine", not
    // the reverse.
    std::string Shown() const {
        std::string out;
        for (const Ref<GameObject>* hint : {&tutorial->buySeedHand, &tutorial->pickPlantHand, &tutorial->growPlantHand,
                                            &tutorial->seedShopArrow, &tutorial->growPlantArrow, &tutorial->pathArrow})
            if ((*hint)->activeSelf()) out += (out.empty() ? "" : " ") + (*hint)->name;
        return out;
    }
    // Normalising a zero-length direction yields NaN, which then spreads through a rotation; this
    // check makes that visible.
    static bool Finite(const Quaternion& q) {
        return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
    }
};

TEST_F(Tutorial, EachEventActsOnlyAtItsOwnStep) {
    Build();
    EXPECT_EQ(tutorial->firePath.get(), line);
    EXPECT_EQ(Shown(), "");
    // Events before their step, before the start: nothing.
    tutorial->OnSeedBuy();
    tutorial->OnPickPlant();
    tutorial->OnGrowPlant();
    // None of the three early calls may be remembered either, or the tutorial would skip ahead
    // once it starts.
    EXPECT_EQ(tutorial->tutorialStep, 0);
    Frames(121);  // two seconds
    EXPECT_EQ(Shown(), "ShopArrow GuideLine");
    EXPECT_EQ(line->target.get(), tutorial->seedShopPos.get());
    // The player and the camera face the shop.
    EXPECT_NEAR(player->forward().x, -1, 1e-4);
    // The camera stands at (0, 10, -10) and the shop spot at (-10, 0, 0), so the wanted direction
    // is their difference, (-10, -10, 10). A dot product of 1 means that both directions agree.
    EXPECT_NEAR(glm::dot(cam->forward(), glm::normalize(Vector3{-10, -10, 10})), 1, 1e-4);
    // The line was given its target during the last frames; one more lets it take up the path.
    Frames(1);
    EXPECT_GE(line->line->positionCount(), 2);

    TutorialManager& t = *tutorial;
    struct Step {
        std::function<void()> event;
        int step;
        const char* shown;
    };
    // Each row holds an event, the step it leads to and the hints visible afterwards. The guidance
    // line goes at the shop and comes back for the walk to the grow spot.
    const Step steps[] = {
        {[&t] { t.OnSeedShopReached(); }, 1, "BuyHand"},
        {[&t] { t.OnSeedBuy(); }, 2, "PickHand"},
        {[&t] { t.OnPickPlant(); }, 3, "GuideLine"},
        {[&t] { t.OnReachedGrowPos(); }, 4, "GrowHand GuideLine"},
        {[&t] { t.OnGrowPlant(); }, 5, ""},
    };
    for (const Step& s : steps) {
        // Every other event first: none moves the tutorial on.
        for (const Step& other : steps)
            if (other.step != s.step) other.event();
        EXPECT_EQ(tutorial->tutorialStep, s.step - 1);
        s.event();
        EXPECT_EQ(tutorial->tutorialStep, s.step);
        EXPECT_EQ(Shown(), s.shown) << s.step;
        if (s.step == 2) {
            EXPECT_FALSE(gm->plantShopPanel->activeSelf());
        }
        if (s.step == 3) {
            EXPECT_EQ(line->target.get(), tutorial->growPlantPos.get());
        }
        // The finished mark is written at step 5 only; a tutorial left earlier has no saved
        // progress.
        if (s.step < 5) {
            EXPECT_FALSE(PreferenceStore::HasKey(Constants::Tutorial));
        }
    }
    EXPECT_EQ(Constants::Getprefs(Constants::Tutorial), 1);
    // Finished: nothing acts any more, and the end is logged once.
    int logged = 0;
    // The comparison counts as 1 or 0, so the sum is the number of matching log lines.
    for (const LogLine& l : Log::Lines()) logged += l.text == "Tutorial Completed 🎉";
    EXPECT_EQ(logged, 1);
    tutorial->OnSeedShopReached();
    tutorial->OnGrowPlant();
    EXPECT_EQ(tutorial->tutorialStep, 5);
    EXPECT_EQ(Shown(), "");
}

TEST_F(Tutorial, TheWalkEndsCloserThanTwoUnitsFromTheGrowSpot) {
    Build();
    Frames(121);
    tutorial->OnSeedShopReached();
    tutorial->OnSeedBuy();
    tutorial->OnPickPlant();
    ASSERT_EQ(tutorial->tutorialStep, 3);
    // The grow spot is at z 10, so 8 leaves a distance of 2, which does not count as arrived. At
    // 8.01 the distance is 1.99 and the next frame moves the tutorial on.
    player->set_position({0, 0, 8});  // exactly 2 units
    Frames(3);
    EXPECT_EQ(tutorial->tutorialStep, 3);
    player->set_position({0, 0, 8.01f});
    Frames(1);
    EXPECT_EQ(tutorial->tutorialStep, 4);
    EXPECT_EQ(Shown(), "GrowHand GuideLine");
}

TEST_F(Tutorial, AFinishedTutorialShowsNothing) {
    // Must be saved before Build, because the tutorial looks for the mark when it starts.
    PreferenceStore::SetInt(Constants::Tutorial, 1);
    Build();
    EXPECT_FALSE(tutorial->pathArrow->activeSelf());
    // Three seconds, well past the two after which an unfinished tutorial would show its first
    // hints.
    Frames(180);
    tutorial->OnSeedShopReached();
    // The step stays at 0 and does not jump to 5: a finished tutorial does not start, and its
    // events do nothing.
    EXPECT_EQ(tutorial->tutorialStep, 0);
    EXPECT_EQ(Shown(), "");
    EXPECT_FALSE(line->target);
}

TEST_F(Tutorial, ASpotAtThePlayersOwnPlaceKeepsItsRotation) {
    Build();
    // A yaw of 30 differs from both the default rotation and a turn to the shop, so any change to
    // it would show.
    const Quaternion turned = QuaternionFromEuler({0, 30, 0});
    player->set_rotation(turned);
    // The player, the camera and the spot now share one point, so the direction to face has zero
    // length.
    tutorial->seedShopPos->set_position(player->position());
    cam->set_position(player->position());
    // The turn toward the shop happens when the tutorial starts, so the check has to wait until
    // after that moment.
    Frames(121);
    ASSERT_EQ(tutorial->tutorialStep, 0);
    EXPECT_TRUE(Finite(player->rotation()));
    EXPECT_TRUE(Finite(cam->rotation()));
    EXPECT_NEAR(std::fabs(glm::dot(player->rotation(), turned)), 1, 1e-5);
}

TEST_F(Tutorial, TheLineIsClearedWhenItsTargetOrItsAgentIsGone) {
    Build();
    tutorial->pathArrow->SetActive(true);  // the tutorial hides the line until its first walk
    Frames(1);
    // Never given a target: the line keeps what it has.
    line->line->SetPositions({{0, 0, 0}, {1, 0, 1}});
    Frames(2);
    EXPECT_EQ(line->line->positionCount(), 2);

    line->target = tutorial->growPlantPos;
    Frames(1);
    ASSERT_GE(line->line->positionCount(), 2);
    // The last point may lie up to half a unit from the spot, since a path ends on the navigation
    // mesh and not necessarily at the exact position.
    EXPECT_NEAR(glm::length(line->line->GetPosition(line->line->positionCount() - 1) - Vector3{0, 0, 10}), 0, 0.5f);
    // A target that was set and then destroyed is treated differently from one that was not set:
    // the old path would lead nowhere, so the line is emptied.
    Destroy(tutorial->growPlantPos->gameObject());
    Frames(2);
    EXPECT_EQ(line->line->positionCount(), 0);

    // The line is drawn again first; it is empty at this point, and an empty line would prove
    // nothing about losing the agent.
    line->target = tutorial->seedShopPos;
    Frames(1);
    ASSERT_GE(line->line->positionCount(), 2);
    // Only the agent component goes. The target, the renderer and the line's own object remain, so
    // the clearing must come from the missing agent.
    Destroy(line->agent.get());
    Frames(2);
    EXPECT_EQ(line->line->positionCount(), 0);
}

}  // namespace
