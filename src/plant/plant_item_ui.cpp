/*
 * Fills one shop row from a stock entry and handles its two ways of getting a seed. Setup binds
 * the entry, writes the texts and wires the buy button; Entry then guards the later reads of that
 * pointer. The coin purchase and the ad reward both lower the entry's stock by one, refresh the
 * row, add the seed to the inventory and tell the tutorial. The ad reward runs from a callback, so
 * it works from the shop and an index, not from this row.
 */
#include "plant/plant_item_ui.h"

#include "ads/ads_manager.h"
#include "foundation/constants.h"
#include "plant/game_manager_plant.h"
#include "plant/plant_links.h"
#include "plant/plant_shop_ui.h"
#include "plant/player_inventory.h"
#include "platform/core/log.h"
#include "platform/render/render.h"

BRAINROTS_REGISTER_COMPONENT(PlantItemUI)

namespace {

void ShowInventoryPanel(GameManagerPlant* gm) {
    if (gm && gm->inventoryPanel) gm->inventoryPanel->SetActive(true);
}

void OutOfStock(GameManagerPlant* gm, const std::string& name) {
    if (gm) gm->ShowMessage(name + " is out of stock!");
    Log::Info(name + " is out of stock!");
}

}  // namespace

// ownedByShop_ tells a row whose shop is gone from one that never had a shop: the first yields
// null, because its pointer would dangle, and the second yields its pointer as it is.
ShopPlant* PlantItemUI::Entry() const {
    if (ownedByShop_ && !shop) return nullptr;
    return shopPlant;
}

// The caller sets `shop` before this call, because ownedByShop_ is taken from it here. The entry
// is kept by address, so it must not move while the row uses it.
void PlantItemUI::Setup(ShopPlant& entry) {
    shopPlant = &entry;
    ownedByShop_ = static_cast<bool>(shop);
    if (PlantData* seed = entry.data) {
        if (Image* picture = icon.get()) {
            picture->sprite = seed->plantIcon;
            // At the picture's own size in pixels.
            if (!seed->plantIcon.empty()) {
                const Texture* texture = Texture::Get(seed->plantIcon);
                picture->rect.width = static_cast<float>(texture->width);
                picture->rect.height = static_cast<float>(texture->height);
            }
        }
        if (nameText) nameText->text = seed->plantName;
        if (rarityText) rarityText->text = seed->rarity;
        if (purchasePrice) purchasePrice->text = std::to_string(seed->coinPrice);
    }
    UpdateStockUI();
    if (Button* buy = buyButton.get()) {
        // Clearing first keeps a second Setup from adding a second listener, which would make one
        // press buy twice.
        buy->onClick.RemoveAllListeners();
        const Ref<PlantItemUI> self(this);
        buy->onClick.AddListener(this, "OnBuyClicked", [self] {
            if (self) self->OnBuyClicked();
        });
    }
}

void PlantItemUI::UpdateStockUI() {
    ShopPlant* entry = Entry();
    if (!entry) return;
    if (stockText) stockText->text = "x" + std::to_string(entry->currentStock) + " in stock";
    // The button state only mirrors the stock; OnBuyClicked checks the count again.
    if (buyButton) buyButton->interactable = entry->currentStock > 0;
}

void PlantItemUI::OnBuyClicked() {
    ShopPlant* entry = Entry();
    if (!entry || !entry->data) return;
    PlantData* seed = entry->data;
    GameManagerPlant* gm = GameManagerPlant::instance.get();
    ShowInventoryPanel(gm);
    // Coins are tested before stock, so a player with 10 coins who presses on a sold-out seed
    // priced 25 hears about the coins. Either refusal returns before stock or cash changes.
    if (Constants::Getprefs(Constants::Cash) < seed->coinPrice) {
        if (gm) {
            gm->ShowMessage("Not enough coins!");
            if (gm->getCoinsPanel) gm->getCoinsPanel->SetActive(true);
        }
        Log::Info("Not enough coins!");
        return;
    }
    if (entry->currentStock <= 0) {
        OutOfStock(gm, seed->plantName);
        return;
    }
    --entry->currentStock;
    CoinMath::AddToPref(Constants::Cash, -static_cast<long long>(seed->coinPrice));
    if (gm) gm->UpdateCoins();
    // Comes after the decrement, so selling the last seed (1 to 0) also switches the button off.
    UpdateStockUI();
    if (PlayerInventory* inventory = PlayerInventory::Instance.get()) inventory->AddPlant(seed);
    plant_links::TellTutorial("OnSeedBuy");
    Log::Info("Bought " + seed->plantName);
}

void PlantItemUI::OnWatchClicked() {
    Ads_Manager* ads = Ads_Manager::instance.get();
    if (!ads) return;
    PlantShopUI* owner = shop.get();
    ShopPlant* entry = Entry();
    // The entry has to lie inside the shop's vector, or the subtraction below would give no valid
    // index.
    const bool inShop = owner && entry && entry >= owner->shopPlants.data() &&
                        entry < owner->shopPlants.data() + owner->shopPlants.size();
    if (!inShop) {
        Log::Warning("PlantItemUI " + gameObject()->name + ": a row of no shop offers no seed for an ad");
        return;
    }
    // The reward may come after this row was rebuilt, or after the shop is gone: it acts on the
    // shop's own entry, found again by its place, and only while the shop lives.
    const std::size_t index = static_cast<std::size_t>(entry - owner->shopPlants.data());
    const Ref<PlantShopUI> shopRef(owner);
    ads->ShowRewardedVideo(Ads_Manager::RewardUserDelegate([shopRef, index] {
        PlantShopUI* s = shopRef.get();
        if (!s || index >= s->shopPlants.size()) {
            Log::Info("Reward dropped: its PlantShopUI is gone");
            return;
        }
        ShopPlant& e = s->shopPlants[index];
        if (!e.data) return;
        GameManagerPlant* gm = GameManagerPlant::instance.get();
        ShowInventoryPanel(gm);
        // Stock is tested when the reward arrives, since it may have run out while the video
        // played.
        if (e.currentStock <= 0) {
            OutOfStock(gm, e.data->plantName);
            return;
        }
        --e.currentStock;
        // Each restock rebuilds the rows, so the row is looked up now; with none built, only the
        // stock changes.
        if (PlantItemUI* row = s->RowOf(&e)) row->UpdateStockUI();
        if (PlayerInventory* inventory = PlayerInventory::Instance.get()) inventory->AddPlant(e.data);
        plant_links::TellTutorial("OnSeedBuy");
        Log::Info("Bought " + e.data->plantName + " by watching ad!");
    }));
}
