/*
 * Keeps the brainrot and seed stacks in memory and mirrors them to one JSON text in the
 * preferences. An add or remove changes the list, saves the whole inventory, then refreshes the
 * list on screen; adding a brainrot also opens the panel and tells the listeners last. Saving
 * turns catalogue entries into ids, and loading looks the ids up again. When the stored text does
 * not read as a whole, loading falls back to save_text to rescue single records.
 */
#include "plant/player_inventory.h"

#include <algorithm>

#include "foundation/brainrot_data.h"
#include "foundation/constants.h"
#include "foundation/scene_singleton.h"
#include "plant/game_manager_plant.h"
#include "plant/inventory_ui.h"
#include "plant/save_text.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/prefs/preference_store.h"

BRAINROTS_REGISTER_COMPONENT(PlayerInventory)

void PlayerInventory::Awake() {
    if (!scene_singleton::HeldByAnother(Instance.get(), this)) {
        Instance = this;
    } else {
        // One inventory per scene: a second one leaves, and the first keeps its lists.
        Destroy(gameObject());
    }
    LoadInventory();
}

void PlayerInventory::OnApplicationQuit() { SaveInventory(); }

// Entries are compared by address, not by id. The result points into the vector, so it must not be
// kept across an add or remove, which can move the stacks.
BrainrotItem* PlayerInventory::FindBrainrot(const BrainrotData* entry) {
    for (BrainrotItem& item : ownedBrainrots)
        if (item.brainrotData == entry) return &item;
    return nullptr;
}

PlantInventoryItem* PlayerInventory::FindPlant(const PlantData* entry) {
    for (PlantInventoryItem& item : ownedPlants)
        if (item.plantData == entry) return &item;
    return nullptr;
}

void PlayerInventory::RefreshList() {
    if (InventoryUI* list = FindObjectOfType<InventoryUI>()) list->RefreshInventoryUI();
}

void PlayerInventory::AddBrainrot(BrainrotData* data) {
    if (!data) {
        Log::Warning("PlayerInventory: AddBrainrot without a catalogue entry; nothing added");
        return;
    }
    // A brainrot already owned raises its stack instead of adding another: three adds of one new
    // entry give a single stack with count 3.
    if (BrainrotItem* item = FindBrainrot(data)) item->count = CoinMath::Add(item->count, 1);
    else ownedBrainrots.push_back({data, 1});
    // Saved before the panel and the listeners are touched, so the stored text already holds the
    // new brainrot when they run.
    SaveInventory();
    if (GameManagerPlant* gm = GameManagerPlant::instance.get(); gm && gm->inventoryPanel)
        gm->inventoryPanel->SetActive(true);
    RefreshList();
    // A listener may add or remove listeners: run the ones there now.
    const auto listeners = OnBrainrotAdded;
    for (const auto& listener : listeners)
        if (listener) listener(data);
}

void PlayerInventory::AddPlant(PlantData* entry) {
    if (!entry) {
        Log::Warning("PlayerInventory: AddPlant without a catalogue entry; nothing added");
        return;
    }
    if (PlantInventoryItem* item = FindPlant(entry)) item->count = CoinMath::Add(item->count, 1);
    else ownedPlants.emplace_back(entry, 1);
    SaveInventory();
    RefreshList();
}

void PlayerInventory::RemoveBrainrot(BrainrotData* entry) {
    auto it = std::find_if(ownedBrainrots.begin(), ownedBrainrots.end(),
                           [&](const BrainrotItem& item) { return item.brainrotData == entry; });
    // Null is refused even if the search found something, because a stack without catalogue data
    // would match it.
    if (!entry || it == ownedBrainrots.end()) return;
    it->count = CoinMath::Subtract(it->count, 1);
    // A stack does not stay at zero: count 2 becomes 1 and remains, count 1 becomes 0 and is
    // erased. The iterator is invalid after the erase and is not used again.
    if (it->count <= 0) ownedBrainrots.erase(it);
    SaveInventory();
    RefreshList();
}

void PlayerInventory::RemovePlant(PlantData* entry) {
    auto it = std::find_if(ownedPlants.begin(), ownedPlants.end(),
                           [&](const PlantInventoryItem& item) { return item.plantData == entry; });
    if (!entry || it == ownedPlants.end()) return;
    it->count = CoinMath::Subtract(it->count, 1);
    // Same rule as for brainrots, so a non-empty ownedPlants can be read as having seeds to plant.
    if (it->count <= 0) ownedPlants.erase(it);
    SaveInventory();
    RefreshList();
}

// Rewrites the full text each time rather than a difference. A stack without a catalogue entry has
// no id to write, so it stays in memory but is left out of the text.
void PlayerInventory::SaveInventory() {
    SaveData data;
    for (const BrainrotItem& item : ownedBrainrots)
        if (item.brainrotData) data.brainrots.push_back({item.brainrotData->brainletId, item.count});
    for (const PlantInventoryItem& item : ownedPlants)
        if (item.plantData) data.plants.push_back({item.plantData->id, item.count});
    PreferenceStore::SetString(SaveKey, ToJson(data));
    PreferenceStore::Save();
}

void PlayerInventory::LoadInventory() {
    // Emptied first, so that loading again replaces the stacks instead of doubling them. Without a
    // stored key the inventory simply stays empty.
    ownedBrainrots.clear();
    ownedPlants.clear();
    if (!PreferenceStore::HasKey(SaveKey)) return;
    const std::string text = PreferenceStore::GetString(SaveKey);
    SaveData data;
    if (JsonResult r = FromJson(text, data); !r) {
        // Stored data from an older build, a damaged file or someone's hand: keep what reads.
        data = SaveData();
        // Only ok is used here, and it tells whether the text is a JSON object at all. A text that
        // has plants but no brainrots still passes and is read record by record.
        if (!save_text::ListElements(text, "brainrots").ok) {
            Log::Warning(SaveKey + " does not read (" + r.error + "); the inventory starts empty");
            save_text::KeepUnreadable(SaveKey, text);
            return;
        }
        Log::Warning(SaveKey + " does not read in full (" + r.error + "); reading it record by record");
        int skipped = 0;
        data.brainrots = save_text::ReadEach<BrainrotSave>(text, "brainrots", SaveKey, skipped);
        data.plants = save_text::ReadEach<PlantSave>(text, "plants", SaveKey, skipped);
        // Set aside before anything can save, since the next SaveInventory overwrites the key with
        // just the records that were read.
        save_text::KeepUnreadable(SaveKey, text);
    }
    // Records are not merged and counts are taken as stored. Two records of one id with counts 2
    // and 1 become two stacks, and a later add makes them 3 and 1, as the first match is used.
    for (const BrainrotSave& record : data.brainrots) {
        if (BrainrotData* entry = BrainrotData::Load(record.id)) ownedBrainrots.push_back({entry, record.count});
        else
            Log::Warning(SaveKey + ": no brainrot " + std::to_string(record.id) +
                         " in the catalogue; its record is dropped");
    }
    for (const PlantSave& record : data.plants) {
        if (PlantData* entry = PlantData::Load(record.id)) ownedPlants.emplace_back(entry, record.count);
        else
            Log::Warning(SaveKey + ": no seed \"" + save_text::Excerpt(record.id) +
                         "\" in the catalogue; its record is dropped");
    }
    RefreshList();
}

// The key returns with the next SaveInventory, at the latest on quitting, holding whatever the
// lists contain by then.
void PlayerInventory::ClearInventory() {
    PreferenceStore::DeleteKey(SaveKey);
    ownedBrainrots.clear();
    ownedPlants.clear();
}
