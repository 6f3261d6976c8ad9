// The app's version and package name, the store's rating page and the support mail.
#pragma once

#include <string>

namespace lumorisle {

class PackageManager {
public:
    static constexpr const char* kFallbackVersion = "1.0.0.0";
    static constexpr const char* kUnknownPackage = "Unknown";

    // The app's version name; kFallbackVersion when not an Android app or the plugin is unavailable.
    static std::string GetAppVersion();
    // The app's package name; kUnknownPackage in the same cases.
    static std::string GetPackageName();
    // Opens "market://details?id=" + the package name. With the name unknown there is no page to
    // open: a warning is logged and false returned.
    static bool RateUs();
    // Opens "mailto:" + email + "?subject=" + subject + "&body=" + body, with subject and body
    // percent-encoded so spaces, "&", "#" and line breaks arrive as written.
    static bool ContactUs(const std::string& email, const std::string& subject, const std::string& body);
    // The link ContactUs opens.
    static std::string MailLink(
        const std::string& email, const std::string& subject, const std::string& body);
};

} // namespace lumorisle
