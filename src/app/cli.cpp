/*
 * Reads the command line and hands the chosen subcommand to its worker: scenario files to
 * RunScenarioFiles, a scene name to DumpScene, and play to Play, which picks a window, typed input
 * or a counted run of headless frames. CLI11 writes the options into plain variables and structs,
 * so they hold the caller's values only once app.parse has returned. Signals only set a flag that
 * the frame loops test, so an interrupted game still leaves through host.Quit. Exit code 2 stands
 * for a wrong call or no display, 1 for a host that does not boot or a picture that is not
 * written.
 */
#include "app/cli.h"

#include <unistd.h>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "app/game_registry.h"
#include "app/scene_dump.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/device/device.h"
#include "platform/headless/host.h"
#include "platform/headless/runner.h"
#include "platform/remote_config/remote_config.h"
#include "platform/window/window_host.h"

namespace {

// A signal handler may portably do little more than write a volatile sig_atomic_t, so the handler
// sets this and the loops do the rest between two frames.
volatile std::sig_atomic_t interrupted = 0;
void OnInterrupt(int) { interrupted = 1; }

// The longest run of `play --seconds`: a year of game time, far below where the frame count of a
// double stops being exact.
constexpr double kMaxSeconds = 365.0 * 24 * 60 * 60;

// Refuses a bad number while parsing, so Play can turn seconds into a frame count without checking
// the range again.
const CLI::Validator kSeconds(
    [](std::string& text) -> std::string {
        char* end = nullptr;
        const double v = std::strtod(text.c_str(), &end);
        // Each test catches what the others let through: empty text leaves end on the terminator
        // and would count as 0, "5s" stops at the s, and "nan" and "inf" are read in full by
        // strtod.
        if (text.empty() || *end != '\0' || !std::isfinite(v) || v < 0 || v > kMaxSeconds)
            return "a number of seconds from 0 to " + std::to_string(static_cast<long long>(kMaxSeconds)) +
                   " is needed, not \"" + text + "\"";
        // An empty result tells CLI11 that the value is accepted; other text is the error shown.
        return {};
    },
    "SECONDS");

// An empty folder name would mean the working folder, or the user's own data folder.
const CLI::Validator kFolderName(
    [](std::string& text) -> std::string { return text.empty() ? "the data folder's name is empty" : std::string(); },
    "DIR");

// The option's IsMember check has already limited the word to three, so the last return stands for
// "forward" alone.
StartOrder ParseOrder(const std::string& s) {
    if (s == "reverse") return StartOrder::Reverse;
    if (s == "shuffle") return StartOrder::Shuffle;
    return StartOrder::Forward;
}

// What play was given. A `seconds` of 0 means no time limit, and an empty `dataDir` or
// `screenshot` means the option was left out.
struct PlayOptions {
    bool headless = false;
    double seconds = 0;
    std::string dataDir;
    std::uint32_t seed = 1;
    std::string assets;
    std::string screenshot;
    bool fps = false;
};

// The game in a window until the person closes it or the game quits (or `seconds` pass). With a
// screenshot to write, the frames are the fixed 1/60 s ones, so the picture is the same each time.
int PlayWindow(const PlayOptions& po, const HostOptions& ho) {
    // Asked before a host exists, so a machine without a display gets a reason and code 2, not a
    // failed boot.
    if (const std::string why = window::WhyNoDisplay(); !why.empty()) {
        std::cerr << "brainrots: " << why << std::endl;
        return 2;
    }
    window::WindowOptions wo;
    wo.realClock = po.screenshot.empty();
    wo.showFps = po.fps;
    window::WindowHost host(wo);
    if (!host.Boot(ho)) return 1;
    // Installed only after Boot, so these handlers do not catch an interrupt during loading.
    std::signal(SIGINT, OnInterrupt);
    std::signal(SIGTERM, OnInterrupt);
    std::string scene = SceneManager::ActiveSceneName();
    std::cout << "scene: " << scene << std::endl;
    const auto start = std::chrono::steady_clock::now();
    // Adding 0.5 rounds to the nearest frame: 0.01 s gives 0.6 + 0.5 = 1.1, so 1 frame, where
    // plain truncation would give 0.
    const long long frames = static_cast<long long>(po.seconds * 60.0 + 0.5);
    for (long long f = 0; !interrupted && !Device::QuitRequested() && !host.Closed(); ++f) {
        // With a real clock the elapsed time ends the run, however many frames were drawn; with
        // fixed frames the count ends it, however long they took. Without a limit only the loop's
        // own conditions do.
        if (po.seconds > 0) {
            if (!wo.realClock && f >= frames) break;
            if (wo.realClock &&
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() >= po.seconds)
                break;
        }
        host.Frame();
        // Compared after each frame, so a scene entered and left within one frame is not printed.
        if (SceneManager::ActiveSceneName() != scene) {
            scene = SceneManager::ActiveSceneName();
            std::cout << "scene: " << scene << std::endl;
        }
    }
    int result = 0;
    // The picture is taken before Quit, while the host still stands at the last frame. A failure
    // sets the exit code but does not skip Quit.
    if (!po.screenshot.empty()) {
        std::string error;
        if (!host.Screenshot(po.screenshot, error)) {
            std::cerr << "brainrots: " << error << std::endl;
            result = 1;
        }
    }
    host.Quit();
    return result;
}

// Fills the host options once for all three ways to play. An empty data folder is replaced here by
// the user's own.
int Play(const PlayOptions& po) {
    const double seconds = po.seconds;
    const std::string& dataDir = po.dataDir;
    HostOptions ho;
    ho.dataDir = dataDir.empty() ? DefaultDataFolder() : dataDir;
    ho.assetsDir = po.assets;
    ho.seed = po.seed;
    ho.firstScene = FirstSceneName();
    ho.logToConsole = true;
    std::cout << "data folder: " << ho.dataDir << std::endl;
    if (!po.headless) return PlayWindow(po, ho);
    // Headless without a time limit is driven by typed lines; `--seconds 0` ends up here too.
    if (seconds <= 0) {
        // The help text is for a person at a terminal; piped input runs without it.
        const bool terminal = isatty(STDIN_FILENO) != 0;
        if (terminal)
            std::cout << "Type what the player does, one line at a time, in the scenario language:\n"
                         "  press Spash.AcceptPrivicy    wait 8    expect scene MainMenu    load Gameplay\n"
                         "  teleport BrainletForPurchase#0    press GameManagerSteal.OnPress_BuyBrainrot\n"
                         "Time passes only with wait and frames. quit (or Ctrl-D) saves and ends the game."
                      << std::endl;
        return PlayTyped(ho, std::cin, terminal);
    }
    HeadlessHost host;
    if (!host.Boot(ho)) return 1;
    std::signal(SIGINT, OnInterrupt);
    std::signal(SIGTERM, OnInterrupt);
    std::string scene = SceneManager::ActiveSceneName();
    std::cout << "scene: " << scene << std::endl;
    const long long frames = static_cast<long long>(seconds * 60.0 + 0.5);
    // Runs a fixed number of frames without looking at the clock: 2 seconds are 120 frames,
    // however fast the machine gets through them.
    for (long long f = 0; f < frames && !interrupted && !Device::QuitRequested(); ++f) {
        host.Frame();
        if (SceneManager::ActiveSceneName() != scene) {
            scene = SceneManager::ActiveSceneName();
            std::cout << "scene: " << scene << std::endl;
        }
    }
    host.Quit();
    return 0;
}

}  // namespace

int BrainrotsMain(int argc, char** argv) {
    CLI::App app{"Brainrots: a 3D collecting game with a steal mode and a plant mode."};
    app.set_version_flag("--version", std::string("brainrots ") + BRAINROTS_VERSION);
    // Exactly one subcommand must be given, which is why the end of this function can treat
    // "neither dump nor run" as play.
    app.require_subcommand(1);

    std::vector<std::string> files;
    RunnerOptions ro;
    std::string order = "forward";
    auto* run = app.add_subcommand("run", "Play scenario files on the headless host and check them");
    run->add_option("FILE", files, "Scenario files")->required()->check(CLI::ExistingFile);
    run->add_option("--data", ro.dataDir, "Data folder (default: a fresh one per file)")->check(kFolderName);
    run->add_option("--seed", ro.seed, "Seed of every random choice")->default_val(1);
    run->add_option("--start-order", order, "Order of one scene's start steps")
        ->check(CLI::IsMember({"forward", "reverse", "shuffle"}))
        ->default_val("forward");
    run->add_option("--assets", ro.assetsDir, "Assets folder")->check(CLI::ExistingDirectory);
    run->add_flag("--verbose", ro.verbose, "Echo each line with its game time");
    bool inWindow = false;
    run->add_flag("--window", inWindow, "Play the files in a visible window (the same frames, the same results)");
    // Shared by run and play. Only one of them can be parsed in a call, so they cannot overwrite
    // each other's value.
    std::string remoteFile;
    run->add_option("--remote", remoteFile, "What the remote-configuration service answers (JSON)")
        ->check(CLI::ExistingFile);

    PlayOptions po;
    auto* play = app.add_subcommand("play", "Play the game");
    play->add_flag("--headless", po.headless, "Run without a window, reading what the player does from standard input");
    play->add_option(
            "--seconds", po.seconds,
            "Run this many seconds, then quit (headless, without it: read what the player does from standard input)")
        ->check(kSeconds);
    play->add_option("--screenshot", po.screenshot, "Write the last frame to this PNG file (with --seconds)");
    play->add_flag("--fps", po.fps, "Show the frame rate");
    play->add_option("--data", po.dataDir, "Data folder (default: the user's data folder)")->check(kFolderName);
    play->add_option("--seed", po.seed, "Seed of every random choice")->default_val(1);
    play->add_option("--assets", po.assets, "Assets folder")->check(CLI::ExistingDirectory);
    play->add_option("--remote", remoteFile, "What the remote-configuration service answers (JSON)")
        ->check(CLI::ExistingFile);

    std::string dumpName;
    auto* dump = app.add_subcommand("dump-scene", "Print a scene as its builder lays it out, as JSON");
    dump->add_option("NAME", dumpName, "The scene's name")->required();

    try {
        // Help and version requests arrive as exceptions derived from ParseError, so their
        // handlers must come before the general one, or asking for help would end as an error with
        // code 2.
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        std::cerr << "brainrots: " << e.what() << "\n" << app.help("", CLI::AppFormatMode::Normal);
        return 2;
    }
    // The game's processes (the runner's children too) ask the service this file.
    if (!remoteFile.empty()) RemoteConfigService::SetServiceFile(std::filesystem::absolute(remoteFile).string());
    if (dump->parsed()) {
        std::string error;
        if (DumpScene(dumpName, std::cout, error)) return 0;
        std::cerr << "brainrots: " << error << std::endl;
        return 2;
    }
    if (run->parsed()) {
        ro.startOrder = ParseOrder(order);
        ro.firstScene = FirstSceneName();
        if (inWindow) {
            // Checked once here, before the first scenario starts.
            if (const std::string why = window::WhyNoDisplay(); !why.empty()) {
                std::cerr << "brainrots: " << why << std::endl;
                return 2;
            }
            // The runner is given a way to make hosts, not a finished one, so it can create a
            // window host whenever it needs one.
            ro.makeHost = [] { return std::make_unique<window::WindowHost>(); };
        }
        return RunScenarioFiles(files, ro);
    }
    // These two checks compare options with each other, which the validators above cannot do, as
    // each sees a single value.
    if (!po.screenshot.empty() && po.headless) {
        std::cerr << "brainrots: --screenshot needs the window: leave out --headless" << std::endl;
        return 2;
    }
    // Without a time limit there would be no defined last frame to take the picture of.
    if (!po.screenshot.empty() && po.seconds <= 0) {
        std::cerr << "brainrots: --screenshot needs --seconds S: how long to play before the picture" << std::endl;
        return 2;
    }
    return Play(po);
}
