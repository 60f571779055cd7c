// A step of the game's build: loads every scene of the game once, headless on a scratch data
// folder, and writes the navigation mesh of each scene that has one into the folder given, keyed
// by the fingerprint of the scene's walkable geometry. Files of scenes that no longer have a
// mesh are removed. Writes FOLDER/baked.stamp last.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/headless/host.h"
#include "platform/nav/nav_mesh.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: bake_navmesh FOLDER\n");
        return 2;
    }
    namespace fs = std::filesystem;
    const std::string folder = argv[1];
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        std::fprintf(stderr, "bake_navmesh: cannot make '%s': %s\n", folder.c_str(), ec.message().c_str());
        return 1;
    }
    std::string scratch = (fs::temp_directory_path() / "brainrots-bake-XXXXXX").string();
    if (!mkdtemp(scratch.data())) {
        std::fprintf(stderr, "bake_navmesh: no scratch folder\n");
        return 1;
    }
    NavMesh::bakedFolder.clear();  // always built here, never read back
    int written = 0, failed = 0;
    for (const std::string& scene : SceneRegistry::Names()) {
        const std::string file = NavMesh::BakedFile(folder, scene);
        HeadlessHost host;
        HostOptions options;
        options.dataDir = scratch + "/" + std::to_string(written + failed);
        options.firstScene = scene;
        if (!host.Boot(options)) {
            std::fprintf(stderr, "bake_navmesh: scene '%s' did not load\n", scene.c_str());
            ++failed;
            continue;
        }
        if (NavMesh::available()) {
            if (NavMesh::WriteBaked(file)) {
                ++written;
                std::printf("baked the navigation mesh of '%s'\n", scene.c_str());
            } else {
                std::fprintf(stderr, "bake_navmesh: could not write '%s'\n", file.c_str());
                ++failed;
            }
        } else {
            fs::remove(file, ec);
        }
        host.Kill();
    }
    World::Reset();
    fs::remove_all(scratch, ec);
    if (failed > 0) return 1;
    std::ofstream(folder + "/baked.stamp") << written << " meshes\n";
    return 0;
}
