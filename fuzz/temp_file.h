#pragma once
// For the fuzz targets of parsers that read a file: one scratch folder per process, removed at
// exit, and the input written into a file of it.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <unistd.h>

namespace fuzz {

inline const std::string& ScratchFolder() {
    // Never destroyed, so that the clean-up at exit still finds it.
    static const std::string* const folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "brainrots-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        auto* path = new std::string(pattern);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(ScratchFolder(), ec);
        });
        return path;
    }();
    return *folder;
}

// <scratch>/<name> holding exactly `text`.
inline std::string WriteScratch(const std::string& name, std::string_view text) {
    const std::string path = ScratchFolder() + "/" + name;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    return path;
}

}  // namespace fuzz
