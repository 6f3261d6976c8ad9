// Renders each screen that has a screen asset, on top of the screens it is normally opened from.
#include "apps/lumorisle/Gallery.h"

#include <filesystem>
#include <iostream>

#include "app/ConfigModel.h"
#include "app/GameApp.h"
#include "app/MainController.h"
#include "engine/SceneManager.h"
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
    {ConfigModel::Map, false},      {ConfigModel::Store, true},       {ConfigModel::LifeBuy, true},
    {ConfigModel::Level, false},    {ConfigModel::TipLive, true},     {ConfigModel::GamePlay, false},
    {ConfigModel::Pause, true},     {ConfigModel::TipLiveLost, true}, {ConfigModel::SaveLife, true},
    {ConfigModel::MissionEnd, true}, {ConfigModel::NewIsland, true},  {ConfigModel::EndOfGame, true},
};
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
        main->NavigateTo(shot.screen, shot.popup);
        // Long enough for the opening animations and the board's start tip.
        frames(240);
        std::string file = (std::filesystem::path(dir) / (std::string(shot.screen) + ".png")).string();
        if (!platform.renderer->SaveScreenshot(file)) {
            std::cerr << "lumorisle: cannot write " << file << "\n";
            status = 1;
        }
        if (std::string(shot.screen) == ConfigModel::Store && !main->IAPProducts.empty()) {
            // The first coin pack bought from the store opens the deposit screen over it.
            if (IAPManager* manager = IAPManager::Instance()) {
                manager->Purchase(main->IAPProducts.front().Id);
                frames(120);
                std::string deposit = (std::filesystem::path(dir) / "DepositInfoUI.png").string();
                if (!platform.renderer->SaveScreenshot(deposit)) status = 1;
            }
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
