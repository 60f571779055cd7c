/*
 * Loads catalogue assets from JSON files and keeps one cache entry for each path asked for with a
 * registered type, whether the load worked or not. A load goes from the cache lookup through the
 * type's factory, the path check and the file read to the factory's create, with one mutex held
 * throughout. That mutex guards the root folder and the entries; the type table has no lock of its
 * own. A cached path is returned without comparing types, so the caller's cast finds a mismatch
 * and has it reported.
 */
#include "platform/core/resources.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <typeindex>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "platform/core/files.h"
#include "platform/core/log.h"

#ifndef BRAINROTS_SOURCE_ASSETS
#define BRAINROTS_SOURCE_ASSETS "assets"
#endif

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Catalogue entries are a few hundred bytes; anything this large is not one.
constexpr std::size_t kMaxAssetBytes = 16u << 20;

// Built on first use, because registrations run while constants in other source files are
// initialised, when a plain global here might not be constructed yet.
std::unordered_map<std::type_index, AssetType>& Types() {
    static std::unordered_map<std::type_index, AssetType> types;
    return types;
}

struct CacheEntry {
    std::unique_ptr<Asset> asset;  // null: the load failed, and was reported if it had to be
    const char* typeName = "";
};

struct Cache {
    std::mutex mutex;
    std::string root = BRAINROTS_SOURCE_ASSETS;
    std::unordered_map<std::string, CacheEntry> entries;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

const char* TypeName(const std::type_info& type) {
    const AssetType* t = AssetRegistry::Find(type);
    return t ? t->name : type.name();
}

// Why `path` may not be looked up, or empty when it may. Paths stay inside the root.
std::string PathProblem(std::string_view path) {
    if (path.empty()) return "empty path";
    if (path.find('\0') != std::string_view::npos) return "path contains a NUL byte";
    if (path.find('\\') != std::string_view::npos) return "path contains a backslash";
    if (path.front() == '/') return "path is absolute";
    std::size_t start = 0;
    // The <= catches a trailing slash: for "a/" the slash is at 1, start becomes 2, which equals
    // the size, and the empty part found there is refused.
    while (start <= path.size()) {
        std::size_t slash = path.find('/', start);
        std::string_view part = path.substr(start, slash == std::string_view::npos ? path.npos : slash - start);
        if (part == "..") return "path leaves the assets folder";
        if (part.empty() || part == ".") return "path has an empty or '.' part";
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return {};
}

// For "BrainrotData/3" the slash is at index 12, so the text from 13 on, "3", is returned; a path
// without a slash comes back whole.
std::string LastPart(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

void AssetRegistry::Add(const std::type_info& type, const AssetType& entry) { Types()[type] = entry; }

const AssetType* AssetRegistry::Find(const std::type_info& type) {
    auto it = Types().find(type);
    return it == Types().end() ? nullptr : &it->second;
}

void Resources::SetRoot(const std::string& dir) {
    Cache& c = TheCache();
    std::lock_guard<std::mutex> lock(c.mutex);
    c.root = dir;
}

std::string Resources::Root() {
    Cache& c = TheCache();
    std::lock_guard<std::mutex> lock(c.mutex);
    return c.root;
}

void Resources::ClearCache() {
    Cache& c = TheCache();
    std::unordered_map<std::string, CacheEntry> dropped;
    {
        std::lock_guard<std::mutex> lock(c.mutex);
        dropped.swap(c.entries);
    }
    // Destroyed outside the lock, in case an asset's destructor loads or logs.
}

Asset* Resources::LoadAsset(const std::string& path, const std::type_info& type) {
    Cache& c = TheCache();
    std::lock_guard<std::mutex> lock(c.mutex);
    // A null asset here is a remembered failure, so the file is not tried again until ClearCache.
    if (auto it = c.entries.find(path); it != c.entries.end()) return it->second.asset.get();

    // Unknown types are a mistake in code, not in data: reported on every call, never cached.
    const AssetType* factory = AssetRegistry::Find(type);
    if (!factory || !factory->create) {
        Log::Error("asset " + path + ": type " + type.name() + " has no JSON form (missing BRAINROTS_REGISTER_ASSET)");
        return nullptr;
    }

    // Inserted before the checks below, so that each failing return leaves a null entry behind.
    // The reference stays valid because unordered_map does not move its elements.
    CacheEntry& entry = c.entries[path];
    entry.typeName = factory->name;

    if (std::string problem = PathProblem(path); !problem.empty()) {
        // Shown with escapes so that a NUL or control byte is visible in the log.
        Log::Error("asset " + json(path).dump(-1, ' ', true, json::error_handler_t::replace) + " refused: " + problem);
        return nullptr;
    }

    // The root is read directly: Root() would lock the mutex this call already holds.
    const fs::path file = fs::path(c.root) / (path + ".json");
    std::string text, error;
    switch (files::ReadRegular(file.string(), kMaxAssetBytes, text, error)) {
        case files::ReadStatus::Missing: return nullptr;
        case files::ReadStatus::Failed: Log::Error("asset " + file.string() + ": " + error); return nullptr;
        case files::ReadStatus::Ok: break;
    }

    // Runs with the lock held, so a type's constructor, reflect or Check must not call back into
    // Resources.
    std::unique_ptr<Asset> asset = factory->create(text, error);
    if (!asset) {
        Log::Error("asset " + file.string() + ": " + error);
        return nullptr;
    }
    asset->name = LastPart(path);
    asset->path_ = path;
    entry.asset = std::move(asset);
    return entry.asset.get();
}

void Resources::ReportWrongType(const std::string& path, const std::type_info& wanted) {
    const char* cachedAs = "";
    {
        Cache& c = TheCache();
        std::lock_guard<std::mutex> lock(c.mutex);
        if (auto it = c.entries.find(path); it != c.entries.end()) cachedAs = it->second.typeName;
    }
    Log::Error("asset " + path + ": loaded as " + cachedAs + ", not a " + TypeName(wanted));
}
