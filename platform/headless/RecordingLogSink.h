// An spdlog sink that keeps the formatted log lines so the scenario runner can hand them out.
#pragma once

#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include <spdlog/sinks/base_sink.h>

namespace platform {

class RecordingLogSink : public spdlog::sinks::base_sink<std::mutex> {
public:
    // Lines are formatted "[level] message" (no time stamp, so runs repeat byte for byte) unless
    // set_pattern changes it. At most maxLines are kept; the oldest go first.
    explicit RecordingLogSink(size_t maxLines = 100000);

    // The lines written since the last call, oldest first, without line ends.
    std::vector<std::string> TakeLines();

protected:
    void sink_it_(const spdlog::details::log_msg& msg) override;
    void flush_() override { }

private:
    size_t maxLines_;
    std::deque<std::string> lines_;
};

} // namespace platform
