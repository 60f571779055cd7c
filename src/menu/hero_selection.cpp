/*
 * Pages through a row of items, showing one model with its effect and texture at a time, and
 * records which items are owned and which one is confirmed. ModleNum is the shared state: paging
 * moves it, and CarCheck, Buy, CarSelect and Unlock_Car act on it. The row is as long as Price,
 * whatever the sizes of the model, effect and texture lists. OnEnable rebuilds the screen from the
 * stored choice each time it comes on.
 */
#include "menu/hero_selection.h"

#include "ads/ads_manager.h"
#include "foundation/constants.h"
#include "foundation/sounds_manager.h"
#include "menu/item_row.h"
#include "menu/main_menu_handler.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

BRAINROTS_REGISTER_COMPONENT(HeroSelection)

namespace {
const std::string kUnlockKey = "WeaponUnlocked";
constexpr const char* kWho = "HeroSelection";
}  // namespace

void HeroSelection::Awake() { mediation = World::Get().FindObjectOfType<Ads_Manager>(); }

// The effects are cleared first because ActiveCar switches one on and hides none, and ModleNum is
// loaded before ActiveCar and CarCheck read it.
void HeroSelection::OnEnable() {
    item_row::ShowAll(ShovelParticle, false);
    item_row::Show(characterObject, true);
    // Item 0 counts as owned from the outset, so the item that CheckedIndex falls back to can be
    // confirmed without paying.
    Constants::SetPref(kUnlockKey + "0", 1);
    ModleNum = item_row::CheckedIndex(*this, Constants::Getprefs(Constants::CurrentWeapon), kWho);
    item_row::WriteCash(*this);
    ActiveCar();
    CarCheck();
}

void HeroSelection::OnDisable() { item_row::Show(characterObject, false); }

void HeroSelection::ShowTexture(int i) {
    // An item without a texture leaves the material as it was.
    if (!playerMat || i < 0 || static_cast<std::size_t>(i) >= playerTexture.size()) return;
    playerMat->set_mainTexture(playerTexture[static_cast<std::size_t>(i)]);
}

void HeroSelection::ActiveCar() {
    ModleNum = item_row::CheckedIndex(*this, ModleNum, kWho);
    item_row::ShowAll(CarModle, false);
    item_row::ShowAt(CarModle, ModleNum, true);
    item_row::ShowAt(ShovelParticle, ModleNum, true);
    ShowTexture(ModleNum);
    item_row::Play(shovelAnimation);
}

void HeroSelection::CarCheck() { item_row::CarCheck(*this, kUnlockKey); }

void HeroSelection::NextModleBtn() {
    // With three prices the last index is 2, so 2 < 2 fails and paging wraps to 0.
    if (ModleNum < item_row::Count(*this) - 1) NextCar();
    else WrapTo(0);
}

void HeroSelection::PreviousModleBtn() {
    if (ModleNum > 0) PreviousCar();
    else WrapTo(item_row::Count(*this) - 1);
}

void HeroSelection::NextCar() {
    item_row::ShowAt(CarModle, ModleNum, false);
    item_row::ShowAt(ShovelParticle, ModleNum, false);
    ModleNum = item_row::CheckedIndex(*this, ModleNum + 1, kWho);
    item_row::ShowAt(CarModle, ModleNum, true);
    item_row::ShowAt(ShovelParticle, ModleNum, true);
    ShowTexture(ModleNum);
    item_row::Play(shovelAnimation);
    CarCheck();
}

void HeroSelection::PreviousCar() {
    item_row::ShowAt(CarModle, ModleNum, false);
    item_row::ShowAt(ShovelParticle, ModleNum, false);
    // From item 0 this asks for -1 and gets 0 back with a warning; the wrap to the last item is
    // made in PreviousModleBtn.
    ModleNum = item_row::CheckedIndex(*this, ModleNum - 1, kWho);
    item_row::ShowAt(CarModle, ModleNum, true);
    item_row::ShowAt(ShovelParticle, ModleNum, true);
    ShowTexture(ModleNum);
    item_row::Play(shovelAnimation);
    CarCheck();
}

void HeroSelection::WrapTo(int to) {
    const int count = item_row::Count(*this);
    if (count <= 0) {
        Log::Warning("HeroSelection: no items to page through");
        return;
    }
    item_row::HideFirst(CarModle, count);
    item_row::HideFirst(ShovelParticle, count);
    item_row::ShowAt(CarModle, to, true);
    item_row::ShowAt(ShovelParticle, to, true);
    ShowTexture(to);
    // Set before CarCheck, which reads ModleNum to pick the buttons and the price.
    ModleNum = to;
    item_row::Play(shovelAnimation);
    CarCheck();
}

void HeroSelection::Buy() {
    if (!item_row::Pay(*this, kWho)) return;
    Constants::SetPref(kUnlockKey + std::to_string(ModleNum), 1);
    CarCheck();
}

void HeroSelection::CarSelect() {
    Constants::SetPref(Constants::CurrentWeapon, ModleNum);
    if (MainMenuHandler* menu = MainMenuHandler::Instance.get()) menu->OnHeroSelect();
    else Log::Warning("HeroSelection: no menu handler to go on with");
}

void HeroSelection::OnPress_UnlockShovel() {
    if (Ads_Manager* ads = mediation.get(); ads && item_row::Online())
        ads->ShowRewardedVideo(Ads_Manager::RewardUserDelegate(this, &HeroSelection::Unlock_Car));
}

void HeroSelection::Unlock_Car() {
    // The item unlocked is the one shown when the reward arrives; the number is not kept from the
    // button press.
    if (!item_row::InRow(*this, ModleNum)) {
        Log::Warning("HeroSelection: no item " + std::to_string(ModleNum) + " to unlock");
        return;
    }
    Constants::SetPref(kUnlockKey + std::to_string(ModleNum), 1);
    CarCheck();
}
