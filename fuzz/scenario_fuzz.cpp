// The scenario language: any text parses to lines or to errors with a line number, never a crash.
#include <string>

#include "fuzz_text.h"
#include "platform/headless/scenario.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(fuzz::Text(data, size));
    const ScenarioParseResult result = ParseScenario("fuzz.scenario", text);
    for (const auto& error : result.errors) fuzz::Require(error.line >= 0);
    return 0;
}
