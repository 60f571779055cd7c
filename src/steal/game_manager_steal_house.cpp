// GameManagerSteal: the house contents save "PurchasedBrainrots_{0}" and the rewarded house
// unlock.
//
// The save text is a list of records "<id>:<slot>;" in the order the brainrots were placed. It is
// stored data: the load parses it defensively and never rewrites it.
#include <optional>
#include <string_view>

#include "ads/ads_manager.h"
#include "foundation/sounds_manager.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/prefs/preference_store.h"
#include "steal/game_manager_steal.h"
#include "steal/house.h"
#include "steal/house_contents.h"
#include "steal/purchased_brainrot.h"

namespace {

// Id 3 in slot 5 gives "3:5;".
std::string Record(int id, int slotIndex) { return std::to_string(id) + ":" + std::to_string(slotIndex) + ";"; }

}  // namespace

// The key ends in the enum member's name, so renaming a GameMode member would leave its saved
// houses under the old key. A mode outside the names uses the first one; a negative value turns
// into a huge index in the cast, so the one comparison covers it too.
std::string GameManagerSteal::HouseContentsKey() {
    const auto names = EnumMemberNames(GameMode{});
    const auto index = static_cast<std::size_t>(CurrentMode);
    return std::string("PurchasedBrainrots_") + std::string(index < names.size() ? names[index] : names[0]);
}

// Appends without looking for an equal record, so calling it twice for one placement stores a
// duplicate.
void GameManagerSteal::SaveBrainrotData(int id, int slotIndex) {
    const std::string key = HouseContentsKey();
    PreferenceStore::SetString(key, PreferenceStore::GetString(key, "") + Record(id, slotIndex));
    PreferenceStore::Save();
}

void GameManagerSteal::RemoveBrainrotData(int id, int slotIndex) {
    const std::string key = HouseContentsKey();
    const std::string text = PreferenceStore::GetString(key, "");
    if (text.empty()) return;
    const std::string record = Record(id, slotIndex);
    // Pieces carry no semicolon, so the last character is left off: "3:5;" is compared as "3:5".
    // The view points into record, which has to outlive it.
    const std::string_view wanted(record.data(), record.size() - 1);
    std::string rest;
    // Whole pieces are compared as text: removing "3:5" drops each duplicate of it but keeps
    // "13:5", and damaged pieces are written back too.
    for (const HouseRecord& r : ParseHouseContents(text))
        if (r.piece != wanted) rest.append(r.piece).append(";");
    PreferenceStore::SetString(key, rest);
    PreferenceStore::Save();
}

void GameManagerSteal::LoadBrainrots() {
    Log::Error("LOAD Brainrots : ");
    const std::string text = PreferenceStore::GetString(HouseContentsKey(), "");
    if (text.empty()) return;
    House* house = playerHouse.get();
    for (const HouseRecord& record : ParseHouseContents(text)) {
        const std::string_view piece = record.piece;
        const std::optional<int> id = record.id, slot = record.slot;
        Log::Info(std::string(piece));
        if (!id || !slot) {
            Log::Warning("house contents: skipped the record \"" + std::string(piece) + "\": not <id>:<slot>");
            continue;
        }
        // The order of the tests matters: the id's range is checked before it indexes the models,
        // and house before slotCount is called on it. Without a player house each well-formed
        // record ends here with a warning.
        if (*id < 0 || *id >= static_cast<int>(playerPurchasedBrainlet.size()) ||
            !playerPurchasedBrainlet[static_cast<std::size_t>(*id)] || !house || *slot < 0 ||
            *slot >= house->slotCount()) {
            Log::Warning("house contents: skipped the record \"" + std::string(piece) + "\": no such brainrot or slot");
            continue;
        }
        // A slot already taken (a duplicate record) is skipped like a damaged record: the later
        // records are still restored, and the text keeps it.
        if (!house->IsPointFree(*slot)) {
            Log::Warning("house contents: skipped the record \"" + std::string(piece) + "\": slot " +
                         std::to_string(*slot) + " is already taken");
            continue;
        }
        Transform* point = house->brainletSpawnPoints[static_cast<std::size_t>(*slot)].get();
        // Checked before TakePoint, so a slot without a point is not reserved.
        if (!point) {
            Log::Warning("house contents: slot " + std::to_string(*slot) + " has no point");
            continue;
        }
        GameObject* walker = Instantiate(playerPurchasedBrainlet[static_cast<std::size_t>(*id)].get(),
                                         point->position(), point->rotation(), nullptr);
        // Taken within the loop, so a later record for the same slot fails the IsPointFree test
        // above.
        house->TakePoint(*slot);
        if (NavMeshAgent* agent = walker->GetComponent<NavMeshAgent>()) agent->Warp(point->position());
        if (PurchasedBrainrot* p = walker->GetComponent<PurchasedBrainrot>()) {
            p->assignedSlot = *slot;
            // The record is already in the save, so placing this brainrot must not append it a
            // second time.
            p->recorded = true;
        }
    }
}

// UnlockHouse is handed over as the reward callback, not called here; without an ads manager the
// press only clicks.
void GameManagerSteal::OnPress_UnlockHouse() {
    PlayButtonClick();
    if (Ads_Manager* ads = mediation.get())
        ads->ShowRewardedVideo(Ads_Manager::RewardUserDelegate(this, &GameManagerSteal::UnlockHouse));
}

void GameManagerSteal::UnlockHouse() {
    if (unlockHouseButton) unlockHouseButton->SetActive(false);
    // The index is -1 until a house is triggered; the range test keeps that value out of Houses.
    // The button is hidden in either case.
    if (currenttriggeredHouse >= 0 && currenttriggeredHouse < static_cast<int>(Houses.size()))
        if (House* house = Houses[static_cast<std::size_t>(currenttriggeredHouse)].get()) house->TryUnlockHouse();
}
