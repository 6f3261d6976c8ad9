// The language picker in Home's settings: the choice shows at once on every screen, is kept under its
// own key in the preference store, and outlasts a restart.
#include <gtest/gtest.h>

#include "ScreensFixture.h"

namespace lumorisle::testing {
namespace {

using LanguagePickerTest = ScreensTest;

TEST_F(LanguagePickerTest, APickedLanguageShowsEverywhereAndIsKept)
{
    // A coin pack asked for loads the deposit screen, which then stays loaded behind Home. The back key
    // closes the deposit screen, the store, then the map.
    Run("tap Home Btn_Start\nframes 5\ntap Map Btn_CoinAdd\nwait 1\ntap Store StoreItem_0\nwait 2\nback\nwait 1\nback\nwait "
        "1\nback\nwait 1");
    ASSERT_EQ(Current(), "Home");
    ASSERT_EQ(Find("DepositInfoUI", "No_Main/Title")["text"], "Payment");
    Run("tap Home Btn_Setting\nwait 1\ntap Home Btn_Language\nwait 1");
    ASSERT_EQ(Current(), "LanguagePicker");
    // Each language is named in its own words; the one in use is ticked.
    EXPECT_EQ(Find("LanguagePicker", "Btn_Lang_pt_BR/Label")["text"], "Português (Brasil)");
    EXPECT_TRUE(Find("LanguagePicker", "Btn_Lang_en/Check")["active"]);
    EXPECT_FALSE(Find("LanguagePicker", "Btn_Lang_de/Check")["active"]);

    Run("tap LanguagePicker Btn_Lang_de\nframes 5");
    EXPECT_EQ(Current(), "Home");
    EXPECT_EQ(Find("Home", "Tex_Start")["text"], "SPIELEN");
    // A screen that stays loaded reads the new language too.
    EXPECT_EQ(Find("DepositInfoUI", "No_Main/Title")["text"], "Zahlung");
    EXPECT_EQ(Query("prefs")["Language"], "de");

    Run("restart\nframes 3");
    if (Current() == "DailyBonus") Run("tap DailyBonus Btn_Got");
    EXPECT_EQ(Find("Home", "Tex_Start")["text"], "SPIELEN");
    Run("tap Home Btn_Start\nframes 5");
    EXPECT_EQ(Find("Map", "Btn_Dig/Tex_Dig")["text"], "GRABEN");

    // Back to English; the six models keep their stored form, the choice has a key of its own.
    Run("tap Map Btn_Home\nframes 5\ntap Home Btn_Setting\nwait 1\ntap Home Btn_Language\nwait 1");
    EXPECT_TRUE(Find("LanguagePicker", "Btn_Lang_de/Check")["active"]);
    Run("tap LanguagePicker Btn_Lang_en\nframes 5");
    EXPECT_EQ(Find("Home", "Tex_Start")["text"], "PLAY");
    EXPECT_EQ(Query("prefs")["Language"], "en");
}

TEST_F(LanguagePickerTest, TheBackKeyAndTheCloseButtonLeaveTheLanguageAsItWas)
{
    for (const char* leave : {"back", "tap LanguagePicker Btn_Close"}) {
        Run("tap Home Btn_Setting\nwait 1\ntap Home Btn_Language\nwait 1");
        ASSERT_EQ(Current(), "LanguagePicker");
        Run(std::string(leave) + "\nwait 1");
        EXPECT_EQ(Current(), "Home") << leave;
        EXPECT_FALSE(Query("prefs").contains("Language")) << leave;
        Run("tap Home Btn_Setting\nwait 1");
    }
}

} // namespace
} // namespace lumorisle::testing
