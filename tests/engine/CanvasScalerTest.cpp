// Canvas scale factors for matching width or height.
#include <gtest/gtest.h>

#include "engine/CanvasScaler.h"

using namespace engine;

TEST(CanvasScaler, MatchesWidthHeightOrBlendsBetween)
{
    CanvasScaler s; // 480 × 854
    struct Case {
        float w, h, match, expected;
    } cases[] = {
        {480, 854, 0, 1}, {960, 1708, 1, 2}, {960, 854, 0, 2}, {960, 854, 1, 1},
        {960, 854, 0.5f, 1.41421f}, // logarithmic blend of 2 and 1
    };
    for (auto c : cases) {
        s.matchWidthOrHeight = c.match;
        EXPECT_NEAR(s.ScaleFactor(c.w, c.h), c.expected, 1e-4) << c.w << "x" << c.h << " m" << c.match;
    }
}
