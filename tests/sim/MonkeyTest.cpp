// A seeded random player through the runner: taps on what the screen in front shows, swaps and drags on
// the board, the back key, going to the background, restarts and kills, clock jumps and level starts. The
// player's models are checked every 25 actions; any runner error fails the run, with the last actions.
// LUMORISLE_MONKEY_ACTIONS (all players' together) and LUMORISLE_MONKEY_SEED (the first player's) change
// the run (`make soak` plays a million).
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <random>
#include <sstream>

#include "app/BaseSceneController.h"
#include "app/ConfigModel.h"
#include "app/MainController.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "level/GamePlayControllers.h"
#include "sim/ScenarioRunner.h"
#include "state/ModelRegistry.h"

namespace lumorisle {
namespace {

long FromEnvironment(const char* name, long fallback)
{
    const char* text = std::getenv(name);
    return text && *text ? std::strtol(text, nullptr, 10) : fallback;
}

class RandomPlayer {
public:
    RandomPlayer(sim::ScenarioRunner& runner, std::uint64_t seed)
        : runner_(runner)
        , random_(seed)
    {
    }

    // The next command, chosen among what the player could do now.
    std::string NextAction()
    {
        const int roll = Pick(0, 999);
        if (roll < 420) return Tap();
        if (roll < 600) return OnBoard() ? Swap() : Tap();
        if (roll < 660) return OnBoard() ? Drag() : Tap();
        if (roll < 740) return "back";
        if (roll < 770) return "pause";
        if (roll < 775) return Pick(0, 1) ? "restart" : "kill";
        if (roll < 800) {
            static const int jumps[] = { 1, 30, 61, 600, 1800, 5 * 3600, 86400 };
            return "clock +" + std::to_string(jumps[Pick(0, 6)]);
        }
        if (roll < 850 && Life() >= 1) // a level button needs a life
            return "level " + std::to_string(Pick(1, 8)) + " " + std::to_string(Pick(1, 20));
        return "frames " + std::to_string(Pick(1, 40));
    }

    // What the models must always hold; "" when they do.
    std::string BrokenInvariant()
    {
        const nlohmann::json models = ModelRegistry::ModelsToJson();
        const auto& user = models["UserModel"];
        const auto& game = models["GameModel"];
        const int money = user["Money"], life = user["Life"];
        if (money < 0) return "Money " + std::to_string(money);
        if (life < 0 || (life > 6 && !livesMayExceed_)) return "Life " + std::to_string(life);
        if (life <= 6) livesMayExceed_ = false;
        auto inRange = [](const nlohmann::json& v, int lo, int hi) {
            return v.is_number_integer() && v >= lo && v <= hi;
        };
        if (!inRange(game["worldNo"], 1, 8) || !inRange(game["currentWorldNo"], 1, 8))
            return "island out of range";
        if (!inRange(game["mapNo"], 1, 20) || !inRange(game["currentMapNo"], 1, 20))
            return "level out of range";
        if (game["hasItem"].size() != 9) return "not nine booster flags";
        if (game["unlockMission"].size() != 8) return "not eight islands of stars";
        for (const auto& island : game["unlockMission"]) {
            if (island.size() != 20) return "not twenty levels of stars";
            for (const auto& stars : island)
                if (!inRange(stars, 0, 3)) return "stars " + stars.dump();
        }
        return "";
    }

    // Called around every action: lives regenerate up to 6, and only the life shop, the daily bonus, a
    // level's end and the bonuses of a start give more, so more than 6 only follows one of those.
    void Observe(const std::string& action = "")
    {
        // A start pays the login and life bonuses before any screen shows them.
        if (action == "restart" || action == "kill") livesMayExceed_ = true;
        for (const char* giver : { ConfigModel::LifeBuy, ConfigModel::DailyBonus, ConfigModel::MissionEnd })
            if (Shown(giver)) livesMayExceed_ = true;
    }

private:
    int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }
    static int Life() { return ModelRegistry::ModelsToJson()["UserModel"]["Life"]; }
    static bool Shown(const std::string& name)
    {
        MainController* main = MainController::Instance();
        if (!main) return false;
        for (BaseSceneController* s : main->CurScenes)
            if (s->gameObject()->Name() == name) return true;
        return false;
    }
    static bool OnBoard()
    {
        MainController* main = MainController::Instance();
        return main && main->CurrentScene == ConfigModel::GamePlay && GamePlayControllers::Instance
            && GamePlayControllers::Instance->CellObject(0, 0);
    }
    // A tap on a button the screen in front shows, by its path under the screen's root.
    std::string Tap()
    {
        MainController* main = MainController::Instance();
        if (!main || main->CurScenes.empty()) return "frames 1";
        engine::GameObject* root = main->CurScenes.back()->gameObject();
        std::vector<std::string> paths;
        for (engine::Button* b : root->GetComponentsInChildren<engine::Button>()) {
            engine::GameObject* go = b->gameObject();
            if (!b->interactable() || !go->ActiveInHierarchy() || go == root) continue;
            std::string path = go->Path().substr(root->Path().size() + 1);
            if (path.find(' ') == std::string::npos) paths.push_back(path);
        }
        if (paths.empty()) return "frames 1";
        return "tap " + root->Name() + " "
            + paths[static_cast<size_t>(Pick(0, static_cast<int>(paths.size()) - 1))];
    }
    std::string Swap()
    {
        int r = Pick(0, 7), c = Pick(0, 7);
        const bool across = Pick(0, 1);
        int r2 = across ? r : (r == 7 ? 6 : r + 1), c2 = across ? (c == 7 ? 6 : c + 1) : c;
        return "swap " + std::to_string(r) + " " + std::to_string(c) + " " + std::to_string(r2) + " "
            + std::to_string(c2);
    }
    std::string Drag()
    {
        return "drag " + std::to_string(Pick(0, 7)) + " " + std::to_string(Pick(0, 7)) + " "
            + std::to_string(Pick(-80, 80)) + " " + std::to_string(Pick(-80, 80));
    }

    sim::ScenarioRunner& runner_;
    std::mt19937_64 random_;
    bool livesMayExceed_ = false;
};

// The actions are shared among a few players of their own seeds (the first has the seed given), so
// the suite runs them side by side.
constexpr int kPlayers = 8;

class Monkey : public ::testing::TestWithParam<int> { };

TEST_P(Monkey, ARandomPlayerBreaksNoRuleOfTheModels)
{
    const long actions = FromEnvironment("LUMORISLE_MONKEY_ACTIONS", 20000) / kPlayers;
    const auto seed = static_cast<std::uint64_t>(FromEnvironment("LUMORISLE_MONKEY_SEED", 12) + GetParam());
    sim::RunnerOptions options;
    options.seed = seed;
    options.now = sim::ParseLocalTime("2025-03-01T10:00:00");
    options.assetDirs = { LUMORISLE_ASSET_DIR, LUMORISLE_GENERATED_ASSET_DIR };
    std::ostringstream out;
    sim::ScenarioRunner runner(options, out);
    RandomPlayer monkey(runner, seed);
    std::deque<std::string> recent; // what led to a failure
    runner.Execute("frames 3");
    for (long i = 1; i <= actions; ++i) {
        const std::string action = monkey.NextAction();
        recent.push_back(action);
        if (recent.size() > 40) recent.pop_front();
        auto history = [&] {
            std::string text;
            for (const auto& a : recent) text += "\n  " + a;
            return text;
        };
        monkey.Observe(); // a tap may close the screen that gave the lives
        try {
            runner.Execute(action);
            if (action == "pause") runner.Execute("resume");
            monkey.Observe(action);
        } catch (const std::exception& e) {
            FAIL() << "action " << i << " (seed " << seed << "): " << e.what()
                   << "; the last actions:" << history();
        }
        out.str("");
        if (i % 25 == 0) {
            const std::string broken = monkey.BrokenInvariant();
            ASSERT_EQ(broken, "") << "after action " << i << " (seed " << seed
                                  << "); the last actions:" << history();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Player, Monkey, ::testing::Range(0, kPlayers));

} // namespace
} // namespace lumorisle
