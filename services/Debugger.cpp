// Writing the log facility's lines to the platform log or to the on-screen console's queue.
#include "services/Debugger.h"

#include <spdlog/spdlog.h>

#include "engine/GameObject.h"
#include "services/DebuggerConsole.h"

namespace lumorisle {

namespace {
int Index(Debugger::LogLevel level)
{
    int i = static_cast<int>(level);
    return i < 0 || i > 2 ? 0 : i;
}
} // namespace

void Debugger::Write(LogLevel level, const std::string& text)
{
    if (!Enabled) return;
    if (DebuggerConsole::Instance()) {
        queue_.push_back({ text, level });
        return;
    }
    switch (level) {
    case LogLevel::Debug:
        spdlog::debug("{}", text);
        break;
    case LogLevel::Warn:
        spdlog::warn("{}", text);
        break;
    case LogLevel::Error:
        spdlog::error("{}", text);
        break;
    }
}

void Debugger::EnableScreenOutput()
{
    if (DebuggerConsole::Instance()) return;
    if (!DebuggerConsole::Create()) spdlog::warn("#### The on-screen console needs a running engine");
}

void Debugger::DisableScreenOutput()
{
    if (DebuggerConsole* console = DebuggerConsole::Instance()) {
        console->gameObject()->Destroy();
        // Lines written from now on go to the log, even before the console's object has left.
        console->OnDestroy();
    }
    // Lines still waiting for the console are not dropped.
    std::deque<MessageBody> waiting;
    waiting.swap(queue_);
    for (auto& message : waiting) Write(message.level, message.Content);
}

bool Debugger::ScreenOutputEnabled()
{
    return DebuggerConsole::Instance() != nullptr;
}

void Debugger::SetColor(LogLevel level, engine::Color color)
{
    colors_[Index(level)] = color;
}

engine::Color Debugger::GetColor(LogLevel level)
{
    return colors_[Index(level)];
}

void Debugger::Reset()
{
    queue_.clear();
    colors_[0] = { 1, 1, 1, 1 };
    colors_[1] = { 1, 0.77f, 0.25f, 1 };
    colors_[2] = { 1, 0, 0, 1 };
}

} // namespace lumorisle
