// Texts of pay-center answers.
#include "net/PayCenterResponse.h"

#include "payments/DebugLog.h"

namespace lumorisle {

// Formats the optional error two ways, with code and message or as the message alone, and logs
// answers that Parse could not read.
std::string PayCenterResponse::ErrorString() const
{
    if (!error) return "";
    return fmt::format("error_code={0},error_msg={1}", error->error_code, error->error_msg);
}

std::string PayCenterResponse::ErrorStringToUser() const
{
    // The phrase may stand anywhere in the message; the null test comes first because error is
    // dereferenced after it.
    if (!error || error->error_msg.find("Request Successfully") != std::string::npos) return "Charge Failed";
    return error->error_msg;
}

void PayCenterResponse::LogParseFailure(const char* type, const std::string& why)
{
    DebugLog::LogError(fmt::format("The pay center's answer cannot be read as {0}: {1}", type, why));
}

} // namespace lumorisle
