#pragma once
// What the player owns in the plant scene and has not placed: stacks of brainrots (defeated ones)
// and stacks of seeds (bought or won in the seed shops). Saved under "InventoryData" as JSON after
// every change and when the application quits, read back when the inventory is created.
//
// A stack is known by its catalogue entry object (loading a path twice gives the same object);
// operations act on the first matching stack in list order.
#include <functional>
#include <string>
#include <vector>

#include "foundation/fwd.h"
#include "plant/plant_data.h"
#include "platform/core/component.h"

struct BrainrotItem {
    BrainrotData* brainrotData = nullptr;
    int count = 0;

    template <class V>
    void reflect(V& v) {
        v.field("brainrotData", brainrotData);
        v.field("count", count);
    }
};

struct PlantInventoryItem {
    PlantData* plantData = nullptr;
    int count = 0;

    PlantInventoryItem() = default;
    PlantInventoryItem(PlantData* data, int amount) : plantData(data), count(amount) {}

    template <class V>
    void reflect(V& v) {
        v.field("plantData", plantData);
        v.field("count", count);
    }
};

class PlayerInventory : public Component {
public:
    static inline const std::string SaveKey = "InventoryData";

    static inline Ref<PlayerInventory> Instance;
    std::vector<BrainrotItem> ownedBrainrots;
    std::vector<PlantInventoryItem> ownedPlants;
    // Raised after each brainrot added.
    static inline std::vector<std::function<void(BrainrotData*)>> OnBrainrotAdded;

    // The save records, fields in the order of the text.
    struct BrainrotSave {
        int id = 0;
        int count = 0;
        template <class V>
        void reflect(V& v) {
            v.field("id", id);
            v.field("count", count);
        }
    };
    struct PlantSave {
        std::string id;
        int count = 0;
        template <class V>
        void reflect(V& v) {
            v.field("id", id);
            v.field("count", count);
        }
    };
    struct SaveData {
        std::vector<BrainrotSave> brainrots;
        std::vector<PlantSave> plants;
        template <class V>
        void reflect(V& v) {
            v.field("brainrots", brainrots);
            v.field("plants", plants);
        }
    };

    void Awake() override;
    void OnApplicationQuit() override;

    void AddBrainrot(BrainrotData* data);
    void RemoveBrainrot(BrainrotData* entry);
    void AddPlant(PlantData* entry);
    void RemovePlant(PlantData* entry);
    void SaveInventory();
    void LoadInventory();
    void ClearInventory();

    // The first stack of the entry, or none.
    BrainrotItem* FindBrainrot(const BrainrotData* entry);
    PlantInventoryItem* FindPlant(const PlantData* entry);

    template <class V>
    void reflect(V& v) {
        v.field("ownedBrainrots", ownedBrainrots);
        v.field("ownedPlants", ownedPlants);
        v.method("AddBrainrot", &PlayerInventory::AddBrainrot);
        v.method("RemoveBrainrot", &PlayerInventory::RemoveBrainrot);
        v.method("AddPlant", &PlayerInventory::AddPlant);
        v.method("RemovePlant", &PlayerInventory::RemovePlant);
        v.method("SaveInventory", &PlayerInventory::SaveInventory);
        v.method("LoadInventory", &PlayerInventory::LoadInventory);
        v.method("ClearInventory", &PlayerInventory::ClearInventory);
    }
    static void reflectStatic(Reflector& r) { r.field("Instance", Instance); }
    BRAINROTS_COMPONENT(PlayerInventory)

private:
    void RefreshList();
};
