#pragma once
// Catalogue assets: entries such as "BrainrotData/3", each one JSON file under the assets folder
// (<root>/BrainrotData/3.json), loaded by path.
//
// A catalogue type derives from Asset, lists its fields with reflect() and registers its JSON
// form once in its .cpp:
//
//     class BrainrotData : public Asset {
//     public:
//         int id = 0;
//         std::string icon;  // other assets and pictures are named by path, as plain strings
//         template <class V> void reflect(V& v) { v.field("id", id); v.field("icon", icon); }
//     };
//     // brainrot_data.cpp:  BRAINROTS_REGISTER_ASSET(BrainrotData)
//
//     BrainrotData* data = Resources::Load<BrainrotData>("BrainrotData/3");
//     if (!data) { Debug::LogError("no BrainrotData 3"); return; }
//
// The same path gives the same object for the whole run, and a path that failed keeps failing
// without a second log line. A missing file gives nullptr silently (the caller says what was
// missing in its own words); a malformed file, or one whose fields do not fit, gives nullptr and
// one error line "asset <file>: <what is wrong>"; so does an entry that its type's Check refuses.
// Paths are relative to the root and may not leave it: "..", a leading '/', a backslash or a NUL is refused with an error line.
//
// Assets live until Resources::ClearCache() (tests), so a pointer from Load stays valid until then.
// Load is meant for the main thread; the cache is locked all the same.
#include <concepts>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "platform/core/object.h"
#include "platform/json/json_record.h"

class Asset : public Object {
public:
    ~Asset() override = default;

    // The path it was loaded by, e.g. "BrainrotData/3"; `name` is its last part ("3").
    const std::string& path() const { return path_; }

private:
    friend class Resources;
    std::string path_;
};

// How one catalogue type is made from its JSON text.
struct AssetType {
    const char* name = "";
    // A new asset filled from `text`, or nullptr with the reason in `error`.
    std::unique_ptr<Asset> (*create)(std::string_view text, std::string& error) = nullptr;
    // The fields its reflect() lists, for scenario paths through a reference to the asset.
    void (*reflect)(Asset& asset, Reflector& r) = nullptr;
    // Its table, gathered from the first asset asked about; offsets count from the Asset.
    const TypeReflection& (*reflection)(Asset& asset) = nullptr;
};

class AssetRegistry {
public:
    static void Add(const std::type_info& type, const AssetType& entry);
    static const AssetType* Find(const std::type_info& type);

    template <class T>
    static bool Register(const char* name) {
        static_assert(std::is_base_of_v<Asset, T>, "catalogue types derive from Asset");
        AssetType entry;
        entry.name = name;
        entry.create = [](std::string_view text, std::string& error) -> std::unique_ptr<Asset> {
            auto asset = std::make_unique<T>();
            JsonResult r = FromJson(text, *asset);
            if (!r) {
                error = std::move(r.error);
                return nullptr;
            }
            // A type may refuse entries whose values read but make no sense (`bool Check(error)`).
            if constexpr (requires(const T& t, std::string& e) {
                              { t.Check(e) } -> std::same_as<bool>;
                          }) {
                if (!asset->Check(error)) return nullptr;
            }
            return asset;
        };
        entry.reflect = [](Asset& asset, Reflector& r) { static_cast<T&>(asset).reflect(r); };
        entry.reflection = [](Asset& asset) -> const TypeReflection& {
            static const TypeReflection table = TypeReflection::Build(static_cast<T&>(asset), &asset);
            return table;
        };
        Add(typeid(T), entry);
        return true;
    }
};

// In the catalogue type's .cpp file, once.
#define BRAINROTS_REGISTER_ASSET(Class)                                          \
    namespace {                                                                  \
    const bool registeredAsset_##Class = AssetRegistry::Register<Class>(#Class); \
    }

class Resources {
public:
    // <root>/<path>.json as a T, or nullptr (see above).
    template <class T>
    static T* Load(const std::string& path) {
        static_assert(std::is_base_of_v<Asset, T>, "Resources::Load loads Asset types");
        Asset* asset = LoadAsset(path, typeid(T));
        if (!asset) return nullptr;
        T* typed = dynamic_cast<T*>(asset);
        if (!typed) ReportWrongType(path, typeid(T));
        return typed;
    }

    // The assets folder; by default the repository's assets/ folder. Applies to later loads only:
    // entries already loaded stay cached (ClearCache drops them).
    static void SetRoot(const std::string& dir);
    static std::string Root();

    // Destroys every loaded asset and forgets every failure; pointers from Load dangle after this,
    // and Refs to assets read as none.
    static void ClearCache();

    // The cached asset for `path` (loading it as `type` on first use), untyped.
    static Asset* LoadAsset(const std::string& path, const std::type_info& type);

private:
    static void ReportWrongType(const std::string& path, const std::type_info& wanted);
};
