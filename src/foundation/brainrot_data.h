#pragma once
// One brainrot kind: its names per model variant, its prices, its earnings and its hit points.
// Entries are read-only game data in assets/BrainrotData/<id>.json, loaded by path.
#include <string>
#include <vector>

#include "platform/core/resources.h"

class BrainrotSelectorActivator;

class BrainrotData : public Asset {
public:
    int brainletId = 0;
    std::vector<std::string> brainletName;  // one per model variant
    int brainletPurchasePrice = 0;
    int brainletSellPrice = 0;
    int brainletEarning = 0;  // coins per second
    float brainletHealth = 0;
    std::string icon;    // picture, by name
    std::string prefab;  // model, by name

    // "BrainrotData/<id>": the same entry object for every call; none when there is no entry.
    static BrainrotData* Load(int id);
    // The catalogue path of an id.
    static std::string PathOf(int id);
    // How many ids the catalogue folder holds entries for: one past the highest id of a file
    // "<id>.json" in it. Ids without a loadable entry (missing, malformed or refused) load as none;
    // each gets an error line naming the file and the reason, once per assets folder.
    static int CatalogueSize();
    // Refuses an entry that would break the economy: a negative price, earning or health.
    bool Check(std::string& error) const;

    // The display name for the selected mode, shown on the object that carries `selector`.
    std::string GetNameForMode(int mode, const BrainrotSelectorActivator* selector) const;

    template <class V>
    void reflect(V& v) {
        v.field("brainletId", brainletId);
        v.field("brainletName", brainletName);
        v.field("brainletPurchasePrice", brainletPurchasePrice);
        v.field("brainletSellPrice", brainletSellPrice);
        v.field("brainletEarning", brainletEarning);
        v.field("brainletHealth", brainletHealth);
        v.field("icon", icon);
        v.field("prefab", prefab);
    }
};
