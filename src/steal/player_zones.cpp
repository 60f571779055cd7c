/*
 * Connects the buy and sell zones to the game manager: entry stores the brainrot found on the zone
 * or its parents and shows its buttons, and exit undoes both. The manager carries all the state;
 * this component keeps none.
 */
#include "steal/player_zones.h"

#include "platform/physics/collider.h"
#include "steal/game_manager_steal.h"

BRAINROTS_REGISTER_COMPONENT(PlayerZones)

namespace {
void Show(const Ref<GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
}  // namespace

void PlayerZones::OnTriggerEnter(Collider& other) {
    // Fetched at each event rather than cached, so the order in which the objects start does not
    // matter.
    GameManagerSteal* gm = GameManagerSteal::instance.get();
    if (!gm) return;
    if (other.CompareTag("BuyBrainrot")) {
        // Button and target are set together, so a zone without the component shows nothing.
        if (auto* offer = other.GetComponentInParent<BrainletForPurchase>()) {
            Show(gm->purchaseBrairotButton, true);
            gm->currentBrainlet = offer;
            gm->currenttriggeredBrainrot = offer->brainletId;
        }
    } else if (other.CompareTag("SellBrainrot")) {
        if (auto* owned = other.GetComponentInParent<PlayerBrainrot>()) {
            Show(gm->sellBrairotButton, true);
            Show(gm->collectBrairotCashButton, true);
            gm->playerBrainlet = owned;
            gm->currentTriggeredPlayerBrainrot = owned->brainletId;
        }
    }
}

void PlayerZones::OnTriggerExit(Collider& other) {
    GameManagerSteal* gm = GameManagerSteal::instance.get();
    if (!gm) return;
    if (other.CompareTag("BuyBrainrot")) {
        // Exit needs only the tag, so it clears the target without looking the component up again.
        Show(gm->purchaseBrairotButton, false);
        gm->currentBrainlet = nullptr;
        gm->currenttriggeredBrainrot = -1;
    } else if (other.CompareTag("SellBrainrot")) {
        Show(gm->sellBrairotButton, false);
        Show(gm->collectBrairotCashButton, false);
        gm->playerBrainlet = nullptr;
        gm->currentTriggeredPlayerBrainrot = -1;
    }
}
