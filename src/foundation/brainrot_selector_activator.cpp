/*
 * Keeps one model of a brainrot visible, chosen from the stored mode each time the object is
 * enabled. OnEnable and ObjectActivator only pick an index; ShowOnly does the range check and the
 * switching for both.
 */
#include "foundation/brainrot_selector_activator.h"

#include "foundation/constants.h"
#include "platform/core/log.h"
#include "platform/core/random.h"

BRAINROTS_REGISTER_COMPONENT(BrainrotSelectorActivator)

void BrainrotSelectorActivator::OnEnable() {
    const int mode = Constants::Getprefs(Constants::SelectedMode);
    if (mode == 2) {
        // Written in mode 2 only; in the other modes the field keeps its earlier value, -1 by
        // default.
        currentActiveObject = Random::Range(0, static_cast<int>(brainRotObject.size()));
        ShowOnly(currentActiveObject, mode);
        Log::Info("Activated Object OnEnable: " + std::to_string(currentActiveObject));
    } else if (mode == 3) {
        ShowOnly(0, mode);
    } else {
        ShowOnly(mode, mode);
    }
}

void BrainrotSelectorActivator::ObjectActivator(int index) {
    if (Constants::Getprefs(Constants::SelectedMode) != 2) return;
    currentActiveObject = index;
    ShowOnly(index, 2);
    Log::Info("Activated Object OnEnable: " + std::to_string(index));
}

void BrainrotSelectorActivator::ShowOnly(int index, int mode) {
    for (auto& model : brainRotObject)
        if (model) model->SetActive(false);
    const int count = static_cast<int>(brainRotObject.size());
    // With 2 models, index 2 warns and falls back to 0. With an empty list the index also becomes
    // 0, but the test below fails because 0 < 0 is false, so nothing is shown.
    if (index < 0 || index >= count) {
        Log::Warning(gameObject()->name + ": no model " + std::to_string(index) + " for mode " + std::to_string(mode) +
                     ", showing model 0");
        index = 0;
    }
    if (index < count && brainRotObject[static_cast<std::size_t>(index)])
        brainRotObject[static_cast<std::size_t>(index)]->SetActive(true);
}
