// Tests of the SDL window: the letterboxed phone area and the mapping of SDL events to the game's events.
#include "platform/sdl/SdlWindow.h"

#include <gtest/gtest.h>
#include <memory>

#include "SdlTestDrivers.h"

namespace {

using platform::InputEvent;
using platform::SdlWindow;
using Kind = InputEvent::Kind;

TEST(SdlWindowTest, FitsTheAreaCentredInAnyOutput)
{
    const struct {
        int w, h;
        SDL_Rect area;
    } cases[] = {
        { 480, 854, { 0, 0, 480, 854 } },
        { 960, 1708, { 0, 0, 960, 1708 } },
        { 1000, 854, { 260, 0, 480, 854 } },
        { 480, 1000, { 0, 73, 480, 854 } },
        { 1920, 1080, { 656, 0, 607, 1080 } },
        { 0, 854, { 0, 0, 0, 0 } },
        { 1, 1, { 0, 0, 1, 1 } },
    };
    for (const auto& c : cases) {
        const SDL_Rect r = SdlWindow::FitLetterbox(c.w, c.h);
        EXPECT_EQ(
            (std::array { r.x, r.y, r.w, r.h }), (std::array { c.area.x, c.area.y, c.area.w, c.area.h }))
            << c.w << " x " << c.h;
    }
}

TEST(SdlWindowTest, TheLargestScaleFitsTheDisplayInQuarters)
{
    const struct {
        int w, h;
        float scale;
    } cases[] = { { 1024, 768, 0.75f }, { 1920, 1080, 1.25f }, { 1080, 1920, 2.0f }, { 3840, 2160, 2.5f },
        { 100, 100, 0.25f }, { 0, 0, 1.0f } };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(SdlWindow::MaxScale(c.w, c.h), c.scale) << c.w << " x " << c.h;
}

TEST(SdlWindowTest, DefaultScaleKeepsTheWindowWithinNinetyPercentOfTheDisplay)
{
    const struct {
        int usable;
        float scale;
    } cases[]
        = { { 1040, 1.0f }, { 1400, 1.25f }, { 2120, 2.0f }, { 768, 0.75f }, { 200, 0.25f }, { 0, 1.0f } };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(SdlWindow::DefaultScale(c.usable), c.scale) << c.usable;
        if (c.usable > 300) {
            EXPECT_LE(SdlWindow::kReferenceHeight * c.scale, 0.9f * c.usable);
        }
    }
}

class SdlWindowEvents : public ::testing::Test {
protected:
    void SetUp() override
    {
        UseSdlTestDrivers();
        platform::SdlWindowOptions options;
        options.scale = 1;
        options.vsync = false;
        window = std::make_unique<SdlWindow>(options);
        // A wide window: the phone area sits in the middle with bars of 240 pixels either side.
        SDL_SetWindowSize(window->NativeWindow(), 960, 854);
        SDL_PumpEvents();
        InputEvent drained;
        while (window->PollEvent(drained)) { }
    }

    // Pushes one SDL event and returns what the window made of it (nothing when it was skipped).
    std::optional<InputEvent> Through(SDL_Event sdl)
    {
        sdl.common.timestamp = SDL_GetTicks();
        EXPECT_EQ(SDL_PushEvent(&sdl), 1);
        // SDL ends a poll at the mark it leaves after the events pending when polling began, so an
        // event pushed after an earlier poll comes out of the next one.
        InputEvent event;
        for (int poll = 0; poll < 2; ++poll) {
            if (window->PollEvent(event)) return event;
        }
        return std::nullopt;
    }
    static SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT)
    {
        SDL_Event e {};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.which = which;
        } else {
            e.button.x = x;
            e.button.y = y;
            e.button.which = which;
            e.button.button = button;
        }
        return e;
    }
    static SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID touch = 1)
    {
        SDL_Event e {};
        e.type = type;
        e.tfinger.touchId = touch;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    static SDL_Event Key(SDL_Scancode scancode, SDL_Keycode sym, bool repeat = false)
    {
        SDL_Event e {};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = scancode;
        e.key.keysym.sym = sym;
        e.key.repeat = repeat;
        return e;
    }
    static SDL_Event Simple(Uint32 type)
    {
        SDL_Event e {};
        e.type = type;
        return e;
    }
    SDL_Event WindowEvent(SDL_WindowEventID id) const
    {
        SDL_Event e {};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = SDL_GetWindowID(window->NativeWindow());
        e.window.event = id;
        return e;
    }

    std::unique_ptr<SdlWindow> window;
};

TEST_F(SdlWindowEvents, DrawableSizeIsThePhoneArea)
{
    const auto size = window->DrawableSize();
    EXPECT_EQ(size.width, 480);
    EXPECT_EQ(size.height, 854);
    EXPECT_EQ(window->Letterbox().x, 240);
}

TEST_F(SdlWindowEvents, PointerPositionsAreMeasuredFromThePhoneArea)
{
    const struct {
        SDL_Event sdl;
        Kind kind;
        float x, y;
    } cases[] = {
        { Mouse(SDL_MOUSEBUTTONDOWN, 300, 100), Kind::PointerDown, 60, 100 },
        { Mouse(SDL_MOUSEMOTION, 250, 853), Kind::PointerMove, 10, 853 },
        { Mouse(SDL_MOUSEBUTTONUP, 100, 5), Kind::PointerUp, -140, 5 }, // released over the left bar
        { Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f), Kind::PointerDown, 240, 427 },
        { Finger(SDL_FINGERMOTION, 7, 0.75f, 0.25f), Kind::PointerMove, 480, 213.5f },
        { Finger(SDL_FINGERUP, 7, 0.75f, 1.0f), Kind::PointerUp, 480, 854 },
    };
    for (const auto& c : cases) {
        auto event = Through(c.sdl);
        ASSERT_TRUE(event) << "SDL event " << c.sdl.type;
        EXPECT_EQ(event->kind, c.kind) << "SDL event " << c.sdl.type;
        EXPECT_FLOAT_EQ(event->x, c.x) << "SDL event " << c.sdl.type;
        EXPECT_FLOAT_EQ(event->y, c.y) << "SDL event " << c.sdl.type;
    }
}

TEST_F(SdlWindowEvents, OnePointerAtATime)
{
    // SDL's mouse copies of touches, the right button, a release without a press, and a second
    // finger while the first is down all stay out of the game.
    EXPECT_FALSE(Through(Mouse(SDL_MOUSEBUTTONDOWN, 300, 100, SDL_TOUCH_MOUSEID)));
    EXPECT_FALSE(Through(Mouse(SDL_MOUSEMOTION, 300, 100, SDL_TOUCH_MOUSEID)));
    EXPECT_FALSE(Through(Mouse(SDL_MOUSEBUTTONDOWN, 300, 100, 0, SDL_BUTTON_RIGHT)));
    EXPECT_FALSE(Through(Mouse(SDL_MOUSEBUTTONUP, 300, 100)));
    EXPECT_FALSE(Through(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)));
    ASSERT_TRUE(Through(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f)));
    EXPECT_FALSE(Through(Finger(SDL_FINGERDOWN, 2, 0.1f, 0.1f)));
    EXPECT_FALSE(Through(Finger(SDL_FINGERMOTION, 2, 0.2f, 0.1f)));
    EXPECT_FALSE(Through(Finger(SDL_FINGERUP, 2, 0.2f, 0.1f)));
    auto up = Through(Finger(SDL_FINGERUP, 1, 0.5f, 0.5f));
    ASSERT_TRUE(up);
    EXPECT_EQ(up->kind, Kind::PointerUp);
}

TEST_F(SdlWindowEvents, KeysTextQuitAndBackgrounding)
{
    SDL_Event text {};
    text.type = SDL_TEXTINPUT;
    SDL_strlcpy(text.text.text, "\xC3\xA9", sizeof text.text.text);
    const struct {
        const char* what;
        SDL_Event sdl;
        std::optional<Kind> kind;
    } cases[] = {
        { "escape", Key(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE), Kind::BackKey },
        { "held escape", Key(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, true), std::nullopt },
        { "phone back", Key(SDL_SCANCODE_AC_BACK, SDLK_AC_BACK), Kind::BackKey },
        { "backspace", Key(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE), Kind::Backspace },
        { "held backspace", Key(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, true), Kind::Backspace },
        { "a letter key", Key(SDL_SCANCODE_A, SDLK_a), std::nullopt },
        { "typed text", text, Kind::TextInput },
        { "quit", Simple(SDL_QUIT), Kind::QuitRequest },
        { "minimised", WindowEvent(SDL_WINDOWEVENT_MINIMIZED), Kind::AppPause },
        { "phone background", Simple(SDL_APP_WILLENTERBACKGROUND), std::nullopt }, // already paused
        { "restored", WindowEvent(SDL_WINDOWEVENT_RESTORED), Kind::AppResume },
        { "phone foreground", Simple(SDL_APP_DIDENTERFOREGROUND), std::nullopt }, // already resumed
        { "unmaximised", WindowEvent(SDL_WINDOWEVENT_RESTORED), std::nullopt },
        { "phone background", Simple(SDL_APP_WILLENTERBACKGROUND), Kind::AppPause },
        { "phone foreground", Simple(SDL_APP_DIDENTERFOREGROUND), Kind::AppResume },
    };
    for (const auto& c : cases) {
        auto event = Through(c.sdl);
        ASSERT_EQ(event.has_value(), c.kind.has_value()) << c.what;
        if (!event) continue;
        EXPECT_EQ(event->kind, *c.kind) << c.what;
        if (event->kind == Kind::TextInput) {
            EXPECT_EQ(event->text, "\xC3\xA9");
        }
    }
}

TEST_F(SdlWindowEvents, KeyboardAndGamepadArriveAsTheGamesKeys)
{
    auto pad = [](Uint32 type, Uint8 button) {
        SDL_Event e {};
        e.type = type;
        e.cbutton.button = button;
        return e;
    };
    auto stick = [](Uint8 axis, Sint16 value) {
        SDL_Event e {};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = axis;
        e.caxis.value = value;
        return e;
    };
    SDL_Event shiftTab = Key(SDL_SCANCODE_TAB, SDLK_TAB);
    shiftTab.key.keysym.mod = KMOD_LSHIFT;
    const struct {
        const char* what;
        SDL_Event sdl;
        std::optional<Kind> kind;
        platform::Key key;
    } cases[] = {
        { "left", Key(SDL_SCANCODE_LEFT, SDLK_LEFT), Kind::KeyDown, platform::Key::Left },
        { "held down arrow repeats", Key(SDL_SCANCODE_DOWN, SDLK_DOWN, true), Kind::KeyDown,
            platform::Key::Down },
        { "return", Key(SDL_SCANCODE_RETURN, SDLK_RETURN), Kind::KeyDown, platform::Key::Return },
        { "held return presses once", Key(SDL_SCANCODE_RETURN, SDLK_RETURN, true), std::nullopt, {} },
        { "space", Key(SDL_SCANCODE_SPACE, SDLK_SPACE), Kind::KeyDown, platform::Key::Space },
        { "shift tab", shiftTab, Kind::KeyDown, platform::Key::ShiftTab },
        { "f11", Key(SDL_SCANCODE_F11, SDLK_F11), Kind::KeyDown, platform::Key::F11 },
        { "pad a", pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A), Kind::KeyDown,
            platform::Key::Return },
        { "pad b", pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_B), Kind::BackKey, {} },
        { "pad d-pad up", pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_UP), Kind::KeyDown,
            platform::Key::Up },
        { "pad button let go", pad(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A), std::nullopt, {} },
        { "stick a little right", stick(SDL_CONTROLLER_AXIS_LEFTX, 9000), std::nullopt, {} },
        { "stick far right", stick(SDL_CONTROLLER_AXIS_LEFTX, 30000), Kind::KeyDown, platform::Key::Right },
        { "stick still held", stick(SDL_CONTROLLER_AXIS_LEFTX, 32000), std::nullopt, {} },
        { "stick back in the middle", stick(SDL_CONTROLLER_AXIS_LEFTX, 100), std::nullopt, {} },
        { "stick far left", stick(SDL_CONTROLLER_AXIS_LEFTX, -30000), Kind::KeyDown, platform::Key::Left },
        { "stick pushed up", stick(SDL_CONTROLLER_AXIS_LEFTY, -30000), Kind::KeyDown, platform::Key::Up },
    };
    for (const auto& c : cases) {
        auto event = Through(c.sdl);
        ASSERT_EQ(event.has_value(), c.kind.has_value()) << c.what;
        if (!event) continue;
        EXPECT_EQ(event->kind, *c.kind) << c.what;
        if (event->kind == Kind::KeyDown) {
            EXPECT_EQ(event->key, c.key) << c.what;
        }
    }
}

} // namespace
