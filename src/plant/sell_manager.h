#pragma once
// The sell panel of the plant scene: sell every brainrot stack, sell every seed stack, sell the
// brainrot in the player's hands, tell the price of the brainrot in the hands.
#include "plant/inventory_ui.h"
#include "plant/player_inventory.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"

class SellManager : public Component {
public:
    Ref<PlayerInventory> playerInventory;
    Ref<InventoryUI> inventoryUI;
    Ref<Transform> handObject;  // the brainrot hand model shown, set by the scene manager

    void SellAllBrainrots();
    void SellAllPlants();
    void SellCurrentBrainrot();
    void CheckPrice();
    // Only logs; changes no coins.
    void AddCoins(int amount);

    template <class V>
    void reflect(V& v) {
        v.field("playerInventory", playerInventory);
        v.field("inventoryUI", inventoryUI);
        v.field("handObject", handObject);
        v.method("SellAllBrainrots", &SellManager::SellAllBrainrots);
        v.method("SellAllPlants", &SellManager::SellAllPlants);
        v.method("SellCurrentBrainrot", &SellManager::SellCurrentBrainrot);
        v.method("CheckPrice", &SellManager::CheckPrice);
        v.method("AddCoins", &SellManager::AddCoins);
    }
    BRAINROTS_COMPONENT(SellManager)
};
