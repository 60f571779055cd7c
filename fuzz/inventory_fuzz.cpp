// The plant-mode inventory save "InventoryData", read as the game reads it.
#include "fuzz_text.h"
#include "plant/player_inventory.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::Text(data, size);
    using Save = PlayerInventory::SaveData;
    fuzz::ReadStoredList<Save, PlayerInventory::BrainrotSave>(text, "brainrots", "InventoryData");
    fuzz::ReadStoredList<Save, PlayerInventory::PlantSave>(text, "plants", "InventoryData");
    return 0;
}
