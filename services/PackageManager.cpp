// The package-manager facade: plugin answers with their fallbacks, and the links it opens.
#include "services/PackageManager.h"

#include "platform/Device.h"
#include "services/AndroidPackageManager.h"
#include "services/Debugger.h"
#include "services/ServiceHost.h"
#include "services/UriEscape.h"

namespace lumorisle {

namespace {
// Answers questions about the app with fixed fallbacks and opens store and mail links through the
// device. RateUs and ContactUs build a link and hand it to Open, whose false result, after a
// logged warning if there is no device, goes back to the caller.
bool Open(const std::string& url)
{
    platform::Device* device = ServiceHost::Device();
    if (!device) {
        Debugger::Warn("No device to open {0}", url);
        return false;
    }
    return device->OpenURL(url);
}
} // namespace

std::string PackageManager::GetAppVersion()
{
    if (!ServiceHost::Android()) return kFallbackVersion;
    // Covers the second fallback case: Android is present but gives no version.
    return AndroidPackageManager::AppVersion().value_or(kFallbackVersion);
}

std::string PackageManager::GetPackageName()
{
    if (!ServiceHost::Android()) return kUnknownPackage;
    return AndroidPackageManager::PackageName().value_or(kUnknownPackage);
}

bool PackageManager::RateUs()
{
    std::string package = GetPackageName();
    // The fallback name doubles as the failure signal, so it must not reach the store link.
    if (package == kUnknownPackage) {
        Debugger::Warn("The app's package name is unknown; there is no store page to open.");
        return false;
    }
    return Open("market://details?id=" + package);
}

std::string PackageManager::MailLink(
    const std::string& email, const std::string& subject, const std::string& body)
{
    // Only subject and body are encoded, so a subject "A&B" cannot end its own field; email goes
    // in as given.
    return "mailto:" + email + "?subject=" + UriEscape::Data(subject) + "&body=" + UriEscape::Data(body);
}

bool PackageManager::ContactUs(const std::string& email, const std::string& subject, const std::string& body)
{
    return Open(MailLink(email, subject, body));
}

} // namespace lumorisle
