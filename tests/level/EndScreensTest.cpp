// The result, continue, pause and prompt screens: what a win pays and unlocks, what a loss leaves,
// where every button leads, the continue's price check and the pause switches.
#include <algorithm>

#include "EndScreensFixture.h"
#include "engine/Text.h"
#include "level/GamePlayControllers.h"
#include "engine/Image.h"
#include "engine/Sprite.h"
#include "widgets/Particle.h"

namespace lumorisle::test {
namespace {

// Drives the end-of-level screens by taps and the back key, then checks the stack of shown
// screens, the player's values and the hand-offs called. Play and Result write the GameModel
// fields the result screen works from, so they come before Open. The callbacks append to journal,
// which shows whether control went back to the board and for which level. PauseTest builds on this
// class, the headline test needs no app, and the limit pill test plays levels on the base fixture.
// The callbacks are static and capture the test, so the base TearDown clears them.
class EndScreensTest : public LevelScreensTest {
protected:
    // What the board writes into GameModel before it opens "MissionEnd", and the hand-offs it sets.
    void Result(bool isPass, int stars, bool aorb = false, int timeStep = 12)
    {
        Game().isPass = isPass;
        Game().PassLevel = stars;
        Game().PassAorB = aorb;
        Game().PassTimeStep = timeStep;
        MissionEndControllers::RetryAction = [this] { journal.push_back("retry"); };
        // Reads the current level when called, not when set, so "next 2-8" after playing 2-7
        // proves that the result screen moved on first.
        MissionEndControllers::NextAction = [this] {
            journal.push_back(
                "next " + std::to_string(Game().currentWorldNo) + "-" + std::to_string(Game().currentMapNo));
        };
    }
    void Play(int world, int map, int frontierWorld, int frontierMap, int best)
    {
        // currentWorldNo and currentMapNo name the level just played; worldNo and mapNo name the
        // furthest one reached. A replay can have the two far apart.
        Game().currentWorldNo = world;
        Game().currentMapNo = map;
        Game().worldNo = frontierWorld;
        Game().mapNo = frontierMap;
        // Levels count from 1 and the array from 0, so the best of 2-7 is unlockMission[1][6]. A
        // best of 0 means the level has not been won yet.
        Game().unlockMission[world - 1][map - 1] = best;
    }
    Strings journal;
};

// Holds the state before the win, then what must be true once the result is open, then what the
// next button must lead to.
struct WinCase {
    const char* name;
    int world, map, frontierWorld, frontierMap, best, stars;
    // after the win
    int worldNo, mapNo, newBest, coins, gift; // gift: hasItem index set by the win, -1 none
    // repeat follows the stored best, not the frontier: 8-20 is the frontier in both of its cases,
    // yet the one with a best of 1 is a repeat. allPass is expected for the first pass of 8-20
    // alone.
    bool allPass, repeat;
    // after the next button
    Strings screens;
    Strings journal;
    // False for the first pass of 8-20 alone. A replay of that level asks for the ad although it
    // leads to EndOfGame too.
    bool ad; // the interstitial was asked for
};

TEST_F(EndScreensTest, AWinPaysStarsReturnsTheLifeMovesTheFrontierAndLeadsOn)
{
    // A star above the stored best pays 5 coins: 3 stars over a best of 2 pay (3 - 2) * 5 = 5,
    // while 1 star over 2 pays 0 and leaves the best at 2. A first pass moves the frontier, from
    // 3-20 to 4-1 for example, but 8-20 has nothing after it and stays. Reaching island 4 also
    // sets gift index 4, which is booster 5.
    const std::vector<WinCase> cases = {
        { "first pass of 3-20 with 2 stars", 3, 20, 3, 20, 0, 2, 4, 1, 2, 10, 4, false, false,
            { "Home", "MissionEnd", "NewIsland" }, {}, true },
        { "first pass of 8-20", 8, 20, 8, 20, 0, 3, 8, 20, 3, 15, -1, true, false,
            { "Home", "MissionEnd", "EndOfGame" }, {}, false },
        { "first pass of 1-5", 1, 5, 1, 5, 0, 3, 1, 6, 3, 15, -1, false, false, { "Home" }, { "next 1-6" },
            true },
        { "replay of best 2 won with 3", 2, 7, 4, 3, 2, 3, 4, 3, 3, 5, -1, false, true, { "Home" },
            { "next 2-8" }, true },
        { "replay of best 2 won with 1", 2, 7, 4, 3, 2, 1, 4, 3, 2, 0, -1, false, true, { "Home" },
            { "next 2-8" }, true },
        { "replay of 2-20 goes to 3-1", 2, 20, 5, 1, 3, 3, 5, 1, 3, 0, -1, false, true, { "Home" },
            { "next 3-1" }, true },
        { "replay of 8-20", 8, 20, 8, 20, 1, 2, 8, 20, 2, 5, -1, false, true,
            { "Home", "MissionEnd", "EndOfGame" }, {}, true },
        { "a stored 0-star win is paid as 1", 1, 2, 1, 2, 0, 0, 1, 3, 1, 5, -1, false, false, { "Home" },
            { "next 1-3" }, true },
    };
    for (const WinCase& k : cases) {
        SCOPED_TRACE(k.name);
        // The previous case may have ended with other screens open, so each case gets a new app.
        StartApp();
        journal.clear();
        Play(k.world, k.map, k.frontierWorld, k.frontierMap, k.best);
        Game().hasItem.fill(false);
        User().Money = 100;
        User().Life = 2;
        Result(true, k.stars);
        Open("MissionEnd");
        // The answer is dropped. The call uses up the log so far, so the later check sees just
        // what the next button asked for.
        AdAsked();

        auto* screen = MissionEndControllers::Instance;
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(User().Life, 3) << "the win gives the attempt's life back";
        EXPECT_EQ(screen->moneyGet, k.coins);
        EXPECT_EQ(User().Money, 100 + k.coins);
        EXPECT_EQ(screen->isRepeat, k.repeat);
        EXPECT_EQ(Game().worldNo, k.worldNo);
        EXPECT_EQ(Game().mapNo, k.mapNo);
        EXPECT_EQ(Game().unlockMission[k.world - 1][k.map - 1], k.newBest);
        EXPECT_EQ(Game().isAllPass, k.allPass);
        // With a gift of -1 no index matches, so all boosters must still be missing, as they were
        // cleared before the win.
        for (int i = 0; i < GameModel::PropCount; ++i)
            EXPECT_EQ(Game().hasItem[i], i == k.gift) << "booster " << i + 1;
        EXPECT_EQ(TextOf("MissionEnd", "Tex_CompleteTitle"), "LEVEL " + std::to_string(k.map) + " COMPLETE");
        EXPECT_EQ(TextOf("MissionEnd", "Tex_CurRewards"), std::to_string(k.coins));
        EXPECT_TRUE(ShownOnScreen("MissionEnd", "CompleteGo"));
        EXPECT_FALSE(ShownOnScreen("MissionEnd", "FailGo"));

        Tap("MissionEnd", "Btn_CompleteNext");
        Frames(2);
        EXPECT_EQ(Shown(), k.screens);
        // An empty journal means the next level has not started: NewIsland or EndOfGame lies over
        // the result and the player must leave it first.
        EXPECT_EQ(journal, k.journal);
        EXPECT_EQ(AdAsked(), k.ad) << "the interstitial, except after the last level of the last island";
    }
}

TEST_F(EndScreensTest, TheNewIslandLeadsToItsFirstLevelOrToTheMap)
{
    for (bool toMap : { false, true }) {
        SCOPED_TRACE(toMap ? "map" : "continue");
        StartApp();
        journal.clear();
        // It takes a first pass of the island's last level to bring up NewIsland. A replay, such
        // as 2-20 in the table above, goes straight to the next level.
        Play(3, 20, 3, 20, 0);
        Result(true, 2);
        Open("MissionEnd");
        Tap("MissionEnd", "Btn_CompleteNext");
        Frames(2);
        ASSERT_EQ(Top(), "NewIsland");
        EXPECT_EQ(TextOf("NewIsland", "Tex_Gift"), "FREE BOOSTER: BOMB") << "island 4 brings booster 5";
        Tap("NewIsland", toMap ? "Btn_Map" : "Btn_Continue");
        Frames(2);
        // Both buttons make 4-1 the current level and differ in who takes over. Btn_Map replaces
        // the whole stack with Map, while Btn_Continue closes both popups and calls NextAction.
        EXPECT_EQ(Game().currentWorldNo, 4);
        EXPECT_EQ(Game().currentMapNo, 1);
        if (toMap) {
            EXPECT_EQ(Shown(), Strings { "Map" });
            EXPECT_TRUE(journal.empty());
        } else {
            EXPECT_EQ(Shown(), Strings { "Home" });
            EXPECT_EQ(journal, Strings { "next 4-1" });
        }
    }
}

TEST_F(EndScreensTest, TheCompletePanelsOtherButtons)
{
    Play(1, 4, 1, 9, 3);
    // The third argument marks a time level, so 45 is shown as seconds with an "s". The second
    // result below is for a move level, and its 17 has no unit.
    Result(true, 3, true, 45);
    Open("MissionEnd");
    EXPECT_EQ(TextOf("MissionEnd", "Tex_TimeStep"), "TIME");
    EXPECT_EQ(TextOf("MissionEnd", "Tex_CurTimeStep"), "45s");
    Tap("MissionEnd", "Btn_CompleteRetry");
    EXPECT_EQ(journal, Strings { "retry" }) << "no life check: the win just returned one";
    EXPECT_EQ(Shown(), Strings { "Home" });

    // Opened in the same app, over the Home screen that the retry left showing.
    Result(true, 1, false, 17);
    Open("MissionEnd");
    EXPECT_EQ(TextOf("MissionEnd", "Tex_TimeStep"), "MOVES");
    EXPECT_EQ(TextOf("MissionEnd", "Tex_CurTimeStep"), "17");
    // Exit replaces the whole stack, so Home is gone as well as the result.
    Tap("MissionEnd", "Btn_CompleteExit");
    Frames(2);
    EXPECT_EQ(Shown(), Strings { "Level" });
}

TEST_F(EndScreensTest, TheStarsPopInOneByOneEachWithABurst)
{
    Play(1, 1, 1, 1, 0);
    Result(true, 2);
    Open("MissionEnd");
    auto* screen = MissionEndControllers::Instance;
    ASSERT_EQ(screen->StarList.size(), 3u);
    // Bursts carry the same name as the screen's own ParticlesGo, so that one is left out by
    // comparing pointers. Objects already marked as destroyed are left out too.
    auto bursts = [&] {
        int n = 0;
        for (engine::GameObject* child : screen->CompleteGo->Children())
            if (child != screen->ParticlesGo && child->Name() == "ParticlesGo" && !child->IsDestroyed()) ++n;
        return n;
    };
    EXPECT_EQ(screen->StarList[0]->LocalScale().x, 0) << "waiting for its turn";
    // Runs 18 frames: the first star is in the middle of its pop, past full size, and the second
    // has not begun. After 36 more frames both rest at scale 1, and both bursts are still there.
    Wait(0.3f);
    EXPECT_EQ(bursts(), 1);
    EXPECT_GT(screen->StarList[0]->LocalScale().x, 1) << "overshooting";
    EXPECT_EQ(screen->StarList[1]->LocalScale().x, 0);
    Wait(0.6f);
    EXPECT_EQ(bursts(), 2);
    EXPECT_FLOAT_EQ(screen->StarList[0]->LocalScale().x, 1);
    EXPECT_FLOAT_EQ(screen->StarList[1]->LocalScale().x, 1);
    EXPECT_TRUE(screen->StarList[1]->ActiveSelf());
    // With 2 stars won, the third is switched off rather than waiting at scale 0.
    EXPECT_FALSE(screen->StarList[2]->ActiveSelf());
    Wait(2.5f);
    EXPECT_EQ(bursts(), 0) << "a burst goes once its particles have";
}

TEST_F(EndScreensTest, ALossChangesNothingAndItsButtonsLeadAway)
{
    Play(2, 7, 2, 7, 0);
    User().Life = 1;
    User().Money = 42;
    // PassLevel is 2 although the level was lost. A screen that paid by stars without looking at
    // isPass would change the money, the best or the frontier checked below.
    Result(false, 2);
    Open("MissionEnd");
    EXPECT_EQ(TextOf("MissionEnd", "Tex_CompleteTitle"), "LEVEL 7 FAILED");
    EXPECT_TRUE(ShownOnScreen("MissionEnd", "Tex_CompleteTitle"));
    EXPECT_TRUE(ShownOnScreen("MissionEnd", "FailGo"));
    EXPECT_FALSE(ShownOnScreen("MissionEnd", "CompleteGo"));
    EXPECT_EQ(User().Life, 1);
    EXPECT_EQ(User().Money, 42);
    EXPECT_EQ(Game().mapNo, 7);
    EXPECT_EQ(Game().unlockMission[1][6], 0);

    // Retry after a loss needs a life, and the 1 set above is enough.
    Tap("MissionEnd", "Btn_FailRetry");
    EXPECT_EQ(journal, Strings { "retry" });
    EXPECT_EQ(Shown(), Strings { "Home" });

    // "back" stands for the back key, not for a button, and must lead to the same screen as
    // Btn_FailExit.
    for (auto [button, screen] : std::vector<std::pair<std::string, std::string>> {
             { "Btn_FailHome", "Home" }, { "Btn_FailExit", "Level" }, { "back", "Level" } }) {
        SCOPED_TRACE(button);
        Open("MissionEnd");
        if (button == "back")
            Back();
        else
            Tap("MissionEnd", button);
        Frames(2);
        EXPECT_EQ(Shown(), Strings { screen });
    }
}

TEST_F(EndScreensTest, RetryWithoutALifeOffersTheLifeShopOverTheResult)
{
    Play(1, 3, 1, 3, 0);
    User().Life = 0;
    Result(false, 0);
    Open("MissionEnd");
    Tap("MissionEnd", "Btn_FailRetry");
    Frames(2);
    // TipLive lies over the result, which stays open beneath it, and RetryAction is not called.
    // Btn_Yes then puts LifeBuy in the place of TipLive.
    EXPECT_EQ(Shown(), (Strings { "Home", "MissionEnd", "TipLive" }));
    EXPECT_TRUE(journal.empty());
    Tap("TipLive", "Btn_Yes");
    Frames(2);
    EXPECT_EQ(Shown(), (Strings { "Home", "MissionEnd", "LifeBuy" }));

    // This time TipLive is opened over LifeBuy. The back key and Btn_Exit must both close it and
    // leave LifeBuy on top.
    Open("TipLive");
    Back();
    EXPECT_EQ(Top(), "LifeBuy");
    Open("TipLive");
    Tap("TipLive", "Btn_Exit");
    EXPECT_EQ(Top(), "LifeBuy");
}

TEST_F(EndScreensTest, TheResultIsSavedWhenTheLevelEnds)
{
    Play(1, 1, 1, 1, 0);
    User().Money = 100;
    Result(true, 3);
    Open("MissionEnd");
    // After this the values cannot come from a save on leaving, so they show what was stored while
    // the result was open: level 1-2 reached, a best of 3 and 100 + 3 * 5 = 115 coins.
    Runner().Execute("kill"); // no save on the way out, as a crash
    EXPECT_EQ(Game().mapNo, 2);
    EXPECT_EQ(Game().unlockMission[0][0], 3);
    EXPECT_EQ(User().Money, 115);
}

// Pairs the two static flags with the texts and the picture they must give. isAOrB is true when
// time ran out rather than moves.
struct OfferCase {
    bool isBomb, isAOrB;
    const char* title;
    const char* content;
    bool bombShown;
};

TEST_F(EndScreensTest, TheContinueOfferNamesWhatRanOut)
{
    // The bomb takes precedence: with both flags set, the title names the bomb and the offer is
    // "+5 MOVES", the same as without isAOrB.
    const std::vector<OfferCase> cases = {
        { false, false, "OUT OF MOVES", "+5 MOVES", false },
        { false, true, "OUT OF TIME", "+15s", false },
        { true, false, "THE GEM BOMB EXPLODED", "+5 MOVES", true },
        { true, true, "THE GEM BOMB EXPLODED", "+5 MOVES", true },
    };
    for (const OfferCase& k : cases) {
        SCOPED_TRACE(k.title);
        // Both flags are static and keep their last value, so each case sets the two of them
        // before the screen opens.
        SaveLifeControllers::IsBomb = k.isBomb;
        SaveLifeControllers::IsAOrB = k.isAOrB;
        Open("SaveLife");
        EXPECT_EQ(TextOf("SaveLife", "Tittle"), k.title);
        EXPECT_EQ(TextOf("SaveLife", "Content"), k.content);
        EXPECT_EQ(ShownOnScreen("SaveLife", "Icon"), k.bombShown);
        EXPECT_EQ(ShownOnScreen("SaveLife", "Ima_Limit"), !k.bombShown);
        // Leaves just Home for the next case, so the offers do not pile up.
        Tap("SaveLife", "Btn_Close");
    }
}

TEST_F(EndScreensTest, TheContinueNeedsTheFullPrice)
{
    Strings answers;
    SaveLifeControllers::SaveAction = [&] { answers.push_back("save"); };
    SaveLifeControllers::UnSaveAction = [&] { answers.push_back("give up"); };
    // The price is 299, so 298 is one coin short. The tap must open the store and give neither
    // answer while the offer waits beneath.
    User().Money = 298;
    Open("SaveLife");
    Tap("SaveLife", "Btn_Save");
    Frames(2);
    EXPECT_EQ(Shown(), (Strings { "Home", "SaveLife", "Store" })) << "the store opens over the offer";
    EXPECT_TRUE(answers.empty());
    Back(); // the store closes; the offer is still there
    EXPECT_EQ(Top(), "SaveLife");
    // Money equal to the price is enough. The offer then closes, and the store is not opened
    // again.
    User().Money = 299;
    Tap("SaveLife", "Btn_Save");
    EXPECT_EQ(answers, Strings { "save" });
    EXPECT_EQ(Shown(), Strings { "Home" });

    // Closing the offer by its button or by the back key both count as giving up. Comparing the
    // whole list also catches a second call.
    for (bool viaBack : { false, true }) {
        answers.clear();
        Open("SaveLife");
        if (viaBack)
            Back();
        else
            Tap("SaveLife", "Btn_Close");
        EXPECT_EQ(answers, Strings { "give up" });
        EXPECT_EQ(Shown(), Strings { "Home" });
    }
}

// Reuses the journal of the result tests, with PauseControllers::RetryAction as the hand-off that
// writes to it.
class PauseTest : public EndScreensTest {
protected:
    void OpenPause()
    {
        PauseControllers::RetryAction = [this] { journal.push_back("retry"); };
        Open("Pause");
    }
    std::string IconOf(const std::string& button)
    {
        // The switch's state is read from its picture name, where off adds "_Off". An image
        // without a sprite gives an empty name, which matches no expected icon.
        auto* image = Find("Pause", button)->GetComponent<engine::Image>();
        return image && image->sprite() ? image->sprite()->name : "";
    }
};

TEST_F(PauseTest, TheSwitchesFlipTheSettingsAndTheirIcons)
{
    // Music starts on and sound off, so the taps cover both directions. The icons are checked
    // before the first tap as well, because they must follow the stored settings on opening.
    SharedModel::Instance().IsMusic = true;
    SharedModel::Instance().IsSound = false;
    Game().isAutoHint = true;
    OpenPause();
    ASSERT_NE(PauseControllers::Instance, nullptr);
    EXPECT_TRUE(PauseControllers::Instance->IsPause);
    EXPECT_EQ(IconOf("Btn_Music"), "Music");
    EXPECT_EQ(IconOf("Btn_Sound"), "Sound_Off");
    EXPECT_EQ(IconOf("Btn_AutoHint"), "Hint");
    Tap("Pause", "Btn_Music");
    Tap("Pause", "Btn_Sound");
    Tap("Pause", "Btn_AutoHint");
    EXPECT_FALSE(SharedModel::Instance().IsMusic);
    EXPECT_TRUE(SharedModel::Instance().IsSound);
    EXPECT_FALSE(Game().isAutoHint);
    EXPECT_EQ(IconOf("Btn_Music"), "Music_Off");
    EXPECT_EQ(IconOf("Btn_Sound"), "Sound");
    EXPECT_EQ(IconOf("Btn_AutoHint"), "Hint_Off");
    EXPECT_EQ(Top(), "Pause");
}

TEST_F(PauseTest, HelpKeepsThePauseResumeAndBackEndIt)
{
    OpenPause();
    Tap("Pause", "Btn_Help");
    Frames(2);
    EXPECT_EQ(Shown(), (Strings { "Home", "Pause", "Help" }));
    // Help lies over the menu instead of replacing it, so the game must stay paused while it is
    // open.
    EXPECT_TRUE(PauseControllers::Instance->IsPause);
    // Closes Help alone; the next tap needs the pause menu to be on top again.
    Back();
    Tap("Pause", "Btn_Resume");
    EXPECT_FALSE(PauseControllers::Instance->IsPause);
    EXPECT_EQ(Shown(), Strings { "Home" });
    // The back key on the menu itself must do the same as Btn_Resume: end the pause and leave
    // Home.
    OpenPause();
    Back();
    EXPECT_FALSE(PauseControllers::Instance->IsPause);
    EXPECT_EQ(Shown(), Strings { "Home" });
}

TEST_F(PauseTest, RestartAndExitAskFirst)
{
    // lives is set before the menu opens. answer is a button of the TipLiveLost question, or
    // "back" for the key.
    struct Case {
        const char* button;
        int lives;
        const char* answer;
        Strings screens;
        Strings journal;
    };
    // Yes calls RetryAction after Btn_Restart and goes to Level after Btn_Exit. Leaving works with
    // 0 lives too, unlike restarting, which needs one. Btn_Resume and the back key return to Home
    // with an empty journal.
    const std::vector<Case> cases = {
        { "Btn_Restart", 2, "Btn_Yes", { "Home" }, { "retry" } },
        { "Btn_Restart", 2, "Btn_Resume", { "Home" }, {} },
        { "Btn_Restart", 2, "back", { "Home" }, {} },
        { "Btn_Exit", 2, "Btn_Yes", { "Level" }, {} },
        { "Btn_Exit", 0, "Btn_Yes", { "Level" }, {} },
        { "Btn_Exit", 2, "Btn_Resume", { "Home" }, {} },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(
            std::string(k.button) + " then " + k.answer + " with " + std::to_string(k.lives) + " lives");
        // An exit leaves Level as the base screen, so each case starts a new app to have Home
        // beneath the menu again.
        StartApp();
        journal.clear();
        User().Life = k.lives;
        OpenPause();
        Tap("Pause", k.button);
        Frames(2);
        // The question takes the place of Pause rather than lying over it, so the menu's pause has
        // already ended before an answer is given.
        EXPECT_EQ(Shown(), (Strings { "Home", "TipLiveLost" }));
        EXPECT_FALSE(PauseControllers::Instance->IsPause) << "the board plays on while the question is asked";
        if (std::string(k.answer) == "back")
            Back();
        else
            Tap("TipLiveLost", k.answer);
        Frames(2);
        EXPECT_EQ(Shown(), k.screens);
        EXPECT_EQ(journal, k.journal);
    }
}

TEST_F(PauseTest, RestartWithoutALifeOffersTheLifeShop)
{
    User().Life = 0;
    OpenPause();
    Tap("Pause", "Btn_Restart");
    Frames(2);
    // The life check comes ahead of the question: with 0 lives TipLive opens instead of
    // TipLiveLost. Pause is not closed for it, so the game stays paused.
    EXPECT_EQ(Shown(), (Strings { "Home", "Pause", "TipLive" }));
    EXPECT_TRUE(PauseControllers::Instance->IsPause) << "the menu stays open beneath";
    EXPECT_TRUE(journal.empty());
}

TEST_F(EndScreensTest, TheEndOfGameAndNewIslandScreensCloseThemselves)
{
    // For NewIsland just the back key is tried here, because its two buttons lead on to other
    // places and have their own test.
    for (auto [screen, how] : std::vector<std::pair<std::string, std::string>> {
             { "EndOfGame", "Btn_Ok" }, { "EndOfGame", "back" }, { "NewIsland", "back" } }) {
        SCOPED_TRACE(screen + " " + how);
        Open(screen);
        if (how == "back")
            Back();
        else
            Tap(screen, how);
        EXPECT_EQ(Shown(), Strings { "Home" });
        EXPECT_TRUE(journal.empty());
    }
}

TEST(FailHeadline, FitsHowCloseThePlayerWas)
{
    // One piece short is checked first, then half or more, and otherwise the headline names what
    // ran out. 1 of 2 is both half and one short and gives "SO CLOSE!", 2 of 4 is half with two
    // missing, and 1 of 4 is neither. Closeness also wins over a countdown, as 3 of 4 shows, and a
    // countdown is named ahead of the moves.
    struct Case {
        int collected, total;
        bool timed, countdown;
        const char* headline;
    } cases[] = {
        {0, 2, true, false, "OUT OF TIME!"}, // nothing came down: say what ran out
        {0, 2, false, false, "OUT OF MOVES!"},
        {0, 3, false, true, "THE COUNTDOWN RAN OUT!"},
        {1, 2, false, false, "SO CLOSE!"}, // one piece short
        {3, 4, true, true, "SO CLOSE!"},
        {2, 4, false, false, "NEARLY THERE!"}, // half way
        {1, 4, false, false, "OUT OF MOVES!"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MissionEndControllers::FailHeadline(c.collected, c.total, c.timed, c.countdown), c.headline)
            << c.collected << " of " << c.total;
}

TEST_F(LevelScreensTest, TheLimitPillNamesWhatItCountsAndBeatsRedNearTheEnd)
{
    // Tex_MoveTime changes its role. On the move level it is the caption and Tex_MoveLeft the
    // number; on the time level it is the number and Tex_LimitCaption holds the caption.
    struct Case {
        int map;
        const char* caption; // the small line of the pill
        const char* count;   // the object holding the number left
    } cases[] = {{1, "Moves", "Tex_MoveLeft"}, {5, "Time", "Tex_MoveTime"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.map);
        Game().unlockMission[0][c.map - 1] = 1;
        Runner().Execute("level 1 " + std::to_string(c.map));
        Runner().Execute("idle");
        bool timed = c.map == 5;
        EXPECT_EQ(TextOf("GamePlay", timed ? "Tex_LimitCaption" : "Tex_MoveTime"), c.caption);
        EXPECT_EQ(ShownOnScreen("GamePlay", "Tex_LimitCaption"), timed);
        auto* count = Find("GamePlay", c.count);
        auto* text = count->GetComponent<engine::Text>();
        EXPECT_EQ(text->color(), engine::Color::White());
        // Used up to the warning zone: 5 moves or 10 seconds left.
        auto& limit = GamePlayControllers::Instance->attempt.timeStepStar;
        // Sets the amount used, not the amount left, and time counts in milliseconds. A limit of
        // 60 seconds would give (60 - 10) * 1000 = 50000, and a limit of 20 moves would give 15.
        if (timed)
            limit.TimePassSpan = (limit.MainLimit - 10) * 1000;
        else
            limit.MainCountStep = limit.MainLimit - 5;
        // The start values lie outside the scales expected, so the first frame replaces both. The
        // 30 frames, half a second, must hold enough of the beat to show a swing above 0.1.
        float smallest = 10, largest = 0;
        for (int i = 0; i < 30; ++i) {
            Frames(1);
            smallest = std::min(smallest, count->LocalScale().x);
            largest = std::max(largest, count->LocalScale().x);
        }
        EXPECT_GT(text->color().r, 0.9f);
        EXPECT_LT(text->color().g, 0.5f) << "red";
        EXPECT_GT(largest - smallest, 0.1f) << "it beats";
        // Out of the zone again (a time pickup gives seconds back): plain white, still.
        if (timed)
            limit.TimePassSpan = 0;
        else
            limit.MainCountStep = 0;
        // Two frames must be enough to end the warning. The number has to return to scale 1 and
        // not stop in the middle of a beat.
        Frames(2);
        EXPECT_EQ(text->color(), engine::Color::White());
        EXPECT_FLOAT_EQ(count->LocalScale().x, 1);
    }
}

} // namespace
} // namespace lumorisle::test
