/*
 * Fills a conveyor offer in two stages: OnEnable loads the catalogue entry and its price at once,
 * and UpdateBrainrotData follows half a second later with name, income and labels. An offer priced
 * 0 also becomes the target of the guide line.
 */
#include "steal/brainlet_for_purchase.h"

#include "foundation/brainrot_labels.h"
#include "foundation/brainrot_selector_activator.h"
#include "foundation/constants.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "steal/path_draw.h"

BRAINROTS_REGISTER_COMPONENT(BrainletForPurchase)

void BrainletForPurchase::OnEnable() {
    // The entry is looked up only here, so brainletId must be set before the component is enabled.
    // An unknown id leaves no entry and schedules no refresh.
    brainrotData = BrainrotData::Load(brainletId);
    if (!brainrotData) {
        Log::Error("BrainrotData not found for id " + std::to_string(brainletId));
        return;
    }
    // The price is known from the moment the offer is on the belt: never buyable for 0 before
    // its first refresh.
    brainletPrice = brainrotData->brainletPurchasePrice;
    Invoke("UpdateBrainrotData", 0.5f);
    if (!pathDraw) pathDraw = World::Get().FindObjectOfType<PathDraw>();
}

void BrainletForPurchase::UpdateBrainrotData() {
    if (!brainrotData) return;
    brainletName = brainrotData->GetNameForMode(Constants::Getprefs(Constants::SelectedMode),
                                                GetComponent<BrainrotSelectorActivator>());
    brainletPrice = brainrotData->brainletPurchasePrice;
    brainletEarning = brainrotData->brainletEarning;
    brainrot_labels::Fill(nameText, priceText, earningText, brainletName, "Price: ", brainletPrice, brainletEarning);
    if (brainletPrice != 0) return;
    if (!pathDraw) {
        Log::Warning("PathDraw reference missing on BrainletForPurchase: " + gameObject()->name);
        return;
    }
    // Without a pathTarget of its own, the line points at the brainrot itself.
    Transform* target = pathTarget ? pathTarget.get() : transform();
    pathDraw->SetTarget(target);
    Log::Info("Zero price brainlet → Path target set: " + target->gameObject()->name);
}
