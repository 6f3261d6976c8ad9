// Building the on-screen console and moving queued lines into it.
#include "services/DebuggerConsole.h"

#include "engine/CanvasScaler.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Text.h"

namespace lumorisle {

DebuggerConsole* DebuggerConsole::Create()
{
    engine::Engine* engine = engine::Engine::Instance();
    if (!engine) return nullptr;
    engine::GameObject* root = engine->World()->AddChild("DebuggerConsole");
    root->SetSize({ kWidth, kHeight });
    root->AddComponent<engine::CanvasScaler>();
    engine::GameObject* output = root->AddChild("Output");
    output->SetSize({ kWidth, kHeight });
    auto* console = root->AddComponent<DebuggerConsole>();
    console->Output = output;
    console->Scaler = root;
    root->SetAsLastSibling();
    return console;
}

void DebuggerConsole::Awake()
{
    instance_ = this;
}

DebuggerConsole::~DebuggerConsole()
{
    if (instance_ == this) instance_ = nullptr;
}

void DebuggerConsole::OnDestroy()
{
    if (instance_ == this) instance_ = nullptr;
}

int DebuggerConsole::LineCount() const
{
    return Output ? Output->ChildCount() : 0;
}

void DebuggerConsole::Update()
{
    auto& queue = Debugger::Queue();
    if (queue.empty() || !Output) return;
    Debugger::MessageBody message = std::move(queue.front());
    queue.pop_front();
    AddLine(message);
    // Screens opened after the console must not cover it.
    gameObject()->SetAsLastSibling();
}

void DebuggerConsole::AddLine(const Debugger::MessageBody& message)
{
    engine::GameObject* line = nullptr;
    engine::Text* text = nullptr;
    if (totalHeight_ + kLineHeight > kHeight && Output->ChildCount() > 0) {
        // The console is a log, not a history: once the area is full the oldest line becomes the newest.
        line = Output->GetChild(0);
        line->SetAsLastSibling();
        text = line->GetComponent<engine::Text>();
    } else {
        line = Output->AddChild("Line");
        line->SetSize({ kWidth - 8, kLineHeight });
        text = line->AddComponent<engine::Text>();
        text->SetFontSize(kFontSize);
        text->richText = false;
        text->wrap = false;
        text->alignment = engine::TextAnchor::MiddleLeft;
        totalHeight_ += kLineHeight;
    }
    text->SetText(message.Content);
    text->SetColor(Debugger::GetColor(message.level));
    // Lines run down from the top edge, oldest first.
    for (int i = 0; i < Output->ChildCount(); ++i)
        Output->GetChild(i)->SetLocalPosition(
            { 0, kHeight / 2 - kLineHeight * (static_cast<float>(i) + 0.5f), 0 });
}

} // namespace lumorisle
