// The payment log helpers over spdlog.
#include "payments/DebugLog.h"

#include <spdlog/spdlog.h>

namespace lumorisle {

void DebugLog::Log(const std::string& text)
{
    spdlog::info("{}", text);
}

void DebugLog::LogWarning(const std::string& text)
{
    spdlog::warn("{}", text);
}

void DebugLog::LogError(const std::string& text)
{
    spdlog::error("{}", text);
}

void DebugLog::Color(const std::string& name, const std::string& text)
{
    spdlog::info("<color={}>{}</color>", name, text);
}

} // namespace lumorisle
