#pragma once
// A brainrot for sale on the conveyor: its catalogue entry, price and income, its labels, and the
// guide line that points at it while it is free.
#include <string>

#include "foundation/fwd.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/ui/ui.h"
#include "steal/path_draw.h"

class BrainletForPurchase : public Component {
public:
    BrainrotData* brainrotData = nullptr;
    int brainletId = 0;
    std::string brainletName;
    int brainletPrice = 0;
    int brainletEarning = 0;
    Ref<Text> nameText;
    Ref<Text> priceText;
    Ref<Text> earningText;
    Ref<PathDraw> pathDraw;
    Ref<Transform> pathTarget;

    void OnEnable() override;
    void UpdateBrainrotData();

    template <class V>
    void reflect(V& v) {
        v.field("brainrotData", brainrotData);
        v.field("brainletId", brainletId);
        v.field("brainletName", brainletName);
        v.field("brainletPrice", brainletPrice);
        v.field("brainletEarning", brainletEarning);
        v.field("nameText", nameText);
        v.field("priceText", priceText);
        v.field("earningText", earningText);
        v.field("pathDraw", pathDraw);
        v.field("pathTarget", pathTarget);
        v.method("UpdateBrainrotData", &BrainletForPurchase::UpdateBrainrotData);
    }
    BRAINROTS_COMPONENT(BrainletForPurchase)
};
