// Renders each screen that has a screen asset, on top of the screens it is normally opened from.
#include "apps/lumorisle/Gallery.h"

#include <filesystem>
#include <iostream>

#include "app/ConfigModel.h"
#include "app/GameApp.h"
#include "app/MainController.h"
#include "app/PlayerNotice.h"
#include "app/Translation.h"
#include "level/BoardKeyCursor.h"
#include "screens/DailyBonusControllers.h"
#include "board/BoardText.h"
#include "level/GamePlayControllers.h"
#include "level/GuidedStart.h"
#include "level/ObstacleIntroControllers.h"
#include "engine/SceneManager.h"
#include "screens/LanguagePickerControllers.h"
#include "state/GameModel.h"
#include "store/IAPManager.h"

namespace lumorisle {

namespace {
struct Shot {
    const char* screen;
    bool popup;
};
// Replace screens first, each followed by the popups shown over it.
constexpr Shot kShots[] = {
    {ConfigModel::Home, false},     {ConfigModel::Quit, true},        {ConfigModel::Help, true},
    {ConfigModel::RateNormal, true}, {ConfigModel::Rate, true},       {ConfigModel::DailyBonus, true},
    {LanguagePickerControllers::Name, true},
    {ConfigModel::Map, false},      {ConfigModel::Store, true},       {ConfigModel::LifeBuy, true},
    {ConfigModel::Level, false},    {ConfigModel::TipLive, true},     {ConfigModel::GamePlay, false},
    {ConfigModel::Pause, true},     {ConfigModel::TipLiveLost, true}, {ConfigModel::SaveLife, true},
    {ConfigModel::MissionEnd, true}, {ConfigModel::NewIsland, true},  {ConfigModel::EndOfGame, true},
};
// The board as it moves: a special's birth, a refill, the first level's guide, and an introduction
// card. Each is set up on the board screen shown at the moment.
int BoardMoments(GameApp& app, platform::Platform& platform, const std::string& dir)
{
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) app.Frame(1.f / 60.f);
    };
    int status = 0;
    auto save = [&](const char* name) {
        std::string file = (std::filesystem::path(dir) / name).string();
        if (!platform.renderer->SaveScreenshot(file)) {
            std::cerr << "lumorisle: cannot write " << file << "\n";
            status = 1;
        }
    };
    MainController* main = app.Main();
    GamePlayControllers* play = GamePlayControllers::Instance;
    if (!main || !play) return 1;
    // A line of four along the bottom row: the special is born where the swap ended.
    auto line = [&](const char* bottomRow) {
        std::vector<std::string> rows = {"BRGBRGBR", "RGBRGBRG", "GBRGBRGB", "BRGBRGBR",
                                         "RGBRGBRG", "GBRGBRGB", "BRYBRGBR", bottomRow};
        Board& board = play->board();
        BoardText::ApplyGrid(board, rows);
        board.isCheckJewels = true;
        frames(2);
        board.At(6, 2).OnPointerDown({0, 0});
        board.At(7, 2).OnPointerDown({0, 0});
    };
    line("YYGYRGBR");
    frames(14);
    save("GamePlay-special.png");
    frames(240);
    // A line of three: the columns above fall and new jewels slide in from the board's top edge.
    line("YYGBRGBR");
    frames(18);
    save("GamePlay-refill.png");
    frames(240);
    // The first level once more, as a new player meets it.
    platform.preferences->DeleteKey(GuidedStart::DoneKey);
    main->NavigateTo(ConfigModel::GamePlay, false);
    frames(300);
    save("GamePlay-guide.png");
    // A level with something new opens with its card.
    ObstacleIntroControllers::OpenFor(1, 3, nullptr);
    frames(60);
    save("ObstacleIntro.png");
    if (ObstacleIntroControllers::Instance) {
        main->Close(ObstacleIntroControllers::Instance);
        frames(10);
    }
    return status;
}

} // namespace

int RenderGallery(GameApp& app, platform::Platform& platform, const std::string& dir)
{
    std::filesystem::create_directories(dir);
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) app.Frame(1.f / 60.f);
    };
    frames(30);
    int status = 0;
    for (const Shot& shot : kShots) {
        if (!engine::SceneManager::HasScene(shot.screen)) continue;
        MainController* main = app.Main();
        if (!main) break;
        if (std::string(shot.screen) == ConfigModel::MissionEnd) {
            // The result screen is shown for a three-star win, the moment players see most.
            GameModel& game = GameModel::Instance();
            game.isPass = true;
            game.PassLevel = 3;
            game.PassAorB = false;
            game.PassTimeStep = 6;
        }
        // The board's own shot shows a player past the guided start (the guide has a shot of its own).
        if (std::string(shot.screen) == ConfigModel::GamePlay) platform.preferences->SetInt(GuidedStart::DoneKey, 1);
        main->NavigateTo(shot.screen, shot.popup);
        // Long enough for the opening animations and the board's start tip.
        frames(240);
        std::string file = (std::filesystem::path(dir) / (std::string(shot.screen) + ".png")).string();
        if (!platform.renderer->SaveScreenshot(file)) {
            std::cerr << "lumorisle: cannot write " << file << "\n";
            status = 1;
        }
        if (std::string(shot.screen) == ConfigModel::GamePlay && BoardMoments(app, platform, dir) != 0) status = 1;
        if (std::string(shot.screen) == ConfigModel::Store && !main->IAPProducts.empty()) {
            // The first coin pack bought from the store opens the deposit screen over it.
            if (IAPManager* manager = IAPManager::Instance()) {
                manager->Purchase(main->IAPProducts.front().Id);
                frames(120);
                std::string deposit = (std::filesystem::path(dir) / "DepositInfoUI.png").string();
                if (!platform.renderer->SaveScreenshot(deposit)) status = 1;
            }
        }
        const std::string name = shot.screen;
        auto save = [&](const std::string& picture) {
            std::string path = (std::filesystem::path(dir) / (picture + ".png")).string();
            if (!platform.renderer->SaveScreenshot(path)) {
                std::cerr << "lumorisle: cannot write " << path << "\n";
                status = 1;
            }
        };
        auto press = [&](platform::Key key) {
            app.Engine().Focus().OnKey(key);
            frames(2);
        };
        if (name == ConfigModel::DailyBonus) {
            // Collecting: the day's coins on their way to the purse, which counts them in.
            if (auto* bonus = main->_loadedScene().at(name)->gameObject()->GetComponent<DailyBonusControllers>()) {
                bonus->SerialDays = 3;
                bonus->OnGotClick();
                frames(24);
                save("DailyBonus_CoinsInFlight");
                frames(120);
                continue; // closed by the collect button
            }
        }
        if (name == ConfigModel::Map) {
            PlayerNotice::Show(_("Finish island 1 to open it"));
            frames(20);
            save("Map_Notice");
            for (PlayerNotice* n : std::vector<PlayerNotice*>(PlayerNotice::Shown())) n->Close();
            frames(30);
        }
        if (name == ConfigModel::GamePlay) {
            // Played by keys: the cursor over a cell (the first key shows it, the next ones move it).
            // The guided start covers the board, so the cursor is driven directly here.
            if (auto* cursor = main->_loadedScene().at(name)->gameObject()->GetComponentInChildren<BoardKeyCursor>()) {
                for (platform::Key key : {platform::Key::Down, platform::Key::Down, platform::Key::Left})
                    cursor->OnKey(key);
                frames(2);
                save("GamePlay_KeyCursor");
                cursor->OnKeyFocusLost();
            }
            press(platform::Key::Tab);
            save("GamePlay_KeyFocus");
            app.Engine().Focus().OnPointer();
            frames(2);
        }
        if (name == ConfigModel::Quit) {
            // The dialog half way through its pop: slightly small, growing past its size.
            main->Close(main->_loadedScene().at(name));
            frames(30);
            main->NavigateTo(name, true);
            frames(6);
            save("Quit_PopIn");
            frames(60);
        }
        if (shot.popup) {
            auto it = main->_loadedScene().find(shot.screen);
            if (it != main->_loadedScene().end()) main->Close(it->second);
            frames(10);
        }
    }
    return status;
}

} // namespace lumorisle
