// The swap test, the line test and the drag direction.
#include "BoardFixture.h"

namespace lumorisle::test {
namespace {

class SwapTest : public BoardTest {};

// Each case rebuilds the grid and asks CheckExchange about one pair of cells, given as P(row,
// column). The order of the two cells matters: the special first gives DisppearAllColor1, the
// special second gives DisppearAllColor2.
TEST_F(SwapTest, ExchangeResults)
{
    struct Case {
        const char* name;
        Vec2 s, d;
        bool wall;
        ExchangeResult expected;
    };
    // Row 5: R R B R — swapping B (5,2) with R (5,3) lines up three reds; R (5,3) moved down lines up
    // with the two reds of row 6.
    const std::vector<std::string> grid = {
        "YGYGYGYG", //
        "GYGYGYGY", //
        "YGSRYGYG", //
        "GYGYGYcS", //
        "YGYGYGYG", //
        "RRBRWPWP", //
        "PRRGGWRW", //
        "WPWRPWPW", //
    };
    const Case cases[] = {
        {"off the board", P(0, 0), P(-1, 0), false, ExchangeResult::Nothing},
        {"not neighbours", P(0, 0), P(1, 1), false, ExchangeResult::NotTogether},
        {"two apart", P(0, 0), P(0, 2), false, ExchangeResult::NotTogether},
        {"makes a line", P(5, 2), P(5, 3), false, ExchangeResult::NeedMove},
        {"makes no line", P(0, 0), P(0, 1), false, ExchangeResult::MoveBack},
        {"wall across the middle", P(5, 3), P(5, 4), true, ExchangeResult::StatusNotAvailable},
        {"wall lets vertical swaps through", P(5, 3), P(6, 3), true, ExchangeResult::NeedMove},
        {"special with a red", P(2, 2), P(2, 3), false, ExchangeResult::DisppearAllColor1},
        {"red with a special", P(2, 3), P(2, 2), false, ExchangeResult::DisppearAllColor2},
        {"special with a chip is a plain swap", P(3, 7), P(3, 6), false, ExchangeResult::MoveBack},
    };
    for (const Case& c : cases) {
        Grid(grid);
        board.hasBoard = c.wall;
        EXPECT_EQ(board.CheckExchange(c.s, c.d), c.expected) << c.name;
    }
    // Two same-colour specials side by side.
    Grid(grid);
    board.At(2, 3).SetColor(JewelKind::Special);
    board.At(2, 3).SetBuff(Buff::SameColor);
    EXPECT_EQ(board.CheckExchange(P(2, 2), P(2, 3)), ExchangeResult::DisppearAll);
    // A cell still moving refuses the swap.
    Grid(grid);
    // The table shows this same pair giving NeedMove at rest, so the refusal comes from the
    // falling cell. It is tried both as the destination and as the source.
    board.At(5, 3).Action = JewelAction::Falling;
    EXPECT_EQ(board.CheckExchange(P(5, 2), P(5, 3)), ExchangeResult::StatusNotAvailable);
    EXPECT_EQ(board.CheckExchange(P(5, 3), P(5, 2)), ExchangeResult::StatusNotAvailable);
}

// CheckDirectionCanExchange asks whether the piece at the first cell would line up at the second.
// One condition is changed at a time and put back before the next, so each refusal has a single
// cause.
TEST_F(SwapTest, LineTestLooksOnlyAtRestingUnlockedColours)
{
    const std::vector<std::string> grid = {
        "RRBYGPWY", //
        "GYGYGYGY", //
        "YGYGYGYG", //
        "GYGYGYGY", //
        "YGYGYGYG", //
        "GYGYGYGY", //
        "YGYGYGYG", //
        "GYGYGYGY", //
    };
    Grid(grid);
    // (1,2) would line up with the two reds of row 0? No: it is green; (0,3)->(0,2) is yellow.
    EXPECT_FALSE(board.CheckDirectionCanExchange(P(1, 2), P(0, 2)));
    board.At(1, 2).SetColor(JewelKind::Red);
    EXPECT_TRUE(board.CheckDirectionCanExchange(P(1, 2), P(0, 2)));
    board.At(0, 1).Action = JewelAction::Falling;
    EXPECT_FALSE(board.CheckDirectionCanExchange(P(1, 2), P(0, 2))) << "a falling cell does not count";
    board.At(0, 1).Action = JewelAction::None;
    board.At(1, 2).SetDot(Dot::Lock);
    EXPECT_FALSE(board.CheckDirectionCanExchange(P(1, 2), P(0, 2))) << "a locked piece cannot move";
    board.At(1, 2).SetDot(Dot::None);
    board.At(0, 2).SetColor(JewelKind::wood);
    EXPECT_FALSE(board.CheckDirectionCanExchange(P(1, 2), P(0, 2))) << "wood cannot be swapped";
    // The middle case: X . X around the destination.
    Grid(grid);
    // Row 3 becomes R Y R, and the red at (4,1) moves up into the gap. A test that looked just to
    // one side of the destination would find one red and miss the line.
    board.At(3, 0).SetColor(JewelKind::Red);
    board.At(3, 2).SetColor(JewelKind::Red);
    board.At(4, 1).SetColor(JewelKind::Red);
    EXPECT_TRUE(board.CheckDirectionCanExchange(P(4, 1), P(3, 1)));
    EXPECT_EQ(board.CheckExchange(P(4, 1), P(3, 1)), ExchangeResult::NeedMove);
}

TEST_F(SwapTest, DragDirectionThresholdAndDiagonals)
{
    struct Case {
        Vec2 drag;
        Vec2 direction;
    };
    // Each axis is compared with the threshold by itself: 20 is too little, 21 is enough. (-20,
    // -20) is about 28 long and still gives no direction. When both axes pass, the longer one
    // wins, so (30, 25) goes along x and (25, 30) along y.
    const Case cases[] = {
        {{20, 0}, {0, 0}},   {{21, 0}, {1, 0}},   {{-21, 0}, {-1, 0}}, {{0, 21}, {0, 1}},
        {{0, -21}, {0, -1}}, {{30, 25}, {1, 0}}, {{25, 30}, {0, 1}},  {{-20, -20}, {0, 0}},
    };
    Grid(std::vector<std::string>(8, "YGYGYGYG"));
    for (const Case& c : cases) {
        board.JewelInputIntial();
        Jewel& j = board.At(3, 3);
        j.OnPointerDown({100, 100});
        j.OnDrag(Vec2{100, 100} + c.drag);
        EXPECT_EQ(board.DragDirection, c.direction) << c.drag.x << "," << c.drag.y;
        EXPECT_EQ(board.FirstPressPosition, P(3, 3));
    }
    // A drag that turns changes the direction until the pair is handled.
    board.JewelInputIntial();
    // The press is at the origin, so (0, -30) lies straight along y when measured from it;
    // measured from the previous drag point it would be the diagonal (-30, -30).
    board.At(3, 3).OnPointerDown({0, 0});
    board.At(3, 3).OnDrag({30, 0});
    board.At(3, 3).OnDrag({0, -30});
    EXPECT_EQ(board.DragDirection, Vec2(0, -1));
}

TEST_F(SwapTest, MoveExchangesTheCellObjectsWhenTheSwapArrives)
{
    Grid({"BBRBWPWP", "PWPRGWRW", "WPWRPWPW", "YGYGYGYG", "GYGYGYGY", "YGYGYGYG", "GYGYGYGY", "YGYGYGYG"});
    // The pointers are taken before the move because At answers by cell; afterwards they tell
    // whether the objects themselves changed places or just their colours.
    Jewel* red = &board.At(0, 2);
    Jewel* blue = &board.At(0, 3);
    board.Move(P(0, 2), P(0, 3));
    EXPECT_EQ(board.MoveOne, P(0, 2));
    EXPECT_EQ(board.MoveTwo, P(0, 3));
    int frames = 0;
    // isCheckJewels turning true marks the arrival. The cap of 60 keeps a swap that does not
    // arrive from looping forever; it then fails the count below.
    while (!board.isCheckJewels && frames < 60) {
        Frames(1);
        ++frames;
    }
    // One frame to start, nine to travel 60 units at 400 per second, one for the arrival.
    EXPECT_EQ(frames, 11);
    EXPECT_EQ(&board.At(0, 3), red);
    EXPECT_EQ(&board.At(0, 2), blue);
    EXPECT_EQ(red->RowColumn, P(0, 3));
    EXPECT_EQ(board.At(0, 2).Kind(), static_cast<int>(JewelKind::Blue));
}

TEST_F(SwapTest, RefusedSwapCrossesAndReturnsWithoutChangingTheGrid)
{
    Grid(std::vector<std::string>(8, "YGYGYGYG"));
    Jewel* a = &board.At(0, 0);
    Vec2 home = a->CurPosition;
    board.MoveAndMoveBack(P(0, 0), P(0, 1));
    // A one-way Move takes 11 frames in the test above, so 30 leave room for both ways.
    Frames(30);
    EXPECT_EQ(&board.At(0, 0), a);
    EXPECT_TRUE(Jewel::SamePosition(a->CurPosition, home));
    EXPECT_TRUE(a->IsStand());
}

} // namespace
} // namespace lumorisle::test
