// The catalogue behind the translation call.
#include "app/Translation.h"

#include <cmath>

#include "app/Language.h"

namespace lumorisle {

namespace {
platform::MessageCatalog* installed = nullptr;
}

void Translation::Install(platform::MessageCatalog* catalog) { installed = catalog; }

platform::MessageCatalog* Translation::Catalog() { return installed; }

std::string _(const char* msgid)
{
    if (!msgid) return std::string();
    return installed ? installed->Translate(msgid) : std::string(msgid);
}

std::string _(const std::string& msgid) { return _(msgid.c_str()); }

std::string C_(const char* context, const char* msgid)
{
    if (!msgid) return std::string();
    if (!installed || !context) return msgid;
    // gettext keeps a context and its text as one key, joined by EOT.
    std::string key = std::string(context) + '\x04' + msgid;
    std::string translated = installed->Translate(key.c_str());
    return translated == key ? std::string(msgid) : translated;
}

std::string C_(const std::string& context, const std::string& msgid) { return C_(context.c_str(), msgid.c_str()); }

std::string Translation::Number(long long value)
{
    const std::string& language = Language::Current();
    std::string digits = std::to_string(value < 0 ? -static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value));
    std::string separator = ",";
    std::size_t fewest = 4; // the fewest digits that are grouped
    if (language == "fr") separator = "\u00A0"; // a space that never breaks a number over two lines
    else if (language != "en") separator = ".";
    // Spanish leaves four-digit numbers whole: 1000, but 12.000.
    if (language == "es") fewest = 5;
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && digits.size() >= fewest && (digits.size() - i) % 3 == 0) out += separator;
        out += digits[i];
    }
    return value < 0 ? "-" + out : out;
}

std::string Translation::Price(double dollars)
{
    if (!std::isfinite(dollars)) dollars = 0;
    long long cents = std::llround(dollars * 100);
    std::string amount = Number(cents / 100);
    if (cents % 100 != 0) {
        std::string mark = Language::Current() == "en" ? "." : ",";
        amount += mark + fmt::format("{:02}", std::llabs(cents % 100));
    }
    // TRANSLATORS: a price in US dollars; {0} is the amount. Keep the dollar sign.
    return F_("${0}", amount);
}

std::string Translation::Upper(const std::string& text)
{
    std::string out = text;
    for (std::size_t i = 0; i < out.size(); ++i) {
        auto c = static_cast<unsigned char>(out[i]);
        if (c >= 'a' && c <= 'z') {
            out[i] = static_cast<char>(c - 32);
        } else if (c == 0xC3 && i + 1 < out.size()) {
            // à..þ are À..Þ plus 0x20, except ÷; ß and ÿ have no capital of their own here.
            auto next = static_cast<unsigned char>(out[i + 1]);
            if (next >= 0xA0 && next <= 0xBE && next != 0xB7) out[i + 1] = static_cast<char>(next - 0x20);
            ++i;
        } else if (c == 0xC5 && i + 1 < out.size()) {
            if (static_cast<unsigned char>(out[i + 1]) == 0x93) out[i + 1] = static_cast<char>(0x92); // œ -> Œ
            ++i;
        }
    }
    return out;
}

} // namespace lumorisle
