// "shot" writes the real renderer's frame: the phone-sized picture of what a player sees.
#include "tests/render/RenderFixture.h"

namespace lumorisle::testing {
namespace {

TEST_F(RenderTest, ShotIsThePhoneSizedFrameOfTheShownScreen)
{
    Run("level 1 1\nframes 2\ntap GamePlay Btn_SkipStart\nframes 30");
    auto picture = Shot("level");
    ASSERT_TRUE(picture->Valid());
    EXPECT_EQ(picture->Width(), 480);
    EXPECT_EQ(picture->Height(), 854);
    // The board is drawn: many different colours across the middle of the screen, not a cleared frame.
    int changes = 0;
    SDL_Color last = picture->At(0, 400);
    for (int x = 1; x < 480; ++x) {
        SDL_Color c = picture->At(x, 400);
        if (c.r != last.r || c.g != last.g || c.b != last.b) ++changes;
        last = c;
    }
    EXPECT_GT(changes, 40);
    // The uncompressed BMP of the same frame has the same pixels.
    auto bmp = Frame("level");
    ASSERT_TRUE(bmp->Valid());
    ASSERT_EQ(bmp->Width(), 480);
    ASSERT_EQ(bmp->Height(), 854);
    int differ = 0;
    for (int y = 0; y < 854; ++y)
        for (int x = 0; x < 480; ++x) {
            SDL_Color a = picture->At(x, y), b = bmp->At(x, y);
            if (a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a) ++differ;
        }
    EXPECT_EQ(differ, 0);
}

TEST_F(RenderTest, ShotIntoAMissingFolderIsAnError)
{
    EXPECT_THROW(Run("shot " + dir_ + "/no/such/folder/a.png"), sim::CommandError);
}

} // namespace
} // namespace lumorisle::testing
