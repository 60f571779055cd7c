#pragma once
// Layers: 32 numbered groups an object belongs to (GameObject::layer), with names. Layers 0, 1,
// 2, 4 and 5 are built in ("Default", "TransparentFX", "Ignore Raycast", "Water", "UI"); the
// others are free for the scenes to name (SetLayerName). Names are settings of the whole run, as
// in a project's settings, so they outlive scene loads.
#include <initializer_list>
#include <string>
#include <vector>

struct LayerMask {
    int value = 0;

    LayerMask() = default;
    LayerMask(int bits) : value(bits) {}
    operator int() const { return value; }

    // The number of a named layer, -1 when no layer has that name.
    static int NameToLayer(const std::string& layerName);
    // The name of a layer, "" when it has none or the number is outside 0..31.
    static std::string LayerToName(int layer);
    // The mask of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string> layerNames);
    static int GetMask(const std::vector<std::string>& layerNames);
    template <class... Names>
    static int GetMask(const Names&... layerNames) {
        return GetMask(std::initializer_list<std::string>{std::string(layerNames)...});
    }
    // Names a free layer (3, 6 .. 31); false with a warning for a built-in one or a number outside.
    // An empty name clears it.
    static bool SetLayerName(int layer, const std::string& layerName);

    template <class V>
    void reflect(V& v) {
        v.field("value", value);
    }
};
