#pragma once
// A walking brainrot: bought (or restored by the load, or given), it walks on the navigation mesh
// to its reserved slot of the player's house, where it becomes the owned brainrot.
#include <string>

#include "foundation/fwd.h"
#include "platform/core/component.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/ui/ui.h"

class PurchasedBrainrot : public Component {
public:
    Ref<NavMeshAgent> agent;
    int assignedSlot = -1;
    int brainrotId = 0;
    BrainrotData* brainrotData = nullptr;
    std::string brainletName;
    int brainletPrice = 0;
    int brainletEarning = 0;
    Ref<Text> nameText;
    Ref<Text> priceText;
    Ref<Text> earningText;
    // Its record is already in the house contents (written at the purchase, or read by the load),
    // so its arrival adds none.
    bool recorded = false;

    void Start() override;
    void Update() override;
    void OnReachedDestination();
    // The arrival test: no path pending, within the stopping distance, and no path or standing.
    bool HasArrived() const;

    template <class V>
    void reflect(V& v) {
        v.field("agent", agent);
        v.field("assignedSlot", assignedSlot);
        v.field("brainrotId", brainrotId);
        v.field("brainrotData", brainrotData);
        v.field("brainletName", brainletName);
        v.field("brainletPrice", brainletPrice);
        v.field("brainletEarning", brainletEarning);
        v.field("nameText", nameText);
        v.field("priceText", priceText);
        v.field("earningText", earningText);
        v.field("recorded", recorded);
        v.method("OnReachedDestination", &PurchasedBrainrot::OnReachedDestination);
    }
    BRAINROTS_COMPONENT(PurchasedBrainrot)
};
