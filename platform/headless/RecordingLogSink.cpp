// An spdlog sink that keeps the formatted log lines.
#include "platform/headless/RecordingLogSink.h"

#include <spdlog/pattern_formatter.h>

namespace platform {

// Formats each message into a bounded queue, which TakeLines moves out and empties. A limit of 0
// becomes 1, so the queue is never empty when sink_it_ drops its front line.
RecordingLogSink::RecordingLogSink(size_t maxLines)
    : maxLines_(maxLines == 0 ? 1 : maxLines)
{
    set_pattern("[%l] %v");
}

std::vector<std::string> RecordingLogSink::TakeLines()
{
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::string> lines(
        std::make_move_iterator(lines_.begin()), std::make_move_iterator(lines_.end()));
    lines_.clear();
    return lines;
}

// The base sink calls this with mutex_ already held, so locking it again here would deadlock.
void RecordingLogSink::sink_it_(const spdlog::details::log_msg& msg)
{
    spdlog::memory_buf_t formatted;
    formatter_->format(msg, formatted);
    std::string line(formatted.data(), formatted.size());
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    if (lines_.size() >= maxLines_) lines_.pop_front();
    lines_.push_back(std::move(line));
}

} // namespace platform
