// The runner's keyboard: a key press by SDL's name of the key, as the desktop window delivers it.
#include "engine/Engine.h"
#include "level/BoardKeyCursor.h"
#include "level/GamePlayControllers.h"
#include "engine/GameObject.h"
#include "platform/headless/HeadlessWindow.h"
#include "platform/headless/KeyNames.h"
#include "sim/ScenarioRunner.h"

namespace lumorisle::sim {

namespace {
void Key(ScenarioRunner& r, const ScenarioRunner::Args& a, const std::string& rest)
{
    // Some of SDL's key names have a space in them ("Keypad Enter", "Left Shift").
    if (a.empty()) throw CommandError("usage: key NAME");
    auto event = platform::KeyEventFromName(rest);
    if (!event) throw CommandError("no key is named \"" + rest + "\"");
    r.Window().Push(*event);
    r.RunFrames(1);
}

// The screen root an object sits under (a child of the world).
engine::GameObject* ScreenOf(engine::GameObject* go)
{
    while (go->Parent() && go->Parent()->Parent()) go = go->Parent();
    return go;
}

// What the keyboard focus is on: {"focus":NAME,"screen":SCREEN} or {"focus":null}.
void Focus(ScenarioRunner& r, const ScenarioRunner::Args& a, const std::string&)
{
    if (!a.empty()) throw CommandError("usage: focus");
    nlohmann::json out;
    engine::GameObject* go = r.App().Engine().Focus().Focused();
    out["focus"] = go ? nlohmann::json(go->Name()) : nlohmann::json();
    if (go) out["screen"] = ScreenOf(go)->Name();
    // On the board: where the key cursor is, and whether a jewel is picked.
    if (GamePlayControllers* game = GamePlayControllers::Instance)
        if (auto* cursor = game->gameObject()->GetComponentInChildren<BoardKeyCursor>(); cursor && cursor->Shown()) {
            out["cursor"] = {cursor->Row(), cursor->Column()};
            out["picked"] = cursor->Picked();
        }
    r.Print(out);
}
} // namespace

void RegisterKeyCommands(ScenarioRunner::CommandTable& table)
{
    table["key"] = Key;
    table["focus"] = Focus;
}

} // namespace lumorisle::sim
