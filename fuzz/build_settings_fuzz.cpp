// The per-build settings file BuildSettings.json: any text gives values or fallbacks.
#include "fuzz_text.h"
#include "platform/core/build_settings.h"
#include "platform/core/resources.h"
#include "temp_file.h"

// Saves the input as the settings file in a scratch folder, makes that folder the resource root
// and reloads, then looks up dotted, empty and deeply nested keys, ignoring what they return.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::WriteScratch("BuildSettings.json", fuzz::Text(data, size));
    Resources::SetRoot(fuzz::ScratchFolder());
    BuildSettings::Reload();
    BuildSettings::GetString("links.privacy", "fallback");
    BuildSettings::GetString("", "fallback");
    BuildSettings::GetInt("ads.interval", -1);
    BuildSettings::GetStrings("ads.units");
    BuildSettings::GetString("a.b.c.d");
    return 0;
}
