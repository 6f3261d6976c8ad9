// The world map and the level list: unlocks, totems, star bars, starting a level, the next-life countdown.
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "ScreensFixture.h"
#include "app/BaseSceneController.h"
#include "engine/ComponentRegistry.h"
#include "engine/Image.h"
#include "engine/Text.h"

namespace lumorisle::testing {
namespace {

using nlohmann::json;

// Takes the game from the home screen to the world map and on to an island's level list by the
// runner's text commands, then checks what both screens show and where their buttons lead. ToLevel
// goes through ToMap, which taps a button on home, so home has to be the current screen before
// either is called. Progress and lives are written into the models; the screens are read back
// through Find, and through Part for colours and touch targets. LevelStartTest adds a small
// GamePlay screen, so that starting a level can be followed.
class MapAndLevelTest : public ScreensTest {
protected:
    void ToMap()
    {
        Run("tap Home Btn_Start\nframes 2");
        ASSERT_EQ(Current(), "Map");
    }
    // The level list of an island, opened by tapping it on the map.
    void ToLevel(int island)
    {
        ToMap();
        Run("tap Map IslandItem_" + std::to_string(island) + "\nframes 2");
        ASSERT_EQ(Current(), "Level");
    }
    // Sets the frontier, the furthest open level: islands before worldNo are open with all their
    // levels, and island worldNo is open up to level mapNo. The tests call it before they open the
    // map.
    void Progress(int worldNo, int mapNo)
    {
        Run("set GameModel.worldNo " + std::to_string(worldNo) + "\nset GameModel.mapNo "
            + std::to_string(mapNo));
    }
    // A lock is read from the touch target of the button's image. The level list has to be loaded,
    // since Part returns null for an object it does not find.
    bool LevelLocked(int m)
    {
        auto* image = Part<engine::Image>("Level", "LevelItem_" + std::to_string(m) + "/Ima_Level");
        return !image->raycastTarget;
    }
};

const engine::Color kGreyTotem { 120 / 255.f, 120 / 255.f, 120 / 255.f, 180 / 255.f };

TEST_F(MapAndLevelTest, ANewPlayerHasOnlyTheFirstIslandAndItsFirstLevel)
{
    ToMap();
    for (int k = 1; k <= 8; ++k) {
        std::string item = "IslandItem_" + std::to_string(k);
        SCOPED_TRACE(item);
        EXPECT_EQ(Find("Map", item + "/Go_Cloud")["active"], k > 1);
        EXPECT_EQ(Part<engine::Image>("Map", item + "/Image_Totem")->color(), kGreyTotem);
        EXPECT_FALSE(Find("Map", item + "/Tex_Totem")["active"]);
    }
    // A locked island under its cloud does not open; the tap says what opens it.
    Run("notices\ntap Map IslandItem_2\ntap Map IslandItem_5");
    EXPECT_EQ(Current(), "Map");
    // The notices command sent before the taps emptied the list, so it holds these two alone. The
    // hint names the island before the tapped one: 1 for island 2, 4 for island 5.
    EXPECT_EQ(Query("notices")["notices"], json({ "Finish island 1 to open it", "Finish island 4 to open it" }));

    Run("tap Map IslandItem_1\nframes 2");
    ASSERT_EQ(Current(), "Level");
    for (int m = 1; m <= 20; ++m) {
        SCOPED_TRACE(m);
        std::string item = "LevelItem_" + std::to_string(m);
        EXPECT_EQ(LevelLocked(m), m > 1);
        EXPECT_EQ(Find("Level", item + "/Ima_Level")["sprite"], m == 1 ? "LevelBtn_1" : "LevelBtnDark_1");
        EXPECT_EQ(Find("Level", item + "/Tex_Level")["text"], std::to_string(m));
        engine::Color lv = Part<engine::Text>("Level", item + "/Tex_LV")->color();
        engine::Color number = Part<engine::Text>("Level", item + "/Tex_Level")->color();
        EXPECT_EQ(lv, m == 1 ? engine::Color(249 / 255.f, 147 / 255.f, 17 / 255.f) : engine::Color::White());
        EXPECT_EQ(number, m == 1 ? engine::Color(1, 247 / 255.f, 165 / 255.f) : engine::Color::White());
        EXPECT_TRUE(Part<engine::Text>("Level", item + "/Tex_Level")->outline);
    }
}

TEST_F(MapAndLevelTest, AfterAllLevelsEveryIslandIsOpenAndTheFirstSevenAreFinished)
{
    Progress(8, 20);
    ToMap();
    for (int k = 1; k <= 8; ++k) {
        std::string item = "IslandItem_" + std::to_string(k);
        SCOPED_TRACE(item);
        EXPECT_FALSE(Find("Map", item + "/Go_Cloud")["active"]);
        EXPECT_TRUE(Part<engine::Image>("Map", item + "/Image_Island")->raycastTarget);
        // An island counts as finished when the frontier has moved past it. At 8-20 that holds for
        // islands 1 to 7, while 8 stays grey although its last level is open.
        EXPECT_EQ(Part<engine::Image>("Map", item + "/Image_Totem")->color(),
            k < 8 ? engine::Color::White() : kGreyTotem);
    }
    Run("tap Map IslandItem_8\nframes 2");
    ASSERT_EQ(Current(), "Level");
    EXPECT_EQ(Query("models")["GameModel"]["currentWorldNo"], 8);
    EXPECT_EQ(Find("Level", "Tex_Island")["text"], "ISLAND 8");
    for (int m = 1; m <= 20; ++m) EXPECT_FALSE(LevelLocked(m)) << m;
}

TEST_F(MapAndLevelTest, LevelsLockOnlyPastTheFrontierOfTheFrontierIsland)
{
    struct Case {
        int worldNo, mapNo, island, lastOpen;
    };
    // mapNo limits the frontier island alone. At 3-7 island 3 locks levels 8 to 20, while island 2
    // keeps all 20 open; at 5-1 just the first level of island 5 is open.
    for (Case c : { Case { 3, 7, 3, 7 }, Case { 3, 7, 2, 20 }, Case { 3, 7, 1, 20 }, Case { 2, 20, 2, 20 },
             Case { 5, 1, 5, 1 } }) {
        SCOPED_TRACE(
            ::testing::Message() << "frontier " << c.worldNo << "-" << c.mapNo << ", island " << c.island);
        Progress(c.worldNo, c.mapNo);
        ToLevel(c.island);
        for (int m = 1; m <= 20; ++m) EXPECT_EQ(LevelLocked(m), m > c.lastOpen) << m;
        Run("back\nframes 1\nback\nframes 1");
        ASSERT_EQ(Current(), "Home");
    }
}

TEST_F(MapAndLevelTest, TheStarBarShowsTheBestStarsOfOpenLevelsOnly)
{
    Progress(1, 5);
    // Both indexes count from 0, so [0][1] is level 2 of island 1. One, two and three stars fill
    // 0.35, 0.66 and 1 of the bar. Level 5 has no stars set here; level 6, at [0][5], has three
    // but lies past frontier 1-5, so both show 0.
    Run("set GameModel.unlockMission[0][1] 1\nset GameModel.unlockMission[0][2] 2\n"
        "set GameModel.unlockMission[0][3] 3\nset GameModel.unlockMission[0][5] 3");
    ToLevel(1);
    const float fills[] = { 0, 0.35f, 0.66f, 1, 0, 0 }; // levels 1 to 6; level 6 is locked despite its stars
    for (int m = 1; m <= 6; ++m)
        EXPECT_FLOAT_EQ(
            Find("Level", "LevelItem_" + std::to_string(m) + "/Ima_Star")["fill"].get<float>(), fills[m - 1])
            << m;
}

TEST_F(MapAndLevelTest, ALevelButtonWithoutLivesOpensTheNoLivesNoticeAndChangesNothing)
{
    Progress(1, 3);
    Run("set UserModel.Life 0");
    ToLevel(1);
    // Level 2 lies inside frontier 1-3, so it is the missing life and not a lock that stops the
    // start.
    Run("tap Level LevelItem_2\nframes 2");
    EXPECT_EQ(Screens(), json({ "Level", "TipLive" }));
    EXPECT_EQ(Models()["GameModel"]["currentMapNo"], 1);
    EXPECT_EQ(Models()["UserModel"]["Life"], 0);
}

// The board screen stands in as an empty screen, so these tests see only where the level list leads.
class StandInControllers : public BaseSceneController { };

class LevelStartTest : public MapAndLevelTest {
protected:
    std::vector<std::string> ExtraAssetDirs() override
    {
        // The screen file written below names this component by its type string, so the string has
        // to be registered before the screen is loaded.
        engine::ComponentRegistry::Instance().Register<StandInControllers>("StandInControllers");
        // The process id keeps test processes that run at the same time out of one another's
        // folder.
        dir_
            = std::filesystem::temp_directory_path() / ("lumorisle-levelstart-" + std::to_string(::getpid()));
        // An output stream does not create missing folders, so this has to come before the file is
        // written.
        std::filesystem::create_directories(dir_ / "Screens");
        std::ofstream(dir_ / "Screens" / "GamePlay.json")
            << R"({"name":"GamePlay","components":[{"type":"CanvasScaler"},{"type":"StandInControllers"}]})";
        return { dir_.string() };
    }
    void TearDown() override
    {
        // Destroys the runner first, so no game is still using the folder when it is removed.
        MapAndLevelTest::TearDown();
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path dir_;
};

TEST_F(LevelStartTest, ALevelButtonWithALifeStartsTheLevelAndALockedOneDoesNothing)
{
    Progress(1, 3);
    ToLevel(1);
    Run("tap Level LevelItem_4\nframes 2");
    EXPECT_EQ(Current(), "Level");
    EXPECT_EQ(Models()["GameModel"]["currentMapNo"], 1);
    Run("tap Level LevelItem_3\nframes 2");
    EXPECT_EQ(Models()["GameModel"]["currentMapNo"], 3);
    // Level 3 brings the first wood (and the first boosters): their cards come first, then the level.
    EXPECT_EQ(Current(), "ObstacleIntro");
    Run("wait 0.6\ntap ObstacleIntro Btn_Got\ntap ObstacleIntro Btn_Got\ntap ObstacleIntro Btn_Got\nframes 2");
    // A single name in the list means the level list and the cards are closed, not merely covered.
    EXPECT_EQ(Screens(), json({ "GamePlay" }));
}

TEST_F(MapAndLevelTest, TheNextLifeCountdownReadsMinutesAndSecondsWithoutLeadingZeros)
{
    // The second pass goes on from the map, where the first one ended. Setting Life to 6 at the
    // end of a pass restores full lives for the next one's first check.
    for (std::string screen : { "Map", "Level" }) {
        SCOPED_TRACE(screen);
        if (screen == "Map")
            ToMap();
        else
            Run("tap Map IslandItem_1\nframes 2");
        ASSERT_EQ(Current(), screen);
        EXPECT_FALSE(Find(screen, "LifeAddInfo")["active"]) << "full lives show no countdown";
        Run("set UserModel.Life 5\nframes 1");
        EXPECT_TRUE(Find(screen, "LifeAddInfo")["active"]);
        // A life takes 1200 seconds. Just under that is 1199 whole seconds, 19 minutes and 59.
        // After 1192 more, just under 8 are left, which reads as 0:7.
        EXPECT_EQ(Find(screen, "LifeAddTime")["text"], "19:59");
        Run("clock +1192\nframes 1");
        EXPECT_EQ(Find(screen, "LifeAddTime")["text"], "0:7");
        Run("set UserModel.Life 6\nframes 1");
        EXPECT_FALSE(Find(screen, "LifeAddInfo")["active"]);
    }
}

TEST_F(MapAndLevelTest, ALifeThatComesDueOnTheMapIsCreditedAndKept)
{
    ToMap();
    // 1201 seconds cover one period of 1200 but not a second one, so 4 lives become 5 and not 6.
    Run("set UserModel.Life 4\nframes 1\nclock +1201\nframes 1");
    EXPECT_EQ(Models()["UserModel"]["Life"], 5);
    Run("kill\nframes 3");
    EXPECT_EQ(Models()["UserModel"]["Life"], 5) << "the credited life was saved at once";
}

TEST_F(MapAndLevelTest, TheTotemPanelOpensForFinishedIslandsAndTheBackKeyClosesItFirst)
{
    Progress(3, 1);
    ToMap();
    Run("tap Map IslandItem_3/Go_Totem");
    EXPECT_FALSE(Find("Map", "Go_Tutem")["active"]) << "an unfinished island's totem opens no panel";
    Run("tap Map IslandItem_2/Go_Totem");
    ASSERT_TRUE(Find("Map", "Go_Tutem")["active"]);
    EXPECT_EQ(Find("Map", "Image_Tutem")["sprite"], "TotemBig_2");
    Run("back");
    EXPECT_FALSE(Find("Map", "Go_Tutem")["active"]);
    EXPECT_EQ(Current(), "Map");
    Run("tap Map IslandItem_1/Go_Totem");
    EXPECT_EQ(Find("Map", "Image_Tutem")["sprite"], "TotemBig_1");
    Run("tap Map Go_Tutem");
    EXPECT_FALSE(Find("Map", "Go_Tutem")["active"]) << "a tap on the panel closes it";
    Run("back\nframes 2");
    EXPECT_EQ(Current(), "Home");
}

TEST_F(MapAndLevelTest, HoldingAnUnfinishedTotemShowsItsHintUntilReleased)
{
    Progress(3, 1);
    ToMap();
    struct Case {
        const char* button;
        const char* hint;
        bool shows;
    };
    // At frontier 3-1 island 3 is open, island 5 is locked and island 1 is finished, so the hint
    // is tried on both kinds of unfinished island.
    const Case cases[] = {
        { "IslandItem_3/Go_Totem", "IslandItem_3/Tex_Totem", true },
        { "IslandItem_5/Go_Totem", "IslandItem_5/Tex_Totem", true },
        { "IslandItem_1/Go_Totem", "IslandItem_1/Tex_Totem", false }, // finished: its panel opens instead
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        Hold("Map", c.button);
        EXPECT_EQ(Find("Map", c.hint)["active"], c.shows);
        Release();
        EXPECT_FALSE(Find("Map", c.hint)["active"]);
        EXPECT_EQ(Find("Map", "Go_Tutem")["active"], !c.shows);
        Run("tap Map Go_Tutem"); // closes the totem panel when it opened; nothing is under it otherwise
        ASSERT_EQ(Current(), "Map");
    }
    // The dig button says it is coming in a notice on a tap; holding it shows nothing.
    Hold("Map", "Btn_Dig");
    EXPECT_FALSE(Find("Map", "Tex_DelveMoor")["active"]);
    Release();
    EXPECT_EQ(Query("notices")["notices"], json({ "Delvemoor is coming soon!" }));
}

TEST_F(MapAndLevelTest, ALockedLevelButtonMakesNoSound)
{
    ToLevel(1);
    // The sounds command drops what the way here has played, so the next query reports the tap on
    // the locked level alone.
    Run("sounds\ntap Level LevelItem_2");
    EXPECT_EQ(Query("sounds")["sounds"], json::array());
    Run("tap Level Btn_LifeAdd");
    EXPECT_EQ(Query("sounds")["sounds"], json({ "btn", "btn_on" }));
}

TEST_F(MapAndLevelTest, TheMapAndTheLevelListLeadToTheirScreens)
{
    struct Case {
        const char* screen;
        const char* button;
        // Expected screens from the bottom up: two names mean the new screen opened over the old
        // one, a single name that it replaced it.
        json shown;
    };
    const Case cases[] = {
        { "Map", "Btn_CoinAdd", { "Map", "Store" } },
        { "Map", "Btn_LifeAdd", { "Map", "LifeBuy" } },
        { "Map", "Btn_Home", { "Home" } },
        { "Level", "Btn_LifeAdd", { "Level", "LifeBuy" } },
        { "Level", "Btn_WordMap", { "Map" } },
    };
    // Home is the start of each pass. Going back stops as soon as home is reached, since one more
    // back there would open the quit prompt.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.screen) + " " + c.button);
        if (std::string(c.screen) == "Map")
            ToMap();
        else
            ToLevel(1);
        Run(std::string("tap ") + c.screen + " " + c.button + "\nframes 2");
        EXPECT_EQ(Screens(), c.shown);
        // Back to the home screen for the next case.
        for (int i = 0; i < 4 && Current() != "Home"; ++i) Run("back\nframes 2");
    }
}

} // namespace
} // namespace lumorisle::testing
