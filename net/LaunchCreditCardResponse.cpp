// Decrypting the card page's scripts.
#include "net/LaunchCreditCardResponse.h"

#include "net/AESTool.h"
#include "payments/DebugLog.h"
#include "payments/FunctionDefine.h"

namespace lumorisle {

// Turns encrypted helpers into page scripts: the overload without arguments supplies the
// configured secret, or an empty one without a configuration, and the other splits and decrypts
// each helper.
std::optional<std::vector<NetWork::JavaScript>> LaunchCreditCardResponse::Data::HelperToJavaScript() const
{
    return HelperToJavaScript(
        FunctionDefine::Instance ? FunctionDefine::Instance->payCenterAppSecret : std::string());
}

std::optional<std::vector<NetWork::JavaScript>> LaunchCreditCardResponse::Data::HelperToJavaScript(
    const std::string& secret) const
{
    if (!helpers || helpers->empty()) return std::nullopt;
    std::vector<NetWork::JavaScript> scripts;
    for (const Helper& h : *helpers) {
        if (h.sub_string.empty() || h.content.empty()) continue;
        std::size_t hash = h.content.find('#');
        // Exactly one "#" is required: "iv#text" splits at 2 into "iv" and "text", while "a#b#c"
        // is skipped.
        if (hash == std::string::npos || h.content.find('#', hash + 1) != std::string::npos) continue;
        NetWork::AESTool aes(secret, h.content.substr(0, hash));
        auto script = aes.Decipher(h.content.substr(hash + 1));
        if (!script) {
            DebugLog::LogError(
                "LaunchCreditCardResponse: the page script for \"" + h.sub_string + "\" cannot be decrypted");
            continue;
        }
        scripts.push_back({ h.sub_string, *script });
    }
    // May be an empty list when helpers were present but none was usable; nullopt means there were
    // none.
    return scripts;
}

} // namespace lumorisle
