/*
 * Runs the labels and income of placed brainrots. PlayerBrainrot loads its entry in Awake, copies
 * name, price and income from it in Start, adds income in Update, and hands the sum to a game
 * manager in CollectEarnings. AiBrainrot loads and fills its labels in Start and adds no income.
 * Set brainletId before the load, since a later change is not looked up again.
 */
#include "foundation/player_brainrot.h"

#include "foundation/brainrot_labels.h"
#include "foundation/brainrot_selector_activator.h"
#include "foundation/constants.h"
#include "foundation/price_format.h"
#include "plant/game_manager_plant.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "steal/game_manager_steal.h"

BRAINROTS_REGISTER_COMPONENT(PlayerBrainrot)
BRAINROTS_REGISTER_COMPONENT(AiBrainrot)

void PlayerBrainrot::Awake() { brainrotData = BrainrotData::Load(brainletId); }

void PlayerBrainrot::Start() {
    brainrot_labels::SellLabels shown;
    // Without an entry the fields keep their values; with the default income of 0, Update then
    // adds nothing.
    if (!brainrot_labels::ForSale(brainrotData, brainletId, *this, shown)) return;
    brainletName = shown.name;
    brainletPrice = shown.sellPrice;
    brainletEarning = shown.earning;
    brainrot_labels::Fill(nameText, priceText, earningText, brainletName, "Sell: ", brainletPrice, brainletEarning);
    if (earnedText) earnedText->text = "0$";
}

void PlayerBrainrot::Update() {
    timer += Time::deltaTime;
    if (timer < 1.0f) return;
    // At most one payment is made per frame: a timer that reaches 1.3 pays one second's income and
    // restarts from 0.
    timer = 0;
    brainletEarned = CoinMath::Add(brainletEarned, brainletEarning);
    if (earnedText) earnedText->text = PriceFormat::FormatPrice(brainletEarned);
}

void PlayerBrainrot::CollectEarnings(GameManagerSteal* gm) {
    // Without a manager nothing is cleared, so the sum waits for the next collection.
    if (brainletEarned <= 0 || !gm) return;
    // Pay first, then clear: the field itself is the amount handed over.
    gm->AddCoins(brainletEarned);
    brainletEarned = 0;
    if (earnedText) earnedText->text = "0$";
    Log::Info(" Collected coins from " + brainletName);
}

void PlayerBrainrot::CollectEarnings(GameManagerPlant* gm) {
    if (brainletEarned <= 0 || !gm) return;
    gm->AddCoins(brainletEarned);
    brainletEarned = 0;
    if (earnedText) earnedText->text = "0$";
    Log::Info(" Collected coins from " + brainletName);
}

void AiBrainrot::Start() {
    brainrotData = BrainrotData::Load(brainletId);
    if (!brainrotData) {
        Log::Error("BrainrotData not found for id " + std::to_string(brainletId));
        return;
    }
    // The plain index of the selected mode, with name 0 where the entry has no such name.
    const int mode = Constants::Getprefs(Constants::SelectedMode);
    const auto& names = brainrotData->brainletName;
    // Unlike PlayerBrainrot, this does not ask the selector. With 2 names, mode 1 shows names[1]
    // and mode 2 falls back to names[0].
    if (mode >= 0 && mode < static_cast<int>(names.size())) {
        brainletName = names[static_cast<std::size_t>(mode)];
    } else {
        Log::Warning("AiBrainrot " + std::to_string(brainletId) + ": no name " + std::to_string(mode) +
                     ", showing name 0");
        brainletName = names.empty() ? std::string() : names[0];
    }
    brainletPrice = brainrotData->brainletSellPrice;
    brainletEarning = brainrotData->brainletEarning;
    brainrot_labels::Fill(nameText, priceText, earningText, brainletName, "Sell: ", brainletPrice, brainletEarning);
}
