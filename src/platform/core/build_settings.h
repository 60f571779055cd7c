#pragma once
// The per-build settings: addresses, store links, ad keys and unit ids. They live in one file,
// <assets root>/BuildSettings.json, so that no build-specific value sits in code.
//
// Values are named by dotted paths into the file ("links.privacy", "ads.sdkKey"). The file is read
// on first use and again after the assets root changes. A missing or malformed file, or a path
// that is missing or holds another type, logs one error naming the file (or the path) and gives
// the fallback; it never throws.
#include <string>
#include <vector>

class BuildSettings {
public:
    static std::string GetString(const std::string& path, const std::string& fallback = {});
    static int GetInt(const std::string& path, int fallback = 0);
    static std::vector<std::string> GetStrings(const std::string& path);
    // Drops what was read, so the next call reads the file again (tests, a changed root).
    static void Reload();
};
