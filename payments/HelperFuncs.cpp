// The payment helpers.
#include "payments/HelperFuncs.h"

#include <cmath>
#include <regex>

#include <fmt/format.h>

#include "engine/Engine.h"
#include "payments/DebugLog.h"
#include "payments/FunctionDefine.h"
#include "payments/RandomCenter.h"
#include "state/DateTime.h"
#include "state/Security.h"

namespace lumorisle {

namespace {
// 1970-01-01T00:00:00 in ticks of 100 ns since 0001-01-01.
constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;
} // namespace

int HelperFuncs::GetUserId()
{
    // Once the instance exists its userId is returned even if it is still 0; the store is not
    // consulted then.
    if (FunctionDefine::Instance) return FunctionDefine::Instance->userId;
    // Before the payment screens are loaded the id is the stored one (made at start).
    engine::Engine* engine = engine::Engine::Instance();
    // Only reads, with 0 as the default. Making an id is left to FunctionDefine::EnsureUserId.
    if (engine && engine->Platform().preferences)
        return engine->Platform().preferences->GetInt(FunctionDefine::UserIdKey, 0);
    return 0;
}

std::string HelperFuncs::GenerateOrderId(int userId)
{
    DateTime now = DateTime::Now();
    std::string date = fmt::format("{0}-{1}-{2}", now.Year(), now.Month(), now.Day());
    // The lower bound of 100000 keeps the random part at six digits. Nothing checks the id against
    // earlier ones: uniqueness rests on milliseconds, random part and user id together.
    return fmt::format("{0}-{1}-{2}-{3}", date, GetTimeStamp(),
        RandomCenter::Instance().GetIntRange(100000, 999999), userId);
}

std::string HelperFuncs::GetTimeStamp()
{
    // There are 10000 ticks of 100 ns in a millisecond, so a difference of 12345678 ticks is
    // 1234.5678 and rounds to 1235.
    double ms = std::round(static_cast<double>(DateTime::Now().Ticks() - kUnixEpochTicks) / 10000.0);
    // The cast makes the result print as a plain integer, with no decimal point or exponent.
    return fmt::format("{}", static_cast<long long>(ms));
}

void HelperFuncs::ShowNotification(const std::string& text)
{
    DebugLog::Yellow("ShowNotification = " + text);
}

std::string HelperFuncs::AutoDoubleCash(double cash)
{
    if (!std::isfinite(cash)) return "0";
    // Cutting to four decimals first keeps a tiny tail from costing a cent: 5.00001 becomes 50000,
    // then 500, then 5, where rounding up directly would give 5.01. A real fraction still goes up:
    // 19.999 gives about 1999.9, then 2000, then 20.
    double x = std::floor(cash * 10000);
    x = std::ceil(x / 100);
    x = x / 100;
    std::string s = fmt::format("{:.2f}", x);
    // A small negative amount such as -0.001 is rounded up to negative zero, which would print
    // with its sign.
    if (s == "-0.00") s = "0.00";
    std::string::size_type dot = s.find('.');
    std::string whole = s.substr(0, dot);
    // The two-decimal format above guarantees a dot and two digits after it, so both indexes
    // exist.
    char d1 = s[dot + 1], d2 = s[dot + 2];
    if (d1 == '0' && d2 == '0') return whole;
    if (d2 == '0') return fmt::format("{0}.{1}", whole, d1);
    return s;
}

std::string HelperFuncs::StringToBase64String(const std::string& text)
{
    return Security::ToBase64(std::vector<std::uint8_t>(text.begin(), text.end()));
}

std::string HelperFuncs::Base64StringToString(const std::string& base64)
{
    auto bytes = Security::FromBase64(base64);
    // Invalid input and the encoding of an empty text both come back as "", so callers cannot tell
    // them apart.
    if (!bytes) return "";
    return std::string(bytes->begin(), bytes->end());
}

bool HelperFuncs::IsEmailString(const std::string& text)
{
    static const std::regex pattern(R"(^([0-9A-Za-z\-_\.]+)@([0-9a-z]+\.[a-z]{2,3}(\.[a-z]{2})?)$)");
    std::string lower = text;
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return std::regex_match(lower, pattern);
}

} // namespace lumorisle
