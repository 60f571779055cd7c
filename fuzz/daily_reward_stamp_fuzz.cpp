// The daily reward's stamp "LastRewarded": a number of ticks, anything else reads as 0.
#include <string>

#include "fuzz_text.h"
#include "menu/daily_reward7.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(fuzz::Text(data, size));
    const std::uint64_t ticks = DailyReward7::ReadTicks(text);
    if (ticks != 0) fuzz::Require(std::to_string(ticks).size() <= text.size());
    return 0;
}
