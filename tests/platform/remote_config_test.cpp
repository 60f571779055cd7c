// The remote-configuration client and its simulated service: fetches complete in a later frame
// from the service, from the client's cache when offline, or never; reads fall back to defaults.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <csignal>
#include <iterator>

#include "platform/ads_sdk/sim_schedule.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/device/device.h"
#include "platform/remote_config/remote_config.h"
#include "support/engine_test.h"

namespace {

namespace fs = std::filesystem;

// FetchConfigs takes one value for the user and one for the app; the tests have nothing to send in
// either, so both types are empty.
struct UserAttributes {};
struct AppAttributes {};

// Each test starts with a readable service file of five keys, a cache path in the same temp folder
// where no file exists yet, and a handler that keeps every completed response in order.
class RemoteConfigTest : public EngineTest {
protected:
    void SetUp() override {
        // GoogleTest calls only the most derived SetUp, so the base fixture's must be called here.
        EngineTest::SetUp();
        dir_ = Folder().path();
        // The values cover the typed reads: Time has a fraction, while Whole is written as a float
        // but holds a whole number.
        Write("service.json", R"({"On": true, "Time": 2.5, "Count": 3, "Whole": 5.0, "Name": "x"})");
        RemoteConfigService::SetServiceFile((dir_ / "service.json").string());
        RemoteConfigService::SetCacheFile((dir_ / "remote-config-cache.json").string());
        RemoteConfig::FetchCompleted() += [this](const ConfigResponse& r) { responses.push_back(r); };
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next line runs. An existing file is replaced.
    void Write(const std::string& name, const std::string& text) { std::ofstream(dir_ / name) << text; }
    // Counts 60 frames to the second and drops any fraction of a frame: Run(0.1) is 6 frames,
    // Run(30) is 1800.
    static void Run(double seconds) { Frames(static_cast<int>(seconds * 60)); }
    static const RemoteConfigValues& Config() { return RemoteConfig::AppConfig(); }

    fs::path dir_;
    std::vector<ConfigResponse> responses;
};

TEST_F(RemoteConfigTest, FetchCompletesLaterWithTheServiceAnswerAndTypedReads) {
    EXPECT_EQ(Config().origin(), ConfigOrigin::Default);
    EXPECT_TRUE(Config().GetBool("On", true));  // nothing fetched yet: the default
    RemoteConfig::FetchConfigs(UserAttributes{}, AppAttributes{});
    // The call itself delivers nothing; the handler is called from a later frame.
    EXPECT_TRUE(responses.empty());
    Run(1);
    ASSERT_EQ(responses.size(), 1u);
    EXPECT_EQ(responses[0].requestOrigin, ConfigOrigin::Remote);
    EXPECT_EQ(responses[0].status, ConfigRequestStatus::Success);
    EXPECT_EQ(Config().origin(), ConfigOrigin::Remote);
    EXPECT_TRUE(Config().GetBool("On"));
    EXPECT_EQ(Config().GetFloat("Time"), 2.5f);
    EXPECT_EQ(Config().GetInt("Count"), 3);
    EXPECT_EQ(Config().GetFloat("Count"), 3.0f);  // an int key reads as a float
    EXPECT_EQ(Config().GetInt("Whole"), 5);       // a whole float reads as an int
    EXPECT_EQ(Config().GetInt("Time", -1), -1);   // 2.5 does not
    EXPECT_EQ(Config().GetString("Name"), "x");
    // Absent keys and keys of another type read as the default.
    EXPECT_FALSE(Config().GetBool("Missing"));
    EXPECT_TRUE(Config().GetBool("Missing", true));
    EXPECT_TRUE(Config().GetBool("Count", true));
    // A bool is not read as a number: On holds true, yet the default 7 comes back and not 1.
    EXPECT_EQ(Config().GetInt("On", 7), 7);
    EXPECT_EQ(Config().GetFloat("Name", 1.5f), 1.5f);
    // The answer is in the client's cache in the data folder.
    EXPECT_TRUE(fs::exists(dir_ / "remote-config-cache.json"));
}

TEST_F(RemoteConfigTest, ScenarioChangesShapeTheAnswerInOrderAndCarryIntoAnotherProcess) {
    RemoteConfigService::SetValue("New", 1);
    RemoteConfigService::RemoveKey("On");
    EXPECT_EQ(RemoteConfigService::Answer().size(), 5u);  // 5 from the file, less On, plus New
    RemoteConfigService::Clear();
    // Set, remove and set again on one key: the last change wins, so the changes have to be kept
    // and replayed in order.
    RemoteConfigService::SetValue("Only", true);
    RemoteConfigService::RemoveKey("Only");
    RemoteConfigService::SetValue("Only", false);
    // The export must come before Reset, which stands for the end of the process.
    const nlohmann::json overlay = RemoteConfigService::ExportOverlay();
    RemoteConfigService::Reset();
    RemoteConfigService::SetServiceFile((dir_ / "service.json").string());
    // The service file with its five keys is in place again, so an answer of Only alone shows that
    // the overlay carries the Clear as well as the later changes.
    RemoteConfigService::ImportOverlay(overlay);
    EXPECT_EQ(RemoteConfigService::Answer(), nlohmann::json({{"Only", false}}));
}

TEST_F(RemoteConfigTest, UnreachableServiceNeverCompletes) {
    RemoteConfigService::SetUnreachable(true);
    RemoteConfig::RequestFetch();
    // Even after 1800 frames no response of any kind arrives, not even a failed one, so a caller
    // must not wait for the event.
    Run(30);
    EXPECT_TRUE(responses.empty());
    EXPECT_EQ(Config().origin(), ConfigOrigin::Default);
    EXPECT_FALSE(fs::exists(dir_ / "remote-config-cache.json"));
}

TEST_F(RemoteConfigTest, OfflineFetchUsesTheCacheOrNeverCompletes) {
    Device::SetReachability(NetworkReachability::NotReachable);
    RemoteConfig::RequestFetch();
    Run(5);
    EXPECT_TRUE(responses.empty());  // no cache yet

    Device::SetReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
    // Two fetches have been made by now but one response arrives: the offline one is dropped, not
    // retried when the network returns.
    RemoteConfig::RequestFetch();
    Run(1);
    ASSERT_EQ(responses.size(), 1u);
    // In a later process, offline (and with the service unreachable besides): the cache of the
    // last answer is used.
    RemoteConfigService::Reset();
    // Reset stands for the new process. The cache file itself stays on disk, so pointing the
    // client at it again is enough to find the last answer.
    RemoteConfigService::SetCacheFile((dir_ / "remote-config-cache.json").string());
    // The handler is added again after Reset. The count then goes from 1 to 2, not 3, so the one
    // added in SetUp is no longer called.
    RemoteConfig::FetchCompleted() += [this](const ConfigResponse& r) { responses.push_back(r); };
    RemoteConfigService::SetUnreachable(true);
    Device::SetReachability(NetworkReachability::NotReachable);
    RemoteConfig::RequestFetch();
    // An answer from the cache also waits for a later frame, as one from the service does.
    EXPECT_EQ(responses.size(), 1u);
    Run(1);
    ASSERT_EQ(responses.size(), 2u);
    EXPECT_EQ(responses[1].requestOrigin, ConfigOrigin::Cached);
    EXPECT_EQ(Config().origin(), ConfigOrigin::Cached);
    EXPECT_EQ(Config().GetInt("Count"), 3);

    // A damaged cache is not used.
    Write("remote-config-cache.json", "{\"config\": [");
    // The JSON just written is cut off in the middle of an array. The fetch then behaves as if
    // there were no cache, except that a log line says why.
    RemoteConfig::RequestFetch();
    Run(5);
    EXPECT_EQ(responses.size(), 2u);
    // Calling back() on an empty list is undefined, so the test stops here if nothing was logged.
    ASSERT_FALSE(Log::Lines().empty());
    EXPECT_NE(Log::Lines().back().text.find("unreadable"), std::string::npos);
}

TEST_F(RemoteConfigTest, AFailedCacheWriteKeepsTheOldCache) {
    RemoteConfig::RequestFetch();
    Run(1);
    ASSERT_EQ(responses.size(), 1u);
    const fs::path cache = dir_ / "remote-config-cache.json";
    // Reads the whole file as raw bytes, so that two states of the cache can be compared exactly.
    // A file that cannot be opened reads as an empty string.
    auto read = [](const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string old = read(cache);
    // Makes sure the old cache has real content; otherwise two empty reads would compare equal
    // further down and prove nothing.
    ASSERT_NE(old.find("\"Count\":3"), std::string::npos) << old;

    // A larger answer on a disk with room for 16 more bytes (a file size limit, root included):
    // the write fails at its end, and the cache of the last answer stays whole.
    RemoteConfigService::SetValue("Name", std::string(4000, 'x'));
    // The limit is set in a child process, so the test program itself can still write files
    // afterwards. The child starts with a copy of the responses and the changed service value.
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // By default this signal ends a process that writes past the limit. Ignored, it lets the
        // write return an error instead, which is the case under test.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        // The current limits are read first so that only the soft one is lowered and the hard one
        // is passed back unchanged.
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 16;
        setrlimit(RLIMIT_FSIZE, &limit);
        RemoteConfig::RequestFetch();
        Run(1);
        bool warned = false;
        for (const LogLine& l : Log::Lines()) warned |= l.text.find("cannot be written") != std::string::npos;
        // Expectations that fail in the child would not reach the parent, so the exit code carries
        // the result. Two responses are the one copied from the parent and the child's own. Using
        // _exit skips destructors and exit handlers, so the child does not clean up things that
        // the parent still uses.
        _exit(responses.size() == 2 && warned ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // The exit code has a meaning only after a normal exit; a child ended by a signal stops the
    // test here.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the fetch did not complete or the failed write was not reported";
    EXPECT_EQ(read(cache), old);
    EXPECT_FALSE(fs::exists(dir_ / "remote-config-cache.json.tmp"));

    // With room again, the new answer replaces it.
    RemoteConfig::RequestFetch();
    // The limit applied to the child alone, and the long Name set before the fork is still in this
    // process's service.
    Run(1);
    EXPECT_NE(read(cache).find(std::string(4000, 'x')), std::string::npos);
}

TEST_F(RemoteConfigTest, ServicesInitialisationCompletesLaterAndCanFail) {
    // The failing pass comes last, so the fetch after the loop runs with a failed initialisation
    // behind it.
    for (bool fails : {false, true}) {
        RemoteConfigService::SetInitializationFails(fails);
        auto init = GameServices::InitializeAsync();
        EXPECT_FALSE(init->IsCompleted());
        Run(0.1);
        EXPECT_TRUE(init->IsCompleted());
        // A failure also counts as completed, so callers must check IsFaulted and not only
        // IsCompleted. The error text is empty exactly when nothing failed.
        EXPECT_EQ(init->IsFaulted(), fails);
        EXPECT_EQ(init->Error().empty(), !fails);
    }
    // A fetch still works after a failed initialisation.
    RemoteConfig::RequestFetch();
    Run(1);
    EXPECT_EQ(responses.size(), 1u);
}

TEST_F(RemoteConfigTest, ABadServiceFileIsReportedAndAnswersNoKeys) {
    Write("service.json", "{\"On\": tru");
    RemoteConfig::RequestFetch();
    Run(1);
    // The fetch still completes: a file that cannot be parsed gives an answer without keys, not a
    // missing response.
    ASSERT_EQ(responses.size(), 1u);
    EXPECT_TRUE(Config().GetKeys().empty());
    // Exactly one line in the log, so the bad file is reported once for the fetch and nothing else
    // is logged.
    ASSERT_EQ(Log::Lines().size(), 1u);
    EXPECT_EQ(Log::Lines()[0].level, LogLevel::Error);
}

// The shipped service file answers exactly the built-in values of every remote switch.
TEST_F(RemoteConfigTest, ShippedServiceFileAnswersTheBuiltInValues) {
    RemoteConfigService::SetServiceFile(std::string(BRAINROTS_SOURCE_ASSETS) + "/remote-config.json");
    // A list of pairs that each start with a string becomes a JSON object. The comparison needs
    // the same set of keys on both sides, so adding or removing a switch in the shipped file means
    // changing this list too. Numbers compare by value, so 60 and 60.0 are equal here.
    const nlohmann::json want = {{"IsTestAds", false},
                                 {"IsShowAllAds", true},
                                 {"IsShowOppenAppAds", true},
                                 {"IsShow_MaxAppOpenAds", true},
                                 {"IsShow_AdmobAppOpenAds", true},
                                 {"IsShowBannerAds", true},
                                 {"IsShowMediumBannerAds", true},
                                 {"IsShowInterstitialAds", true},
                                 {"IsShowAdtext", true},
                                 {"MainMenuAds_One", true},
                                 {"MainMenuAds_Two", true},
                                 {"MainMenuAds_three", true},
                                 {"MainMenuAds_Four", true},
                                 {"IsShowAdMobMenuAds_One", true},
                                 {"IsShowAdMobMenuAds_Two", true},
                                 {"IsShowAdMobMenuAds_Three", true},
                                 {"IsShowAdMobMenuAds_Four", true},
                                 {"IsExitAds", true},
                                 {"IsPauesAds", true},
                                 {"IsFailAds", true},
                                 {"IsCompleteAds", true},
                                 {"IsGamePlayAds", true},
                                 {"IsOtherAds", true},
                                 {"GamePlayAdTime", 60.0},
                                 {"AppOnenAdTime", 0.0},
                                 {"AppOnenAdCounter", 1},
                                 {"AdmobAppOpen", false},
                                 {"AdmobBanner", false}};
    EXPECT_EQ(RemoteConfigService::Answer(), want);
    RemoteConfig::RequestFetch();
    Run(1);
    EXPECT_EQ(Config().GetFloat("GamePlayAdTime"), 60.0f);
    EXPECT_EQ(Config().GetInt("AppOnenAdCounter"), 1);
}

}  // namespace
