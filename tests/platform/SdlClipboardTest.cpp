// Tests of the SDL clipboard: text set is read back unchanged.
#include "platform/sdl/SdlClipboard.h"

#include <gtest/gtest.h>

#include "SdlTestDrivers.h"
#include "platform/sdl/SdlWindow.h"

namespace {

TEST(SdlClipboardTest, ReadsBackTheTextSet)
{
    UseSdlTestDrivers();
    platform::SdlWindowOptions options;
    options.vsync = false;
    platform::SdlWindow window(options); // the clipboard belongs to SDL's video
    platform::SdlClipboard clipboard;
    clipboard.SetText("order 4711 \xE2\x82\xAC");
    EXPECT_EQ(clipboard.GetText(), "order 4711 \xE2\x82\xAC");
    clipboard.SetText("");
    EXPECT_EQ(clipboard.GetText(), "");
}

} // namespace
