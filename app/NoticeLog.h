// Every message the game has shown to the player, in order, so tools and tests can see what the player saw.
#pragma once

#include <string>
#include <vector>

namespace lumorisle {

class NoticeLog {
public:
    // Called by whatever puts a message in front of the player (notices, message boxes).
    static void Record(const std::string& text);
    // The messages recorded since the last call, oldest first; the log is emptied.
    static std::vector<std::string> Take();

private:
    static inline std::vector<std::string> shown_;
};

} // namespace lumorisle
