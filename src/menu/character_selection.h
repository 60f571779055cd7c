#pragma once
// The weapon screen of the menu's weapon panel: one weapon shown at a time, paging that wraps at
// both ends, buying for coins or unlocking with a rewarded video, and the confirm that starts the
// game scene. Owning weapon n is the flag "WeaponUnlocked"+n, shared with the hero screen; the
// confirmed weapon is stored in "CurrentWeapon", which the game scenes read.
#include <vector>

#include "ads/fwd.h"
#include "platform/anim/animation.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/ui/ui.h"

class CharacterSelection : public Component {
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
        v.method("NextModleBtn", &CharacterSelection::NextModleBtn);
        v.method("PreviousModleBtn", &CharacterSelection::PreviousModleBtn);
        v.method("NextCar", &CharacterSelection::NextCar);
        v.method("PreviousCar", &CharacterSelection::PreviousCar);
        v.method("ActiveCar", &CharacterSelection::ActiveCar);
        v.method("CarCheck", &CharacterSelection::CarCheck);
        v.method("Buy", &CharacterSelection::Buy);
        v.method("CarSelect", &CharacterSelection::CarSelect);
        v.method("OnPress_UnlockShovel", &CharacterSelection::OnPress_UnlockShovel);
        v.method("Unlock_Car", &CharacterSelection::Unlock_Car);
    }
    BRAINROTS_COMPONENT(CharacterSelection)

private:
    // Shows item `to` after every model and effect of the row is hidden (the wrap of paging).
    void WrapTo(int to);
};
