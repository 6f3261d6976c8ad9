// The runner's commands over the board: levels, grids, cells, presses, swaps, drags, rest and queries.
#include <optional>

#include "app/BaseSceneController.h"
#include "app/ConfigModel.h"
#include "app/ScreenTransitions.h"
#include "app/MainController.h"
#include "board/BoardText.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "level/GamePlayControllers.h"
#include "level/PropItem.h"
#include "platform/Window.h"
#include "platform/headless/HeadlessWindow.h"
#include "sim/ScenarioRunner.h"
#include "state/GameModel.h"

namespace lumorisle::sim {

namespace {

using Args = ScenarioRunner::Args;

// Script commands that set up, play and inspect the board of the running app. Each handler checks
// its arguments and reports a problem by throwing CommandError. The grid, cell and check commands
// write to the board directly, while press, swap and drag go through window input at the place
// where the cell is drawn. The level command brings the board screen up first, since the others
// fail without one, and idle lets frames run until the game has settled.
GamePlayControllers& Screen()
{
    GamePlayControllers* g = GamePlayControllers::Instance;
    if (!g) throw CommandError("the board screen is not loaded (use \"level W M\" first)");
    return *g;
}

void Expect(const Args& args, size_t n, const std::string& usage)
{
    if (args.size() != n) throw CommandError("usage: " + usage);
}

// Reads two arguments starting at the given index without checking that they exist, so callers
// check the argument count first.
std::pair<int, int> Place(const Args& a, size_t at)
{
    int r = ParseInt(a[at], "row"), c = ParseInt(a[at + 1], "column");
    if (!Board::OnBoard(r, c)) throw CommandError("no cell at row " + a[at] + ", column " + a[at + 1]);
    return { r, c };
}

// Accepts a listed name, matched with its exact case, or the number of a listed value. A number
// outside the list gives nullopt, so no unlisted value can reach the board.
template <typename E>
std::optional<E> ParseEnum(const std::string& text, std::initializer_list<std::pair<const char*, E>> names)
{
    for (const auto& [name, value] : names)
        if (text == name) return value;
    int n = 0;
    try {
        size_t used = 0;
        n = std::stoi(text, &used);
        // stoi stops at the first character it cannot use, so "3x" would pass as 3 without this
        // check.
        if (used != text.size()) return std::nullopt;
    } catch (...) {
        // stoi throws both for text without a number and for a number too large for int.
        return std::nullopt;
    }
    for (const auto& [name, value] : names)
        if (static_cast<int>(value) == n) return value;
    return std::nullopt;
}

// The window point at the centre of a cell's picture.
engine::Vec2 CellWindowPoint(ScenarioRunner& r, int row, int column, engine::Vec2 canvasOffset = { 0, 0 })
{
    engine::GameObject* cell = Screen().CellObject(row, column);
    if (!cell) throw CommandError("the board has no cell objects");
    // The "Icon" child is what gets aimed at; a cell without one is aimed at itself.
    engine::GameObject* picture = cell->Find("Icon") ? cell->Find("Icon") : cell;
    engine::Rect rect = picture->WorldRect();
    // The offset is added before the conversion, so it is in canvas units, not window pixels.
    return r.App().Engine().CanvasToWindow({ rect.x + canvasOffset.x, rect.y + canvasOffset.y }, picture);
}

// The point is worked out at the moment of the press, so it follows the cell's current position.
void Press(ScenarioRunner& r, int row, int column)
{
    engine::Vec2 p = CellWindowPoint(r, row, column);
    r.TouchAt(p.x, p.y);
}

// Looks the screen up among the current scenes by its object's name; null entries are skipped, and
// without a running app the answer is false.
bool ScreenShown(const std::string& name)
{
    MainController* main = MainController::Instance();
    if (!main) return false;
    for (BaseSceneController* s : main->CurScenes)
        if (s && s->gameObject() && s->gameObject()->Name() == name) return true;
    return false;
}

void Level(ScenarioRunner& r, const Args& a, const std::string&)
{
    Expect(a, 2, "level W M");
    int w = ParseInt(a[0], "world"), m = ParseInt(a[1], "map");
    // Worlds and maps both count from 1, up to and including the model's limits.
    if (w < 1 || w > GameModel::WorldCount || m < 1 || m > GameModel::LevelsPerWorld)
        throw CommandError("no level " + a[0] + "-" + a[1]);
    // The app first shows its start screen, as a player would see it before choosing a level.
    r.RunUntil([] { return MainController::Instance() && !MainController::Instance()->CurScenes.empty(); }, 5,
        "the app did not start");
    // The choice is in the model before NavigateTo starts the change of screen.
    GameModel::Instance().currentWorldNo = w;
    GameModel::Instance().currentMapNo = m;
    MainController* main = MainController::Instance();
    if (!main) throw CommandError("the app is not running");
    main->NavigateTo(ConfigModel::GamePlay, false);
    // A screen shows once it is built and has registered, a frame or two after the navigation.
    r.RunUntil([] { return GamePlayControllers::Instance && ScreenShown(ConfigModel::GamePlay); }, 5,
        "the board screen did not show");
    // A screen that counts as shown may still lack its cells, and a following grid or press needs
    // them.
    WaitForBoardCells(r);
}

void Grid(ScenarioRunner& r, const Args& a, const std::string&)
{
    Expect(a, 0, "grid (then 8 lines)");
    std::vector<std::string> rows;
    // The rows are taken from the script before the board is looked up, so a missing board does
    // not leave them to be read as commands.
    for (int i = 0; i < Board::Rows; ++i) rows.push_back(r.NextLine());
    std::string error;
    if (!BoardText::ApplyGrid(Screen().board(), rows, &error)) throw CommandError(error);
}

// Replaces one cell. The words are all parsed before the board is touched, so a mistake in a later
// argument leaves the cell as it was.
void Cell(ScenarioRunner&, const Args& a, const std::string&)
{
    if (a.size() < 3 || a.size() > 6) throw CommandError("usage: cell R C KIND [BUFF [DOT [LIMIT]]]");
    auto [row, column] = Place(a, 0);
    auto kind = ParseEnum<JewelKind>(a[2],
        { { "stone", JewelKind::stone }, { "wood", JewelKind::wood }, { "none", JewelKind::none },
            { "chip", JewelKind::chip }, { "Yellow", JewelKind::Yellow }, { "Blue", JewelKind::Blue },
            { "Red", JewelKind::Red }, { "Green", JewelKind::Green }, { "Purple", JewelKind::Purple },
            { "White", JewelKind::White }, { "Special", JewelKind::Special } });
    if (!kind) throw CommandError("unknown kind \"" + a[2] + "\"");
    Buff buff = Buff::None;
    if (a.size() > 3) {
        auto b = ParseEnum<Buff>(a[3],
            { { "None", Buff::None }, { "Bomb", Buff::Bomb }, { "TimeLimit", Buff::TimeLimit },
                { "RowClear", Buff::RowClear }, { "ColumnClear", Buff::ColumnClear },
                { "RCClear", Buff::RCClear }, { "SameColor", Buff::SameColor } });
        if (!b) throw CommandError("unknown buff \"" + a[3] + "\"");
        buff = *b;
    }
    Dot dot = Dot::None;
    if (a.size() > 4) {
        auto d = ParseEnum<Dot>(a[4],
            { { "None", Dot::None }, { "TimeLimit", Dot::TimeLimit }, { "Coin", Dot::Coin },
                { "Lock", Dot::Lock }, { "Frozen", Dot::Frozen } });
        if (!d) throw CommandError("unknown dot \"" + a[4] + "\"");
        dot = *d;
    }
    // A countdown left out is passed on as -1.
    int limit = a.size() > 5 ? ParseInt(a[5], "countdown") : -1;
    Board& b = Screen().board();
    Jewel& j = b.At(row, column);
    j.Intial();
    // Cleared before the search below, which also visits this cell, so its old number does not
    // count towards the highest.
    j.chipNo = 0;
    if (*kind == JewelKind::chip) {
        int highest = 0;
        for (const Jewel& other : b.cells) highest = std::max(highest, other.chipNo);
        // A chip gets a number above those on the board: with chips 1 and 2 elsewhere, this one
        // becomes 3.
        j.chipNo = highest + 1;
    }
    j.SetColor(*kind);
    // SetBuff then starts from no buff, whatever the steps before left in the field.
    j.buff = Buff::None;
    j.SetBuff(buff);
    j.SetTimeLimit(limit);
    j.SetDot(dot);
    // Set last, so that an action left by the setters does not stay on the cell.
    j.Action = JewelAction::None;
}

void Check(ScenarioRunner&, const Args& a, const std::string&)
{
    Expect(a, 0, "check");
    // Only raises the flag; no frame runs here, so a later command has to let time pass.
    Screen().board().isCheckJewels = true;
}

void PressCommand(ScenarioRunner& r, const Args& a, const std::string&)
{
    Expect(a, 2, "press R C");
    auto [row, column] = Place(a, 0);
    Press(r, row, column);
}

void SwapCommand(ScenarioRunner& r, const Args& a, const std::string&)
{
    Expect(a, 4, "swap R1 C1 R2 C2");
    auto [r1, c1] = Place(a, 0);
    // Both places are checked before the first press, so a bad second cell does not leave the
    // first one pressed. Whether the cells are neighbours is not checked here.
    auto [r2, c2] = Place(a, 2);
    Press(r, r1, c1);
    Press(r, r2, c2);
}

void Drag(ScenarioRunner& r, const Args& a, const std::string&)
{
    Expect(a, 4, "drag R C DX DY");
    auto [row, column] = Place(a, 0);
    // Parsed before the pointer goes down, so a bad number cannot leave it held.
    double dx = ParseNumber(a[2], "dx"), dy = ParseNumber(a[3], "dy");
    using K = platform::InputEvent::Kind;
    engine::Vec2 start = CellWindowPoint(r, row, column);
    // No frame runs between this and the first move, so both are queued for the same frame.
    r.Window().Push({ K::PointerDown, start.x, start.y, {} });
    engine::Vec2 p = start;
    for (int step = 1; step <= 4; ++step) {
        // The offset grows in quarters: a DX of 40 gives 10, 20, 30 and 40, with one frame after
        // each move.
        float k = static_cast<float>(step) / 4;
        p = CellWindowPoint(r, row, column, { static_cast<float>(dx) * k, static_cast<float>(dy) * k });
        r.Window().Push({ K::PointerMove, p.x, p.y, {} });
        r.RunFrames(1);
    }
    // Released at the last move's point, so the release adds no further movement.
    r.Window().Push({ K::PointerUp, p.x, p.y, {} });
    r.RunFrames(1);
}

void Idle(ScenarioRunner& r, const Args& a, const std::string&)
{
    Expect(a, 0, "idle");
    // Called for its error alone: without a board screen the command fails at once instead of
    // using up the whole wait.
    Screen();
    r.RunUntil(
        [] {
            // Looked up again on each test, because the screen can go away while frames run.
            GamePlayControllers* g = GamePlayControllers::Instance;
            if (!g || ScreenTransitions::Fading()) return false;
            const LevelAttempt& at = g->attempt;
            switch (at.CurGameState) {
            case GameState::Playing:
                return at.IsAtRest();
            case GameState::Pause:
                // A pause counts as settled only once its own screen is up: Pause when it was
                // asked for from the screen, SaveLife otherwise.
                return ScreenShown(at.PauseFromScreen() ? ConfigModel::Pause : ConfigModel::SaveLife);
            case GameState::GameOver:
            case GameState::Complete:
                // The end state alone is not enough; the result flag must be set and the
                // MissionEnd screen shown.
                return (at.isFail || at.isComplete) && ScreenShown(ConfigModel::MissionEnd);
            default:
                return false;
            }
        },
        120, "the board never came to rest");
}

void BoardQuery(ScenarioRunner& r, const Args& a, const std::string&)
{
    Expect(a, 0, "board");
    const Board& b = Screen().board();
    nlohmann::json out;
    // Builds one array per row, so a value is found at [row][column]; the reader passed in picks
    // the field of each cell.
    auto table = [&](auto value) {
        nlohmann::json rows = nlohmann::json::array();
        for (int row = 0; row < Board::Rows; ++row) {
            nlohmann::json line = nlohmann::json::array();
            for (int c = 0; c < Board::Columns; ++c) line.push_back(value(b.At(row, c)));
            rows.push_back(line);
        }
        return rows;
    };
    // Enum fields are printed as their integer values, a form the cell command also accepts for
    // the values it lists.
    out["kind"] = table([](const Jewel& j) { return static_cast<int>(j.kind); });
    out["buff"] = table([](const Jewel& j) { return static_cast<int>(j.buff); });
    out["dot"] = table([](const Jewel& j) { return static_cast<int>(j.dot); });
    out["timeLimit"] = table([](const Jewel& j) { return j.timeLimit; });
    out["chipNo"] = table([](const Jewel& j) { return j.chipNo; });
    out["action"] = table([](const Jewel& j) { return static_cast<int>(j.Action); });
    r.Print(out);
}

} // namespace

// Returns without running a frame unless a board is opening, so it can follow any tap, including
// one that has nothing to do with the board.
void WaitForBoardCells(ScenarioRunner& r)
{
    // A board screen that is shown (or was just built to be shown) but has no cells yet is opening: it
    // is built at the end of the navigating frame, and its board and cells come with its first view.
    // A board screen that was left is hidden, and is not waited for.
    auto opening = [] {
        GamePlayControllers* g = GamePlayControllers::Instance;
        // The first cell's object stands for the whole board: while it is missing, the cells count
        // as not built.
        return g && g->gameObject()->ActiveInHierarchy() && !g->gameObject()->IsDestroyed()
            && g->CellObject(0, 0) == nullptr;
    };
    if (!opening()) return;
    r.RunUntil([&] { return !opening(); }, 5, "the board screen did not build its cells");
}

// Fills the caller's table; a command already stored under one of these words is replaced.
void RegisterBoardCommands(ScenarioRunner::CommandTable& table)
{
    table["level"] = Level;
    table["grid"] = Grid;
    table["cell"] = Cell;
    table["check"] = Check;
    table["press"] = PressCommand;
    table["swap"] = SwapCommand;
    table["drag"] = Drag;
    table["idle"] = Idle;
    table["board"] = BoardQuery;
}

} // namespace lumorisle::sim
