/*
 * Keeps one table of 32 layer names for the whole process and turns names into numbers, numbers
 * into names and lists of names into bit masks. Lookups scan the table by exact match, and
 * SetLayerName, the only writer, keeps each non-empty name on a single layer so that a lookup has
 * one answer.
 */
#include "platform/physics/layers.h"

#include <array>

#include "platform/core/log.h"

namespace {

std::array<std::string, 32>& Names() {
    static std::array<std::string, 32> names = [] {
        std::array<std::string, 32> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}

// Must agree with the entries filled in by Names(), since SetLayerName relies on it to protect
// them.
bool BuiltIn(int layer) { return layer == 0 || layer == 1 || layer == 2 || layer == 4 || layer == 5; }

}  // namespace

int LayerMask::NameToLayer(const std::string& layerName) {
    // Free layers hold empty strings, so without this an empty name would match the first unnamed
    // layer.
    if (layerName.empty()) return -1;
    const auto& names = Names();
    for (int i = 0; i < 32; ++i)
        if (names[i] == layerName) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= 32) return "";
    return Names()[layer];
}

int LayerMask::GetMask(std::initializer_list<std::string> layerNames) {
    int mask = 0;
    for (const std::string& n : layerNames) {
        const int layer = NameToLayer(n);
        // Layer n sets bit n, so "Default" and "Water" together give 1 + 16 = 17.
        if (layer >= 0) mask |= static_cast<int>(1u << layer);
    }
    return mask;
}

int LayerMask::GetMask(const std::vector<std::string>& layerNames) {
    int mask = 0;
    for (const std::string& n : layerNames) {
        const int layer = NameToLayer(n);
        if (layer >= 0) mask |= static_cast<int>(1u << layer);
    }
    return mask;
}

bool LayerMask::SetLayerName(int layer, const std::string& layerName) {
    if (layer < 0 || layer >= 32 || BuiltIn(layer)) {
        Log::Warning("LayerMask: layer " + std::to_string(layer) + " cannot be named '" + layerName +
                     "' (layers 0, 1, 2, 4 and 5 are built in; others run from 3 to 31)");
        return false;
    }
    const int existing = NameToLayer(layerName);
    // Giving a layer the name it already has is allowed. An empty name is found nowhere, so
    // clearing passes too.
    if (existing >= 0 && existing != layer) {
        Log::Warning("LayerMask: the name '" + layerName + "' already belongs to layer " + std::to_string(existing));
        return false;
    }
    Names()[layer] = layerName;
    return true;
}
