/*
 * Loads seed entries by id: the id is checked before it becomes part of a path, then a wrong id or
 * negative stock is corrected in the loaded entry itself.
 */
#include "plant/plant_data.h"

#include "platform/core/log.h"

BRAINROTS_REGISTER_ASSET(PlantData)

bool PlantData::IsCatalogueId(std::string_view id) {
    if (id.empty() || id.size() > 64) return false;
    for (char c : id) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                        c == '-';
        if (!ok) return false;
    }
    return true;
}

PlantData* PlantData::Load(std::string_view id) {
    if (!IsCatalogueId(id)) return nullptr;
    PlantData* data = Resources::Load<PlantData>("PlantData/" + std::string(id));
    if (!data) return nullptr;
    // Entries are checked once: the cache hands out the corrected entry from then on.
    if (data->id != id) {
        Log::Warning("PlantData " + std::string(id) + ": its id \"" + data->id + "\" is not its file name; using " +
                     std::string(id));
        data->id = std::string(id);
    }
    // Runs after the id is corrected, so this warning names the entry by its file name.
    if (data->stock < 0) {
        Log::Warning("PlantData " + data->id + ": a negative stock reads as 0");
        data->stock = 0;
    }
    return data;
}

// Judges only the prices. When both are negative, coinPrice alone is named; on success `error` is
// left untouched.
bool PlantData::Check(std::string& error) const {
    const char* negative = coinPrice < 0 ? "coinPrice" : gemPrice < 0 ? "gemPrice" : nullptr;
    if (!negative) return true;
    error = std::string(negative) + " is negative; the entry is refused and not for sale";
    return false;
}
