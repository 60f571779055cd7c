#pragma once
// The whole state of the loaded scenes as text, one line per value, and its hash: every object
// of the active and the persistent scene (inactive ones too) in scene order, with its name, tag,
// layer, active flags and place, then each of its components with its enabled flag and every
// field its reflect() lists (through lists and records), then the static fields of every
// component class. A reference prints as the place of its target in the scenes (an object's path,
// a component's type and index on it), never as an address, so two runs of the same game give
// the same text, whatever the addresses, in one process or in two.
#include <cstdint>
#include <string>
#include <vector>

struct WorldStateLine {
    std::string object;  // the object's path ("Gameplay/Canvas#3/Panel#0"), or "static"
    std::string entry;   // what the value is ("name", "House#0.slots[2]", ...)
    std::string value;
};

struct WorldState {
    std::vector<WorldStateLine> lines;
    std::uint64_t hash = 0;  // over every line, in order

    // "object | entry = value\n" per line.
    std::string Text() const;
    static WorldState FromText(const std::string& text);
};

WorldState CaptureWorldState();

// FNV-1a, 64 bits.
std::uint64_t HashText(const std::string& text, std::uint64_t hash = 14695981039346656037ull);
