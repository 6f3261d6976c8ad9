// Notice cards: what the player is told stays in front, can be copied, closes by tap or by time.
#include <gtest/gtest.h>

#include "HeadlessFixture.h"
#include "app/GameApp.h"
#include "app/MainController.h"
#include "app/NoticeLog.h"
#include "app/PlayerNotice.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "engine/Time.h"

namespace lumorisle {
namespace {

// The tests run a whole headless game one 1/60 s frame at a time, raise cards through
// PlayerNotice's static calls and check the result in two places: the list of cards on show and
// the text recorded in NoticeLog. Both are reached through static calls and not through the
// fixture, so SetUp builds the app first and then empties the log. Taking the log also clears it,
// so each check sees just what was recorded since the previous one. Taps go in as window pointer
// events and take effect when the next frame runs.
class PlayerNoticeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform_ = testing::MakeHeadlessPlatform();
        GameApp::Options options;
        options.assetDirs = { LUMORISLE_ASSET_DIR };
        options.render = false;
        app_ = std::make_unique<GameApp>(platform_, options);
        Frames(3);
        // Drops whatever start-up recorded, so that a test can compare the whole log with its own
        // messages.
        NoticeLog::Take();
    }
    void TearDown() override
    {
        // The time scale is static and outlives the app; without this, a test that set it to 0
        // would leave later tests in the same process paused.
        engine::Time::SetTimeScale(1);
        app_.reset();
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i) app_->Frame(1.f / 60.f);
    }
    void TapAt(const engine::GameObject* go)
    {
        engine::Rect r = go->WorldRect();
        // The tap lands on the rect's own x, y corner and not its centre, converted because
        // pointer events use window coordinates.
        engine::Vec2 w = app_->Engine().CanvasToWindow({ r.x, r.y }, go);
        auto& window = static_cast<platform::HeadlessWindow&>(*platform_.window);
        window.Push({ platform::InputEvent::Kind::PointerDown, w.x, w.y, {} });
        window.Push({ platform::InputEvent::Kind::PointerUp, w.x, w.y, {} });
        Frames(1);
    }
    // Compares addresses and never dereferences n, so it can be asked about a card that has
    // already closed.
    static bool IsShown(const PlayerNotice* n)
    {
        for (auto* s : PlayerNotice::Shown())
            if (s == n) return true;
        return false;
    }
    platform::Platform platform_;
    // Declared after platform_, so it is also destroyed before it.
    std::unique_ptr<GameApp> app_;
};

TEST_F(PlayerNoticeTest, AMessageIsRecordedStaysInFrontOfLaterScreensAndLeavesOnRealTime)
{
    PlayerNotice* n = PlayerNotice::Show("No connection. Check your network and try again.");
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(
        NoticeLog::Take(), std::vector<std::string> { "No connection. Check your network and try again." });
    engine::GameObject* world = n->gameObject()->Parent();
    world->AddChild("ScreenOpenedLater");
    engine::Time::SetTimeScale(0); // a paused level must not freeze the message
    Frames(1);
    // The added screen was the last child until the frame ran; the card has to take the last place
    // back within that one frame.
    EXPECT_EQ(world->GetChild(world->ChildCount() - 1), n->gameObject());
    // The two extra frames cover the fraction lost in the cast and the closing step: a ShowSeconds
    // of 4 would give 242 frames.
    Frames(static_cast<int>(PlayerNotice::ShowSeconds * 60) + 2);
    EXPECT_FALSE(IsShown(n));
    EXPECT_TRUE(NoticeLog::Take().empty());
}

TEST_F(PlayerNoticeTest, ALinkCardCopiesItsAddressToTheClipboard)
{
    PlayerNotice* n
        = PlayerNotice::ShowLink("The page could not be opened here:", "https://pay.example/order/77");
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(NoticeLog::Take(),
        std::vector<std::string> { "The page could not be opened here: https://pay.example/order/77" });
    Frames(12);
    engine::GameObject* copy = n->gameObject()->FindDeep("Btn_Copy");
    ASSERT_NE(copy, nullptr);
    ASSERT_TRUE(copy->ActiveInHierarchy());
    TapAt(copy);
    EXPECT_EQ(platform_.clipboard->GetText(), "https://pay.example/order/77");
    EXPECT_EQ(copy->FindDeep("Tex_Caption")->GetComponent<engine::Text>()->text(), "Copied");
    EXPECT_TRUE(IsShown(n)); // the copy button does not close the card at once...
    Frames(100);
    EXPECT_FALSE(IsShown(n)); // ...but soon after
}

TEST_F(PlayerNoticeTest, APlainCardHasNoCopyButtonAndClosesWhenTapped)
{
    PlayerNotice* n = PlayerNotice::Show("Saved");
    Frames(12);
    // The button is still found on a plain card, only inactive, so the lookup result can be used
    // directly.
    EXPECT_FALSE(n->gameObject()->FindDeep("Btn_Copy")->ActiveInHierarchy());
    TapAt(n->gameObject()->Find("Panel"));
    EXPECT_FALSE(IsShown(n));
}

TEST_F(PlayerNoticeTest, AStickyNoticeIsOneCardPerKeyUntilCleared)
{
    PlayerNotice* first = PlayerNotice::ShowSticky("save", "Your progress can't be saved: the disk is full");
    PlayerNotice* again = PlayerNotice::ShowSticky("save", "Your progress can't be saved: the disk is full");
    EXPECT_EQ(first, again);
    PlayerNotice::ShowSticky("save", "Your progress can't be saved: the save folder is read-only");
    // Three calls leave two entries: repeating the same text under a key records nothing, while a
    // new text is recorded and replaces the message on the same card.
    EXPECT_EQ(NoticeLog::Take(),
        (std::vector<std::string> { "Your progress can't be saved: the disk is full",
            "Your progress can't be saved: the save folder is read-only" }));
    EXPECT_EQ(first->Message(), "Your progress can't be saved: the save folder is read-only");
    Frames(60 * 30);
    EXPECT_TRUE(IsShown(first));
    PlayerNotice::Clear("save");
    // Checked before another frame runs, so Clear has to take the card off the list at once.
    EXPECT_FALSE(IsShown(first));
    Frames(1);
}

TEST_F(PlayerNoticeTest, CardsStackWithoutOverlapping)
{
    PlayerNotice* a = PlayerNotice::Show("First");
    PlayerNotice* b = PlayerNotice::ShowLink("Second", "https://example.org/");
    Frames(12);
    // Heights grow upwards in these rects: if the older panel spans 100 to 180, the newer one's
    // bottom must be at 180 or more, and touching edges pass.
    engine::Rect ra = a->gameObject()->Find("Panel")->WorldRect();
    engine::Rect rb = b->gameObject()->Find("Panel")->WorldRect();
    // The newest is on top; the older one is below it, not under it.
    EXPECT_GE(rb.Bottom(), ra.Top());
}

} // namespace
} // namespace lumorisle
