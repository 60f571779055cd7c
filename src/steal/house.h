#pragma once
// A house of the steal scene: its slots, its door and, for the rival houses, the stealable
// brainrots placed at start. The house's own trigger zone keeps the door open while the player is
// inside and relocks a rival house a few seconds after the player leaves.
#include <vector>

#include "platform/anim/animator.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"

class House : public Component {
public:
    Ref<Animator> doorAnimator;
    Ref<GameObject> brainrotContainer;
    float autoCloseDelay = 3;
    std::vector<Ref<GameObject>> BrainrotLists;  // stealable models (templates)
    std::vector<Ref<Transform>> brainletSpawnPoints;
    std::vector<bool> occupied;  // one flag per slot: true = reserved or holding a brainrot
    bool playerHouse = false;
    bool isUnlocked = false;
    bool playerInside = false;
    Coroutine closeRoutine;
    int maxSpawnLimit = 5;

    void Awake() override;
    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    // Reserves the lowest free slot and returns its index; -1 when every slot is taken.
    int GetFreePointIndex();
    // Whether some slot is free; reserves nothing.
    bool HasFreePoint() const;
    void FreePoint(int index);
    // Marks a slot taken (a load or an arrival); ignores an index outside the slots.
    void TakePoint(int index);
    bool IsPointFree(int index) const;
    int slotCount() const { return static_cast<int>(brainletSpawnPoints.size()); }
    void TryUnlockHouse();

    template <class V>
    void reflect(V& v) {
        v.field("doorAnimator", doorAnimator);
        v.field("brainrotContainer", brainrotContainer);
        v.field("autoCloseDelay", autoCloseDelay);
        v.field("BrainrotLists", BrainrotLists);
        v.field("brainletSpawnPoints", brainletSpawnPoints);
        v.field("occupied", occupied);
        v.field("playerHouse", playerHouse);
        v.field("isUnlocked", isUnlocked);
        v.field("playerInside", playerInside);
        v.field("closeRoutine", closeRoutine);
        v.field("maxSpawnLimit", maxSpawnLimit);
        v.method("GetFreePointIndex", &House::GetFreePointIndex);
        v.method("FreePoint", &House::FreePoint);
        v.method("TryUnlockHouse", &House::TryUnlockHouse);
    }
    BRAINROTS_COMPONENT(House)

private:
    void SpawnStealables();
    Sequence AutoClose();
};
