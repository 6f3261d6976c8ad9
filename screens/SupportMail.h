// The support mails players send from the help, rate and home screens, as mailto: links.
#pragma once

#include <string>

namespace lumorisle {

class SupportMail {
public:
    // Percent-encodes text for a link's query value: letters, digits, "-._~" and ":" stay, every other
    // byte of the UTF-8 text becomes %XX.
    static std::string Encode(const std::string& text);

    // "BV.Lumora.{os}.support:{id}--{version}" with the spaces of os and id turned into dots.
    static std::string HelpSubject(
        const std::string& operatingSystem, const std::string& deviceId, const std::string& version);
    // The help mail: "mailto:" + address + "?subject=" + subject + "&body=" (empty body).
    static std::string HelpUrl(const std::string& address, const std::string& operatingSystem,
        const std::string& deviceId, const std::string& version);
    // The contact mail of the deposit flow and the home screen: subject "Contact us" and a body naming
    // the player and the device.
    static std::string ContactUsUrl(const std::string& address, int userId, const std::string& appVersion,
        const std::string& deviceModel, const std::string& operatingSystem);

    // Opens the help mail (help screen's mail button, the rate prompt's negative answer).
    static void SendHelp();
};

} // namespace lumorisle
