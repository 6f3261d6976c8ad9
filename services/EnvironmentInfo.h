// Facts about the installation: the package name and the device language as a language-region code.
#pragma once

#include <map>
#include <string>

namespace lumorisle {

class EnvironmentInfo {
public:
    static constexpr const char* PackageName = "com.brimvale.games.lumora.android";
    static constexpr const char* kUnknownLanguage = "xx-XX";

    // The device's system language (its English name, "English", "SerboCroatian"...) to a
    // language-region code. Simplified and traditional Chinese have no entry.
    static const std::map<std::string, std::string> LanguageDict;

    // The code of the device's language, else "xx-XX".
    static std::string LanguageName();
    // The part before / after the "-" of that code: "en" / "US"; "xx" / "XX" without an entry.
    static std::string TwoLetterISOLanguageName();
    static std::string TwoLetterISORegionName();

    // The same for a given language name.
    static std::string LanguageName(const std::string& systemLanguage);
    static std::string TwoLetterISOLanguageName(const std::string& systemLanguage);
    static std::string TwoLetterISORegionName(const std::string& systemLanguage);

private:
    static std::string DeviceLanguage();
};

} // namespace lumorisle
