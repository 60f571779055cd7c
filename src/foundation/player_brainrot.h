#pragma once
// An owned brainrot standing in a slot of the player's house (or on a drop point in plant mode):
// its labels, and the income it adds once a second until the player collects it.
#include <string>

#include "foundation/brainrot_data.h"
#include "plant/fwd.h"
#include "platform/core/component.h"
#include "platform/ui/ui.h"
#include "steal/fwd.h"

class PlayerBrainrot : public Component {
public:
    int brainletId = 0;
    int assignedSlot = -1;
    BrainrotData* brainrotData = nullptr;
    std::string brainletName;
    int brainletPrice = 0;
    int brainletEarning = 0;
    int brainletEarned = 0;
    Ref<Text> nameText;
    Ref<Text> priceText;
    Ref<Text> earningText;
    Ref<Text> earnedText;
    float timer = 0;

    void Awake() override;
    void Start() override;
    void Update() override;
    void CollectEarnings(GameManagerSteal* gm);
    void CollectEarnings(GameManagerPlant* gm);

    template <class V>
    void reflect(V& v) {
        v.field("brainletId", brainletId);
        v.field("assignedSlot", assignedSlot);
        v.field("brainrotData", brainrotData);
        v.field("brainletName", brainletName);
        v.field("brainletPrice", brainletPrice);
        v.field("brainletEarning", brainletEarning);
        v.field("brainletEarned", brainletEarned);
        v.field("nameText", nameText);
        v.field("priceText", priceText);
        v.field("earningText", earningText);
        v.field("earnedText", earnedText);
        v.field("timer", timer);
    }
    BRAINROTS_COMPONENT(PlayerBrainrot)
};

// A label-only brainrot: it shows the name of the selected mode's index, its sell price and income.
class AiBrainrot : public Component {
public:
    int brainletId = 0;
    int assignedSlot = -1;
    BrainrotData* brainrotData = nullptr;
    std::string brainletName;
    int brainletPrice = 0;
    int brainletEarning = 0;
    int brainletEarned = 0;
    Ref<Text> nameText;
    Ref<Text> priceText;
    Ref<Text> earningText;
    Ref<Text> earnedText;

    void Start() override;

    template <class V>
    void reflect(V& v) {
        v.field("brainletId", brainletId);
        v.field("assignedSlot", assignedSlot);
        v.field("brainrotData", brainrotData);
        v.field("brainletName", brainletName);
        v.field("brainletPrice", brainletPrice);
        v.field("brainletEarning", brainletEarning);
        v.field("brainletEarned", brainletEarned);
        v.field("nameText", nameText);
        v.field("priceText", priceText);
        v.field("earningText", earningText);
        v.field("earnedText", earnedText);
    }
    BRAINROTS_COMPONENT(AiBrainrot)
};
