// The record of messages shown to the player.
#include "app/NoticeLog.h"

#include <utility>

namespace lumorisle {

void NoticeLog::Record(const std::string& text)
{
    shown_.push_back(text);
}

std::vector<std::string> NoticeLog::Take()
{
    return std::exchange(shown_, {});
}

} // namespace lumorisle
