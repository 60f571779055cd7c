/*
 * Pages through the weapons with ModleNum as the current index, which paging, buying, unlocking
 * and confirming share. OnEnable restores it from the stored weapon and shows that one; from then
 * on a page turn hides the old model and effect, shows the new pair and runs CarCheck. Buying or a
 * rewarded video writes only the ownership flag, and the choice itself is saved when CarSelect
 * confirms it.
 */
#include "menu/character_selection.h"

#include "ads/ads_manager.h"
#include "foundation/constants.h"
#include "foundation/sounds_manager.h"
#include "menu/item_row.h"
#include "menu/main_menu_handler.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

BRAINROTS_REGISTER_COMPONENT(CharacterSelection)

namespace {
const std::string kUnlockKey = "WeaponUnlocked";
constexpr const char* kWho = "CharacterSelection";
}  // namespace

void CharacterSelection::Awake() { mediation = World::Get().FindObjectOfType<Ads_Manager>(); }

void CharacterSelection::OnEnable() {
    // ActiveCar clears the models but not the effects, so one left on from an earlier visit has to
    // be hidden here.
    item_row::ShowAll(ShovelParticle, false);
    item_row::Show(characterObject, true);
    Constants::SetPref(kUnlockKey + "0", 1);
    ModleNum = item_row::CheckedIndex(*this, Constants::Getprefs(Constants::CurrentWeapon), kWho);
    item_row::WriteCash(*this);
    ActiveCar();
    CarCheck();
}

void CharacterSelection::OnDisable() { item_row::Show(characterObject, false); }

void CharacterSelection::ActiveCar() {
    // Checked again although OnEnable has just done it, because ActiveCar can also be called by
    // itself and ModleNum is a public field.
    ModleNum = item_row::CheckedIndex(*this, ModleNum, kWho);
    item_row::ShowAll(CarModle, false);
    item_row::ShowAt(CarModle, ModleNum, true);
    item_row::ShowAt(ShovelParticle, ModleNum, true);
    item_row::Play(shovelAnimation);
}

void CharacterSelection::CarCheck() { item_row::CarCheck(*this, kUnlockKey); }

void CharacterSelection::NextModleBtn() {
    PlayButtonClick();
    // With five weapons, index 3 goes on to 4 and index 4 wraps to 0.
    if (ModleNum < item_row::Count(*this) - 1) NextCar();
    else WrapTo(0);
}

void CharacterSelection::PreviousModleBtn() {
    PlayButtonClick();
    if (ModleNum > 0) PreviousCar();
    else WrapTo(item_row::Count(*this) - 1);
}

void CharacterSelection::NextCar() {
    // Has to run before ModleNum changes, or the old weapon would stay visible beside the new one.
    item_row::ShowAt(CarModle, ModleNum, false);
    item_row::ShowAt(ShovelParticle, ModleNum, false);
    ModleNum = item_row::CheckedIndex(*this, ModleNum + 1, kWho);
    item_row::ShowAt(CarModle, ModleNum, true);
    item_row::ShowAt(ShovelParticle, ModleNum, true);
    item_row::Play(shovelAnimation);
    CarCheck();
}

void CharacterSelection::PreviousCar() {
    item_row::ShowAt(CarModle, ModleNum, false);
    item_row::ShowAt(ShovelParticle, ModleNum, false);
    ModleNum = item_row::CheckedIndex(*this, ModleNum - 1, kWho);
    item_row::ShowAt(CarModle, ModleNum, true);
    item_row::ShowAt(ShovelParticle, ModleNum, true);
    item_row::Play(shovelAnimation);
    CarCheck();
}

void CharacterSelection::WrapTo(int to) {
    const int count = item_row::Count(*this);
    // An empty row ends here with ModleNum unchanged; going back from 0 would otherwise pass -1
    // on.
    if (count <= 0) {
        Log::Warning("CharacterSelection: no items to page through");
        return;
    }
    item_row::HideFirst(CarModle, count);
    item_row::HideFirst(ShovelParticle, count);
    item_row::ShowAt(CarModle, to, true);
    item_row::ShowAt(ShovelParticle, to, true);
    // Moved before CarCheck, which works on the current index.
    ModleNum = to;
    item_row::Play(shovelAnimation);
    CarCheck();
}

void CharacterSelection::Buy() {
    if (!item_row::Pay(*this, kWho)) return;
    Constants::SetPref(kUnlockKey + std::to_string(ModleNum), 1);
    CarCheck();
}

void CharacterSelection::CarSelect() {
    // Saved before On_NextScene, so the scene that follows finds the new weapon in the preference.
    Constants::SetPref(Constants::CurrentWeapon, ModleNum);
    if (MainMenuHandler* menu = MainMenuHandler::Instance.get()) menu->On_NextScene();
    else Log::Warning("CharacterSelection: no menu handler to go on with");
}

void CharacterSelection::OnPress_UnlockShovel() {
    PlayButtonClick();
    if (Ads_Manager* ads = mediation.get(); ads && item_row::Online())
        ads->ShowRewardedVideo(Ads_Manager::RewardUserDelegate(this, &CharacterSelection::Unlock_Car));
}

// Runs as the reward callback and unlocks the weapon that ModleNum names at that moment, without
// making it the current one.
void CharacterSelection::Unlock_Car() {
    if (!item_row::InRow(*this, ModleNum)) {
        Log::Warning("CharacterSelection: no item " + std::to_string(ModleNum) + " to unlock");
        return;
    }
    Constants::SetPref(kUnlockKey + std::to_string(ModleNum), 1);
    CarCheck();
}
