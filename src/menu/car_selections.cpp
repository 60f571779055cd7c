/*
 * Pages through a row of accessories, with ModleNum as the index that paging, buying and unlocking
 * act on. OnEnable loads it from the stored choice and ActiveCar shows that item; paging swaps the
 * visible item, moves ModleNum and finishes with CarCheck. The item_row helpers are handed this
 * object itself, so ModleNum has to be right before they run. Ownership and the confirmed pick
 * live in preferences, while ModleNum may point at an item that is only being looked at.
 */
#include "menu/car_selections.h"

#include "ads/ads_manager.h"
#include "foundation/constants.h"
#include "foundation/sounds_manager.h"
#include "menu/item_row.h"
#include "menu/main_menu_handler.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

BRAINROTS_REGISTER_COMPONENT(CarSelections)

namespace {
const std::string kUnlockKey = "AccessoryUnlocked";
constexpr const char* kWho = "CarSelections";
constexpr int kFirstKidAccessory = 14;
constexpr int kKidTextureCount = 4;
}  // namespace

void CarSelections::Awake() { mediation = World::Get().FindObjectOfType<Ads_Manager>(); }

void CarSelections::OnEnable() {
    item_row::ShowAll(CarModle, false);
    item_row::ShowAll(ShovelParticle, false);
    // Item 0 is marked as owned on each enable, before CarCheck runs with the same key, so one
    // item never needs a purchase.
    Constants::SetPref(kUnlockKey + "0", 1);
    item_row::Show(accessoriesObject, true);
    ModleNum = item_row::CheckedIndex(*this, Constants::Getprefs(Constants::CurrentAccessory), kWho);
    item_row::WriteCash(*this);
    item_row::Show(DailyReward, false);
    ActiveCar();
    CarCheck();
}

void CarSelections::OnDisable() { item_row::Show(accessoriesObject, false); }

void CarSelections::KidTexture(int i, bool paging) {
    if (!kidMat) return;
    int entry = -1;
    // Accessory 16 gives entry 2. Accessory 3 gives entry 0 when paging, which replaces a kid
    // texture left by the item before; without paging it stays at -1 and returns below.
    if (i >= kFirstKidAccessory && i < kFirstKidAccessory + kKidTextureCount) entry = i - kFirstKidAccessory;
    else if (paging) entry = 0;
    if (entry < 0) return;
    // The list comes from scene data and may hold fewer than kKidTextureCount textures: with two
    // of them, entry 2 is logged and the material keeps what it has.
    if (static_cast<std::size_t>(entry) >= kidTextures.size()) {
        Log::Warning("CarSelections: no kid texture " + std::to_string(entry));
        return;
    }
    kidMat->set_mainTexture(kidTextures[static_cast<std::size_t>(entry)]);
}

void CarSelections::Dress(int i) {
    item_row::ShowAll(CarModle, false);
    KidTexture(i, true);
    item_row::Show(playerModel, true);
}

void CarSelections::ActiveCar() {
    ModleNum = item_row::CheckedIndex(*this, ModleNum, kWho);
    item_row::ShowAll(CarModle, false);
    KidTexture(Constants::Getprefs(Constants::CurrentAccessory), false);
    CarCheck();
    item_row::Show(playerModel, true);
    item_row::ShowAt(CarModle, ModleNum, true);
    item_row::ShowAt(ShovelParticle, ModleNum, true);
    item_row::Play(shovelAnimation);
}

void CarSelections::CarCheck() { item_row::CarCheck(*this, kUnlockKey); }

void CarSelections::NextModleBtn() {
    PlayButtonClick();
    if (ModleNum < item_row::Count(*this) - 1) NextCar();
    else WrapTo(0);
}

void CarSelections::PreviousModleBtn() {
    PlayButtonClick();
    if (ModleNum > 0) PreviousCar();
    else WrapTo(item_row::Count(*this) - 1);
}

void CarSelections::NextCar() {
    // Model and particle are hidden while ModleNum still names them. Dress clears the models later
    // on, but not the particles.
    item_row::ShowAt(CarModle, ModleNum, false);
    item_row::ShowAt(ShovelParticle, ModleNum, false);
    ModleNum = item_row::CheckedIndex(*this, ModleNum + 1, kWho);
    // Dress turns every model off, so the new one can only be shown after it.
    Dress(ModleNum);
    item_row::ShowAt(CarModle, ModleNum, true);
    item_row::ShowAt(ShovelParticle, ModleNum, true);
    item_row::Play(shovelAnimation);
    CarCheck();
}

void CarSelections::PreviousCar() {
    item_row::ShowAt(CarModle, ModleNum, false);
    item_row::ShowAt(ShovelParticle, ModleNum, false);
    ModleNum = item_row::CheckedIndex(*this, ModleNum - 1, kWho);
    Dress(ModleNum);
    item_row::ShowAt(CarModle, ModleNum, true);
    item_row::ShowAt(ShovelParticle, ModleNum, true);
    item_row::Play(shovelAnimation);
    CarCheck();
}

void CarSelections::WrapTo(int to) {
    const int count = item_row::Count(*this);
    // Stops an empty row before `to` is used, since PreviousModleBtn would ask for index -1 here.
    if (count <= 0) {
        Log::Warning("CarSelections: no items to page through");
        return;
    }
    item_row::HideFirst(CarModle, count);
    item_row::HideFirst(ShovelParticle, count);
    Dress(to);
    item_row::ShowAt(CarModle, to, true);
    item_row::ShowAt(ShovelParticle, to, true);
    ModleNum = to;
    item_row::Play(shovelAnimation);
    CarCheck();
}

// The flag is written only after Pay returns true, and CarCheck comes last so that it runs with
// the item already owned.
void CarSelections::Buy() {
    if (!item_row::Pay(*this, kWho)) return;
    if (MainMenuHandler* menu = MainMenuHandler::Instance.get()) menu->UpdateCoins();
    Constants::SetPref(kUnlockKey + std::to_string(ModleNum), 1);
    CarCheck();
}

void CarSelections::CarSelect() {
    // Stored before the menu is called, so the choice is kept even when there is no menu handler.
    Constants::SetPref(Constants::CurrentAccessory, ModleNum);
    if (MainMenuHandler* menu = MainMenuHandler::Instance.get()) menu->OnPress_AccessorySelect();
    else Log::Warning("CarSelections: no menu handler to go on with");
}

void CarSelections::OnPress_UnlockShovel() {
    PlayButtonClick();
    // Unlock_Car gets no index: it unlocks whatever ModleNum holds when the reward callback runs.
    if (Ads_Manager* ads = mediation.get(); ads && item_row::Online())
        ads->ShowRewardedVideo(Ads_Manager::RewardUserDelegate(this, &CarSelections::Unlock_Car));
}

void CarSelections::Unlock_Car() {
    if (!item_row::InRow(*this, ModleNum)) {
        Log::Warning("CarSelections: no item " + std::to_string(ModleNum) + " to unlock");
        return;
    }
    Constants::SetPref(kUnlockKey + std::to_string(ModleNum), 1);
    OnPress_SelectAccessory(ModleNum);
    // OnPress_SelectAccessory runs CarCheck itself, but not when CanPick refuses the index, for
    // instance where CarModle is shorter than the row. This call covers that case.
    CarCheck();
}

bool CarSelections::CanPick(int i) const {
    if (i >= 0 && static_cast<std::size_t>(i) < CarModle.size() && item_row::InRow(*this, i)) return true;
    Log::Warning("CarSelections: no accessory " + std::to_string(i) + " to pick");
    return false;
}

void CarSelections::OnPress_SelectAccessory(int currentAccessory) {
    if (!CanPick(currentAccessory)) return;
    ModleNum = currentAccessory;
    Constants::SetPref(Constants::CurrentAccessory, currentAccessory);
    PlayButtonClick();
    item_row::ShowAll(CarModle, false);
    KidTexture(currentAccessory, false);
    item_row::Show(playerModel, true);
    CarCheck();
    item_row::ShowAt(CarModle, currentAccessory, true);
}

void CarSelections::OnPress_UnlockAccessory(int currentAccessory) {
    if (!CanPick(currentAccessory)) return;
    if (Ads_Manager* ads = mediation.get(); ads && item_row::Online()) {
        // Set before the video is requested because Unlock_Car reads it, and only inside this
        // branch, so without ads or a connection the current item stays as it was.
        ModleNum = currentAccessory;
        ads->ShowRewardedVideo(Ads_Manager::RewardUserDelegate(this, &CarSelections::Unlock_Car));
    }
}
