#pragma once
// The scenario lines that act as the player's hands: `axis`, `button`, `touch`, `key`,
// `touch-world` and `teleport`. Each runs at once, between two frames; what it presses is seen by
// the next frame (input.h). Axes and buttons stay held until a later line changes them; they
// belong to the player, not the device, so a restarted game starts with everything released.
#include <string>

#include "platform/headless/scenario.h"

struct InputLineOutcome {
    bool ok = true;
    std::string expected;  // what the line needed, when it failed
    std::string found;

    static InputLineOutcome Pass() { return {}; }
    static InputLineOutcome Fail(std::string expected, std::string found) {
        return {false, std::move(expected), std::move(found)};
    }
};

InputLineOutcome RunInputLine(const AxisLine& line);
InputLineOutcome RunInputLine(const ButtonLine& line);
InputLineOutcome RunInputLine(const TouchLine& line);
InputLineOutcome RunInputLine(const KeyLine& line);
InputLineOutcome RunInputLine(const TouchWorldLine& line);
InputLineOutcome RunInputLine(const TeleportLine& line);
