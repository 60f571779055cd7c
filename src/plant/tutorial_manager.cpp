/*
 * Drives a linear series of hints from one counter, `tutorialStep`. Start schedules the first
 * step, the step events move the counter on through Advance, and Update watches the one step that
 * can also end by distance. Each change goes through ShowStep, which clears the earlier hints
 * before it shows its own. Once the finished flag is stored, ShowStep returns before it touches
 * the counter, so late events have no effect.
 */
#include "plant/tutorial_manager.h"

#include "foundation/constants.h"
#include "plant/fire_path.h"
#include "plant/game_manager_plant.h"
#include "platform/core/log.h"

BRAINROTS_REGISTER_COMPONENT(TutorialManager)

namespace {
void Show(const Ref<GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
}  // namespace

bool TutorialManager::Finished() { return Constants::Getprefs(Constants::Tutorial) == 1; }

void TutorialManager::HideHints() {
    for (const Ref<GameObject>* hint :
         {&buySeedHand, &growPlantHand, &pickPlantHand, &pathArrow, &seedShopArrow, &growPlantArrow})
        Show(*hint, false);
}

void TutorialManager::Awake() { instance = this; }

void TutorialManager::Start() {
    firePath = FirePath::instance;
    Show(pathArrow, false);
    if (Finished()) return;
    // The string has to stay equal to the method name registered in `reflect`.
    Invoke("StartTutorial", StartDelay);
}

void TutorialManager::StartTutorial() {
    // A player who walked into the seed shop before this has already moved the tutorial on: it is
    // not sent back to the shop.
    if (tutorialStep != 0) return;
    ShowStep(0);
}

void TutorialManager::ShowStep(int step) {
    if (Finished()) return;
    tutorialStep = step;
    // Without this the seed shop arrow of step 0 would still be up beside the buying hand of step
    // 1.
    HideHints();
    switch (step) {
        case 0:
            LeadTo(seedShopPos);
            Show(seedShopArrow, true);
            break;
        case 1: Show(buySeedHand, true); break;
        case 2:
            if (GameManagerPlant* gm = GameManagerPlant::instance.get()) Show(gm->plantShopPanel, false);
            Show(pickPlantHand, true);
            break;
        case 3: LeadTo(growPlantPos); break;
        case 4:
            Show(growPlantHand, true);
            LeadTo(growPlantPos);
            break;
        case 5: OnTutorialFinished(); break;
        default: break;
    }
}

void TutorialManager::LeadTo(const Ref<Transform>& spot) {
    if (Transform* at = spot.get()) {
        // A spot at the very position of the player or the camera leaves its rotation as it is.
        if (Transform* p = player.get()) p->LookAt(at->position());
        if (Transform* c = cam.get()) c->LookAt(at->position());
    }
    // HideHints has just switched this arrow off, so each step that leads somewhere has to switch
    // it on again.
    Show(pathArrow, true);
    if (FirePath* line = firePath.get()) line->target = spot;
    else Log::Warning("TutorialManager: the scene has no guidance line to lead the way");
}

void TutorialManager::Update() {
    if (tutorialStep != 3) return;
    Transform* p = player.get();
    Transform* spot = growPlantPos.get();
    // At a distance of 1.9 the step moves on; at exactly 2.0 it does not yet.
    if (p && spot && Distance(p->position(), spot->position()) < GrowPosReach) ShowStep(4);
}

void TutorialManager::Advance(int from) {
    // Drops repeated and early events: OnPickPlant at step 1 expects step 2 and changes nothing.
    if (tutorialStep == from) ShowStep(from + 1);
}

void TutorialManager::OnSeedShopReached() { Advance(0); }
void TutorialManager::OnSeedBuy() { Advance(1); }
void TutorialManager::OnPickPlant() { Advance(2); }
void TutorialManager::OnReachedGrowPos() { Advance(3); }
void TutorialManager::OnGrowPlant() { Advance(4); }

void TutorialManager::OnTutorialFinished() {
    if (tutorialStep == 5) {
        HideHints();
        Constants::SetPref(Constants::Tutorial, 1);
    }
    Log::Info("Tutorial Completed 🎉");
}
