#include "foundation/brainrot_data.h"

#include "foundation/brainrot_selector_activator.h"
#include "platform/core/log.h"

BRAINROTS_REGISTER_ASSET(BrainrotData)

std::string BrainrotData::PathOf(int id) { return "BrainrotData/" + std::to_string(id); }

BrainrotData* BrainrotData::Load(int id) { return Resources::Load<BrainrotData>(PathOf(id)); }

std::string BrainrotData::GetNameForMode(int mode, const BrainrotSelectorActivator* selector) const {
    int index = mode;
    if (mode == 2) index = selector ? selector->currentActiveObject : -1;
    else if (mode == 3) index = 0;
    if (index >= 0 && index < static_cast<int>(brainletName.size())) return brainletName[static_cast<std::size_t>(index)];
    Log::Warning("BrainrotData " + std::to_string(brainletId) + ": no name " + std::to_string(index) + " for mode " +
                 std::to_string(mode) + ", showing name 0");
    return brainletName.empty() ? std::string() : brainletName[0];
}
