#pragma once
// The three labels a brainrot in the steal scene carries (name, price, income), filled the same
// way by the shop, the walking and the owned brainrots.
#include <string>

#include "foundation/brainrot_data.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/ui/ui.h"

namespace brainrot_labels {
// name; pricePrefix + the price text; the income's price text + " / sec".
void Fill(const Ref<Text>& nameText, const Ref<Text>& priceText, const Ref<Text>& earningText, const std::string& name,
          const std::string& pricePrefix, int price, int earning);

// What the walking and the owned brainrots show: the display name for the selected mode (from the
// selector on `self`'s object), the sell price and the income. False, with the missing-entry line,
// when there is no catalogue entry.
struct SellLabels {
    std::string name;
    int sellPrice = 0;
    int earning = 0;
};
bool ForSale(const BrainrotData* data, int id, const Component& self, SellLabels& out);
}  // namespace brainrot_labels
