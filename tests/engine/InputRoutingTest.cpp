// Pointer events go to the topmost raycast target; drags to the handler that wants them; the back key.
#include <gtest/gtest.h>

#include "HeadlessFixture.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/ScrollRect.h"

using lumorisle::testing::EngineTest;
using namespace engine;

namespace {
Button* MakeButton(GameObject* parent, const std::string& name, Vec2 pos, int& clicks)
{
    GameObject* go = parent->AddChild(name);
    go->SetLocalPosition(pos);
    go->SetSize({100, 60});
    go->AddComponent<Image>();
    auto* b = go->AddComponent<Button>();
    b->onClick.AddListener([&clicks] { ++clicks; });
    return b;
}
} // namespace

TEST_F(EngineTest, ATapGoesToTheTopmostTargetOnly)
{
    int below = 0, above = 0;
    GameObject* screen = Screen("S");
    MakeButton(screen, "Below", {0, 0}, below);
    GameObject* popup = Screen("Popup");
    Button* top = MakeButton(popup, "Above", {20, 0}, above);
    Tap({0, 0});
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);

    // A hidden popup takes nothing; a label without raycast lets the tap through to what is under it.
    popup->SetActive(false);
    Tap({0, 0});
    EXPECT_EQ(below, 1);
    popup->SetActive(true);
    top->gameObject()->GetComponent<Image>()->raycastTarget = false;
    Tap({0, 0});
    EXPECT_EQ(below, 2);
}

TEST_F(EngineTest, ClicksNeedInteractableAndReleaseOverTheButton)
{
    int clicks = 0;
    Button* b = MakeButton(Screen("S"), "B", {0, 0}, clicks);
    b->SetInteractable(false);
    Tap({0, 0});
    EXPECT_EQ(clicks, 0);
    b->SetInteractable(true);
    Vec2 down = engine_->CanvasToWindow({0, 0}), up = engine_->CanvasToWindow({0, 200});
    Window().Push({platform::InputEvent::Kind::PointerDown, down.x, down.y, {}});
    Window().Push({platform::InputEvent::Kind::PointerUp, up.x, up.y, {}});
    Frames(1);
    EXPECT_EQ(clicks, 0);
    // A tap on a child label bubbles up to the button.
    GameObject* label = b->gameObject()->AddChild("Label");
    label->SetSize({50, 20});
    label->AddComponent<Image>();
    Tap({0, 0});
    EXPECT_EQ(clicks, 1);
}

TEST_F(EngineTest, ADragInAScrollViewCancelsTheButtonUnderIt)
{
    GameObject* screen = Screen("S");
    GameObject* view = screen->AddChild("View");
    view->SetSize({200, 100});
    view->AddComponent<Image>();
    GameObject* content = view->AddChild("Content");
    content->SetSize({600, 100});
    int clicks = 0;
    MakeButton(content, "Item", {0, 0}, clicks);
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->vertical = false;
    scroll->inertia = false;
    scroll->Awake();
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.5f, 1e-4);
    Vec2 a = engine_->CanvasToWindow({0, 0}), b = engine_->CanvasToWindow({-60, 0});
    Window().Push({platform::InputEvent::Kind::PointerDown, a.x, a.y, {}});
    Window().Push({platform::InputEvent::Kind::PointerMove, b.x, b.y, {}});
    Window().Push({platform::InputEvent::Kind::PointerUp, b.x, b.y, {}});
    Frames(1);
    EXPECT_EQ(clicks, 0);
    EXPECT_NEAR(content->LocalPosition().x, -60, 1e-3);
    // Content clips to its range: far drags stop at the edge.
    scroll->SetHorizontalNormalizedPosition(1);
    EXPECT_NEAR(content->LocalPosition().x, -200, 1e-3);
    // A tap outside the view's rectangle does not reach the clipped item.
    content->SetLocalPosition({0, 0});
    Tap({150, 0});
    EXPECT_EQ(clicks, 0);
}

// Writes down the pointer events it hears.
class Listener : public Component, public PointerHandler {
public:
    std::string heard;
    void OnPointerDown(const PointerEvent&) override { heard += "down "; }
    void OnPointerUp(const PointerEvent&) override { heard += "up "; }
    void OnPointerClick(const PointerEvent&) override { heard += "click "; }
};

TEST_F(EngineTest, EveryHandlerBesideAButtonHearsThePress)
{
    int clicks = 0;
    Button* b = MakeButton(Screen("S"), "B", {0, 0}, clicks);
    auto* first = b->gameObject()->AddComponent<Listener>();
    auto* second = b->gameObject()->AddComponent<Listener>();
    Tap({0, 0});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(first->heard, "down up click ");
    EXPECT_EQ(second->heard, "down up click ");
    // A disabled one hears nothing; a release away from the button is no click for any of them.
    second->SetEnabled(false);
    Vec2 down = engine_->CanvasToWindow({0, 0}), up = engine_->CanvasToWindow({0, 200});
    Window().Push({platform::InputEvent::Kind::PointerDown, down.x, down.y, {}});
    Window().Push({platform::InputEvent::Kind::PointerUp, up.x, up.y, {}});
    Frames(1);
    EXPECT_EQ(first->heard, "down up click down up ");
    EXPECT_EQ(second->heard, "down up click ");
    EXPECT_EQ(clicks, 1);
}

TEST_F(EngineTest, BackKeyIsDownForOneFrame)
{
    Window().Push({platform::InputEvent::Kind::BackKey, 0, 0, {}});
    Frames(1);
    EXPECT_TRUE(engine_->BackKeyDown());
    Frames(1);
    EXPECT_FALSE(engine_->BackKeyDown());
}
