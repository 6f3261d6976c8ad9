// Tests of the log facility: the "#### " prefix, placeholders, levels, and the on-screen console.
#include "services/Debugger.h"
#include "ServicesFixture.h"
#include "engine/Text.h"
#include "services/DebuggerConsole.h"

namespace lumorisle::testing {
namespace {

// Drives the log facility through its static functions and checks both places a line can end up:
// the captured log, read with log.Take(), and the text children of the on-screen console. The
// enabled flag and the screen output switch are static and outlive a test, so TearDown puts both
// back before the base class takes the engine down. While the console is on, lines wait in a queue
// and an engine frame moves one of them to the screen, so the tests step frames before they look
// at the children.
class DebuggerTest : public ServicesTest {
protected:
    void TearDown() override
    {
        Debugger::DisableScreenOutput();
        Debugger::Enabled = true;
        ServicesTest::TearDown();
    }
};

TEST_F(DebuggerTest, LinesArePrefixedFormattedAndWrittenAtTheirLevel)
{
    Debugger::Debug("x {0}", "y");
    Debugger::Warn("{1} before {0}", 1, 2);
    Debugger::Error("no args keep {braces}");
    // Only argument 0 is given, so {3} has nothing to stand for; the text must come through
    // unchanged instead of throwing or losing the placeholder.
    Debugger::Debug("bad {3} place", 1);
    Debugger::Error("Current activity not found.");
    Debugger::Debug("{0}-{1}-{2}", 1, 12, 3);
    EXPECT_EQ(log.Take(),
        (Lines { "[debug] #### x y", "[warning] #### 2 before 1", "[error] #### no args keep {braces}",
            "[debug] #### bad {3} place", "[error] #### Current activity not found.",
            "[debug] #### 1-12-3" }));

    Debugger::Enabled = false;
    Debugger::Error("hidden");
    EXPECT_EQ(log.Take(), Lines {});
}

TEST_F(DebuggerTest, TheConsoleShowsOneQueuedLinePerFrameInItsLevelsColour)
{
    Debugger::EnableScreenOutput();
    ASSERT_TRUE(Debugger::ScreenOutputEnabled());
    DebuggerConsole* console = DebuggerConsole::Instance();
    ASSERT_NE(console, nullptr);
    Debugger::SetColor(Debugger::LogLevel::Debug, { 0, 1, 0, 1 });
    Debugger::Debug("first");
    Debugger::Warn("second");
    Debugger::Error("third");
    EXPECT_EQ(log.Take(), Lines {}); // queued, not logged
    EXPECT_EQ(Debugger::Queue().size(), 3u);

    // Debug takes the colour set above; the other two levels are expected in colours that this
    // test does not set.
    const engine::Color expected[] = { { 0, 1, 0, 1 }, { 1, 0.77f, 0.25f, 1 }, { 1, 0, 0, 1 } };
    const char* texts[] = { "#### first", "#### second", "#### third" };
    for (int i = 0; i < 3; ++i) {
        Frames(1);
        ASSERT_EQ(console->LineCount(), i + 1);
        auto* text = console->Output->GetChild(i)->GetComponent<engine::Text>();
        EXPECT_EQ(text->text(), texts[i]);
        EXPECT_EQ(text->color(), expected[i]);
    }
    EXPECT_FLOAT_EQ(console->TotalHeight(), 3 * DebuggerConsole::kLineHeight);
    // Lines run downwards from the top.
    EXPECT_GT(
        console->Output->GetChild(0)->LocalPosition().y, console->Output->GetChild(1)->LocalPosition().y);
    // The console stays in front of screens opened after it.
    Screen("Home");
    Debugger::Debug("fourth");
    Frames(1);
    EXPECT_EQ(engine_->World()->GetChild(engine_->World()->ChildCount() - 1), console->gameObject());
}

TEST_F(DebuggerTest, AFullConsoleReusesItsOldestLineAndRemovingItFlushesTheQueueToTheLog)
{
    Debugger::EnableScreenOutput();
    DebuggerConsole* console = DebuggerConsole::Instance();
    const int capacity = static_cast<int>(DebuggerConsole::kHeight / DebuggerConsole::kLineHeight);
    for (int i = 0; i < capacity + 5; ++i) Debugger::Debug("line {0}", i);
    Frames(capacity + 5);
    EXPECT_EQ(console->LineCount(), capacity);
    EXPECT_EQ(console->Output->GetChild(0)->GetComponent<engine::Text>()->text(), "#### line 5");
    EXPECT_EQ(console->Output->GetChild(capacity - 1)->GetComponent<engine::Text>()->text(),
        "#### line " + std::to_string(capacity + 4));

    // No frame runs before the console is switched off, so this line is still queued. It must
    // reach the log then, while the lines already shown must not appear there a second time.
    Debugger::Warn("late one");
    Debugger::DisableScreenOutput();
    EXPECT_FALSE(Debugger::ScreenOutputEnabled());
    EXPECT_EQ(log.Take(), Lines { "[warning] #### late one" });
    Debugger::Debug("after");
    EXPECT_EQ(log.Take(), Lines { "[debug] #### after" });
}

} // namespace
} // namespace lumorisle::testing
