// Home, its settings and links, and the prompts it opens: quit, help, rate and the daily bonus.
#include <algorithm>
#include <string>
#include <vector>

#include "ScreensFixture.h"
#include "app/PlayerNotice.h"
#include "engine/Button.h"
#include "platform/headless/HeadlessDevice.h"

namespace lumorisle::testing {
namespace {

using nlohmann::json;

// Works the home screen and the prompts it opens through the runner's commands, then checks the
// models, the links sent out and the stack of open screens. The daily bonus depends on the clock
// and on home being shown again, so NextDay moves the clock by 86400 seconds and then goes to the
// map and back. Reading the links or the notices also empties their lists, so a check sees what
// happened since the last one. Tests that kill the app look at the models after the restart, which
// hold what had been saved by then.
class PromptsTest : public ScreensTest {
protected:
    int Money() { return Models()["UserModel"]["Money"]; }
    int Life() { return Models()["UserModel"]["Life"]; }
    // The next calendar day: the home screen is shown again, as after a trip to the map.
    void NextDay() { Run("clock +86400\ntap Home Btn_Start\nframes 2\ntap Map Btn_Home\nframes 2"); }
};

TEST_F(PromptsTest, TheRateRewardIsPaidOnceAndNeverAfterTheNoRemindAnswer)
{
    struct Case {
        std::vector<std::string> answers;
        int coins;
    };
    // IsRated marks the reward as handled, whatever the answer was. Great then Great pays 100
    // once, so 550 becomes 650; after Btn_NoRemind the flag is set without a payment, and a later
    // Great leaves 550.
    const Case cases[] = {
        { { "Btn_Great" }, 100 },
        { { "Btn_Worse" }, 100 },
        { { "Btn_Great", "Btn_Great" }, 100 },
        { { "Btn_Worse", "Btn_Great" }, 100 },
        { { "Btn_NoRemind", "Btn_Great" }, 0 },
        { { "Btn_NoRemind", "Btn_Worse" }, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.answers));
        // Clears the flag the last case left set, so one player can go through all cases.
        Run("set SharedModel.IsRated false\nset UserModel.Money 550");
        for (const std::string& answer : c.answers) {
            Run("tap Home Btn_Rate\nframes 2");
            ASSERT_EQ(Current(), "RateNormal");
            Run("tap RateNormal " + answer);
            EXPECT_EQ(Current(), "Home");
        }
        EXPECT_EQ(Money(), 550 + c.coins);
        EXPECT_TRUE(Models()["SharedModel"]["IsRated"]);
    }
}

TEST_F(PromptsTest, TheRateAnswersOpenTheStorePageOrTheSupportMail)
{
    Run("tap Home Btn_Rate\nframes 2\ntap RateNormal Btn_Great");
    EXPECT_EQ(Links(), json({ "https://play.google.com/store/apps/details?id=com.brimvale.games.lumora" }));
    Run("tap Home Btn_Rate\nframes 2\ntap RateNormal Btn_Worse");
    EXPECT_EQ(Links(),
        json({ "mailto:support@brimvale.games?subject=BV.Lumora.Headless.Linux.support:"
               "00000000-0000-4000-8000-000000000001--1.0.0&body=" }));
    // The earlier read emptied the list of links, so an empty answer here means that Btn_NoRemind
    // opened nothing.
    Run("tap Home Btn_Rate\nframes 2\ntap RateNormal Btn_NoRemind");
    EXPECT_EQ(Links(), json::array());
    Run("tap Home Btn_Rate\nframes 2\nback");
    EXPECT_EQ(Current(), "Home");
}

TEST_F(PromptsTest, ALinkTheSystemCannotOpenIsShownWithItsAddressToCopy)
{
    const std::string url = "https://www.brimvale.games/more-games";
    // No browser at all, and an opener that starts and then gives up.
    for (const bool failsLater : { false, true }) {
        SCOPED_TRACE(failsLater ? "fails later" : "fails at once");
        Run("notices");
        // With false the device refuses the link at once and records none. With true it accepts
        // and records the link, and the failure comes afterwards; both ways have to end in the
        // same single notice.
        runner_->Device().SetOpensLinks(failsLater);
        runner_->Device().SetLinksFailLater(failsLater);
        Run("tap Home Btn_MoreGame\nframes 1");
        EXPECT_EQ(Links(), failsLater ? json({ url }) : json::array());
        EXPECT_EQ(Query("notices")["notices"],
            json({ "This link could not be opened here. You can copy its address: " + url }));
        ASSERT_FALSE(PlayerNotice::Shown().empty());
        EXPECT_EQ(PlayerNotice::Shown().back()->Url(), url);
    }
}

TEST_F(PromptsTest, ANoticeLeavesTheTopBarUsable)
{
    Run("tap Home Btn_Start\nframes 2");
    ASSERT_EQ(Current(), "Map");
    PlayerNotice::Show("No connection. Check your network and try again.");
    // The frames put the card on screen before the tap, which then lands at the place of the home
    // button.
    Run("frames 10\ntap Map Btn_Home\nframes 2");
    EXPECT_EQ(Current(), "Home") << "the card took the tap meant for the home button";
}

TEST_F(PromptsTest, ThePaidRewardIsSavedAtOnce)
{
    // The kill follows the tap with no frame between, so the 550 + 100 coins are there after the
    // restart only if the answer itself saved them.
    Run("tap Home Btn_Rate\nframes 2\ntap RateNormal Btn_Great\nkill\nframes 3");
    EXPECT_EQ(Money(), 650);
    EXPECT_TRUE(Models()["SharedModel"]["IsRated"]);
}

TEST_F(PromptsTest, TheRatePromptOffersCoinsOnlyUntilTheRewardIsHandled)
{
    Run("tap Home Btn_Rate\nframes 2");
    EXPECT_EQ(Find("RateNormal", "Tip")["text"],
        "If you like\r\nLumorisle\r\nplease rate us to <color=#10B302FF>get 100 coins</color>");
    Run("tap RateNormal Btn_NoRemind\ntap Home Btn_Rate\nframes 2");
    EXPECT_EQ(Find("RateNormal", "Tip")["text"], "If you like\r\nLumorisle\r\nplease rate us");
}

TEST_F(PromptsTest, ThePlainRatePromptCountsALaunchAndPaysTheSameReward)
{
    int launches = Models()["SharedModel"]["LaunchCount"];
    Main().NavigateTo("Rate", true);
    Run("frames 2");
    ASSERT_EQ(Current(), "Rate");
    EXPECT_EQ(Models()["SharedModel"]["LaunchCount"], launches + 1);
    Run("tap Rate Btn_Rate");
    EXPECT_EQ(Current(), "Home");
    EXPECT_EQ(Money(), 650);
    EXPECT_EQ(Links(), json({ "https://play.google.com/store/apps/details?id=com.brimvale.games.lumora" }));
    Main().NavigateTo("Rate", true);
    Run("frames 1\ntap Rate Btn_Rate");
    EXPECT_EQ(Money(), 650);
    Main().NavigateTo("Rate", true);
    Run("frames 1\nback");
    EXPECT_EQ(Screens(), json({ "Home" }));
}

TEST_F(PromptsTest, TheThirdDayOfTheStreakPaysOnceWhicheverWayThePopupCloses)
{
    // The first case starts from the day 1 bonus closed in SetUp and reaches day 3 in two passes
    // of the loop below. The second starts after a gap, so it counts 1, 2, 3 and needs three,
    // still inside the limit of four.
    for (std::string close : { "tap DailyBonus Btn_Got", "back" }) {
        SCOPED_TRACE(close);
        // Collect days until the third is shown.
        for (int i = 0; i < 4 && !(Current() == "DailyBonus" && Models()["LoginModel"]["SerialDays"] == 3);
             ++i) {
            if (Current() == "DailyBonus") Run("tap DailyBonus Btn_Got");
            NextDay();
        }
        ASSERT_EQ(Current(), "DailyBonus");
        EXPECT_EQ(Models()["LoginModel"]["SerialDays"], 3);
        for (int d = 1; d <= 5; ++d) {
            std::string item = "DailyBonusItem_" + std::to_string(d);
            EXPECT_EQ(Find("DailyBonus", item + "/dayText")["text"], "Day " + std::to_string(d));
            // Day 3 is marked as the one to take, 4 and 5 are masked as still to come, and 1 and 2
            // carry neither mark.
            EXPECT_EQ(Find("DailyBonus", item + "/getGo")["active"], d == 3) << item;
            EXPECT_EQ(Find("DailyBonus", item + "/maskGo")["active"], d > 3) << item;
        }
        EXPECT_EQ(Find("DailyBonus", "DailyBonusItem_3/coinText")["text"], "150");
        EXPECT_EQ(Find("DailyBonus", "DailyBonusItem_3/lifeText")["text"], "1");
        // Set while the popup is open, so the sums after closing are the bonus itself: 0 + 150
        // coins and 6 + 1 lives.
        Run("set UserModel.Money 0\nset UserModel.Life 6");
        Run(close);
        EXPECT_EQ(Current(), "Home");
        EXPECT_EQ(Money(), 150);
        EXPECT_EQ(Life(), 7) << "the bonus is not capped at 6 lives";
        // Kept at once; the same day shows no second bonus.
        Run("kill\nframes 3");
        // The restart falls on the same day, so home comes up without the popup and nothing is
        // paid again.
        EXPECT_EQ(Screens(), json({ "Home" }));
        EXPECT_EQ(Money(), 150);
        EXPECT_EQ(Life(), 7);
        // A gap of two days starts the streak again for the next case.
        Run("clock +86400");
    }
}

TEST_F(PromptsTest, ABonusShownWhenTheAppGoesToTheBackgroundIsPaidThenAndOnlyThen)
{
    NextDay();
    ASSERT_EQ(Current(), "DailyBonus");
    // The popup is not closed here: the pause pays the second day's 100 coins and saves them
    // before the kill.
    Run("set UserModel.Money 0\npause\nkill\nframes 3");
    // The day was counted and saved as counted when the app left; its coins went with it.
    EXPECT_EQ(Screens(), json({ "Home" }));
    EXPECT_EQ(Money(), 100);

    NextDay();
    ASSERT_EQ(Current(), "DailyBonus");
    // This is the third day, worth 150. A second payment on closing would show as 300.
    Run("set UserModel.Money 0\npause\nresume\ntap DailyBonus Btn_Got");
    EXPECT_EQ(Screens(), json({ "Home" }));
    EXPECT_EQ(Money(), 150) << "paid once, on leaving; the close pays nothing more";
}

TEST_F(PromptsTest, HelpTeachesOnSixPagesAndCloses)
{
    for (std::string again : { "first", "again" }) {
        SCOPED_TRACE(again);
        Run("tap Home Btn_Help\nframes 2");
        ASSERT_EQ(Current(), "Help");
        for (int page = 1; page <= 6; ++page) {
            SCOPED_TRACE(page);
            for (int p = 1; p <= 6; ++p)
                EXPECT_EQ(Find("Help", "HelpPage_" + std::to_string(p))["active"], p == page) << p;
            EXPECT_EQ(Find("Help", "Btn_Text")["text"], page < 6 ? "Next" : "Ok");
            EXPECT_FALSE(Find("Help", "HelpPage_" + std::to_string(page) + "/Tex_Body")["text"]
                             .get<std::string>()
                             .empty());
            // The sixth tap falls on the button when it reads Ok, and closes the help.
            Run("tap Help Btn_Next");
        }
        EXPECT_EQ(Screens(), json({ "Home" }));
    }
    // Leaves by the back key on page 2, so that the next opening has a page to forget.
    Run("tap Home Btn_Help\nframes 1\ntap Help Btn_Next\nback");
    EXPECT_EQ(Current(), "Home");
    Run("tap Home Btn_Help\nframes 1");
    EXPECT_TRUE(Find("Help", "HelpPage_1")["active"]) << "the help opens on its first page";
    Run("tap Help Btn_Mail");
    json links = Links();
    ASSERT_EQ(links.size(), 1u);
    // rfind with start 0 matches at the beginning alone, so this tests the prefix and leaves the
    // system, the id and the version open.
    EXPECT_EQ(links[0].get<std::string>().rfind("mailto:support@brimvale.games?subject=BV.Lumora.", 0), 0u);
}

TEST_F(PromptsTest, TheQuitPromptClosesStaysOrSavesAndQuits)
{
    for (std::string close : { "back", "tap Quit Btn_Cancel" }) {
        Run("back\nframes 1");
        ASSERT_EQ(Screens(), json({ "Home", "Quit" }));
        Run(close);
        EXPECT_EQ(Screens(), json({ "Home" })) << close;
    }
    for (std::string link : { "Btn_Rec", "Btn_Try" }) {
        Run("back\nframes 1\ntap Quit " + link);
        EXPECT_EQ(Screens(), json({ "Home" }));
        EXPECT_EQ(Links(), json({ "https://play.google.com/store/apps/developer?id=Brimvale+Games" }))
            << link;
    }
    // The new values sit in the models until Btn_Exit is tapped; finding them after the restart
    // shows that quitting saves.
    Run("set UserModel.Money 1234\nset SharedModel.IsSound false\nback\nframes 1\ntap Quit Btn_Exit\nframes "
        "3");
    // The runner starts the app again after it quit: what was changed before was saved.
    EXPECT_EQ(Money(), 1234);
    EXPECT_FALSE(Models()["SharedModel"]["IsSound"]);
    EXPECT_EQ(Screens(), json({ "Home" }));
}

TEST_F(PromptsTest, TheSettingsFanOpensAndClosesAtItsSpeeds)
{
    auto y = [&](const char* name) { return Find("Home", name)["y"].get<float>(); };
    EXPECT_FLOAT_EQ(y("Btn_Music"), -268);
    EXPECT_FLOAT_EQ(y("Btn_Sound"), -268);
    Run("tap Home Btn_Setting\nwait 0.1");
    // 300 and 400 units a second from -268.
    EXPECT_NEAR(y("Btn_Music"), -268 + 30, 6);
    // Both tolerances stand for 0.02 seconds of frame timing: 300 x 0.02 is 6 units, 400 x 0.02 is
    // 8.
    EXPECT_NEAR(y("Btn_Sound"), -268 + 40, 8);
    // The music button has 76 units to go in all and needs about 0.25 seconds, the sound button
    // 145 and about 0.36, so one more second is enough for both to stop at their ends.
    Run("wait 1");
    EXPECT_FLOAT_EQ(y("Btn_Music"), -192);
    EXPECT_FLOAT_EQ(y("Btn_Sound"), -123);
    Run("tap Home Btn_Setting\nwait 1");
    EXPECT_FLOAT_EQ(y("Btn_Music"), -268);
    EXPECT_FLOAT_EQ(y("Btn_Sound"), -268);
    // Showing home again folds the fan at once.
    Run("tap Home Btn_Setting\nwait 1\ntap Home Btn_Start\nframes 2\ntap Map Btn_Home\nframes 2");
    EXPECT_FLOAT_EQ(y("Btn_Music"), -268);
}

TEST_F(PromptsTest, TheMusicAndSoundSwitchesFlipAndShowTheirState)
{
    Run("tap Home Btn_Setting\nwait 1");
    struct Case {
        const char* button;
        const char* member;
        const char* onSprite;
    };
    for (Case c : { Case { "Btn_Music", "IsMusic", "Music" }, Case { "Btn_Sound", "IsSound", "Sound" } }) {
        SCOPED_TRACE(c.button);
        EXPECT_EQ(Find("Home", c.button)["sprite"], c.onSprite);
        Run(std::string("tap Home ") + c.button);
        EXPECT_FALSE(Models()["SharedModel"][c.member]);
        EXPECT_EQ(Find("Home", c.button)["sprite"], std::string(c.onSprite) + "_Off");
        Run(std::string("tap Home ") + c.button);
        EXPECT_TRUE(Models()["SharedModel"][c.member]);
        EXPECT_EQ(Find("Home", c.button)["sprite"], c.onSprite);
    }
}

TEST_F(PromptsTest, TheStartButtonBreathesBetweenItsBounds)
{
    // low starts above and high below the scales expected, so the first sample replaces both.
    float low = 10, high = 0;
    Run("wait 2"); // from the layout's scale 1 down into the breathing range
    // Sampled after single frames, because the turning points have to be hit within 0.01; a longer
    // step could pass over them.
    for (int i = 0; i < 600; ++i) {
        Run("frames 1");
        float scale = Part<engine::Button>("Home", "Btn_Start")->gameObject()->LocalScale().x;
        low = std::min(low, scale);
        high = std::max(high, scale);
    }
    EXPECT_NEAR(low, 0.69f, 0.01f);
    EXPECT_NEAR(high, 0.96f, 0.01f);
}

TEST_F(PromptsTest, HomeLinksOpenTheMoreGamesPageAndTheContactMail)
{
    Run("tap Home Btn_MoreGame");
    EXPECT_EQ(Links(), json({ "https://www.brimvale.games/more-games" }));
    Run("tap Home Btn_SendEmail");
    // The deposit flow's contact mail, with the player's id and the device.
    int id = runner_->Platform().preferences->GetInt("Tarnwick_UserId", 0);
    EXPECT_GE(id, 10000);
    // Line breaks are encoded as %0A and spaces as %20; the id in the body has to be the one
    // stored in the preferences.
    EXPECT_EQ(Links(),
        json({ "mailto:support@brimvale.games?subject=Contact%20us&body=ID:" + std::to_string(id)
            + "%0AVersion:1.0.0%0AModel:Headless%0AHeadless%20Linux%0A------------------------------%0A"
              "Please%20tell%20us%20how%20can%20we%20help%20you:%0A" }));
}

} // namespace
} // namespace lumorisle::testing
