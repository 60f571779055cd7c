// The plant-mode save of placed brainrots "PlacedBrainrots", read as the game reads it.
#include "fuzz_text.h"
#include "plant/game_manager_plant.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Whole = GameManagerPlant::Wrapper<PlacedBrainrotData>;
    fuzz::ReadStoredList<Whole, PlacedBrainrotData>(fuzz::Text(data, size), "items", "PlacedBrainrots");
    return 0;
}
