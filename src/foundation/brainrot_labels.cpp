/*
 * Turns a brainrot's catalogue entry and the selected mode into label text. ForSale gathers the
 * name, sell price and income into a SellLabels; the caller can keep these values and hands them
 * to Fill, which formats and writes them.
 */
#include "foundation/brainrot_labels.h"

#include "foundation/brainrot_selector_activator.h"
#include "foundation/constants.h"
#include "foundation/price_format.h"
#include "platform/core/log.h"

namespace brainrot_labels {

void Fill(const Ref<Text>& nameText, const Ref<Text>& priceText, const Ref<Text>& earningText, const std::string& name,
          const std::string& pricePrefix, int price, int earning) {
    // Each label is optional: an unset one is skipped and the others are still written.
    if (nameText) nameText->text = name;
    if (priceText) priceText->text = pricePrefix + PriceFormat::FormatPrice(price);
    if (earningText) earningText->text = PriceFormat::FormatPrice(earning) + " / sec";
}

// On failure `out` is left untouched, so test the result before using it.
bool ForSale(const BrainrotData* data, int id, const Component& self, SellLabels& out) {
    if (!data) {
        Log::Error("BrainrotData not found for id " + std::to_string(id));
        return false;
    }
    out.name = data->GetNameForMode(Constants::Getprefs(Constants::SelectedMode),
                                    self.GetComponent<BrainrotSelectorActivator>());
    out.sellPrice = data->brainletSellPrice;
    out.earning = data->brainletEarning;
    return true;
}

}  // namespace brainrot_labels
