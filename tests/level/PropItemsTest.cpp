// The booster bar and its dialogs on a screen of their own: locks and ownership, scrolling over the
// slots, arming, the use prompt, buying at the price and one coin short.
#include "level/PropItems.h"
#include "EndScreensFixture.h"
#include "app/PlayerNotice.h"
#include "engine/Image.h"
#include "engine/Sprite.h"
#include "engine/Tween.h"
#include "level/PropDetail.h"
#include "level/PropItem.h"
#include "level/PropToUseBoard.h"

namespace lumorisle::test {
namespace {

// Plays the booster bar, the use prompt and the buy dialog by tapping named buttons, waiting out
// the slides and reading what has changed. NewAttempt comes first in a test, as it opens the
// screen and sets up the bar. The three parts meet in static fields of PropItem: PropIdToUse holds
// the armed booster and PropIdToBuy the one on offer, with 0 for none, and PropUseComfirm tells
// whether the use is confirmed. Stock and coins are read from Game().hasItem and User().Money.
// Booster ids count from 1 but hasItem from 0, so booster 5 is hasItem[4].
class PropItemsTest : public LevelScreensTest {
protected:
    std::vector<std::pair<std::string, std::string>> ExtraScreens() const override
    {
        return { { "BarTest", R"({"name":"BarTest","size":[480,854],
            "components":[{"type":"CanvasScaler"},{"type":"StandInControllers"}],
            "children":[{"prefab":"PropToUseBoard"},{"prefab":"PropItems"},{"prefab":"PropDetail"}]})" } };
    }
    // A new attempt on island `world`: the bar is set up and, once the start tip is gone, enabled.
    void NewAttempt(int world)
    {
        // The island goes in before the bar is set up, because the locks follow from it: on island
        // 3 boosters 1 to 4 are open and 5 to 9 locked.
        Game().worldNo = world;
        Open("BarTest", false);
        PropItems::IntialAll();
        PropItem::IsDisable = false;
        Frames(1);
    }
    PropItem* Item(int id) { return PropItems::Instance->Get(id); }
    std::string IconOf(int id)
    {
        const engine::Sprite* s = Item(id)->Ima_Icon->sprite();
        // A button without a sprite gives an empty name, so the comparison fails with a readable
        // message instead of a crash.
        return s ? s->name : "";
    }
    engine::Vec2 Place(int id) { return Item(id)->gameObject()->LocalPosition().xy(); }
    void TapItem(int id) { Tap("BarTest", "PropItem_" + std::to_string(id)); }
    // The places are reached by sliding, so they are compared with a small tolerance rather than
    // exactly.
    static void ExpectAt(engine::Vec2 place, engine::Vec2 slot)
    {
        EXPECT_NEAR(place.x, slot.x, 0.01f);
        EXPECT_NEAR(place.y, slot.y, 0.01f);
    }
};

TEST_F(PropItemsTest, IslandsUnlockBoostersAndTheStockDecidesTheIcons)
{
    struct Case {
        int world;
        std::vector<int> owned;
        Strings icons; // boosters 1 to 9
    };
    // Island 3 with 1 and 4 owned shows all three states: 1 and 4 have their own icon, 2 and 3 are
    // open but out of stock, and 5 to 9 show the lock.
    const std::vector<Case> cases = {
        { 1, { 1, 2 },
            { "Prop_1", "Prop_2", "PropLock", "PropLock", "PropLock", "PropLock", "PropLock", "PropLock",
                "PropLock" } },
        { 3, { 1, 4 },
            { "Prop_1", "PropEmpty_2", "PropEmpty_3", "Prop_4", "PropLock", "PropLock", "PropLock",
                "PropLock", "PropLock" } },
        { 8, { 9 },
            { "PropEmpty_1", "PropEmpty_2", "PropEmpty_3", "PropEmpty_4", "PropEmpty_5", "PropEmpty_6",
                "PropEmpty_7", "PropEmpty_8", "Prop_9" } },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.world);
        // The cases share one game, so the stock of a new game or of the case before must be wiped
        // first.
        Game().hasItem.fill(false);
        for (int id : k.owned) Game().hasItem[id - 1] = true;
        NewAttempt(k.world);
        for (int id = 1; id <= 9; ++id) {
            EXPECT_EQ(IconOf(id), k.icons[id - 1]) << "booster " << id;
            // The first island opens two boosters and each later one adds one more, so all nine
            // are open on island 8.
            EXPECT_EQ(Item(id)->IsLock, id > k.world + 1);
            EXPECT_EQ(Item(id)->Btn_Prop->interactable(), id <= k.world + 1);
            // Stops here on a null pointer, since the next line reads through it.
            ASSERT_NE(Item(id)->Mon_Press, nullptr);
            EXPECT_EQ(Item(id)->Mon_Press->enabled(), id <= k.world + 1) << "a locked button makes no sound";
            EXPECT_EQ(Item(id)->Mon_Release->enabled(), id <= k.world + 1);
        }
    }
}

TEST_F(PropItemsTest, TappingALockedBoosterSaysWhichIslandUnlocksIt)
{
    NewAttempt(1);
    PropItem::IsDisable = false;
    TapItem(3);
    TapItem(2); // unlocked: it is armed, no notice
    std::vector<std::string> messages;
    for (PlayerNotice* n : PlayerNotice::Shown()) messages.push_back(n->Message());
    // Booster 3 opens on island 3 - 1 = 2. Comparing the whole list also proves that the tap on
    // booster 2 added no notice.
    EXPECT_EQ(messages, Strings{"Unlocks on island 2"});
    EXPECT_EQ(PropItem::PropIdToUse, 2);
}

TEST_F(PropItemsTest, ANewGameOwnsTheTwoBoostersOfTheFirstIsland)
{
    // No stock is written here, so the buttons show what a new game starts with.
    NewAttempt(1);
    EXPECT_TRUE(Item(1)->IsHas);
    EXPECT_TRUE(Item(2)->IsHas);
    for (int id = 3; id <= 9; ++id) EXPECT_FALSE(Item(id)->IsHas);
}

TEST_F(PropItemsTest, TheArrowsScrollTheBarOverTheSlots)
{
    struct Case {
        Strings taps;
        // The booster expected in the leftmost visible slot after the taps.
        int first;
    };
    // Six of the nine boosters are visible, so the first can be at most 4: six taps to the right
    // end where four do. At the left end it stays at 1.
    const std::vector<Case> cases = {
        { { "Btn_Right" }, 2 },
        { { "Btn_Right", "Btn_Right", "Btn_Right", "Btn_Right" }, 4 },
        { { "Btn_Right", "Btn_Right", "Btn_Right", "Btn_Right", "Btn_Right", "Btn_Right" }, 4 },
        { { "Btn_Right", "Btn_Right", "Btn_Left" }, 2 },
        { { "Btn_Left" }, 1 },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.taps.size());
        // Each case starts the app afresh because a new attempt alone leaves the buttons where the
        // last case scrolled them.
        StartApp();
        NewAttempt(8);
        for (const std::string& tap : k.taps) Tap("BarTest", tap);
        // The taps follow each other without a pause, so the wait for the slide starts only after
        // the last one.
        Wait(PropItems::ScrollSeconds + 0.05f);
        EXPECT_EQ(PropItems::PropIdFirst, k.first);
        for (int id = 1; id <= 9; ++id) {
            // Slots 1 to 6 are visible; 0 and 7 are the hidden places to the left and right,
            // shared by all boosters beyond that end. With first = 2, booster 1 goes to slot 0, 2
            // to slot 1, 7 to slot 6, and 8 and 9 to slot 7.
            int slot = id < k.first ? 0 : id > k.first + 5 ? 7 : id - k.first + 1;
            SCOPED_TRACE(id);
            ExpectAt(Place(id), PropItems::PropsPosition[slot]);
        }
    }
}

TEST_F(PropItemsTest, FourStepsRightShowBoostersFourToNine)
{
    NewAttempt(8);
    for (int i = 0; i < 4; ++i) Tap("BarTest", "Btn_Right");
    Wait(0.7f);
    for (int id = 1; id <= 3; ++id) ExpectAt(Place(id), PropItems::PropsPosition[0]);
    for (int id = 4; id <= 9; ++id) ExpectAt(Place(id), PropItems::PropsPosition[id - 3]);
    // A new attempt starts counting from booster 1 again but leaves the buttons where they are.
    PropItems::IntialAll();
    // Gives a slide time to show itself, so that finding booster 4 still in slot 1 means no move
    // was started.
    Frames(40);
    EXPECT_EQ(PropItems::PropIdFirst, 1);
    ExpectAt(Place(4), PropItems::PropsPosition[1]);
}

TEST_F(PropItemsTest, ArmingAJewelBoosterShowsThePromptWithoutConfirm)
{
    NewAttempt(1);
    Runner().Execute("sounds");
    TapItem(2);
    EXPECT_EQ(PropItem::PropIdToUse, 2);
    // For this kind the press on a gem takes the place of the button, so the use counts as
    // confirmed from the moment of arming.
    EXPECT_TRUE(PropItem::PropUseComfirm);
    EXPECT_EQ(PropItem::PropIdToBuy, 0);
    Wait(PropToUseBoard::SlideSeconds + 0.05f);
    PropToUseBoard* prompt = PropToUseBoard::Instance;
    EXPECT_TRUE(prompt->IsShow);
    EXPECT_FLOAT_EQ(prompt->gameObject()->LocalPosition().y, -274);
    EXPECT_TRUE(ShownOnScreen("BarTest", "PropToUseBoard/Go_Contianer"));
    EXPECT_FALSE(ShownOnScreen("BarTest", "PropToUseBoard/Btn_Confirm"));
    EXPECT_EQ(TextOf("BarTest", "PropToUseBoard/Tex_Tip"), "Please press a gem on the board!");
    EXPECT_EQ(TextOf("BarTest", "PropToUseBoard/Tex_Des"), "Smash a selected gem.");
    EXPECT_TRUE(ShownOnScreen("BarTest", "PropItem_2/Ima_Selected"));

    // Cancelling keeps the unit.
    Tap("BarTest", "PropToUseBoard/Btn_Close");
    // The booster is put down at once, while the prompt still needs its slide before it counts as
    // hidden.
    EXPECT_EQ(PropItem::PropIdToUse, 0);
    Wait(PropToUseBoard::SlideSeconds + 0.05f);
    EXPECT_FALSE(prompt->IsShow);
    EXPECT_FLOAT_EQ(prompt->gameObject()->LocalPosition().y, -354.5f);
    EXPECT_FALSE(ShownOnScreen("BarTest", "PropToUseBoard/Go_Contianer"));
    EXPECT_TRUE(Game().hasItem[1]);
    EXPECT_TRUE(Item(2)->IsHas);
}

TEST_F(PropItemsTest, ABoardWideBoosterWaitsForTheConfirmButton)
{
    // Booster 7 is the last one open on island 6, and it starts in the hidden slot 7.
    Game().hasItem[6] = true;
    NewAttempt(6);
    TapItem(7);
    EXPECT_EQ(PropItem::PropIdToUse, 0) << "scrolled off to the right: out of reach";
    // Two steps make 3 the first booster and bring 7 to slot 5. The wait lets the button arrive
    // before it is tapped.
    Tap("BarTest", "Btn_Right");
    Tap("BarTest", "Btn_Right");
    Wait(0.7f);
    TapItem(7);
    EXPECT_EQ(PropItem::PropIdToUse, 7);
    EXPECT_FALSE(PropItem::PropUseComfirm);
    Wait(0.7f);
    EXPECT_TRUE(ShownOnScreen("BarTest", "PropToUseBoard/Btn_Confirm"));
    EXPECT_EQ(TextOf("BarTest", "PropToUseBoard/Tex_Tip"), "Press the CONFIRM button to use!");
    Tap("BarTest", "Btn_Confirm");
    EXPECT_TRUE(PropItem::PropUseComfirm);
}

TEST_F(PropItemsTest, TapsDoNothingWhileTheBarIsDisabledOrTheBoosterLocked)
{
    NewAttempt(1);
    PropItem::IsDisable = true;
    TapItem(2);
    EXPECT_EQ(PropItem::PropIdToUse, 0);
    // Enabled again, so that the lock alone has to stop the next tap.
    PropItem::IsDisable = false;
    Wait(0.7f); // nothing moves the bar
    TapItem(3);
    EXPECT_EQ(PropItem::PropIdToUse, 0);
    // A locked booster is not offered for sale either.
    EXPECT_EQ(PropItem::PropIdToBuy, 0);
}

TEST_F(PropItemsTest, BuyingTheBombWithOneCoinShortOpensTheStoreAndWithThePriceEmptiesThePurse)
{
    NewAttempt(4);
    Game().hasItem[1] = true;
    TapItem(2); // armed first: asking for a booster not owned puts it down
    TapItem(5);
    EXPECT_EQ(PropItem::PropIdToBuy, 5);
    // Arming and buying exclude each other: opening the offer clears the armed booster.
    EXPECT_EQ(PropItem::PropIdToUse, 0);
    Wait(PropDetail::SlideSeconds + 0.05f);
    PropDetail* dialog = PropDetail::Instance;
    EXPECT_TRUE(dialog->IsShow);
    EXPECT_TRUE(PropDetail::Shown());
    EXPECT_FLOAT_EQ(dialog->gameObject()->LocalPosition().x, 0);
    EXPECT_EQ(TextOf("BarTest", "Tex_Name"), "Bomb");
    EXPECT_EQ(TextOf("BarTest", "PropDetail/Tex_Des"), "Detonate all special gems.");
    EXPECT_EQ(TextOf("BarTest", "Tex_Price"), "399");

    // One below the price of 399: the tap must neither charge nor deliver anything.
    User().Money = 398;
    Tap("BarTest", "Btn_Pick");
    Frames(2);
    EXPECT_EQ(Top(), "Store");
    EXPECT_EQ(User().Money, 398);
    EXPECT_FALSE(Game().hasItem[4]);
    EXPECT_EQ(PropItem::PropIdToBuy, 5) << "the dialog stays";
    // The offer outlives the visit to the store, so the same button is tapped again below without
    // choosing the booster anew.
    Back();
    EXPECT_EQ(Top(), "BarTest");

    User().Money = 399;
    Tap("BarTest", "Btn_Pick");
    // A purse equal to the price is enough: 399 - 399 leaves 0.
    EXPECT_EQ(User().Money, 0);
    EXPECT_TRUE(Game().hasItem[4]);
    EXPECT_EQ(IconOf(5), "Prop_5");
    EXPECT_EQ(PropItem::PropIdToBuy, 0);
    EXPECT_EQ(PropItem::PropIdToUse, 0) << "bought, not armed";
    Wait(PropDetail::SlideSeconds + 0.05f);
    EXPECT_FALSE(dialog->IsShow);
    EXPECT_FALSE(ShownOnScreen("BarTest", "PropDetail/Go_Contianer"));

    Runner().Execute("kill");
    EXPECT_TRUE(Game().hasItem[4]) << "a purchase is saved at once";
    EXPECT_EQ(User().Money, 0);
}

TEST_F(PropItemsTest, TheBuyDialogsCloseButtonWithdrawsTheOffer)
{
    NewAttempt(3);
    // Open on island 3 but not among the two boosters a new game owns, so the tap makes an offer.
    TapItem(3);
    Wait(1.05f);
    Tap("BarTest", "PropDetail/Btn_Close");
    EXPECT_EQ(PropItem::PropIdToBuy, 0);
    Wait(1.05f);
    EXPECT_FALSE(PropDetail::Shown());
    EXPECT_FLOAT_EQ(PropDetail::Instance->gameObject()->LocalPosition().x, -480);
    EXPECT_FALSE(Game().hasItem[2]);
}

TEST_F(PropItemsTest, UsingABoosterConsumesItsButton)
{
    NewAttempt(1);
    TapItem(2);
    // This screen has no board to use the booster on, so its use is reported directly.
    PropItems::Consume(2);
    EXPECT_FALSE(Game().hasItem[1]);
    // The icon turns to the empty one, not the lock: the booster stays open and only its stock is
    // gone.
    EXPECT_EQ(IconOf(2), "PropEmpty_2");
    EXPECT_EQ(PropItem::PropIdToUse, 0);
    EXPECT_FALSE(PropItem::PropUseComfirm);
}

} // namespace
} // namespace lumorisle::test
