// Tests of the Linux device: the language table, the stable installation id, links handed to the opener.
#include "platform/linux/LinuxDevice.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/utsname.h>
#include <thread>

#include "ScratchDir.h"
#include "TimeZoneScope.h"
#include "UrlCases.h"

namespace {

using namespace std::chrono_literals;
using platform::LinuxDevice;

// Sets (or, with nullptr, removes) environment variables for one test; restores them afterwards.
class EnvScope {
public:
    // Only the first call for a name records what the environment held. A second Set of the same
    // name must not replace that record with a value the test itself put there, or the restore
    // would bring back the wrong one.
    void Set(const char* name, const char* value)
    {
        if (saved_.find(name) == saved_.end()) {
            // The text is copied into a string at once, because the pointer getenv returns may
            // stop being valid as soon as setenv or unsetenv changes the variable.
            const char* old = std::getenv(name);
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~EnvScope()
    {
        // A variable that did not exist before is removed rather than set to an empty string,
        // since a program can tell the two apart.
        for (const auto& [name, value] : saved_) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }

private:
    // nullopt stands for a variable that was absent, an empty string for one that was set but
    // empty.
    std::map<std::string, std::optional<std::string>> saved_;
};

std::string ReadFile(const std::filesystem::path& path)
{
    // A file that cannot be opened reads as empty text, so callers cannot tell it from an empty
    // file.
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(LinuxDeviceTest, NamesTheLanguageOfTheLocale)
{
    // The expected names show what counts in a locale. The encoding after the dot and the modifier
    // after the @ change nothing, and neither does the case of the letters. The territory matters
    // for Chinese only: CN and SG give the simplified script, TW and HK the traditional one, and a
    // bare "zh" plain "Chinese". An empty locale, "C" and "POSIX" mean English, while a language
    // outside the table gives "Unknown".
    const struct {
        const char* locale;
        const char* language;
    } cases[] = {
        { "en_US.UTF-8", "English" },
        { "en_GB", "English" },
        { "", "English" },
        { "C", "English" },
        { "C.UTF-8", "English" },
        { "POSIX", "English" },
        { "zh_CN.UTF-8", "ChineseSimplified" },
        { "zh_SG", "ChineseSimplified" },
        { "zh_TW.UTF-8", "ChineseTraditional" },
        { "zh_HK", "ChineseTraditional" },
        { "zh", "Chinese" },
        { "fr_FR.UTF-8", "French" },
        { "de_DE@euro", "German" },
        { "pt_BR.UTF-8", "Portuguese" },
        { "es_MX", "Spanish" },
        { "ja_JP.eucJP", "Japanese" },
        { "ko_KR.UTF-8", "Korean" },
        { "ru_RU.KOI8-R", "Russian" },
        { "nb_NO.UTF-8", "Norwegian" },
        { "nn_NO", "Norwegian" },
        { "sr_RS@latin", "SerboCroatian" },
        { "hr_HR", "SerboCroatian" },
        { "he_IL", "Hebrew" },
        { "iw_IL", "Hebrew" },
        { "id_ID", "Indonesian" },
        { "uk_UA", "Ukrainian" },
        { "vi_VN", "Vietnamese" },
        { "FR_fr", "French" },
        { "xh_ZA.UTF-8", "Unknown" },
        { "tlh", "Unknown" },
    };
    for (const auto& c : cases) EXPECT_EQ(LinuxDevice::LanguageFromLocale(c.locale), c.language) << c.locale;
}

TEST(LinuxDeviceTest, TakesTheLanguageFromTheFirstLocaleVariableSet)
{
    ScratchDir dir;
    LinuxDevice device("1.0.0", dir.Path());
    EnvScope env;
    // All three are removed first, otherwise the locale of the machine running the test would
    // decide the result. They are then set from the weakest to the strongest while the weaker ones
    // stay in place, so each new answer shows that the variable just set wins over those below it.
    env.Set("LC_ALL", nullptr);
    env.Set("LC_MESSAGES", nullptr);
    env.Set("LANG", nullptr);
    EXPECT_EQ(device.SystemLanguage(), "English");
    env.Set("LANG", "de_DE.UTF-8");
    EXPECT_EQ(device.SystemLanguage(), "German");
    env.Set("LC_MESSAGES", "fr_FR.UTF-8");
    EXPECT_EQ(device.SystemLanguage(), "French");
    env.Set("LC_ALL", "");
    EXPECT_EQ(device.SystemLanguage(), "French"); // set but empty counts as unset
    env.Set("LC_ALL", "it_IT");
    EXPECT_EQ(device.SystemLanguage(), "Italian");
}

TEST(LinuxDeviceTest, TheUniqueIdIsARandomUuidKeptAcrossLaunches)
{
    ScratchDir dir;
    // Neither of these folders exists yet, so the id can only be kept if the device creates the
    // whole path.
    const auto data = dir.Path() / "nested" / "data";
    // The device is a temporary that is gone at the end of the statement. The next one has nothing
    // in memory to go by and has to find the id on disk.
    const std::string first = LinuxDevice("1.0.0", data).DeviceUniqueId();
    EXPECT_TRUE(LinuxDevice::IsUuid(first)) << first;
    // In the 8-4-4-4-12 layout, character 14 opens the third group and holds the version, 4 for a
    // random UUID. Character 19 opens the fourth group, whose two top bits are fixed at 10, which
    // leaves 8, 9, a or b.
    EXPECT_EQ(first[14], '4');
    EXPECT_NE(std::string("89ab").find(first[19]), std::string::npos) << first;
    EXPECT_EQ(LinuxDevice("1.0.0", data).DeviceUniqueId(), first);
    EXPECT_EQ(ReadFile(data / "device-id"), first + "\n");

    ScratchDir other;
    // Another data folder on the same machine gives another id, so the id is not derived from the
    // hardware.
    EXPECT_NE(LinuxDevice("1.0.0", other.Path()).DeviceUniqueId(), first);
}

TEST(LinuxDeviceTest, ADamagedIdFileIsReplacedAndAnUnusableDirectoryStillGivesAnId)
{
    ScratchDir dir;
    dir.Write("device-id", "not an id\n");
    const std::string replaced = LinuxDevice("1.0.0", dir.Path()).DeviceUniqueId();
    EXPECT_TRUE(LinuxDevice::IsUuid(replaced));
    // Getting the same id from a second device shows that the replacement was written to the file
    // and not just made up for one run.
    EXPECT_EQ(LinuxDevice("1.0.0", dir.Path()).DeviceUniqueId(), replaced);

    // A path that names a regular file cannot hold a device-id file, and an empty path names no
    // folder. Both still have to yield a well-formed id, though nothing here asks for it to last.
    const auto file = dir.Write("plain-file", "x");
    EXPECT_TRUE(LinuxDevice::IsUuid(LinuxDevice("1.0.0", file).DeviceUniqueId()));
    EXPECT_TRUE(LinuxDevice::IsUuid(LinuxDevice("1.0.0", "").DeviceUniqueId()));
}

TEST(LinuxDeviceTest, DescribesTheMachine)
{
    ScratchDir dir;
    LinuxDevice device("1.0.0", dir.Path(), [] { return platform::Resolution { 720, 1281 }; });
    EXPECT_EQ(device.AppVersion(), "1.0.0");
    EXPECT_FALSE(device.DeviceModel().empty());
    utsname kernel {};
    ASSERT_EQ(uname(&kernel), 0);
    EXPECT_NE(device.OperatingSystem().find(kernel.release), std::string::npos) << device.OperatingSystem();
    EXPECT_EQ(device.ScreenResolution().width, 720);
    EXPECT_EQ(device.ScreenResolution().height, 1281);
    // Without a function that reports the screen size, the device falls back to a fixed
    // resolution.
    EXPECT_EQ(LinuxDevice("1.0.0", dir.Path()).ScreenResolution().height, 854);
    const auto now = std::chrono::system_clock::now();
    EXPECT_LT(std::chrono::abs(device.Now() - now), 5s);
}

TEST(LinuxDeviceTest, TheLocalOffsetFollowsTheZone)
{
    ScratchDir dir;
    LinuxDevice device("1.0.0", dir.Path());
    const auto winter = LinuxDevice::TimePoint(std::chrono::seconds(1704067200)); // 2024-01-01
    const auto summer = LinuxDevice::TimePoint(std::chrono::seconds(1719792000)); // 2024-07-01
    {
        // In a POSIX zone string the number counts hours west of UTC, so EST5 means -5h. Daylight
        // time runs from the second Sunday of March to the first Sunday of November, which puts
        // the July moment at -4h and leaves January at -5h. The rule stands in the string itself,
        // so no zone database is needed.
        TimeZoneScope zone("EST5EDT,M3.2.0,M11.1.0");
        EXPECT_EQ(device.UtcOffset(winter), -5h);
        EXPECT_EQ(device.UtcOffset(summer), -4h);
    }
    // The sign is reversed here too: -5:30 lies east of UTC and gives +5h30. The block above has
    // closed by now, so the two zone scopes do not overlap.
    TimeZoneScope zone("<+0530>-5:30");
    EXPECT_EQ(device.UtcOffset(summer), 5h + 30min);
}

// An opener that writes how many arguments it got and the first one to a file beside itself.
std::string WriteRecordingOpener(const ScratchDir& dir)
{
    // The script writes to a temporary name and then renames it within the same folder. A rename
    // is a single step, so whoever polls for "opened" finds the whole text or no file, never half
    // of it.
    const auto script = dir.Write("opener",
        "#!/bin/sh\n"
        "here=$(dirname \"$0\")\n"
        "printf '%s|%s' \"$#\" \"$1\" > \"$here/tmp.$$\"\n"
        "mv \"$here/tmp.$$\" \"$here/opened\"\n");
    // Without the execute permission the script could not be started as a program.
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    return script;
}

std::optional<std::string> WaitForFile(const std::filesystem::path& path)
{
    // The opener runs as a process of its own, so its result has to be polled for: 500 rounds of
    // 10 ms, about five seconds, before giving up with nullopt.
    for (int i = 0; i < 500; ++i) {
        if (std::filesystem::exists(path)) {
            std::string text = ReadFile(path);
            // The file is removed once read, so the next link cannot be answered by the output of
            // the one before.
            std::filesystem::remove(path);
            return text;
        }
        std::this_thread::sleep_for(10ms);
    }
    return std::nullopt;
}

TEST(LinuxDeviceTest, HandsEachAllowedLinkToTheOpenerAsOneArgument)
{
    ScratchDir dir;
    LinuxDevice device("1.0.0", dir.Path(), {}, WriteRecordingOpener(dir));
    const auto opened = dir.Path() / "opened";
    for (const auto& c : kUrlCases) {
        EXPECT_EQ(device.OpenURL(c.url), c.opens) << c.url;
        // Nothing is written for a refused link, and waiting for it would use up the full five
        // seconds.
        if (!c.opens) continue;
        // Quotes, $( ), ; and spaces reach the opener untouched: no shell saw them.
        EXPECT_EQ(WaitForFile(opened), "1|" + c.url);
    }
    // That something does not happen cannot be waited for, so a short pause gives a wrongly
    // started opener time to leave its file.
    std::this_thread::sleep_for(100ms);
    EXPECT_FALSE(std::filesystem::exists(opened)) << "a refused link reached the opener";
}

TEST(LinuxDeviceTest, EndedOpenersAreCollectedAndAMissingOpenerFails)
{
    ScratchDir dir;
    {
        LinuxDevice device("1.0.0", dir.Path(), {}, WriteRecordingOpener(dir));
        ASSERT_TRUE(device.OpenURL("https://example.com"));
        ASSERT_TRUE(WaitForFile(dir.Path() / "opened"));
        // The opener ends soon after writing; the device collects it, leaving no zombie behind.
        for (int i = 0; i < 500 && device.PendingOpeners() > 0; ++i) std::this_thread::sleep_for(10ms);
        EXPECT_EQ(device.PendingOpeners(), 0u);
        // The script ended with exit status 0, so its link does not count as failed.
        EXPECT_TRUE(device.TakeFailedLinks().empty());
    }
    {
        // An opener that starts but finds no browser: the link is given back once, to show it.
        const auto failing = dir.Write("failing-opener", "#!/bin/sh\nexit 3\n");
        std::filesystem::permissions(failing, std::filesystem::perms::owner_all);
        LinuxDevice device("1.0.0", dir.Path(), {}, failing);
        // OpenURL reports only that the opener was started. The exit status 3 comes later and
        // shows up through TakeFailedLinks.
        ASSERT_TRUE(device.OpenURL("https://example.com/pay?id=1"));
        std::vector<std::string> failed;
        // Taking the failed links also empties the list, so the loop must stop at the first
        // non-empty answer or the next round would overwrite it.
        for (int i = 0; i < 500 && failed.empty(); ++i) {
            failed = device.TakeFailedLinks();
            if (failed.empty()) std::this_thread::sleep_for(10ms);
        }
        EXPECT_EQ(failed, std::vector<std::string>({ "https://example.com/pay?id=1" }));
        EXPECT_TRUE(device.TakeFailedLinks().empty());
    }
    // An opener that cannot be started at all is known at once and makes OpenURL itself return
    // false, whether it is given as a path or, as below, as a bare name.
    LinuxDevice missing("1.0.0", dir.Path(), {}, (dir.Path() / "no-such-opener").string());
    EXPECT_FALSE(missing.OpenURL("https://example.com"));
    LinuxDevice unknown("1.0.0", dir.Path(), {}, "lumorisle-no-such-opener");
    EXPECT_FALSE(unknown.OpenURL("https://example.com"));
}

TEST(LinuxDeviceTest, QuitIsAFlagUntilCleared)
{
    ScratchDir dir;
    LinuxDevice device("1.0.0", dir.Path());
    // Quit returns and the test process carries on, so ending the program is left to whoever polls
    // the flag.
    device.Quit();
    EXPECT_TRUE(device.QuitRequested());
    device.ClearQuitRequest();
    EXPECT_FALSE(device.QuitRequested());
}

} // namespace
