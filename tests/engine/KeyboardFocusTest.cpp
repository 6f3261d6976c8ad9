// Keyboard and gamepad focus: which buttons it reaches, where arrows take it, presses, and who hears keys
// first.
#include <gtest/gtest.h>

#include "HeadlessFixture.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"

using lumorisle::testing::EngineTest;
using namespace engine;

namespace {
using platform::Key;

GameObject* MakeButton(
    GameObject* parent, const std::string& name, Vec2 pos, std::vector<std::string>* clicks = nullptr)
{
    GameObject* go = parent->AddChild(name);
    go->SetLocalPosition(pos);
    go->SetSize({ 80, 50 });
    go->AddComponent<Image>();
    auto* b = go->AddComponent<Button>();
    if (clicks) b->onClick.AddListener([clicks, name] { clicks->push_back(name); });
    return go;
}

// Plays by keys itself while it can be tapped, and says which keys it used.
class Cursor : public Component, public KeyHandler {
public:
    std::vector<Key> heard;
    bool lost = false;
    bool OnKey(Key key) override
    {
        if (key == Key::Return) return false; // lets Return through to the buttons
        heard.push_back(key);
        return true;
    }
    void OnKeyFocusLost() override { lost = true; }
};

class KeyboardFocusTest : public EngineTest {
protected:
    void Press(Key key)
    {
        platform::InputEvent e;
        e.kind = platform::InputEvent::Kind::KeyDown;
        e.key = key;
        Window().Push(e);
        Frames(1);
    }
    std::string Focused()
    {
        GameObject* go = engine_->Focus().Focused();
        return go ? go->Name() : "";
    }
};
} // namespace

TEST_F(KeyboardFocusTest, ArrowsMoveToTheButtonInThatDirectionAndTabReadsInOrder)
{
    // A grid of buttons:   A   B
    //                      C       D (a little lower than C)
    GameObject* s = Screen("S");
    MakeButton(s, "A", { -100, 100 });
    MakeButton(s, "B", { 100, 100 });
    MakeButton(s, "C", { -100, -100 });
    MakeButton(s, "D", { 150, -110 });
    const struct {
        Key key;
        const char* focus;
    } steps[] = {
        { Key::Down, "A" }, // the first key shows the focus on the first button in reading order
        { Key::Right, "B" },
        { Key::Down, "D" },
        { Key::Left, "C" },
        { Key::Left, "C" }, // nothing further left
        { Key::Up, "A" },
        { Key::Tab, "B" },
        { Key::Tab, "C" },
        { Key::Tab, "D" },
        { Key::Tab, "A" }, // wraps
        { Key::ShiftTab, "D" },
    };
    for (const auto& step : steps) {
        Press(step.key);
        EXPECT_EQ(Focused(), step.focus) << "after key " << static_cast<int>(step.key);
    }
    ASSERT_NE(engine_->Focus().Ring(), nullptr);
    EXPECT_TRUE(engine_->Focus().Ring()->ActiveSelf());
    EXPECT_EQ(engine_->World()->GetChild(engine_->World()->ChildCount() - 1), engine_->Focus().Ring());
}

TEST_F(KeyboardFocusTest, OnlyButtonsATapWouldReachTakeTheFocus)
{
    std::vector<std::string> clicks;
    GameObject* s = Screen("S");
    MakeButton(s, "Under", { 0, 0 }, &clicks);
    MakeButton(s, "Free", { 0, -300 }, &clicks);
    GameObject* off = MakeButton(s, "Off", { 0, 300 }, &clicks);
    off->GetComponent<Button>()->SetInteractable(false);
    // A popup's panel covers the first button only.
    GameObject* popup = Screen("Popup");
    GameObject* panel = popup->AddChild("Panel");
    panel->SetSize({ 300, 200 });
    panel->AddComponent<Image>();
    MakeButton(panel, "Ok", { 0, 40 }, &clicks);

    std::vector<std::string> names;
    for (GameObject* go : engine_->Focus().Reachable()) names.push_back(go->Name());
    EXPECT_EQ(names, (std::vector<std::string> { "Ok", "Free" }));

    Press(Key::Tab);
    Press(Key::Space); // Space presses as Return does
    EXPECT_EQ(clicks, std::vector<std::string> { "Ok" });
    // Closing the popup leaves nothing focused until the next key; a destroyed button lets go.
    popup->SetActive(false);
    Frames(1);
    EXPECT_EQ(Focused(), "");
    Press(Key::Tab);
    EXPECT_EQ(Focused(), "Under");
    s->Find("Under")->Destroy();
    Frames(2);
    EXPECT_EQ(Focused(), "");
    EXPECT_FALSE(engine_->Focus().Ring()->ActiveSelf());
}

TEST_F(KeyboardFocusTest, APartThatPlaysByKeysHearsThemFirstWhileItCanBeTapped)
{
    std::vector<std::string> clicks;
    GameObject* s = Screen("S");
    GameObject* board = s->AddChild("Board");
    board->SetSize({ 300, 300 });
    board->AddComponent<Image>();
    auto* cursor = board->AddComponent<Cursor>();
    MakeButton(s, "Pause", { 0, 350 }, &clicks);

    Press(Key::Left);
    Press(Key::Up);
    EXPECT_EQ(cursor->heard, (std::vector<Key> { Key::Left, Key::Up }));
    EXPECT_EQ(Focused(), "");
    // Tab always goes to the buttons, and the part is told it lost the keys.
    Press(Key::Tab);
    EXPECT_EQ(Focused(), "Pause");
    EXPECT_TRUE(cursor->lost);
    Press(Key::Return);
    EXPECT_EQ(clicks, std::vector<std::string> { "Pause" });

    // Covered by a popup, the part hears nothing.
    GameObject* popup = Screen("Popup");
    popup->AddComponent<Image>();
    Press(Key::Left);
    EXPECT_EQ(cursor->heard.size(), 2u);
    // A tap hides the focus.
    popup->SetActive(false);
    Press(Key::Tab);
    EXPECT_EQ(Focused(), "Pause");
    Tap({ 200, -400 });
    EXPECT_EQ(Focused(), "");
}

TEST_F(KeyboardFocusTest, F11SwitchesFullScreen)
{
    Press(Key::F11);
    EXPECT_TRUE(Window().Fullscreen());
    Press(Key::F11);
    EXPECT_FALSE(Window().Fullscreen());
}
