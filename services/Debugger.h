// The game's log facility: lines start with "#### ", at debug, warn or error level, to the log or an
// on-screen console.
#pragma once

#include <deque>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "engine/Math.h"

namespace lumorisle {

class Debugger {
public:
    enum class LogLevel { Debug = 0, Warn = 1, Error = 2 };

    // A line waiting for the on-screen console.
    struct MessageBody {
        std::string Content;
        LogLevel level = LogLevel::Debug;
    };

    // Whether lines are written at all. On in development builds; a shipping build may turn it off.
    static inline bool Enabled = true;

    // "#### " + message, with args put into its {0}, {1}... places when there are any. A message
    // whose places do not fit the arguments is written as it is rather than lost.
    template <typename... Args> static std::string Format(std::string_view message, const Args&... args)
    {
        std::string text = "#### ";
        if constexpr (sizeof...(Args) == 0) {
            text += message;
        } else {
            try {
                text += fmt::format(fmt::runtime(message), args...);
            } catch (const fmt::format_error&) {
                text += message;
            }
        }
        return text;
    }

    template <typename... Args> static void Debug(std::string_view message, const Args&... args)
    {
        Write(LogLevel::Debug, Format(message, args...));
    }
    template <typename... Args> static void Warn(std::string_view message, const Args&... args)
    {
        Write(LogLevel::Warn, Format(message, args...));
    }
    template <typename... Args> static void Error(std::string_view message, const Args&... args)
    {
        Write(LogLevel::Error, Format(message, args...));
    }

    // With the console on, lines are queued for it instead of going to the log.
    static void Write(LogLevel level, const std::string& text);

    // Creates the on-screen console over the game (in front of every screen), or removes it (the lines
    // still queued then go to the log).
    static void EnableScreenOutput();
    static void DisableScreenOutput();
    static bool ScreenOutputEnabled();

    static void SetColor(LogLevel level, engine::Color color);
    static engine::Color GetColor(LogLevel level);
    // Back to the start: queue empty, default colours (a restarted app, tests).
    static void Reset();

    // The lines waiting for the console, oldest first; the console takes one per frame.
    static std::deque<MessageBody>& Queue() { return queue_; }

private:
    static inline std::deque<MessageBody> queue_;
    static inline engine::Color colors_[3] = { { 1, 1, 1, 1 }, { 1, 0.77f, 0.25f, 1 }, { 1, 0, 0, 1 } };
};

} // namespace lumorisle
