#pragma once
// The plant-mode player's side of what the plant scene's parts ask of it, on the player object:
// the trigger zones it walks into (drop points, placed brainrots, the seed and sell shops, the
// grow area, brainrots offered for an ad), what its hands show (a seed model, or a brainrot) and
// the flags the other parts read. It stands in for the player's full controller, which adds the
// weapon, the animator's hold pose, skins and the character kit when it joins the scene; the
// names here are the ones that controller keeps.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"

class PlantPlayerZones : public Component {
public:
    std::vector<Ref<GameObject>> seeds;  // seed models in the hand, one shown while a seed is held
    bool hasBrainlet = false;            // written by the scene manager
    bool hasWeapon = false;
    bool isInGrowTrigger = false;

    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    // Holding a brainrot (the manager shows its model) puts the seed model away; putting it down
    // ends the hold.
    void PickBrainRot();
    void DropBrainRot();
    // A seed chosen for planting: one seed model shows, and a held brainrot is put away.
    void OnPlantHold();
    void OnPlantUnhold();

    template <class V>
    void reflect(V& v) {
        v.field("seeds", seeds);
        v.field("hasBrainlet", hasBrainlet);
        v.field("hasWeapon", hasWeapon);
        v.field("isInGrowTrigger", isInGrowTrigger);
        v.method("PickBrainRot", &PlantPlayerZones::PickBrainRot);
        v.method("DropBrainRot", &PlantPlayerZones::DropBrainRot);
        v.method("OnPlantHold", &PlantPlayerZones::OnPlantHold);
        v.method("OnPlantUnhold", &PlantPlayerZones::OnPlantUnhold);
    }
    BRAINROTS_COMPONENT(PlantPlayerZones)
};
