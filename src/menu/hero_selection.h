#pragma once
// The hero screen of the menu's hero panel: one hero shown at a time, paging that wraps at both
// ends, buying for coins or unlocking with a rewarded video, and the confirm that goes on to the
// accessory panel. Owning hero n is the flag "WeaponUnlocked"+n, shared with the weapon screen;
// the confirmed hero is stored in "CurrentWeapon" and lives on as the texture it puts on the
// player material.
#include <vector>

#include "ads/fwd.h"
#include "platform/anim/animation.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/render/render.h"
#include "platform/ui/ui.h"

class HeroSelection : public Component {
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
    Ref<GameObject> characterObject;
    Material* playerMat = nullptr;
    std::vector<Texture*> playerTexture;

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
        v.field("characterObject", characterObject);
        v.field("playerMat", playerMat);
        v.field("playerTexture", playerTexture);
        v.method("NextModleBtn", &HeroSelection::NextModleBtn);
        v.method("PreviousModleBtn", &HeroSelection::PreviousModleBtn);
        v.method("NextCar", &HeroSelection::NextCar);
        v.method("PreviousCar", &HeroSelection::PreviousCar);
        v.method("ActiveCar", &HeroSelection::ActiveCar);
        v.method("CarCheck", &HeroSelection::CarCheck);
        v.method("Buy", &HeroSelection::Buy);
        v.method("CarSelect", &HeroSelection::CarSelect);
        v.method("OnPress_UnlockShovel", &HeroSelection::OnPress_UnlockShovel);
        v.method("Unlock_Car", &HeroSelection::Unlock_Car);
    }
    BRAINROTS_COMPONENT(HeroSelection)

private:
    // The hero texture of item i on the player material.
    void ShowTexture(int i);
    // Shows item `to` after every model and effect of the row is hidden (the wrap of paging).
    void WrapTo(int to);
};
