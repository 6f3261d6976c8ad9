// A clipboard kept in memory.
#include "platform/headless/HeadlessClipboard.h"

namespace platform {

std::string HeadlessClipboard::GetText() const
{
    return text_;
}

void HeadlessClipboard::SetText(const std::string& text)
{
    text_ = text;
}

} // namespace platform
