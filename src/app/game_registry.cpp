/*
 * Holds the first scene's name, "Splash" until set; setting it can invalidate pointers returned
 * earlier.
 */
#include "app/game_registry.h"

#include <string>

namespace {
std::string& First() {
    static std::string name = "Splash";
    return name;
}
}  // namespace

const char* FirstSceneName() { return First().c_str(); }
void SetFirstSceneName(const char* name) { First() = name; }
