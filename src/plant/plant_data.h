#pragma once
// One kind of seed: its name, the plant it grows into, its prices, the stock a shop starts with and
// the rarity its shop row shows. Entries are read-only game data in assets/PlantData/<id>.json,
// loaded by path; the file's name is the entry's id, which the inventory save stores.
#include <string>
#include <string_view>

#include "platform/core/resources.h"

class PlantData : public Asset {
public:
    std::string id;           // key of the seed kind in the inventory save
    std::string plantName;    // display name
    std::string plantPrefab;  // the plant model, by name (plant_models::Prefab)
    int coinPrice = 0;        // price of one seed; the sell panel pays the same
    int gemPrice = 0;
    int stock = 0;          // a shop's starting stock, and what a full restock restores
    std::string plantIcon;  // picture of the shop row, by name
    std::string rarity;

    // "PlantData/<id>": the same entry for every call; none when there is no such entry or `id` is
    // not a catalogue name (see IsCatalogueId), so that a stored id can never name another path.
    // An entry with a negative price is refused (an error line; it is not for sale), one with a
    // negative stock reads it as 0, and one whose "id" differs from its file name takes the file
    // name; both with one warning.
    static PlantData* Load(std::string_view id);
    // Refuses an entry that would break the economy: a negative price.
    bool Check(std::string& error) const;
    // Letters, digits, '_' and '-', 1 to 64 of them.
    static bool IsCatalogueId(std::string_view id);

    template <class V>
    void reflect(V& v) {
        v.field("id", id);
        v.field("plantName", plantName);
        v.field("plantPrefab", plantPrefab);
        v.field("coinPrice", coinPrice);
        v.field("gemPrice", gemPrice);
        v.field("stock", stock);
        v.field("plantIcon", plantIcon);
        v.field("rarity", rarity);
    }
};
