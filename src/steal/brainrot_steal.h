#pragma once
// A brainrot standing in a rival house that the player can steal: its catalogue entry and labels,
// and the sleeping guardian that wakes when it is stolen. Its trigger zone ("StealBrainrot") is
// what the player's controller reads; the manager's steal, drop and catch do the rest.
#include <string>

#include "foundation/fwd.h"
#include "platform/core/component.h"
#include "platform/ui/ui.h"

class SleepingBrainrotGuardian;

class BrainrotSteal : public Component {
public:
    BrainrotData* brainrotData = nullptr;
    int brainletId = 0;  // also the index of its carried model in `playerStealBrainlets`
    std::string brainletName;
    int brainletPrice = 0;
    int brainletEarning = 0;
    Ref<Text> nameText;
    Ref<Text> priceText;
    Ref<Text> earningText;
    bool isGuarded = false;
    Ref<SleepingBrainrotGuardian> guardian;

    void Start() override;
    void OnStolenByPlayer();

    template <class V>
    void reflect(V& v) {
        v.field("brainletId", brainletId);
        v.field("brainletName", brainletName);
        v.field("brainletPrice", brainletPrice);
        v.field("brainletEarning", brainletEarning);
        v.field("nameText", nameText);
        v.field("priceText", priceText);
        v.field("earningText", earningText);
        v.field("isGuarded", isGuarded);
        v.field("guardian", guardian);
        v.method("OnStolenByPlayer", &BrainrotSteal::OnStolenByPlayer);
    }
    BRAINROTS_COMPONENT(BrainrotSteal)
};

// Marks a stealable brainrot that a guardian watches. Nothing reads it.
class GuardedBrainrot : public Component {
public:
    template <class V>
    void reflect(V&) {}
    BRAINROTS_COMPONENT(GuardedBrainrot)
};
