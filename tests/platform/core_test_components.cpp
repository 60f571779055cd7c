/*
 * Keeps the one hook log all Recorders share and registers the component.
 */
#include "platform/core_test_components.h"

std::vector<std::string>& HookLog() {
    static std::vector<std::string> log;
    return log;
}

BRAINROTS_REGISTER_COMPONENT(Recorder)
