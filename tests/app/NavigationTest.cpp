// Navigation between screens: loading, replacing, popups, closing, focus, the back key, pausing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "HeadlessFixture.h"
#include "app/BaseSceneController.h"
#include "app/GameApp.h"
#include "app/MainController.h"
#include "app/MessageBox.h"
#include "engine/BackKeyLayer.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "platform/headless/HeadlessRenderer.h"

namespace lumorisle {
namespace {

namespace fs = std::filesystem;

// A screen that writes down what navigation does to it.
class RecordingControllers : public BaseSceneController {
public:
    // Static because the screens are built from files by type name and the test never holds them
    // while they are made. It outlives each test, so entries have to be cleared between them.
    static inline std::vector<std::string> journal;
    void OnView() override { journal.push_back(gameObject()->Name() + ".OnView"); }
    void OnFocus() override { journal.push_back(gameObject()->Name() + ".OnFocus"); }
    void OnBackKeyPressed() override { journal.push_back(gameObject()->Name() + ".Back"); }
};

// Runs a whole GameApp, without rendering, on small screen files written to a temporary folder.
// Each of those screens carries RecordingControllers, so a test navigates with Go and then
// compares Shown, the list of shown screens, with Journal, the callbacks since the last reading.
class NavigationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Has to come before the first frame: the screen files name this component as text, and
        // Home is built from such a file during start-up.
        engine::ComponentRegistry::Instance().Register<RecordingControllers>("RecordingControllers");
        dir_ = fs::temp_directory_path() / ("lumorisle-nav-" + std::to_string(::getpid()));
        fs::create_directories(dir_ / "Screens");
        for (const char* name : {"Home", "Map", "Level", "Pause", "Store"}) WriteScreen(name, false);
        WriteScreen("Hud", true);
        platform_ = testing::MakeHeadlessPlatform();
        GameApp::Options options;
        options.assetDirs = {dir_.string(), LUMORISLE_ASSET_DIR};
        options.render = false;
        app_ = std::make_unique<GameApp>(platform_, options);
        Frames(3); // boot → Home loads → Home registers
        // Drops what Home recorded during start-up, so a test sees only the results of its own
        // steps.
        RecordingControllers::journal.clear();
    }
    void TearDown() override
    {
        // The app uses platform_ and reads its screens from dir_, so it goes before both.
        app_.reset();
        fs::remove_all(dir_);
    }
    void WriteScreen(const std::string& name, bool forever)
    {
        // The root object takes the screen's name, which is what the journal and Shown report.
        std::ofstream(dir_ / "Screens" / (name + ".json"))
            << R"({"name":")" << name << R"(","components":[{"type":"CanvasScaler"},{"type":"RecordingControllers","Forever":)"
            << (forever ? "true" : "false") << "}]}";
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i) app_->Frame(1.f / 60.f);
    }
    // Navigates and lets a freshly loaded screen register.
    void Go(const std::string& name, bool popup)
    {
        Main()->NavigateTo(name, popup);
        Frames(2);
    }
    MainController* Main() { return app_->Main(); }
    std::vector<std::string> Shown()
    {
        std::vector<std::string> names;
        for (auto* s : Main()->CurScenes) names.push_back(s->gameObject()->Name());
        return names;
    }
    // at() throws for a screen that is not loaded, so the test stops there and not on a bad
    // pointer.
    engine::GameObject* Root(const std::string& name) { return Main()->_loadedScene().at(name)->gameObject(); }
    std::vector<std::string> Journal()
    {
        // Reading empties the journal. A bare Journal() call in a test therefore discards the
        // entries of the preparing steps.
        auto j = RecordingControllers::journal;
        RecordingControllers::journal.clear();
        return j;
    }

    fs::path dir_;
    platform::Platform platform_;
    std::unique_ptr<GameApp> app_;
};

using Strings = std::vector<std::string>;

TEST_F(NavigationTest, StartsAtHome)
{
    EXPECT_EQ(Shown(), Strings{"Home"});
    EXPECT_EQ(Main()->CurrentScene, "Home");
}

TEST_F(NavigationTest, ReplacingWithTheShownScreenShowsItAgainAsTheOnlyOne)
{
    Go("Pause", true);
    Journal();
    // Home is still in the list under Pause, yet the request must not be skipped: Pause is hidden,
    // and Home is viewed and focused again.
    Go("Home", false);
    EXPECT_EQ(Shown(), Strings{"Home"});
    EXPECT_TRUE(Root("Home")->ActiveSelf());
    EXPECT_FALSE(Root("Pause")->ActiveSelf());
    EXPECT_EQ(Journal(), (Strings{"Home.OnView", "Home.OnFocus"}));
}

TEST_F(NavigationTest, APopupAlreadyShownMovesToTheTopAndToTheFront)
{
    Go("Pause", true);
    Go("Store", true);
    Journal();
    Go("Pause", true);
    EXPECT_EQ(Shown(), (Strings{"Home", "Store", "Pause"}));
    // The list order and the drawing order are separate things. The last child of the shared
    // parent is drawn in front, so its position is checked too.
    engine::GameObject* world = Root("Pause")->Parent();
    EXPECT_EQ(world->GetChild(world->ChildCount() - 1), Root("Pause"));
    EXPECT_EQ(Journal(), (Strings{"Pause.OnView", "Pause.OnFocus"}));
}

TEST_F(NavigationTest, ClosingAPopupFocusesTheScreenBelowWithoutViewingIt)
{
    Go("Pause", true);
    Journal();
    // Home stayed in the list under the popup, so it gets the focus back without a second OnView.
    Main()->Close(Main()->_loadedScene().at("Pause"));
    EXPECT_EQ(Journal(), Strings{"Home.OnFocus"});
    EXPECT_EQ(Main()->CurrentScene, "Home");
    // Closing the only shown screen leaves the list empty and the current name as it was.
    Main()->Close(Main()->_loadedScene().at("Home"));
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(Main()->CurrentScene, "Home");
    // Resuming with nothing shown does nothing.
    app_->Resume();
    EXPECT_TRUE(Journal().empty());
}

TEST_F(NavigationTest, AForeverScreenStaysVisibleOutOfTheListAndIsNeverFocused)
{
    Go("Hud", true);
    // Replacing hides ordinary screens, but Hud was written with Forever set and stays active
    // although Shown does not list it.
    Go("Map", false);
    EXPECT_TRUE(Root("Hud")->ActiveSelf());
    EXPECT_EQ(Shown(), Strings{"Map"});
    Go("Pause", true);
    Journal();
    Main()->Close(Main()->_loadedScene().at("Pause"));
    // Closing Pause focuses Map. Closing Map leaves just Hud, which gets no focus, so the journal
    // holds a single entry.
    Main()->Close(Main()->_loadedScene().at("Map"));
    EXPECT_EQ(Journal(), Strings{"Map.OnFocus"});
}

TEST_F(NavigationTest, AMissingScreenLogsAndChangesNothingElse)
{
    Main()->NavigateTo("Nowhere", true);
    // As many frames as SetUp gives Home to load and register, so the missing screen is not merely
    // late.
    Frames(3);
    EXPECT_EQ(Shown(), Strings{"Home"});
    EXPECT_EQ(Main()->CurrentScene, "Home");
    EXPECT_TRUE(Main()->_isPopup); // the flag of that request stays
    EXPECT_EQ(Main()->_loadedScene().count("Nowhere"), 0u);
}

// A popup built in a frame is viewed and starts popping in before that frame draws it: its first
// picture is neither its template at full size nor missing its contents.
TEST(NavigationFirstFrame, APopupIsViewedAndSmallerInTheFrameItIsBuiltIn)
{
    // This test does not use the fixture, so it registers the component itself.
    engine::ComponentRegistry::Instance().Register<RecordingControllers>("RecordingControllers");
    const fs::path dir = fs::temp_directory_path() / ("lumorisle-nav-first-" + std::to_string(::getpid()));
    fs::create_directories(dir / "Screens");
    std::ofstream(dir / "Screens" / "Card.json")
        << R"({"name":"Card","size":[480,854],"components":[{"type":"CanvasScaler"},{"type":"RecordingControllers"}],)"
        << R"("children":[{"name":"Panel","size":[300,200],"components":[{"type":"Image"}]}]})";
    platform::Platform platform = testing::MakeHeadlessPlatform();
    auto& renderer = static_cast<platform::HeadlessRenderer&>(*platform.renderer);
    renderer.SetRecording(true);
    GameApp::Options options;
    options.assetDirs = { dir.string(), LUMORISLE_ASSET_DIR };
    // Unlike in the fixture, rendering is on, since the test measures what a frame draws.
    options.render = true;
    {
        // The inner block ends the app's life before the platform and the folder it uses go away.
        GameApp app(platform, options);
        for (int i = 0; i < 3; ++i) app.Frame(1.f / 60.f);
        RecordingControllers::journal.clear();
        app.Main()->NavigateTo("Card", true);
        // Exactly one frame: building, viewing, focusing and the first drawing must all fit in it.
        // A second frame here would let a late popup pass.
        app.Frame(1.f / 60.f);
        EXPECT_EQ(
            RecordingControllers::journal, (std::vector<std::string> { "Card.OnView", "Card.OnFocus" }));
        EXPECT_EQ(app.Main()->CurrentScene, "Card");
        // The panel: the last quad drawn (the popup is in front of everything).
        auto panelWidth = [&] {
            const auto& quads = renderer.LastFrameQuads();
            // An empty frame counts as width 0, which the check on first reports as not drawn;
            // back() on an empty list would be undefined.
            return quads.empty() ? 0.0f : quads.back().width;
        };
        const float first = panelWidth();
        // Gives the popup one second to reach its resting size.
        for (int i = 0; i < 60; ++i) app.Frame(1.f / 60.f);
        const float rest = panelWidth();
        // With a resting width of 0 the comparison below would mean nothing, so the test stops
        // here.
        ASSERT_GT(rest, 0);
        EXPECT_GT(first, 0) << "the popup was not drawn in the frame it was built in";
        // The tenth is a margin against rounding: for a resting width of 300 the first picture has
        // to be narrower than 270.
        EXPECT_LT(first, rest * 0.9f) << "its first frame is not popping in";
    }
    fs::remove_all(dir);
}

TEST_F(NavigationTest, BackKeyGoesToTheCurrentScreenEvenWhileTheNextOneLoads)
{
    Main()->NavigateTo("Level", false); // not loaded yet: registers on a later frame
    platform::InputEvent back{platform::InputEvent::Kind::BackKey, 0, 0, {}};
    // Queued before the frame in which Level could arrive, so Home is still the current screen and
    // must hear the key.
    static_cast<platform::HeadlessWindow&>(*platform_.window).Push(back);
    Frames(1);
    // The key has to come ahead of anything that Level's arrival may add to the journal.
    EXPECT_EQ(Journal().front(), "Home.Back");
    Frames(2);
    EXPECT_EQ(Main()->CurrentScene, "Level");
    EXPECT_FALSE(Root("Home")->ActiveSelf());
}

TEST_F(NavigationTest, BackKeyClosesTheTopmostDialogBeforeTheScreenUnderIt)
{
    Go("Store", true);
    engine::GameObject* world = Root("Store")->Parent();
    // A payment-like dialog lives beside the screens and is shown in front of the store.
    engine::GameObject* dialog = world->AddChild("Dialog");
    engine::GameObject* tip = dialog->AddChild("Tip");
    Strings closed;
    // The outer layer is registered first on purpose. Tip is a child of the dialog and drawn after
    // it, so it must still be asked first.
    engine::BackKeyLayer::On(dialog, [&] {
        closed.push_back("Dialog");
        // Hiding the object is what takes its layer out of the order, so the next press reaches
        // whatever lies beneath.
        dialog->SetActive(false);
    });
    engine::BackKeyLayer::On(tip, [&] {
        closed.push_back("Tip");
        tip->SetActive(false);
    });
    Journal();
    auto back = [&] {
        static_cast<platform::HeadlessWindow&>(*platform_.window).Push({platform::InputEvent::Kind::BackKey, 0, 0, {}});
        Frames(1);
    };
    back(); // the layer drawn last (inside the dialog) goes first
    back();
    EXPECT_EQ(closed, (Strings{"Tip", "Dialog"}));
    // Neither press got through to the store, and the check after this one shows that no screen
    // was closed either.
    EXPECT_TRUE(Journal().empty());
    EXPECT_EQ(Shown(), (Strings{"Home", "Store"}));
    back(); // nothing in front any more: the store hears it
    EXPECT_EQ(Journal(), Strings{"Store.Back"});

    // A dialog left open under a screen shown later does not steal that screen's back key.
    dialog->SetActive(true);
    // Pause is shown after the dialog and so lies in front of it, although the dialog is active
    // again.
    Go("Pause", true);
    Journal();
    back();
    EXPECT_EQ(Journal(), Strings{"Pause.Back"});
    // Still the two closings from before: the dialog's handler did not run again.
    EXPECT_EQ(closed.size(), 2u);
}

TEST_F(NavigationTest, DelayRunsOnceOnGameTime)
{
    int runs = 0;
    Main()->Delay([&] { ++runs; }, 0.5f);
    engine::Time::SetTimeScale(0);
    // Sixty frames are a full second, twice the delay, so a timer on real time would have fired by
    // now.
    Frames(60);
    EXPECT_EQ(runs, 0);
    engine::Time::SetTimeScale(1);
    // Game time now covers the half second twice over, so a timer that repeats would show up as a
    // second run.
    Frames(60);
    EXPECT_EQ(runs, 1);
}

TEST_F(NavigationTest, ASecondApplicationRootIsRefused)
{
    try {
        // SetUp's app already holds the one instance, so this constructor has to throw.
        MainController second;
        FAIL() << "a second root was made";
    } catch (const std::exception& e) {
        try {
            // The reason is nested inside the outer exception. With nothing nested this call
            // simply returns, and the FAIL below reports it.
            std::rethrow_if_nested(e);
            FAIL() << "no inner error";
        } catch (const std::logic_error& inner) {
            EXPECT_STREQ(inner.what(), "MainController should have only one instance.");
        }
    }
    // The refused constructor must leave the pointer to the running instance alone.
    EXPECT_NE(MainController::Instance(), nullptr);
}

TEST_F(NavigationTest, GoingToTheBackgroundSavesEveryModel)
{
    app_->Pause();
    auto& prefs = *platform_.preferences;
    // Each key is "__data/" followed by the model's store key, such as "__UserModel" for the coins
    // and lives. Only the presence of a key is checked, not its content.
    for (const char* key : {"__data/__SharedModel", "__data/__UserModel", "__data/__LoginModel",
                            "__data/__LifeBonusModel", "__data/__GameModel", "__data/__DigGameModel"})
        EXPECT_TRUE(prefs.HasKey(key)) << key;
}

TEST_F(NavigationTest, MessageBoxLeavesAfterThreeSecondsOfRealTime)
{
    MessageBox* box = MessageBox::Show("Saved!");
    ASSERT_NE(box, nullptr);
    engine::GameObject* go = box->gameObject();
    // With game time stopped, only real time can make the box leave.
    engine::Time::SetTimeScale(0);
    // 170 frames are about 2.83 seconds, just short of the three; the 15 that follow bring the
    // total to about 3.08.
    Frames(170);
    EXPECT_EQ(go->Parent()->Find("MessageBox"), go);
    Frames(15);
    // Searched from the main controller's parent, because go may no longer exist at this point.
    EXPECT_EQ(Main()->gameObject()->Parent()->Find("MessageBox"), nullptr);
}

} // namespace
} // namespace lumorisle
