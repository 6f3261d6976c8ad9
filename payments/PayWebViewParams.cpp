// End fragments and page scripts of one web payment.
#include "payments/PayWebViewParams.h"

#include "state/Security.h"

namespace lumorisle {

void PayWebViewParams::DeBase64JS()
{
    if (!javascripts) return;
    // A script that is not Base64 at all (a plain script text) is kept as it is rather than emptied.
    for (NetWork::JavaScript& js : *javascripts)
        if (auto bytes = Security::FromBase64(js.script)) js.script.assign(bytes->begin(), bytes->end());
}

bool PayWebViewParams::CheckChargeEnd(const std::string& url) const
{
    if (url.empty() || !sub_string) return false;
    // An empty fragment would be found in every address and end the payment before it began.
    for (const std::string& fragment : *sub_string)
        if (!fragment.empty() && url.find(fragment) != std::string::npos) return true;
    return false;
}

std::string PayWebViewParams::CheckEvaluateJavaScript(const std::string& url) const
{
    if (!javascripts) return "";
    for (const NetWork::JavaScript& js : *javascripts)
        if (url.find(js.sub_string) != std::string::npos) return js.script;
    return "";
}

std::string PayWebViewParams::JavaScriptsToString() const
{
    std::string text;
    if (!javascripts) return text;
    for (const NetWork::JavaScript& js : *javascripts)
        text += " <size=36><color=#ff0000ff>sub_string=" + js.sub_string
            + "</color></size>\nscript=" + js.script + "\n";
    return text;
}

} // namespace lumorisle
