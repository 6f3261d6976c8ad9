// One frame of a busy screen on the headless backend: 500 objects with images and texts.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/CanvasScaler.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/headless/HeadlessDevice.h"
#include "platform/headless/HeadlessRenderer.h"
#include "platform/headless/HeadlessWindow.h"
#include "platform/headless/MemoryPreferenceStore.h"

namespace {

// Builds a screen of panels on headless platform parts and times Engine::Frame on it, with
// rendering off or on. The tree is built once before the loop; after that this bench changes only
// the spinners, which turn their objects by 1 at each Update.
struct Spinner : engine::Component {
    void Update() override { gameObject()->SetLocalRotation(gameObject()->LocalRotation() + 1); }
};

void BM_FrameOf500Objects(benchmark::State& state)
{
    // Declared before the engine that is built on it, so it is destroyed after the engine.
    platform::Platform p;
    p.window = std::make_unique<platform::HeadlessWindow>();
    p.renderer = std::make_unique<platform::HeadlessRenderer>();
    p.audio = std::make_unique<platform::HeadlessAudio>();
    p.device = std::make_unique<platform::HeadlessDevice>();
    p.preferences = std::make_unique<platform::MemoryPreferenceStore>();
    engine::Engine::Options options;
    options.render = state.range(0) != 0;
    engine::Engine engine(p, options);
    engine::GameObject* screen = engine.World()->AddChild("Screen");
    screen->AddComponent<engine::CanvasScaler>();
    // 50 panels of 9 objects: a panel image, 4 icons, 3 labels and a spinning decoration.
    for (int i = 0; i < 50; ++i) {
        engine::GameObject* panel = screen->AddChild("Panel");
        // Five columns 90 apart and ten rows 80 apart: i = 7 is column 2, row 1, at (0, -280).
        // Panels of 80 x 70 leave a gap of 10 both ways.
        panel->SetLocalPosition({static_cast<float>(i % 5 * 90 - 180), static_cast<float>(i / 5 * 80 - 360)});
        panel->SetSize({80, 70});
        panel->AddComponent<engine::Image>();
        for (int k = 0; k < 4; ++k) {
            engine::GameObject* icon = panel->AddChild("Icon");
            icon->SetSize({16, 16});
            icon->AddComponent<engine::Image>()->SetColor({1, 0.5f, 0, 1});
        }
        for (int k = 0; k < 3; ++k) {
            engine::GameObject* label = panel->AddChild("Label");
            label->SetSize({70, 20});
            label->AddComponent<engine::Text>()->SetText("<color=#10B302FF>12</color>/30 level");
        }
        panel->AddChild("Decor")->AddComponent<Spinner>();
    }
    // The fixed step gives the engine the same time per frame however fast the machine is.
    for (auto _ : state) engine.Frame(1.f / 60.f);
    state.SetLabel(options.render ? "with drawing" : "no drawing");
}
// Each Arg runs the whole function separately with its own engine and screen; 0 turns
// options.render off, 1 turns it on.
BENCHMARK(BM_FrameOf500Objects)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
