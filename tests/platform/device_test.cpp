// Device services: which addresses may be opened, quality levels, and the host's reset.
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/device/device.h"
#include "support/engine_test.h"

namespace {

class DeviceTest : public EngineTest {
protected:
    // Addresses are only recorded, never handed to the desktop: the reset before each test
    // (Device::Reset among the rest) leaves that off.
};

TEST_F(DeviceTest, OpenUrlAcceptsOnlyWholeWebAddresses) {
    struct Case {
        std::string address;
        bool accepted;
    };
    const Case cases[] = {
        {"http://example.com", true},
        {"https://play.example.com/store?id=1#top", true},
        {"HTTPS://EXAMPLE.COM", true},
        {"HtTp://example.com/", true},
        {"ftp://example.com", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"", false},
        {"http://a b", false},
        {"http://a\nb", false},
        {"https://example.com\t", false},
        {"https://", false},
        {"http:///path", false},
        {"http:example.com", false},
        {" https://example.com", false},
    };
    // Gathered in table order, so the comparison below also checks that addresses are kept in the
    // order opened and exactly as given, capitals included.
    std::vector<std::string> accepted;
    for (const Case& c : cases) {
        Application::OpenURL(c.address);
        if (c.accepted) accepted.push_back(c.address);
    }
    EXPECT_EQ(Device::OpenedUrls(), accepted);
    // The table has fifteen rows, four of them accepted; each of the other eleven must log one
    // refusal.
    EXPECT_EQ(LogCount(LogLevel::Error, "refused to open address: "), 11);
    // The address is quoted in one line, whatever it holds.
    EXPECT_EQ(LogCount(LogLevel::Error, "refused to open address: http://a\\nb"), 1);
}

TEST_F(DeviceTest, QualityLevelStaysInItsRange) {
    struct Case {
        int set;
        int want;
        bool warned;
    };
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
    // The cases build on each other, so their order matters. A level out of range is refused, not
    // clamped: 3 and -1 both leave the 1 set just before, where clamping would give 2 and 0.
    for (const Case& c :
         {Case{0, 0, false}, Case{1, 1, false}, Case{3, 1, true}, Case{-1, 1, true}, Case{2, 2, false}}) {
        // Emptied for each case, so the count below covers this one call.
        Log::ClearRecord();
        QualitySettings::SetQualityLevel(c.set);
        EXPECT_EQ(QualitySettings::GetQualityLevel(), c.want) << "set " << c.set;
        EXPECT_EQ(LogCount(LogLevel::Warning, "quality level"), c.warned ? 1 : 0) << "set " << c.set;
    }
    EXPECT_EQ(QualitySettings::names()[2], "High");
}

TEST_F(DeviceTest, QuitIsRecordedForTheHost) {
    EXPECT_FALSE(Device::QuitRequested());
    // The call returns and the test goes on: quitting only raises a flag that the host can read.
    Application::Quit();
    EXPECT_TRUE(Device::QuitRequested());
    EXPECT_EQ(LogCount(LogLevel::Info, "Application.Quit"), 1);
}

TEST_F(DeviceTest, ResetBringsBackEveryDefault) {
    Device::SetReachability(NetworkReachability::NotReachable);
    Device::SetSystemMemorySize(1024);
    // Zero must leave the 1024 from the line above in place, which is checked before the reset.
    Device::SetSystemMemorySize(0);  // refused
    Device::SetVersion("9.9.9");
    Device::SetCulture({",", "\xE2\x88\x92"});
    Screen::sleepTimeout = SleepTimeout::NeverSleep;
    QualitySettings::SetQualityLevel(0);
    Application::OpenURL("https://example.com");
    Application::Quit();

    // These checks come before the reset to show that the setters took effect. Without them the
    // second half could pass even if nothing had ever changed.
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::NotReachable);
    EXPECT_EQ(SystemInfo::systemMemorySize(), 1024);
    EXPECT_EQ(Application::version(), "9.9.9");
    EXPECT_EQ(Device::Culture().decimalSeparator, ",");

    Device::Reset();
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_EQ(SystemInfo::systemMemorySize(), 4096);
    // Compared with the build's own macro, so a new version number needs no change here.
    EXPECT_EQ(Application::version(), BRAINROTS_VERSION);
    EXPECT_EQ(Device::Culture().decimalSeparator, ".");
    EXPECT_EQ(Device::Culture().minusSign, "-");
    EXPECT_EQ(Screen::sleepTimeout, SleepTimeout::SystemSetting);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
    // The lists of recorded requests are emptied as well, so an address opened or a quit asked for
    // in one test is not seen by the next.
    EXPECT_TRUE(Device::OpenedUrls().empty());
    EXPECT_FALSE(Device::QuitRequested());
}

}  // namespace
