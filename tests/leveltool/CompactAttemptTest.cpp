// The compact attempt's skips of still frames, against the same attempt run frame by frame: a skip runs
// every frame in which nothing the rules look at happens, and stops right before the first that does.
#include <vector>

#include <gtest/gtest.h>
#include <spdlog/spdlog.h>

#include "LevelXml.h"
#include "board/LevelSetting.h"
#include "engine/Random.h"
#include "leveltool/CompactAttempt.h"

using namespace lumorisle;
using namespace lumorisle::levels;
using lumorisle::test::LevelXml;

namespace {

// Runs the attempt until it waits for a swap, skipping still frames or one frame at a time.
void ToRest(CompactAttempt& a, float dt, bool skip)
{
    for (int frame = 0; frame < 100000 && !a.IsAtRest(); ++frame)
        if (!skip || a.SkipQuietFrames(dt, 100000) == 0) a.Tick(dt);
    ASSERT_TRUE(a.IsAtRest());
}

bool SameKinds(const CompactBoard& a, const CompactBoard& b)
{
    for (int p = 0; p < CompactBoard::Cells; ++p)
        if (a.cells[p].kind != b.cells[p].kind || a.cells[p].action != b.cells[p].action) return false;
    return true;
}

} // namespace

// Nothing falls while two swapped pieces travel, which once let the skip stop after a frame read from
// nowhere: the whole way is one skip, and the frame after it is the one the swap arrives in.
TEST(CompactAttempt, SkipsASwapsWholeWayAndStopsBeforeItArrives)
{
    spdlog::set_level(spdlog::level::warn);
    struct Case {
        const char* what;
        LevelXml level;
        float dt;
    };
    LevelXml plain;
    LevelXml walled;
    walled.Bulkhead = "true";
    walled.Style = "6";
    walled.wood = "50,57";
    LevelXml locked;
    locked.Locked = "70,71";
    locked.Frozen = "66";
    const Case cases[] = {
        { "plain, 60 fps", plain, 1.0f / 60 },
        { "wall and wood, 60 fps", walled, 1.0f / 60 },
        { "locks and ice, 30 fps", locked, 1.0f / 30 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelSetting setting = LevelSetting::Parse(LevelXml::File({ c.level }));
        ASSERT_TRUE(setting.Errors().empty());
        CompactLevel level(*setting.Get(1, 1));
        engine::Random::Seed(3);
        CompactAttempt skipping(level, c.dt);
        engine::Random::Seed(3);
        CompactAttempt stepping(level, c.dt);
        ToRest(skipping, c.dt, true);
        ToRest(stepping, c.dt, false);
        ASSERT_TRUE(SameKinds(skipping.board, stepping.board));

        std::vector<SwapMove> moves;
        skipping.board.LegalMoves(moves);
        ASSERT_FALSE(moves.empty());
        const SwapMove& move = moves.front();
        for (CompactAttempt* a : { &skipping, &stepping }) {
            a->Press(move.from, move.to);
            a->Tick(c.dt);
        }
        CompactBoard before = stepping.board;
        int skipped = skipping.SkipQuietFrames(c.dt, 100000);
        EXPECT_GT(skipped, 1);
        for (int f = 0; f < skipped; ++f) {
            stepping.Tick(c.dt);
            ASSERT_TRUE(SameKinds(stepping.board, before)) << "the swap arrived in skipped frame " << f + 1;
        }
        EXPECT_EQ(skipping.SkipQuietFrames(c.dt, 100000), 0);
        // The arrival's refills draw from the one random source: the same draws for both.
        engine::Random::Seed(9);
        skipping.Tick(c.dt);
        engine::Random::Seed(9);
        stepping.Tick(c.dt);
        EXPECT_FALSE(SameKinds(stepping.board, before)) << "the skip stopped before the swap arrived";
        EXPECT_TRUE(SameKinds(skipping.board, stepping.board));
    }
}
