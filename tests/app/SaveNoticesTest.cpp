// What the player is told when saving fails and when a damaged saved game was restored.
#include <gtest/gtest.h>

#include "HeadlessFixture.h"
#include "app/GameApp.h"
#include "app/NoticeLog.h"
#include "app/PlayerNotice.h"
#include "app/SaveNotices.h"

namespace lumorisle {
namespace {

using Problem = platform::PreferenceStore::SaveProblem;
using Recovery = platform::PreferenceStore::Recovery;
using namespace std::chrono_literals;

// The fixture runs the game on an in-memory preference store whose commits can be made to fail,
// and reaches a save point by pausing and resuming the app. After each save it looks at the sticky
// card, found by its key, and at the log, which holds the exact words. The wording of the restore
// notice is checked separately, through a plain function that needs no app.
class SaveNoticesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform_ = testing::MakeHeadlessPlatform();
        GameApp::Options options;
        options.assetDirs = { LUMORISLE_ASSET_DIR, LUMORISLE_GENERATED_ASSET_DIR };
        options.render = false;
        app_ = std::make_unique<GameApp>(platform_, options);
        Frames(3);
        NoticeLog::Take();
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i) app_->Frame(1.f / 60.f);
    }
    platform::MemoryPreferenceStore& Store()
    {
        // The cast is unchecked and relies on the headless platform having a memory store.
        return static_cast<platform::MemoryPreferenceStore&>(*platform_.preferences);
    }
    // A save point: the app goes to the background and comes back.
    void Save()
    {
        app_->Pause();
        app_->Resume();
        Frames(1);
    }
    static bool StickyShown()
    {
        for (PlayerNotice* n : PlayerNotice::Shown())
            if (n->Key() == SaveNotices::StickyKey) return true;
        return false;
    }

    platform::Platform platform_;
    std::unique_ptr<GameApp> app_;
};

TEST_F(SaveNoticesTest, AFailingSaveIsToldOnceAndTheNoticeGoesWhenASaveSucceeds)
{
    // Both rounds use the same app, so the second starts from the state the first one's successful
    // save left behind.
    for (auto [problem, text] :
        { std::pair { Problem::DiskFull, "Your progress can't be saved: the disk is full" },
            std::pair { Problem::ReadOnly, "Your progress can't be saved: the save folder is read-only" } }) {
        SCOPED_TRACE(text);
        Store().SetCommitFails(true, problem);
        Save();
        Save(); // every save point tries again, and says nothing new
        Frames(30);
        EXPECT_TRUE(StickyShown());
        // Compares the whole log, so a repeat from the second failed save would fail here; it also
        // empties the log for the check after recovery.
        EXPECT_EQ(NoticeLog::Take(), std::vector<std::string> { text });

        Store().SetCommitFails(false);
        Save();
        EXPECT_FALSE(StickyShown());
        EXPECT_TRUE(NoticeLog::Take().empty());
    }
}

TEST(SaveNoticesText, TheRestoreNoticeGivesTheCopysTimeOnThePlayersClock)
{
    // The time is 32,700 s past midnight, which is 9 h 5 min.
    const auto at = std::chrono::system_clock::time_point(1'735'722'300s); // 2025-01-01 09:05 UTC
    EXPECT_EQ(SaveNotices::RecoveryText({ Recovery::Kind::Restored, at }, 0s),
        "Your saved game was damaged; progress from 09:05 was restored.");
    // The offset is added to the UTC time: 09:05 less 10 hours falls on the day before, and the
    // text gives 23:05 with no date.
    EXPECT_EQ(SaveNotices::RecoveryText({ Recovery::Kind::Restored, at }, -10h),
        "Your saved game was damaged; progress from 23:05 was restored.");
    EXPECT_EQ(SaveNotices::RecoveryText({ Recovery::Kind::StartedFresh, {} }, 0s),
        "Your saved game was damaged and could not be restored; a new game was started.");
    // A default Recovery, with nothing restored or restarted, gives an empty text.
    EXPECT_EQ(SaveNotices::RecoveryText({}, 0s), "");
}

} // namespace
} // namespace lumorisle
