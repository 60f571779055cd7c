#pragma once
// `brainrots dump-scene NAME`: a scene as its builder lays it out, printed as JSON, so that a
// change of layout shows up as a change of text (tests/golden/ keeps one file per scene).
//
// The scene is built in a fresh engine with an empty, unsaved preference store and the first
// seed, and printed before any of its components wakes: what is printed is what the builder set,
// not what the game later did with it. Objects come in creation order (roots, then each object's
// children in order), with their active flag, tag, layer and transform (each left out where it
// is the default: "Untagged", layer 0, no offset, no turn, scale 1), and components with every
// field their reflect() lists; a switched-off component says "enabled": false. A reference prints as the path of its target ("Canvas/Pause",
// "Canvas/Pause:Button"); two siblings of one name are told apart by "[i]". Templates that fields
// refer to follow the scene's objects, in the order they are first referred to. The same build
// prints the same bytes every time.
#include <ostream>
#include <string>

// Writes the scene named `name` to `out`; false with the reason in `error` when there is no such
// scene.
bool DumpScene(const std::string& name, std::ostream& out, std::string& error);
