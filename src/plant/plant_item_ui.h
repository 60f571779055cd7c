#pragma once
// One row of a seed shop: the seed's icon, name, rarity, price and stock, a buy button (coins) and
// a watch-ad button (a rewarded video), whose press the scene data binds to OnWatchClicked.
#include "plant/plant_shop_ui.h"
#include "plant/shop_plant.h"
#include "platform/core/component.h"
#include "platform/ui/ui.h"

class PlantItemUI : public Component {
public:
    Ref<Image> icon;
    Ref<Text> nameText;
    Ref<Text> rarityText;
    Ref<Text> stockText;
    Ref<Text> purchasePrice;
    Ref<Button> buyButton;
    // The row's stock entry, owned by `shop`; read only while the shop lives.
    ShopPlant* shopPlant = nullptr;
    Ref<PlantShopUI> shop;

    void Setup(ShopPlant& entry);
    void UpdateStockUI();
    void OnBuyClicked();
    void OnWatchClicked();

    template <class V>
    void reflect(V& v) {
        v.field("icon", icon);
        v.field("nameText", nameText);
        v.field("rarityText", rarityText);
        v.field("stockText", stockText);
        v.field("purchasePrice", purchasePrice);
        v.field("buyButton", buyButton);
        v.field("shop", shop);
        v.method("UpdateStockUI", &PlantItemUI::UpdateStockUI);
        v.method("OnBuyClicked", &PlantItemUI::OnBuyClicked);
        v.method("OnWatchClicked", &PlantItemUI::OnWatchClicked);
    }
    BRAINROTS_COMPONENT(PlantItemUI)

private:
    // The entry, while whoever owns it is there: rows built by a shop read it only while that shop
    // lives.
    ShopPlant* Entry() const;
    bool ownedByShop_ = false;
};
