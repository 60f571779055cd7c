/*
 * Turns the player's presence in the zone into the manager's current house: entering before a
 * locked house stores its index and shows the button, leaving resets it to -1.
 */
#include "steal/house_trigger.h"

#include "platform/physics/collider.h"
#include "steal/game_manager_steal.h"

BRAINROTS_REGISTER_COMPONENT(HouseTrigger)

void HouseTrigger::Start() { gm = GameManagerSteal::instance; }

void HouseTrigger::OnTriggerEnter(Collider& other) {
    GameManagerSteal* g = gm.get();
    if (!g || !other.CompareTag("Player")) return;
    if (houseId < 0 || houseId >= static_cast<int>(g->Houses.size())) return;
    House* house = g->Houses[static_cast<std::size_t>(houseId)].get();
    if (!house || house->isUnlocked) return;
    g->currenttriggeredHouse = houseId;
    if (g->purchaseHouseButton) g->purchaseHouseButton->SetActive(true);
}

void HouseTrigger::OnTriggerExit(Collider& other) {
    GameManagerSteal* g = gm.get();
    if (!g || !other.CompareTag("Player")) return;
    g->currenttriggeredHouse = -1;
    // Hidden whatever the lock state, because the house may have been unlocked while the player
    // stood here.
    if (g->purchaseHouseButton) g->purchaseHouseButton->SetActive(false);
}
