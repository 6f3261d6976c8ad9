// Tests of the recording log sink: lines come out formatted, once, and the oldest go when it is full.
#include "platform/headless/RecordingLogSink.h"

#include <gtest/gtest.h>
#include <spdlog/logger.h>

namespace {

using Lines = std::vector<std::string>;

TEST(RecordingLogSinkTest, KeepsFormattedLinesUntilTaken)
{
    // The logger shares ownership of the sink, while the test keeps its own pointer to call
    // TakeLines().
    auto sink = std::make_shared<platform::RecordingLogSink>();
    spdlog::logger logger("game", sink);
    // A spdlog logger starts at info, which would drop the debug line below.
    logger.set_level(spdlog::level::debug);
    logger.info("#### Load {0}-{1}", 3, 7);
    logger.warn("<color=orange>pay failed</color>");
    logger.debug("two\nlines");
    EXPECT_EQ(sink->TakeLines(),
        (Lines {
            "[info] #### Load 3-7", "[warning] <color=orange>pay failed</color>", "[debug] two\nlines" }));
    // Taking the lines empties the sink, so a second call finds nothing.
    EXPECT_EQ(sink->TakeLines(), Lines {});
    logger.error("again");
    EXPECT_EQ(sink->TakeLines(), Lines { "[error] again" });
}

TEST(RecordingLogSinkTest, DropsTheOldestLinesBeyondItsLimit)
{
    auto sink = std::make_shared<platform::RecordingLogSink>(2);
    // Only the message is kept, in place of the "[level] text" form. With room for two lines, "c"
    // pushes out "a".
    sink->set_pattern("%v");
    spdlog::logger logger("game", sink);
    for (const char* text : { "a", "b", "c" }) logger.info(text);
    EXPECT_EQ(sink->TakeLines(), (Lines { "b", "c" }));
}

} // namespace
