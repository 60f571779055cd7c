#pragma once
// The accessory screen of the menu's accessory panel: one accessory shown at a time on the player
// model, paging that wraps at both ends, buying for coins or unlocking with a rewarded video (the
// reward also picks it), a direct pick by index, and the confirm that goes on to the weapon
// panel. Owning accessory n is the flag "AccessoryUnlocked"+n; the confirmed one is stored in
// "CurrentAccessory". Accessories 14 to 17 come with their own kid texture.
#include <vector>

#include "ads/fwd.h"
#include "platform/anim/animation.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/render/render.h"
#include "platform/ui/ui.h"

class CarSelections : public Component {
public:
    Ref<GameObject> SelectBtn;
    Ref<GameObject> BuyBtn;
    Ref<GameObject> watchVideo;
    Ref<GameObject> NoCash;
    std::vector<Ref<GameObject>> CarModle;
    std::vector<Ref<GameObject>> ShovelParticle;
    Ref<Text> PriceText;
    Ref<Text> MyCash;
    Ref<Animation> shovelAnimation;
    std::vector<int> Price;
    int ModleNum = 0;
    Ref<Ads_Manager> mediation;
    Ref<GameObject> playerModel;
    Ref<GameObject> DailyReward;
    Material* kidMat = nullptr;
    std::vector<Texture*> kidTextures;
    Ref<GameObject> accessoriesObject;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void NextModleBtn();
    void PreviousModleBtn();
    void NextCar();
    void PreviousCar();
    void ActiveCar();
    void CarCheck();
    void Buy();
    void CarSelect();
    void OnPress_UnlockShovel();
    void Unlock_Car();
    void OnPress_SelectAccessory(int currentAccessory);
    void OnPress_UnlockAccessory(int currentAccessory);

    template <class V>
    void reflect(V& v) {
        v.field("SelectBtn", SelectBtn);
        v.field("BuyBtn", BuyBtn);
        v.field("watchVideo", watchVideo);
        v.field("NoCash", NoCash);
        v.field("CarModle", CarModle);
        v.field("ShovelParticle", ShovelParticle);
        v.field("PriceText", PriceText);
        v.field("MyCash", MyCash);
        v.field("shovelAnimation", shovelAnimation);
        v.field("Price", Price);
        v.field("ModleNum", ModleNum);
        v.field("mediation", mediation);
        v.field("playerModel", playerModel);
        v.field("DailyReward", DailyReward);
        v.field("kidMat", kidMat);
        v.field("kidTextures", kidTextures);
        v.field("accessoriesObject", accessoriesObject);
        v.method("NextModleBtn", &CarSelections::NextModleBtn);
        v.method("PreviousModleBtn", &CarSelections::PreviousModleBtn);
        v.method("NextCar", &CarSelections::NextCar);
        v.method("PreviousCar", &CarSelections::PreviousCar);
        v.method("ActiveCar", &CarSelections::ActiveCar);
        v.method("CarCheck", &CarSelections::CarCheck);
        v.method("Buy", &CarSelections::Buy);
        v.method("CarSelect", &CarSelections::CarSelect);
        v.method("OnPress_UnlockShovel", &CarSelections::OnPress_UnlockShovel);
        v.method("Unlock_Car", &CarSelections::Unlock_Car);
        v.method("OnPress_SelectAccessory", &CarSelections::OnPress_SelectAccessory);
        v.method("OnPress_UnlockAccessory", &CarSelections::OnPress_UnlockAccessory);
    }
    BRAINROTS_COMPONENT(CarSelections)

private:
    // The kid texture of accessory i: its own one for 14 to 17; for any other accessory entry 0
    // when paging, and the material left alone otherwise.
    void KidTexture(int i, bool paging);
    // Every model off, the kid texture for i by the paging rule, the player model on: what paging
    // does before it shows item i.
    void Dress(int i);
    void WrapTo(int to);
    bool CanPick(int i) const;
};
