// GameManagerSteal: stealing a brainrot from a rival house, dropping it at home, and losing it to
// a guard or the guardian on the way.
//
// While the player carries, the stolen brainrot's own object stays switched off at its place and
// its carried model (by id, in `playerStealBrainlets`) is on; `stealBrainlet` and
// `currentTriggeredStealBrainrot` keep naming it until it is dropped or taken back.
#include "foundation/sounds_manager.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "steal/alarm_manager.h"
#include "steal/brainrot_steal.h"
#include "steal/game_manager_steal.h"
#include "steal/house.h"
#include "steal/player_controller.h"

GameObject* GameManagerSteal::CarriedModel() const {
    const int id = currentTriggeredStealBrainrot;
    if (id < 0 || id >= static_cast<int>(playerStealBrainlets.size())) return nullptr;
    return playerStealBrainlets[static_cast<std::size_t>(id)].get();
}

void GameManagerSteal::OnPress_StealBrainrot() {
    PlayButtonClick();
    House* house = playerHouse.get();
    if (!house || !house->HasFreePoint()) {
        ShowMessage(NoSlotMessage);
        Log::Info(" No free slot available in house to steal!");
        return;
    }
    BrainrotSteal* stolen = stealBrainlet.get();
    if (!stolen) return;
    // The id comes from the scene data: without its carried model there is nothing to carry home,
    // so nothing is hidden and no alarm sounds.
    GameObject* carried = CarriedModel();
    if (!carried || currentTriggeredStealBrainrot != stolen->brainletId) {
        Log::Warning("no carried model for brainrot " + std::to_string(currentTriggeredStealBrainrot) +
                     "; it cannot be stolen");
        return;
    }
    if (AlarmManager* alarm = AlarmManager::Instance.get())
        alarm->TriggerAlarm(player ? player->transform()->position() : stolen->transform()->position());
    stolen->OnStolenByPlayer();
    if (stealBrairotButton) stealBrairotButton->SetActive(false);
    // The player stands in its zone: the leave comes at the next physics step, when carrying has
    // begun, so the targets keep naming this brainrot.
    stolen->gameObject()->SetActive(false);
    if (PlayerController* pc = playerController.get()) pc->PickBrainRot();
    carried->SetActive(true);
    if (PlayerController* pc = playerController.get()) pc->hasBrainlet = true;
}

void GameManagerSteal::ReturnStolenBrainrot() {
    if (GameObject* carried = CarriedModel()) carried->SetActive(false);
    if (BrainrotSteal* stolen = stealBrainlet.get()) stolen->gameObject()->SetActive(true);
    if (PlayerController* pc = playerController.get()) {
        pc->hasBrainlet = false;
        pc->DropBrainRot();
    }
}

void GameManagerSteal::DropBrainrot() {
    GameManagerSteal* gm = instance.get();
    House* house = gm ? gm->playerHouse.get() : nullptr;
    const int id = currentTriggeredStealBrainrot;
    const bool placeable = id >= 0 && id < static_cast<int>(playerBrainlets.size()) &&
                           playerBrainlets[static_cast<std::size_t>(id)];
    if (!house || !house->playerHouse || !placeable) {
        // Nowhere to place it (a scene without the player's house, an id without an owned model):
        // it goes back rather than vanish, and no slot is reserved.
        Log::Warning("cannot place the stolen brainrot " + std::to_string(id) + " in the player's house");
        ReturnStolenBrainrot();
        return;
    }
    const int slot = house->GetFreePointIndex();
    if (slot == -1) {
        // The house filled up while the player carried (a reward, a walker): the brainrot goes
        // back to its house as after a catch, and nothing is placed or written.
        ShowMessage(NoSlotMessage);
        Log::Info(" No free slot available!");
        ReturnStolenBrainrot();
        return;
    }
    house->TakePoint(slot);
    if (GameObject* carried = CarriedModel()) carried->SetActive(false);
    AddBrainrotInHouse(slot, id);
    if (PlayerController* pc = playerController.get()) {
        pc->hasBrainlet = false;
        pc->DropBrainRot();
    }
}

bool GameManagerSteal::OnPlayerCaughtWhileCarryingStolenBrainrot() {
    PlayerController* pc = playerController.get();
    if (!pc || !pc->hasBrainlet) return false;
    if (currentTriggeredStealBrainrot < 0 ||
        currentTriggeredStealBrainrot >= static_cast<int>(playerStealBrainlets.size()))
        return false;
    ReturnStolenBrainrot();
    currentTriggeredStealBrainrot = -1;
    stealBrainlet = nullptr;
    if (stealBrairotButton) stealBrairotButton->SetActive(false);
    return true;
}
