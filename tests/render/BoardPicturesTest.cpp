// The board as the real renderer draws it: what a special's birth, a refill and a clear leave on screen.
#include <algorithm>
#include <string>
#include <vector>

#include "level/GuidedStart.h"
#include "tests/render/RenderFixture.h"

namespace lumorisle::testing {
namespace {

// The board's rectangle on the 480 × 854 frame (window pixels, y downwards).
constexpr int kBoardTop = 175;
constexpr int kBoardBottom = 655;

// Rows 6 and 7 of a board without lines; swapping (6, 2) with (7, 2) makes the bottom row's line.
struct Case {
    const char* name;
    const char* row7;
};
const char* const kTop = "BRGBRGBR\nRGBRGBRG\nGBRGBRGB\nBRGBRGBR\nRGBRGBRG\nGBRGBRGB\nBRYBRGBR\n";
constexpr Case kThree { "three", "YYGBRGBR" };
constexpr Case kFour { "four", "YYGYRGBR" };
// A case reads as its name in the suite's test names.
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

class BoardPicturesTest : public RenderTest {
protected:
    // Level 1-1 at rest with the given bottom row, then the swap that makes its line.
    void PlayLine(const Case& c)
    {
        // The first level's guided start is a lesson of its own (its pictures are the gallery's).
        runner_->Platform().preferences->SetInt(GuidedStart::DoneKey, 1);
        Run("level 1 1\nframes 2\ntap GamePlay Btn_SkipStart\nidle");
        Run(std::string("grid\n") + kTop + c.row7 + "\nframes 2");
        before_ = Frame(std::string(c.name) + "-before");
        ASSERT_TRUE(before_->Valid());
        Run("swap 6 2 7 2");
    }
    // Every step-th frame of the next n, each handed to look at (what these tests look for lasts
    // several frames when it happens).
    template <typename F> void EachFrame(int n, F look, int step = 2)
    {
        for (int i = 0; i < n; i += step) {
            Run("frames " + std::to_string(step));
            auto picture = Frame("frame");
            ASSERT_TRUE(picture->Valid());
            look(*picture, i);
        }
    }
    // Pixels of rows [top, bottom) that differ from the frame before the swap.
    int ChangedPixels(const Picture& now, int top, int bottom) const
    {
        int changed = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < now.Width(); ++x) {
                SDL_Color a = now.At(x, y), b = before_->At(x, y);
                if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 12) ++changed;
            }
        return changed;
    }
    std::unique_ptr<Picture> before_;
};

// The side of the largest square of near-white pixels inside the board.
int LargestWhiteSquare(const Picture& p)
{
    const int w = p.Width();
    std::vector<int> last(static_cast<size_t>(w), 0), row(static_cast<size_t>(w), 0);
    int best = 0;
    for (int y = kBoardTop; y < kBoardBottom; ++y) {
        for (int x = 0; x < w; ++x) {
            SDL_Color c = p.At(x, y);
            bool white = c.r >= 240 && c.g >= 240 && c.b >= 240;
            size_t i = static_cast<size_t>(x);
            row[i] = !white ? 0 : x == 0 ? 1 : 1 + std::min({ row[i - 1], last[i], last[i - 1] });
            best = std::max(best, row[i]);
        }
        std::swap(row, last);
    }
    return best;
}

TEST_F(BoardPicturesTest, NoSolidWhiteBlockInsideTheBoardWhileASpecialIsBorn)
{
    PlayLine(kFour);
    int worst = 0;
    EachFrame(40, [&](const Picture& p, int) { worst = std::max(worst, LargestWhiteSquare(p)); });
    // Highlights on the jewels are a few pixels wide; a missing picture is a block of 60 or more.
    EXPECT_LT(worst, 16);
    EXPECT_NE(Query("board")["buff"][7][2], 0) << "the four gave birth to a special";
}

// Each line on a player of its own, so the two run side by side.
class BoardEdgesTest : public BoardPicturesTest, public ::testing::WithParamInterface<Case> { };

TEST_P(BoardEdgesTest, NothingOfTheBoardIsDrawnAboveOrBelowItDuringAClearAndRefill)
{
    // The strip between the goal panel and the board, and the beach below the board, stay as they
    // were: refill jewels come in from the board's top edge and shards stay inside the board.
    PlayLine(GetParam());
    int above = 0, below = 0;
    EachFrame(45, [&](const Picture& p, int) {
        above = std::max(above, ChangedPixels(p, kBoardTop - 24, kBoardTop - 2));
        below = std::max(below, ChangedPixels(p, kBoardBottom + 2, kBoardBottom + 70));
    });
    EXPECT_EQ(above, 0);
    EXPECT_EQ(below, 0);
}

INSTANTIATE_TEST_SUITE_P(Line, BoardEdgesTest, ::testing::Values(kThree, kFour),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST_F(BoardPicturesTest, AClearedJewelPopsInItsCellAtOnce)
{
    PlayLine(kThree);
    // Star-yellow pixels over the three cleared cells of the bottom row.
    auto yellow = [](const Picture& p) {
        int n = 0;
        for (int y = kBoardBottom - 60; y < kBoardBottom; ++y)
            for (int x = 0; x < 180; ++x) {
                SDL_Color c = p.At(x, y);
                if (c.r > 200 && c.g > 140 && c.b < 90) ++n;
            }
        return n;
    };
    const int stars = yellow(*before_);
    ASSERT_GT(stars, 300);
    // The frame the line clears, the jewels above start to fall into the emptied cells; for the next
    // frames the stars still show there, swelling and fading, with their shards.
    int clearedAt = -1;
    std::vector<int> seen;
    for (int i = 0; i < 40 && static_cast<int>(seen.size()) < 5; ++i) {
        Run("frames 1");
        if (clearedAt < 0 && Query("board")["kind"][7][0] != 0) clearedAt = i;
        if (clearedAt >= 0) seen.push_back(yellow(*Frame("frame")));
    }
    ASSERT_GE(clearedAt, 0) << "the line never cleared";
    for (size_t k = 0; k < seen.size(); ++k)
        EXPECT_GT(seen[k], stars / 5) << "frame " << k << " after the clear";
}

} // namespace
} // namespace lumorisle::testing
