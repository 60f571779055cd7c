#pragma once
// The six-step tutorial of a player's first plant-mode game: walk to the seed shop (0), buy a seed
// (1), pick it from the inventory list (2), walk to the grow spot (3), plant it (4), done (5). Each
// step shows its own hint objects, and the walking and planting steps the guidance line toward
// their spot, turning the player and the camera to face it. The plant scene's parts report the
// player's actions through the step events; each acts only at the step that waits for it. The end
// stores "Tutorial" = 1, and from then on the tutorial does nothing. The step itself is not saved:
// a game left half-way starts again at step 0.
#include "platform/core/component.h"
#include "platform/core/game_object.h"

class FirePath;

class TutorialManager : public Component {
public:
    static inline Ref<TutorialManager> instance;

    Ref<GameObject> buySeedHand;
    Ref<GameObject> pickPlantHand;
    Ref<GameObject> growPlantHand;
    Ref<GameObject> seedShopArrow;
    Ref<GameObject> growPlantArrow;
    Ref<Transform> seedShopPos;
    Ref<Transform> growPlantPos;
    Ref<Transform> cam;
    Ref<GameObject> pathArrow;
    Ref<Transform> player;
    Ref<FirePath> firePath;  // the scene's guidance line, taken when the tutorial starts
    int tutorialStep = 0;

    // Closer than this (straight, in metres) to the grow spot ends the walk of step 3.
    static constexpr float GrowPosReach = 2.0f;
    static constexpr float StartDelay = 2.0f;

    void Awake() override;
    void Start() override;
    void Update() override;

    // Step events.
    void OnSeedShopReached();
    void OnSeedBuy();
    void OnPickPlant();
    void OnReachedGrowPos();
    void OnGrowPlant();
    void OnTutorialFinished();

    template <class V>
    void reflect(V& v) {
        v.field("buySeedHand", buySeedHand);
        v.field("pickPlantHand", pickPlantHand);
        v.field("growPlantHand", growPlantHand);
        v.field("seedShopArrow", seedShopArrow);
        v.field("growPlantArrow", growPlantArrow);
        v.field("seedShopPos", seedShopPos);
        v.field("growPlantPos", growPlantPos);
        v.field("cam", cam);
        v.field("pathArrow", pathArrow);
        v.field("player", player);
        v.field("firePath", firePath);
        v.field("tutorialStep", tutorialStep);
        v.method("OnSeedShopReached", &TutorialManager::OnSeedShopReached);
        v.method("OnSeedBuy", &TutorialManager::OnSeedBuy);
        v.method("OnPickPlant", &TutorialManager::OnPickPlant);
        v.method("OnReachedGrowPos", &TutorialManager::OnReachedGrowPos);
        v.method("OnGrowPlant", &TutorialManager::OnGrowPlant);
        v.method("OnTutorialFinished", &TutorialManager::OnTutorialFinished);
        v.method("StartTutorial", &TutorialManager::StartTutorial);
    }
    static void reflectStatic(Reflector& r) { r.field("instance", instance); }
    BRAINROTS_COMPONENT(TutorialManager)

private:
    void StartTutorial();
    void ShowStep(int step);
    void HideHints();
    // At `from`, moves on to the next step; at any other step nothing happens.
    void Advance(int from);
    // The player and the camera turn once to face `spot`; the guidance line leads there.
    void LeadTo(const Ref<Transform>& spot);
    static bool Finished();
};
