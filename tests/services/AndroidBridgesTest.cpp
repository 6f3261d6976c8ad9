// Tests of the badge, toast and package-manager bridges, with the app's Android plugin present and absent.
#include <stdexcept>

#include "ServicesFixture.h"
#include "platform/linux/DesktopAndroidBridge.h"
#include "services/AndroidBadge.h"
#include "services/Badge.h"
#include "services/NativeToast.h"
#include "services/PackageManager.h"

namespace lumorisle::testing {
namespace {

using platform::JavaValue;

// Plays the Java side of the bridges. Each test either installs the plugin's classes on the fake
// bridge or leaves them out, then calls the static bridge functions and checks the Java calls
// recorded, the log and the fallback answers.
class AndroidBridgesTest : public ServicesTest {
protected:
    // Installs a plugin whose objects answer the package-manager and toast calls.
    void InstallPlugin(std::string version = "2.3.1", std::string package = "com.brimvale.games.lumora")
    {
        // The badge class answers every method with an empty value; the tests only look at the
        // calls the fake bridge records.
        android->InstallClass(platform::kBadgeJavaClass,
            [](const std::string&, const std::vector<JavaValue>&) { return JavaValue {}; });
        // The two texts are captured by copy, because this handler is called long after
        // InstallPlugin has returned.
        auto manager = android->MakeObject("AndroidPackageManager",
            [version, package](const std::string& method, const std::vector<JavaValue>&) -> JavaValue {
                if (method == "appVersion") return version;
                if (method == "packageName") return package;
                return {};
            });
        // Mirrors a Java singleton: instance() hands out the same object each time, and any other
        // static method gives an empty value.
        android->InstallClass(platform::kPackageManagerJavaClass,
            [manager](const std::string& method, const std::vector<JavaValue>&) -> JavaValue {
                return method == "instance" ? JavaValue { manager } : JavaValue {};
            });
        auto toast = android->MakeObject("AndroidNativeToast",
            [this](const std::string& method, const std::vector<JavaValue>& args) -> JavaValue {
                if (method == "show") shownToasts.push_back(std::get<std::string>(args.at(0)));
                return {};
            });
        android->InstallClass(platform::kToastJavaClass,
            [toast](const std::string& method, const std::vector<JavaValue>&) -> JavaValue {
                return method == "instance" ? JavaValue { toast } : JavaValue {};
            });
    }
    // Texts that reached the Java show() method, in order. A toast that was dropped on the way
    // does not appear here.
    Lines shownToasts;
};

TEST_F(AndroidBridgesTest, WithThePluginEachBridgeMakesItsCalls)
{
    InstallPlugin();
    Badge::StartService(30);
    Badge::StartService(8, 0, 0); // already running
    Badge::ShowNumber(3);
    Badge::RemoveNumber();
    EXPECT_EQ(android->CountCalls("com.apputilites.badge.Main.startService(activity, 30)"), 1u);
    // This is the line that proves the second start was ignored: the count above matches only the
    // call with 30, while a second start would have looked the class up again.
    EXPECT_EQ(android->CountCalls("FindClass(com.apputilites.badge.Main)"), 1u);
    EXPECT_EQ(android->CountCalls("com.apputilites.badge.Main.showNumber(3)"), 1u);
    EXPECT_EQ(android->CountCalls("com.apputilites.badge.Main.removeNumber()"), 1u);

    NativeToast::Show("Saved");
    NativeToast::Show("Again");
    EXPECT_EQ(shownToasts, (Lines { "Saved", "Again" }));
    // The context is given to the toast object once, on first use, but each toast is posted to the
    // UI thread separately.
    EXPECT_EQ(android->CountCalls("AndroidNativeToast#setContext(activity)"), 1u);
    EXPECT_EQ(android->CountCalls("activity#runOnUiThread(Runnable)"), 2u);

    EXPECT_EQ(PackageManager::GetAppVersion(), "2.3.1");
    EXPECT_EQ(PackageManager::GetPackageName(), "com.brimvale.games.lumora");
    EXPECT_EQ(android->CountCalls("AndroidPackageManager#setContext(activity)"), 1u);
    EXPECT_TRUE(PackageManager::RateUs());
    EXPECT_EQ(Device().TakeLinks(), Lines { "market://details?id=com.brimvale.games.lumora" });
    EXPECT_EQ(log.Take(), Lines {});
}

// Hours run from 0 to 23, minutes and seconds from 0 to 59. For example, 7, 5, 3 becomes
// "07:05:03", while 24, 0, 0 throws std::out_of_range with 'hour' in its message and makes no Java
// call.
TEST_F(AndroidBridgesTest, TheBadgeTimeIsCheckedAndWrittenWithTwoDigits)
{
    struct Case {
        int h, m, s;
        const char* text; // passed to the plugin, or nullptr
        const char* naming; // the argument the error names
    };
    const Case cases[] = {
        { 23, 59, 59, "23:59:59", nullptr },
        { 7, 5, 3, "07:05:03", nullptr },
        { 0, 0, 0, "00:00:00", nullptr },
        { 24, 0, 0, nullptr, "hour" },
        { 0, 60, 0, nullptr, "minute" },
        { 0, 0, 60, nullptr, "second" },
        { -1, 0, 0, nullptr, "hour" },
    };
    InstallPlugin();
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << k.h << ":" << k.m << ":" << k.s);
        // A running badge ignores further starts, so without this only the first valid row would
        // reach the plugin.
        AndroidBadge::Reset();
        // Recorded calls add up otherwise, and the rows with an error expect the list to be empty.
        android->calls.clear();
        if (k.text) {
            Badge::StartService(k.h, k.m, k.s);
            EXPECT_EQ(android->CountCalls(std::string("com.apputilites.badge.Main.startService(activity, \"")
                          + k.text + "\")"),
                1u);
        } else {
            try {
                Badge::StartService(k.h, k.m, k.s);
                ADD_FAILURE() << "no error";
            } catch (const std::out_of_range& e) {
                EXPECT_NE(std::string(e.what()).find(std::string("'") + k.naming + "'"), std::string::npos)
                    << e.what();
            }
            EXPECT_TRUE(android->calls.empty());
        }
    }
    // The check holds where there is no Android app too.
    android.reset();
    InstallFacilities();
    EXPECT_THROW(Badge::StartService(24, 0, 0), std::out_of_range);
}

TEST_F(AndroidBridgesTest, WithoutThePluginTheBridgesLogOnceAndAnswerTheirFallbacks)
{
    // The fake as it comes and the desktop adapter both play a phone without the plugin.
    platform::DesktopAndroidBridge desktop;
    // The casts give both entries the single type that the braced list needs.
    for (platform::AndroidBridge* bridge : { static_cast<platform::AndroidBridge*>(android.get()),
             static_cast<platform::AndroidBridge*>(&desktop) }) {
        SCOPED_TRACE(bridge == &desktop ? "desktop" : "fake");
        // Makes the bridges forget their state, so that the desktop round fails afresh and logs
        // the same errors as the fake round.
        ServiceHost::Uninstall();
        ServiceFacilities f;
        f.android = bridge;
        f.device = &Device();
        ServiceHost::Install(f);
        log.Clear();

        EXPECT_EQ(PackageManager::GetAppVersion(), "1.0.0.0");
        EXPECT_EQ(PackageManager::GetPackageName(), "Unknown");
        NativeToast::Show("hello");
        NativeToast::Show("hello again");
        Badge::StartService(5);
        Badge::ShowNumber(2);
        EXPECT_FALSE(AndroidBadge::Started());
        // A package name of "Unknown" counts as none: RateUs logs a warning, returns false and
        // opens no link.
        EXPECT_FALSE(PackageManager::RateUs());
        EXPECT_EQ(Device().TakeLinks(), Lines {});
        Lines lines = log.Take();
        Lines errors;
        for (auto& l : lines)
            if (l.rfind("[error]", 0) == 0) errors.push_back(l);
        // The package manager and the toast give up after their first failure; the badge tries on each start.
        EXPECT_EQ(errors,
            (Lines { "[error] #### java.lang.ClassNotFoundException: com.apputilites.AndroidPackageManager",
                "[error] #### java.lang.ClassNotFoundException: com.apputilites.AndroidNativeToast",
                "[error] #### java.lang.ClassNotFoundException: com.apputilites.badge.Main" }));
        EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "[warning] #### The app's package name is unknown; there is no store page to open."),
            lines.end());
    }
    // Two package-manager calls and two toasts led to one lookup each, since a failed lookup is
    // remembered. Only the first round used this fake, so the desktop round adds nothing to the
    // counts.
    EXPECT_EQ(android->CountCalls("FindClass(com.apputilites.AndroidPackageManager)"), 1u);
    EXPECT_EQ(android->CountCalls("FindClass(com.apputilites.AndroidNativeToast)"), 1u);
}

// A missing activity, unlike a missing class, is not remembered as a failure: each call logs an
// error, and once the activity is there the same calls work. A toast shown too early is lost, not
// kept for later.
TEST_F(AndroidBridgesTest, WithoutAnActivityTheBridgesWaitForOne)
{
    InstallPlugin();
    android->SetActivityPresent(false);
    EXPECT_EQ(PackageManager::GetAppVersion(), "1.0.0.0");
    NativeToast::Show("early");
    Badge::StartService(5);
    EXPECT_EQ(log.Take(),
        (Lines { "[error] #### Current activity not found.", "[error] #### Current activity not found.",
            "[error] #### Current activity not found." }));
    // The activity is checked before the class is looked up.
    EXPECT_EQ(android->CountCalls("FindClass(com.apputilites.badge.Main)"), 0u);

    android->SetActivityPresent(true);
    EXPECT_EQ(PackageManager::GetAppVersion(), "2.3.1");
    Badge::StartService(5);
    EXPECT_TRUE(AndroidBadge::Started());
    NativeToast::Show("later");
    EXPECT_EQ(shownToasts, Lines { "later" });
}

// Three kinds of failure: a method that throws, a method that returns the wrong type, and an
// instance() that returns nothing. Each ends as a log line and a fallback instead of an exception
// for the caller, and the exception from appVersion does not stop packageName from being called
// afterwards.
TEST_F(AndroidBridgesTest, JavaErrorsInsideCallsAreLoggedAndAnsweredWithFallbacks)
{
    auto manager = android->MakeObject(
        "AndroidPackageManager", [](const std::string& method, const std::vector<JavaValue>&) -> JavaValue {
            if (method == "appVersion")
                throw platform::JavaException("java.lang.IllegalStateException: no context");
            if (method == "packageName") return 42; // not a text
            return {};
        });
    android->InstallClass(platform::kPackageManagerJavaClass,
        [manager](const std::string& method, const std::vector<JavaValue>&) -> JavaValue {
            return method == "instance" ? JavaValue { manager } : JavaValue {};
        });
    // A toast class whose instance() gives nothing back.
    android->InstallClass(platform::kToastJavaClass,
        [](const std::string&, const std::vector<JavaValue>&) { return JavaValue {}; });
    EXPECT_EQ(PackageManager::GetAppVersion(), "1.0.0.0");
    EXPECT_EQ(PackageManager::GetPackageName(), "Unknown");
    NativeToast::Show("x");
    EXPECT_EQ(log.Take(),
        (Lines { "[error] #### java.lang.IllegalStateException: no context",
            "[error] #### com.apputilites.AndroidPackageManager.packageName() returned no text",
            "[error] #### com.apputilites.AndroidNativeToast.instance() returned no object" }));
}

// With no bridge at all the fallbacks are the same as without the plugin, but nothing is logged,
// since this is a normal state off Android.
TEST_F(AndroidBridgesTest, OffAndroidNothingIsCalledAndFallbacksAnswer)
{
    android.reset();
    InstallFacilities();
    Badge::StartService(5);
    NativeToast::Show("x");
    EXPECT_EQ(PackageManager::GetAppVersion(), "1.0.0.0");
    EXPECT_EQ(PackageManager::GetPackageName(), "Unknown");
    EXPECT_EQ(log.Take(), Lines {});
}

TEST_F(AndroidBridgesTest, SupportMailsKeepTheirSubjectAndBodyWhole)
{
    // Subject and body are percent-encoded, since a bare & or # would end the field early. A space
    // becomes %20 rather than +, the line feed %0A and the percent sign itself %25, while the
    // address is left as it is.
    EXPECT_EQ(PackageManager::MailLink("support@brimvale.games", "Order 12 & more", "Hi,\nline=2 #3 ?x 100%"),
        "mailto:support@brimvale.games?subject=Order%2012%20%26%20more"
        "&body=Hi%2C%0Aline%3D2%20%233%20%3Fx%20100%25");
    EXPECT_TRUE(PackageManager::ContactUs("support@brimvale.games", "Hello", "Text"));
    EXPECT_EQ(Device().TakeLinks(), Lines { "mailto:support@brimvale.games?subject=Hello&body=Text" });
    // A mail with line breaks would be refused by the device if sent unescaped.
    EXPECT_TRUE(PackageManager::ContactUs("a@b.c", "S", "two\r\nlines"));
    // Both characters of the line break are kept, the carriage return as %0D and the line feed as
    // %0A.
    EXPECT_EQ(Device().TakeLinks(), Lines { "mailto:a@b.c?subject=S&body=two%0D%0Alines" });
}

} // namespace
} // namespace lumorisle::testing
