// The runner's commands for time, touches, keys, the app's life and the queries of what is shown.
#include <cmath>

#include "app/BaseSceneController.h"
#include "app/MainController.h"
#include "app/StateReport.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/Text.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/headless/HeadlessDevice.h"
#include "platform/headless/HeadlessWindow.h"
#include "platform/headless/RecordingLogSink.h"
#include "sim/ScenarioRunner.h"

#include <spdlog/spdlog.h>

namespace lumorisle::sim {

namespace {
using Args = ScenarioRunner::Args;

// Script commands that drive the app from outside and print what it shows. Time passes by running
// frames, and touches, text and key events are pushed into the window for the app to pick up. The
// queries print one JSON value each and run no frames, so they report the state the last command
// left. Wrong arguments and missing tap or type targets end in CommandError.
void Expect(const Args& args, size_t n, const std::string& usage)
{
    if (args.size() != n) throw CommandError("usage: " + usage);
}

void Frames(ScenarioRunner& r, const Args& a, const std::string&)
{
    Expect(a, 1, "frames N");
    int n = ParseInt(a[0], "frame count");
    if (n < 0) throw CommandError("frame count must not be negative");
    r.RunFrames(n);
}

// Seconds become frames at 60 a second, rounded up: 0.5 gives 30, and 0.51 gives 30.6 and so 31. A
// wait of 0 runs none.
void Wait(ScenarioRunner& r, const Args& a, const std::string&)
{
    Expect(a, 1, "wait SECONDS");
    double s = ParseNumber(a[0], "seconds");
    if (s < 0) throw CommandError("seconds must not be negative");
    // A tiny tolerance keeps 0.1 s from turning into 7 frames through rounding.
    r.RunFrames(static_cast<int>(std::ceil(s * 60 - 1e-9)));
}

// Moves the clock forward by an amount or sets it to a given local time. No frame runs, so the app
// meets the new time only when a later command lets it run.
void Clock(ScenarioRunner& r, const Args& a, const std::string&)
{
    Expect(a, 1, "clock +SECONDS | clock YYYY-MM-DDTHH:MM:SS");
    if (!a[0].empty() && a[0][0] == '+') {
        double s = ParseNumber(a[0].substr(1), "seconds");
        if (s < 0) throw CommandError("seconds must not be negative");
        // The amount may have a fraction, "+1.5" for example, and is cut to the clock's own tick.
        auto by = std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::duration<double>(s));
        r.SetClock(r.Clock() + by);
        return;
    }
    auto t = ParseLocalTime(a[0]);
    if (!t) throw CommandError("bad time \"" + a[0] + "\" (want YYYY-MM-DDTHH:MM:SS)");
    r.SetClock(*t);
}

// Does not ask whether the object is visible; tap and type test that themselves and then only let
// a frame pass.
engine::GameObject* Target(ScenarioRunner& r, const std::string& screen, const std::string& name)
{
    engine::GameObject* root = r.ScreenRoot(screen);
    engine::GameObject* go = r.FindObject(root, name);
    if (!go) throw CommandError("no object \"" + name + "\" on screen \"" + screen + "\"");
    return go;
}

void Tap(ScenarioRunner& r, const Args& a, const std::string&)
{
    Expect(a, 2, "tap SCREEN NAME");
    engine::GameObject* go = Target(r, a[0], a[1]);
    if (!go->ActiveInHierarchy()) {
        // A hidden object takes no tap.
        r.RunFrames(1);
        return;
    }
    engine::Rect rect = go->WorldRect();
    engine::Vec2 p = r.App().Engine().CanvasToWindow({ rect.x, rect.y }, go);
    // The touch carries just a window point, not the object it was worked out from.
    r.TouchAt(p.x, p.y);
    // The tap may have opened the board, whose cells come some frames later.
    WaitForBoardCells(r);
}

void Type(ScenarioRunner& r, const Args& a, const std::string& rest)
{
    if (a.size() < 2) throw CommandError("usage: type SCREEN NAME TEXT");
    engine::GameObject* go = Target(r, a[0], a[1]);
    auto* field = go->GetComponent<engine::InputField>();
    if (!field) throw CommandError("\"" + a[1] + "\" is not a text field");
    // The text is the rest of the line after the screen and the name.
    size_t pos = rest.find(a[0]);
    // The search starts after the screen's name, because the object's name may occur inside it: in
    // "Menu Me hi", "Me" would otherwise be found at 0 instead of 5.
    pos = rest.find(a[1], pos + a[0].size());
    std::string text = rest.substr(pos + a[1].size());
    // Only the one separating space is dropped; further leading spaces belong to the text.
    if (!text.empty() && text[0] == ' ') text.erase(0, 1);
    if (!go->ActiveInHierarchy()) {
        r.RunFrames(1);
        return;
    }
    // The field is activated before the first character is pushed.
    field->ActivateInputField();
    // Goes by code point, not by byte, so a character of several bytes arrives whole, in one event
    // with a frame of its own.
    for (char32_t c : engine::DecodeUtf8(text)) {
        platform::InputEvent e;
        e.kind = platform::InputEvent::Kind::TextInput;
        e.text = engine::EncodeUtf8(c);
        r.Window().Push(e);
        r.RunFrames(1);
    }
}

// Queues one event without a position or text and runs the frame in which the app can take it.
void PushKey(ScenarioRunner& r, platform::InputEvent::Kind kind)
{
    platform::InputEvent e;
    e.kind = kind;
    r.Window().Push(e);
    r.RunFrames(1);
}

void Back(ScenarioRunner& r, const Args& a, const std::string&)
{
    Expect(a, 0, "back");
    PushKey(r, platform::InputEvent::Kind::BackKey);
}

void PauseApp(ScenarioRunner& r, const Args& a, const std::string&)
{
    Expect(a, 0, "pause");
    PushKey(r, platform::InputEvent::Kind::AppPause);
}

void ResumeApp(ScenarioRunner& r, const Args& a, const std::string&)
{
    Expect(a, 0, "resume");
    PushKey(r, platform::InputEvent::Kind::AppResume);
}

void Restart(ScenarioRunner& r, const Args& a, const std::string&)
{
    Expect(a, 0, "restart");
    // Restart and kill differ only in the flag given to RestartApp.
    r.RestartApp(true);
}

void Kill(ScenarioRunner& r, const Args& a, const std::string&)
{
    Expect(a, 0, "kill");
    r.RestartApp(false);
}

void Find(ScenarioRunner& r, const Args& a, const std::string&)
{
    Expect(a, 2, "find SCREEN NAME");
    engine::GameObject* root = r.ScreenRoot(a[0]);
    engine::GameObject* go = r.FindObject(root, a[1]);
    nlohmann::json out;
    out["found"] = go != nullptr;
    // A missing object is an answer here, not an error as it is for tap and type, so a script can
    // check that something is absent.
    if (!go) {
        r.Print(out);
        return;
    }
    out["active"] = go->ActiveInHierarchy();
    if (auto* b = go->GetComponent<engine::Button>()) out["interactable"] = b->interactable();
    if (auto* t = go->GetComponent<engine::Text>()) out["text"] = t->text();
    // Written after the label's text, so an object with both components reports the field's
    // content.
    if (auto* f = go->GetComponent<engine::InputField>()) out["text"] = f->text();
    if (auto* i = go->GetComponent<engine::Image>()) {
        if (i->sprite()) out["sprite"] = i->sprite()->name;
        // The fill amount is reported only for filled images.
        if (i->type == engine::Image::Type::Filled) out["fill"] = i->fillAmount();
    }
    engine::Vec3 p = go->WorldPosition();
    // Rounded to two decimals, so 10.128 prints as 10.13 and tiny float differences do not show.
    out["x"] = std::round(p.x * 100) / 100;
    out["y"] = std::round(p.y * 100) / 100;
    r.Print(out);
}

// Walks the tree from parent to children and leaves out everything below a switched-off object.
void CollectTexts(engine::GameObject& go, nlohmann::json& out)
{
    if (!go.ActiveSelf()) return;
    // Names are the keys, so of several objects with the same name the first one met is kept. A
    // disabled text is passed over and does not take the name from a later one.
    if (auto* t = go.GetComponent<engine::Text>())
        if (t->enabled() && !out.contains(go.Name())) out[go.Name()] = t->text();
    for (engine::GameObject* child : go.Children()) CollectTexts(*child, out);
}

void Texts(ScenarioRunner& r, const Args& a, const std::string&)
{
    Expect(a, 1, "texts SCREEN");
    engine::GameObject* root = r.ScreenRoot(a[0]);
    // Starts as an object, so a screen without texts prints {} and not null.
    nlohmann::json out = nlohmann::json::object();
    // CollectTexts looks only at each object's own switch, so the screen's parents are tested once
    // here.
    if (root->ActiveInHierarchy()) CollectTexts(*root, out);
    r.Print(out);
}

void State(ScenarioRunner& r, const Args& a, const std::string&)
{
    Expect(a, 0, "state");
    nlohmann::json out = StateReport(r.App().Main());
    // Contributors run after the base report, in their stored order, and are handed that same
    // report.
    for (auto& contribute : ScenarioRunner::StateContributors()) contribute(r, out);
    r.Print(out);
}

void Prefs(ScenarioRunner& r, const Args& a, const std::string&)
{
    Expect(a, 0, "prefs");
    nlohmann::json out = nlohmann::json::object();
    for (auto& [key, value] : r.Platform().preferences->Entries()) {
        // An entry is either an int or a string; a further type would need its own branch, since
        // std::get throws on a mismatch.
        if (std::holds_alternative<int>(value))
            out[key] = std::get<int>(value);
        else
            out[key] = std::get<std::string>(value);
    }
    r.Print(out);
}

void Sounds(ScenarioRunner& r, const Args& a, const std::string&)
{
    Expect(a, 0, "sounds");
    r.Print({ { "sounds", r.Audio().TakePlayed() } });
}

void Log(ScenarioRunner& r, const Args& a, const std::string&)
{
    Expect(a, 0, "log");
    std::vector<std::string> lines;
    // The lines come from the logger's recording sink. Without one the list is empty, and with
    // several the last one's lines are printed.
    for (auto& sink : spdlog::default_logger()->sinks())
        if (auto* rec = dynamic_cast<platform::RecordingLogSink*>(sink.get())) lines = rec->TakeLines();
    r.Print({ { "lines", lines } });
}

void Links(ScenarioRunner& r, const Args& a, const std::string&)
{
    Expect(a, 0, "links");
    r.Print({ { "links", r.Device().TakeLinks() } });
}
} // namespace

// Fills the caller's table; a handler needs an entry here to be found by its word.
void RegisterCoreCommands(ScenarioRunner::CommandTable& t)
{
    t["frames"] = Frames;
    t["wait"] = Wait;
    t["clock"] = Clock;
    t["tap"] = Tap;
    t["type"] = Type;
    t["back"] = Back;
    t["pause"] = PauseApp;
    t["resume"] = ResumeApp;
    t["restart"] = Restart;
    t["kill"] = Kill;
    t["find"] = Find;
    t["texts"] = Texts;
    t["state"] = State;
    t["prefs"] = Prefs;
    t["sounds"] = Sounds;
    t["log"] = Log;
    t["links"] = Links;
}

} // namespace lumorisle::sim
