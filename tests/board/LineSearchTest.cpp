// The line search: runs, the special each shape gives birth to and where, and what a clear does around it.
#include "BoardFixture.h"

namespace lumorisle::test {
namespace {

// A background without runs, in yellow and green only. Shapes are drawn on it in red or blue, so
// the runs found are the ones a test has drawn.
std::vector<std::string> Checker()
{
    std::vector<std::string> rows;
    for (int r = 0; r < 8; ++r) rows.push_back(r % 2 ? "GYGYGYGY" : "YGYGYGYG");
    return rows;
}

// Takes the rows by value and returns the changed copy, so calls can be nested: the innermost
// shape is drawn first and an outer one replaces it where they meet.
std::vector<std::string> With(std::vector<std::string> rows, std::initializer_list<std::pair<int, int>> cells, char ch = 'R')
{
    for (auto [r, c] : cells) rows[static_cast<size_t>(r)][static_cast<size_t>(c)] = ch;
    return rows;
}

class LineSearchTest : public BoardTest {};

TEST_F(LineSearchTest, ShapesGiveBirthToTheirSpecialOnTheRightCell)
{
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> reds;
        Vec2 swapped; // (-1, -1): formed by falling
        Vec2 birth;   // (-1, -1): no special
        Buff buff;
        // Cells in the shape, the birth cell included: four in a row count 4 although only three
        // are emptied.
        int count;
    };
    const Vec2 none{-1, -1};
    // A swapped cell gets the special itself. Otherwise its place follows from the shape: the
    // second cell of a four or of a column of five, the middle of a row of five, the corner of an
    // L, the junction of a T. In the plus, two runs of three share their centre, which counts
    // once: 3 + 3 - 1 = 5.
    const Case cases[] = {
        {"three in a row", {{4, 2}, {4, 3}, {4, 4}}, none, none, Buff::None, 3},
        {"four in a row, swapped", {{4, 1}, {4, 2}, {4, 3}, {4, 4}}, P(4, 3), P(4, 3), Buff::Bomb, 4},
        {"four in a row, fallen", {{4, 1}, {4, 2}, {4, 3}, {4, 4}}, none, P(4, 2), Buff::Bomb, 4},
        {"four in a column, swapped", {{1, 2}, {2, 2}, {3, 2}, {4, 2}}, P(3, 2), P(3, 2), Buff::RowClear, 4},
        {"four in a column, fallen", {{1, 2}, {2, 2}, {3, 2}, {4, 2}}, none, P(2, 2), Buff::RowClear, 4},
        {"five in a row", {{4, 1}, {4, 2}, {4, 3}, {4, 4}, {4, 5}}, none, P(4, 3), Buff::SameColor, 5},
        {"five in a row, swapped", {{4, 1}, {4, 2}, {4, 3}, {4, 4}, {4, 5}}, P(4, 5), P(4, 5), Buff::SameColor, 5},
        {"five in a column", {{1, 3}, {2, 3}, {3, 3}, {4, 3}, {5, 3}}, none, P(2, 3), Buff::RCClear, 5},
        {"L: across the top, down from the right end", {{2, 2}, {2, 3}, {2, 4}, {3, 4}, {4, 4}}, none, P(2, 4),
         Buff::ColumnClear, 5},
        {"L: across the top, down from the left end", {{2, 2}, {2, 3}, {2, 4}, {3, 2}, {4, 2}}, none, P(2, 2),
         Buff::ColumnClear, 5},
        {"L: down, then right from the bottom", {{2, 2}, {3, 2}, {4, 2}, {4, 3}, {4, 4}}, none, P(4, 2),
         Buff::ColumnClear, 5},
        {"T: across with two below the middle", {{2, 2}, {2, 3}, {2, 4}, {3, 3}, {4, 3}}, none, P(2, 3),
         Buff::TimeLimit, 5},
        {"T: down with a bar at the bottom", {{2, 3}, {3, 3}, {4, 3}, {4, 2}, {4, 4}}, none, P(4, 3),
         Buff::TimeLimit, 5},
        {"T: down with a bar through the middle", {{2, 3}, {3, 3}, {4, 3}, {3, 4}, {3, 5}}, none, P(3, 3),
         Buff::TimeLimit, 5},
        {"3 x 3 plus: two plain runs", {{2, 3}, {3, 3}, {4, 3}, {3, 2}, {3, 4}}, none, none, Buff::None, 5},
    };
    for (const Case& c : cases) {
        std::vector<std::string> rows = Checker();
        for (auto [r, col] : c.reds) rows[static_cast<size_t>(r)][static_cast<size_t>(col)] = 'R';
        Grid(rows);
        // One board serves all the cases, so the last swap has to be set each time; otherwise a
        // shape meant as fallen would be treated as swapped.
        board.MoveOne = c.swapped;
        board.MoveTwo = none;

        // Asking changes nothing.
        LineSearch search;
        // FindLines only reports. Its count must equal what EliminateJewels then returns, and the
        // grid must read the same afterwards.
        board.FindLines(search);
        EXPECT_EQ(search.count, c.count) << c.name;
        EXPECT_EQ(Rows(), rows) << c.name;

        EXPECT_EQ(board.EliminateJewels(), c.count) << c.name;
        for (auto [r, col] : c.reds) {
            const Jewel& j = board.At(r, col);
            // Where no special is due, birth is (-1, -1) and matches no cell, so the whole shape
            // has to be emptied.
            if (P(r, col) == c.birth) {
                EXPECT_EQ(j.buff, c.buff) << c.name;
                EXPECT_EQ(j.Action, JewelAction::None) << c.name;
                // The same-colour special gives up its colour and becomes a kind of its own; the
                // others stay red and can still be matched as red.
                EXPECT_EQ(j.kind, c.buff == Buff::SameColor ? JewelKind::Special : JewelKind::Red) << c.name;
            } else {
                EXPECT_EQ(j.Action, JewelAction::NeedFall) << c.name << " at " << r << "," << col;
                EXPECT_EQ(j.buff, Buff::None) << c.name;
            }
        }
        if (c.birth.x >= 0) {
            EXPECT_EQ(host.Count("creat"), 1) << c.name;
        }
        // Otherwise "creat" from this case would be counted in the next.
        host.sounds.clear();
    }
}

TEST_F(LineSearchTest, ClearedPiecesFlyIntoTheNewbornSpecial)
{
    Grid(With(Checker(), {{4, 1}, {4, 2}, {4, 3}, {4, 4}}));
    // Naming (4, 3) as the swapped cell makes the bomb there, two columns from the piece watched
    // below.
    board.MoveOne = P(4, 3);
    board.EliminateJewels();
    const Jewel& flying = board.At(4, 1);
    EXPECT_EQ(flying.Action, JewelAction::NeedFall);
    // While it flies, a piece is already in NeedFall but still has its colour. Code that looks for
    // empty cells cannot go by the kind alone.
    EXPECT_EQ(flying.Kind(), static_cast<int>(JewelKind::Red)) << "emptied on arrival";
    // Half a second, enough for the flight to end and the kind to be cleared.
    Frames(30);
    EXPECT_EQ(flying.kind, JewelKind::none);
    EXPECT_TRUE(Jewel::SamePosition(flying.CurPosition, board.At(4, 3).CurPosition));
}

TEST_F(LineSearchTest, ClearsAroundARun)
{
    // A locked jewel in a run only loses its lock; wood next to the run breaks; stone does not.
    Grid(With(With(With(Checker(), {{4, 2}, {4, 3}, {4, 4}}), {{5, 3}}, 'w'), {{3, 3}}, 's'));
    board.At(4, 3).SetDot(Dot::Lock);
    // The locked jewel counts towards the 3 although it stays; the broken wood does not count.
    EXPECT_EQ(board.EliminateJewels(), 3);
    EXPECT_EQ(board.At(4, 3).kind, JewelKind::Red);
    EXPECT_EQ(board.At(4, 3).dot, Dot::None);
    EXPECT_EQ(board.At(4, 3).Action, JewelAction::None);
    EXPECT_EQ(board.At(4, 2).Action, JewelAction::NeedFall);
    // The wood lies right under the locked jewel, the cell that is not cleared itself, and breaks
    // all the same.
    EXPECT_EQ(board.At(5, 3).kind, JewelKind::none);
    EXPECT_EQ(board.At(5, 3).Action, JewelAction::NeedFall);
    EXPECT_EQ(board.At(3, 3).kind, JewelKind::stone);
    EXPECT_GE(host.Count("lock"), 1);
    EXPECT_EQ(host.Count("wood"), 1);
}

TEST_F(LineSearchTest, ABombInARunGoesOff)
{
    Grid(With(Checker(), {{4, 2}, {4, 3}, {4, 4}}));
    board.At(4, 3).SetBuff(Buff::Bomb);
    board.EliminateJewels();
    // The bomb's square around (4, 3) takes six cells beyond the run. The cell at (2, 3) is just
    // outside it and must stay at rest.
    for (int r = 3; r <= 5; ++r)
        for (int c = 2; c <= 4; ++c) EXPECT_EQ(board.At(r, c).Action, JewelAction::NeedFall) << r << "," << c;
    EXPECT_EQ(board.At(2, 3).Action, JewelAction::None);
    EXPECT_EQ(host.Count("baozha"), 1);
}

TEST_F(LineSearchTest, ClearSoundFollowsTheWaveAndIsThrottled)
{
    struct Case {
        int wave;
        const char* sound;
    };
    // The number in the name is the wave plus one and stops at 5: wave 2 plays the third sound,
    // waves 4, 5 and 9 all the fifth.
    for (Case c : {Case{0, "disppear1"}, Case{2, "disppear3"}, Case{4, "disppear5"}, Case{5, "disppear5"},
                   Case{9, "disppear5"}}) {
        Grid(With(With(Checker(), {{4, 2}, {4, 3}, {4, 4}}), {{1, 2}, {1, 3}, {1, 4}}, 'B'));
        board.DisppearCount = c.wave;
        // The delay left by the case before would keep this one silent.
        board.JewDisppearSoundDelay = 0;
        host.sounds.clear();
        board.EliminateJewels();
        // Comparing the whole list shows that the red and the blue run share one sound and that
        // nothing else was played.
        EXPECT_EQ(host.sounds, std::vector<std::string>{c.sound}) << "one sound for two runs in one search";
    }
    host.sound = false;
    host.sounds.clear();
    Grid(With(Checker(), {{4, 2}, {4, 3}, {4, 4}}));
    // With the delay at 0 the throttle cannot be the reason for the silence; only the host's sound
    // switch can.
    board.JewDisppearSoundDelay = 0;
    board.EliminateJewels();
    EXPECT_TRUE(host.sounds.empty());
}

} // namespace
} // namespace lumorisle::test
