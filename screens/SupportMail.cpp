// Building and opening the support mails.
#include "screens/SupportMail.h"

#include <algorithm>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "app/AppConfig.h"
#include "app/ConfigModel.h"
#include "app/Translation.h"
#include "engine/Engine.h"
#include "screens/SystemLinks.h"

namespace lumorisle {

namespace {
// Builds the mailto links for support mails and opens the help mail. The URL builders work from
// their arguments alone, while SendHelp gathers address, device data and version and passes the
// result to SystemLinks. Subject and body text go through Encode so that spaces, line breaks and
// "&" cannot break the link; the address is inserted as given.
std::string SpacesToDots(std::string text)
{
    std::replace(text.begin(), text.end(), ' ', '.');
    return text;
}
} // namespace

std::string SupportMail::Encode(const std::string& text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // Read as unsigned, so bytes of 128 and above shift to 0 to 15 and stay inside kHex; a signed
    // char could give a negative index.
    for (unsigned char c : text) {
        bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'
            || c == '.' || c == '_' || c == '~' || c == ':';
        if (keep) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // High half first, then low half: a space (0x20) gives "%20", and "é", two bytes in
            // UTF-8, gives "%C3%A9".
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string SupportMail::HelpSubject(
    const std::string& operatingSystem, const std::string& deviceId, const std::string& version)
{
    // The third field is always empty, which yields the double hyphen before the version. An id "A
    // 1" with version "2.0" ends the subject in ":A.1--2.0".
    return fmt::format("BV.Lumora.{0}.support:{1}-{2}-{3}", SpacesToDots(operatingSystem),
        SpacesToDots(deviceId), "", version);
}

std::string SupportMail::HelpUrl(const std::string& address, const std::string& operatingSystem,
    const std::string& deviceId, const std::string& version)
{
    return "mailto:" + address + "?subject=" + Encode(HelpSubject(operatingSystem, deviceId, version))
        + "&body=";
}

std::string SupportMail::ContactUsUrl(const std::string& address, int userId, const std::string& appVersion,
    const std::string& deviceModel, const std::string& operatingSystem)
{
    std::string info = fmt::format(
        "ID:{0}\nVersion:{1}\nModel:{2}\n{3}", userId, appVersion, deviceModel, operatingSystem);
    // The device lines stay as they are for the support desk; the question is for the player.
    std::string body = fmt::format("{0}\n------------------------------\n{1}\n", info, _("Please tell us how can we help you:"));
    return "mailto:" + address + "?subject=" + Encode("Contact us") + "&body=" + Encode(body);
}

void SupportMail::SendHelp()
{
    auto* engine = engine::Engine::Instance();
    if (!engine || !engine->Platform().device) return;
    std::string address = AppConfig::Get().SupportEmail();
    if (address.empty()) {
        spdlog::error("No support mail address is configured (supportEmail)");
        return;
    }
    auto& device = *engine->Platform().device;
    SystemLinks::Open(
        HelpUrl(address, device.OperatingSystem(), device.DeviceUniqueId(), ConfigModel::Version));
}

} // namespace lumorisle
