// The language table and its look-ups.
#include "services/EnvironmentInfo.h"

#include "platform/Device.h"
#include "services/ServiceHost.h"

namespace lumorisle {

// Turns the device's language name into a language-region code or one half of it. The overloads
// without a parameter ask the device for the name and pass it to the overloads that take one; both
// halves are cut from the code LanguageName finds in this table. A name without an entry, or a
// missing device, ends as "xx-XX". The table is built during static initialisation, so
// initialisers in other source files must not rely on it.
const std::map<std::string, std::string> EnvironmentInfo::LanguageDict = {
    { "Afrikaans", "af-ZA" },
    { "Arabic", "ar-EG" },
    { "Basque", "eu-ES" },
    { "Belarusian", "be-BY" },
    { "Bulgarian", "bg-BG" },
    { "Catalan", "ca-ES" },
    { "Chinese", "zh-CN" },
    { "Czech", "cs-CZ" },
    { "Danish", "da-DK" },
    { "Dutch", "nl-NL" },
    { "English", "en-US" },
    { "Estonian", "et-EE" },
    { "Faroese", "fo-FO" },
    { "Finnish", "fi-FI" },
    { "French", "fr-FR" },
    { "German", "de-DE" },
    { "Greek", "el-GR" },
    { "Hebrew", "he-IL" },
    { "Hungarian", "hu-HU" },
    { "Icelandic", "is-IS" },
    { "Indonesian", "id-ID" },
    { "Italian", "it-IT" },
    { "Japanese", "ja-JP" },
    { "Korean", "ko-KR" },
    { "Latvian", "lv-LV" },
    { "Lithuanian", "lt-LT" },
    { "Norwegian", "nb-NO" },
    { "Polish", "pl-PL" },
    { "Portuguese", "pt-PT" },
    { "Romanian", "ro-RO" },
    { "Russian", "ru-RU" },
    { "SerboCroatian", "un-UN" },
    { "Slovak", "sk-SK" },
    { "Slovenian", "sl-SI" },
    { "Spanish", "es-ES" },
    { "Swedish", "sv-SE" },
    { "Thai", "th-TH" },
    { "Turkish", "tr-TR" },
    { "Ukrainian", "uk-UA" },
    { "Vietnamese", "vi-VN" },
    { "Unknown", "xx-XX" },
};

std::string EnvironmentInfo::DeviceLanguage()
{
    platform::Device* device = ServiceHost::Device();
    // "Unknown" is itself a key of the table, so a missing device takes the normal look-up path.
    return device ? device->SystemLanguage() : "Unknown";
}

std::string EnvironmentInfo::LanguageName(const std::string& systemLanguage)
{
    // The match is exact and case-sensitive: "english" finds nothing and gets the fallback code.
    auto it = LanguageDict.find(systemLanguage);
    return it == LanguageDict.end() ? kUnknownLanguage : it->second;
}

std::string EnvironmentInfo::TwoLetterISOLanguageName(const std::string& systemLanguage)
{
    std::string code = LanguageName(systemLanguage);
    // For "en-US" the dash is at 2, which leaves "en"; a code without a dash would come back
    // whole.
    return code.substr(0, code.find('-'));
}

std::string EnvironmentInfo::TwoLetterISORegionName(const std::string& systemLanguage)
{
    std::string code = LanguageName(systemLanguage);
    size_t dash = code.find('-');
    // The table's codes and the fallback all contain a dash, so "XX" guards against a future entry
    // without one.
    return dash == std::string::npos ? "XX" : code.substr(dash + 1);
}

std::string EnvironmentInfo::LanguageName()
{
    return LanguageName(DeviceLanguage());
}

std::string EnvironmentInfo::TwoLetterISOLanguageName()
{
    return TwoLetterISOLanguageName(DeviceLanguage());
}

std::string EnvironmentInfo::TwoLetterISORegionName()
{
    return TwoLetterISORegionName(DeviceLanguage());
}

} // namespace lumorisle
