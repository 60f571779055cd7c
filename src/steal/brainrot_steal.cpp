/*
 * Start looks the id up in the catalogue and copies the entry's name, price and earning into the
 * fields that fill the labels; OnStolenByPlayer passes a theft on to the guardian of a guarded
 * brainrot.
 */
#include "steal/brainrot_steal.h"

#include "foundation/brainrot_labels.h"
#include "foundation/brainrot_selector_activator.h"
#include "foundation/constants.h"
#include "platform/core/log.h"
#include "steal/sleeping_brainrot_guardian.h"

BRAINROTS_REGISTER_COMPONENT(BrainrotSteal)
BRAINROTS_REGISTER_COMPONENT(GuardedBrainrot)

void BrainrotSteal::Start() {
    brainrotData = BrainrotData::Load(brainletId);
    if (!brainrotData) {
        // Without labels it can still be stolen and dropped.
        Log::Error("BrainrotData not found for id " + std::to_string(brainletId));
        // The name, price and earning keep the values they had, and the labels are not filled.
        return;
    }
    brainletName = brainrotData->GetNameForMode(Constants::Getprefs(Constants::SelectedMode),
                                                GetComponent<BrainrotSelectorActivator>());
    brainletPrice = brainrotData->brainletPurchasePrice;
    brainletEarning = brainrotData->brainletEarning;
    brainrot_labels::Fill(nameText, priceText, earningText, brainletName, "Price: ", brainletPrice, brainletEarning);
}

void BrainrotSteal::OnStolenByPlayer() {
    Log::Info(gameObject()->name + ": Stolen by player.");
    if (!isGuarded) return;
    // Guarded without a guardian set: the theft is logged and nobody is told.
    if (SleepingBrainrotGuardian* g = guardian.get()) g->OnGuardedBrainrotStolen(this);
}
