/*
 * Checks every frame whether the walking brainrot has arrived, then hands it to the player's house
 * and destroys the walker. Start only finds the agent and fills the labels.
 */
#include "steal/purchased_brainrot.h"

#include <glm/geometric.hpp>

#include "foundation/brainrot_labels.h"
#include "foundation/brainrot_selector_activator.h"
#include "foundation/constants.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "steal/game_manager_steal.h"
#include "steal/house.h"

BRAINROTS_REGISTER_COMPONENT(PurchasedBrainrot)

void PurchasedBrainrot::Start() {
    agent = GetComponent<NavMeshAgent>();
    brainrotData = BrainrotData::Load(brainrotId);
    brainrot_labels::SellLabels shown;
    // On failure the labels stay unfilled, but Update still runs and the arrival goes ahead.
    if (!brainrot_labels::ForSale(brainrotData, brainrotId, *this, shown)) return;
    brainletName = shown.name;
    brainletPrice = shown.sellPrice;
    brainletEarning = shown.earning;
    brainrot_labels::Fill(nameText, priceText, earningText, brainletName, "Sell: ", brainletPrice, brainletEarning);
}

bool PurchasedBrainrot::HasArrived() const {
    const NavMeshAgent* a = agent.get();
    // Without an agent it counts as arrived, so it is placed at its first Update.
    if (!a) return true;
    return !a->pathPending() && a->remainingDistance() <= a->stoppingDistance &&
           (!a->hasPath() || glm::length(a->velocity()) == 0.0f);
}

void PurchasedBrainrot::Update() {
    if (HasArrived()) OnReachedDestination();
}

void PurchasedBrainrot::OnReachedDestination() {
    GameManagerSteal* gm = GameManagerSteal::instance.get();
    House* house = gm ? gm->playerHouse.get() : nullptr;
    // Nothing is destroyed here, so the arrival is tried again each frame until a house exists.
    if (!house || !house->playerHouse) return;
    if (assignedSlot != -1 && assignedSlot < house->slotCount()) house->TakePoint(assignedSlot);
    gm->AddBrainrotInHouse(assignedSlot, brainrotId, recorded);
    // Ends the repeated arrival test, which would otherwise add the brainrot again.
    Destroy(gameObject());
}
