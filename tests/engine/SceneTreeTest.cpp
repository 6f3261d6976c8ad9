// The scene tree rules other code leans on: lookup, sibling order, activity, destruction, copies.
#include <gtest/gtest.h>

#include <functional>

#include "HeadlessFixture.h"
#include "engine/Button.h"
#include "engine/Destroyer.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Resources.h"
#include "engine/Text.h"

using lumorisle::testing::EngineTest;
using namespace engine;

namespace {
struct Probe : Component {
    int awake = 0, start = 0, update = 0, destroyed = 0;
    int* destroyCounter = nullptr;
    void Awake() override { ++awake; }
    void Start() override { ++start; }
    void Update() override { ++update; }
    void OnDestroy() override
    {
        ++destroyed;
        if (destroyCounter) ++*destroyCounter;
    }
};
// Runs what it is given in its own Update.
struct Switcher : Component {
    std::function<void()> onUpdate;
    void Update() override
    {
        if (onUpdate) onUpdate();
    }
};
} // namespace

TEST(SceneTree, FindByPathAndByNameFollowSiblingOrder)
{
    GameObject root("Root");
    GameObject* main = root.AddChild("No_Main");
    GameObject* info = main->AddChild("Info");
    info->AddChild("Amount")->AddChild("Value");
    GameObject* second = root.AddChild("Value"); // a shallower object of the same name, later in order

    // The top of the tree (the world) is left out of paths.
    EXPECT_EQ(root.Find("No_Main/Info/Amount/Value")->Path(), "No_Main/Info/Amount/Value");
    EXPECT_EQ(root.Find("No_Main/Missing/Value"), nullptr);
    EXPECT_EQ(root.Find(""), nullptr);
    // Depth first in sibling order: the deep one under the first child wins.
    EXPECT_NE(root.FindDeep("Value"), second);
    EXPECT_EQ(root.FindDeep("Value")->Parent()->Name(), "Amount");
}

TEST(SceneTree, SiblingOrderMovesAndClamps)
{
    GameObject root("Root");
    GameObject* a = root.AddChild("A");
    GameObject* b = root.AddChild("B");
    GameObject* c = root.AddChild("C");
    a->SetAsLastSibling();
    EXPECT_EQ(root.GetChild(0), b);
    EXPECT_EQ(root.GetChild(2), a);
    c->SetAsFirstSibling();
    EXPECT_EQ(root.GetChild(0), c);
    b->SetSiblingIndex(99);
    EXPECT_EQ(b->SiblingIndex(), 2);
    EXPECT_EQ(root.ChildCount(), 3);
}

TEST(SceneTree, ActiveInHierarchyNeedsEveryParent)
{
    GameObject root("Root");
    GameObject* panel = root.AddChild("Panel");
    GameObject* label = panel->AddChild("Label");
    panel->SetActive(false);
    EXPECT_TRUE(label->ActiveSelf());
    EXPECT_FALSE(label->ActiveInHierarchy());
    panel->SetActive(true);
    EXPECT_TRUE(label->ActiveInHierarchy());
}

TEST(SceneTree, ReparentingKeepsWorldPositionWhenAsked)
{
    GameObject root("Root");
    GameObject* left = root.AddChild("Left");
    left->SetLocalPosition({ -100, 0 });
    left->SetLocalScale({ 2, 2, 1 });
    GameObject* right = root.AddChild("Right");
    right->SetLocalPosition({ 100, 50 });
    GameObject* item = left->AddChild("Item");
    item->SetLocalPosition({ 10, 10 });
    EXPECT_EQ(item->WorldPosition(), Vec3(-80, 20, 0));
    item->SetParent(right, true);
    EXPECT_EQ(item->Parent(), right);
    EXPECT_NEAR(item->WorldPosition().x, -80, 1e-4);
    EXPECT_NEAR(item->WorldPosition().y, 20, 1e-4);
    // Never under its own subtree.
    right->SetParent(item);
    EXPECT_EQ(right->Parent(), &root);
}

TEST_F(EngineTest, HooksRunOnceInOrderAndNotWhileInactive)
{
    GameObject* screen = Screen("S");
    auto* p = screen->AddComponent<Probe>();
    EXPECT_EQ(p->awake, 1);
    EXPECT_EQ(p->start, 0);
    Frames(2);
    EXPECT_EQ(p->start, 1);
    EXPECT_EQ(p->update, 2);
    screen->SetActive(false);
    Frames(3);
    EXPECT_EQ(p->update, 2);

    // A component added to an inactive object wakes when the object is shown.
    GameObject* hidden = screen->AddChild("Hidden");
    hidden->SetActive(false);
    auto* late = hidden->AddComponent<Probe>();
    EXPECT_EQ(late->awake, 0);
    screen->SetActive(true);
    hidden->SetActive(true);
    EXPECT_EQ(late->awake, 1);
}

TEST_F(EngineTest, AnObjectHiddenOrMovedUnderAHiddenParentInAFrameIsNotUpdatedInIt)
{
    // The switcher updates before the probe, which sits further down the tree.
    GameObject* screen = Screen("S");
    auto* switcher = screen->AddChild("First")->AddComponent<Switcher>();
    GameObject* group = screen->AddChild("Group");
    GameObject* item = group->AddChild("Item");
    auto* p = item->AddComponent<Probe>();
    GameObject* shelf = screen->AddChild("Shelf");
    shelf->SetActive(false);
    Frames(1);
    ASSERT_EQ(p->update, 1);

    switcher->onUpdate = [&] { group->SetActive(false); };
    Frames(1);
    EXPECT_EQ(p->update, 1) << "its parent was switched off earlier in the frame";
    switcher->onUpdate = nullptr;
    group->SetActive(true);
    Frames(1);
    EXPECT_EQ(p->update, 2);

    switcher->onUpdate = [&] { item->SetParent(shelf); };
    Frames(1);
    EXPECT_EQ(p->update, 2) << "it was moved under a hidden object earlier in the frame";
    switcher->onUpdate = nullptr;
    shelf->SetActive(true);
    Frames(1);
    EXPECT_EQ(p->update, 3);
}

TEST_F(EngineTest, DestroyIsDeferredToTheEndOfTheFrameAndRunsHooksOnce)
{
    GameObject* screen = Screen("S");
    GameObject* parent = screen->AddChild("Parent");
    int destroyed = 0;
    parent->AddComponent<Probe>()->destroyCounter = &destroyed;
    GameObject* child = parent->AddChild("Child");
    child->AddComponent<Probe>()->destroyCounter = &destroyed;
    child->Destroy();
    parent->Destroy();
    EXPECT_EQ(screen->Find("Parent"), nullptr); // destroyed objects are no longer found
    EXPECT_EQ(screen->ChildCount(), 1); // but still exist until the frame ends
    Frames(1);
    EXPECT_EQ(screen->ChildCount(), 0);
    EXPECT_EQ(destroyed, 2);
}

namespace {
// A component that lives on a child and notes when it is freed.
struct ChildPart : Component {
    bool* alive = nullptr;
    ~ChildPart() override { *alive = false; }
};
// A component that, like a form with its fields, keeps a pointer into a child and lets go of it when
// freed; it records what it found then.
struct Owner : Component {
    bool* childAlive = nullptr;
    bool* sawChildAlive = nullptr;
    ~Owner() override { *sawChildAlive = *childAlive; }
};
struct CountingChild : ChildPart {
    int* hooks = nullptr;
    void OnDestroy() override { ++*hooks; }
};
} // namespace

// Whatever frees a subtree (Destroy at the end of a frame, the engine going, an owner letting go), every
// destroy hook runs once while the subtree is whole, and an object's components are freed before its
// children, so they can still reach into them.
TEST_F(EngineTest, ComponentsAreFreedBeforeChildrenAfterEveryHook)
{
    enum class Way { DestroyInFrame, EngineGoes, OwnerLetsGo };
    for (Way way : { Way::DestroyInFrame, Way::EngineGoes, Way::OwnerLetsGo }) {
        SCOPED_TRACE(static_cast<int>(way));
        if (!engine_) SetUp();
        bool childAlive = true, sawChildAlive = false;
        int hooks = 0;
        std::unique_ptr<GameObject> loose;
        GameObject* form = way == Way::OwnerLetsGo ? (loose = std::make_unique<GameObject>("Form")).get()
                                                   : Screen("S")->AddChild("Form");
        auto* owner = form->AddComponent<Owner>();
        owner->childAlive = &childAlive;
        owner->sawChildAlive = &sawChildAlive;
        auto* part = form->AddChild("Field")->AddChild("Box")->AddComponent<CountingChild>();
        part->alive = &childAlive;
        part->hooks = &hooks;
        switch (way) {
        case Way::DestroyInFrame:
            form->Destroy();
            Frames(1);
            break;
        case Way::EngineGoes:
            engine_.reset();
            break;
        case Way::OwnerLetsGo:
            loose.reset();
            break;
        }
        EXPECT_TRUE(sawChildAlive);
        EXPECT_FALSE(childAlive);
        EXPECT_EQ(hooks, 1);
    }
}

TEST_F(EngineTest, InstantiateCopiesTreeAndCopyableComponents)
{
    GameObject* screen = Screen("S");
    GameObject* templ = screen->AddChild("Item");
    templ->SetSize({ 60, 40 });
    templ->AddComponent<Image>()->SetColor(Color::FromHex("#FF000080"));
    templ->AddChild("Label")->AddComponent<Text>()->SetText("7");
    templ->AddComponent<Probe>(); // not copyable: stays behind
    GameObject* copy = GameObject::Instantiate(*templ, screen);
    EXPECT_EQ(copy->Name(), "Item");
    EXPECT_EQ(copy->Size(), Vec2(60, 40));
    ASSERT_NE(copy->GetComponent<Image>(), nullptr);
    EXPECT_EQ(copy->GetComponent<Image>()->color().ToHex(), "#FF000080");
    EXPECT_EQ(copy->Find("Label")->GetComponent<Text>()->text(), "7");
    EXPECT_EQ(copy->GetComponent<Probe>(), nullptr);
    // The copy is its own: changing it leaves the template alone.
    copy->Find("Label")->GetComponent<Text>()->SetText("8");
    EXPECT_EQ(templ->Find("Label")->GetComponent<Text>()->text(), "7");
}

TEST_F(EngineTest, APicturesLanguageDrawingStandsInWhereTheArtHasOne)
{
    Resources::SetSpriteVariant("_de");
    const Sprite* good = Resources::LoadSprite("Textures/Words/Good");
    ASSERT_NE(good, nullptr);
    EXPECT_EQ(good->path, "Textures/Words/Good_de");
    const Sprite* home = Resources::LoadSprite("Textures/Buttons/Home"); // no German drawing: the picture itself
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->path, "Textures/Buttons/Home");
    Resources::SetSpriteVariant("");
    ASSERT_NE(Resources::LoadSprite("Textures/Words/Good"), nullptr);
    EXPECT_EQ(Resources::LoadSprite("Textures/Words/Good")->path, "Textures/Words/Good");
}

TEST_F(EngineTest, ResourceNamesStayInsideTheAssetFolders)
{
    for (const char* name :
        { "/etc/hostname", "../CMakeLists", "Textures/../../README", "Data\\LevelSetting" })
        EXPECT_EQ(Resources::Resolve(name, { "", ".xml", ".md" }), "") << name;
    EXPECT_NE(Resources::Resolve("Data/LevelSetting", { ".xml" }), "");
}
