// The desktop window and its events, mapped to the phone-shaped area the game draws in.
#include "platform/sdl/SdlWindow.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include <spdlog/spdlog.h>

namespace platform {

float SdlWindow::DefaultScale(int usableHeight)
{
    if (usableHeight <= 0) return 1.0f;
    const float fit = 0.9f * static_cast<float>(usableHeight) / kReferenceHeight;
    return std::max(0.25f, std::floor(fit * 4.0f) / 4.0f);
}

float SdlWindow::MaxScale(int usableWidth, int usableHeight)
{
    if (usableWidth <= 0 || usableHeight <= 0) return 1.0f;
    // In quarters, as the default: the pictures shipped pre-rasterised are made at such scales.
    const float fit = std::min(float(usableWidth) / kReferenceWidth, float(usableHeight) / kReferenceHeight);
    return std::max(0.25f, std::floor(fit * 4.0f) / 4.0f);
}

SDL_Rect SdlWindow::FitLetterbox(int outputWidth, int outputHeight)
{
    if (outputWidth <= 0 || outputHeight <= 0) return SDL_Rect { 0, 0, 0, 0 };
    int w = outputWidth, h = outputHeight;
    // Compare the proportions in integers: wider than 480:854 gets bars left and right.
    if (static_cast<long long>(outputWidth) * kReferenceHeight
        > static_cast<long long>(outputHeight) * kReferenceWidth)
        w = std::max(
            1, static_cast<int>(std::lround(double(outputHeight) * kReferenceWidth / kReferenceHeight)));
    else
        h = std::max(
            1, static_cast<int>(std::lround(double(outputWidth) * kReferenceHeight / kReferenceWidth)));
    return SDL_Rect { (outputWidth - w) / 2, (outputHeight - h) / 2, w, h };
}

void SdlWindow::ChooseRenderer()
{
    // The offscreen driver has no display to pace it: its GL path queues every frame drawn faster than the
    // driver finishes them and grows by tens of megabytes a second. There is nothing to accelerate without a
    // display, so it draws in software unless someone asks for another renderer.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::string_view(driver) != "offscreen" || SDL_GetHint(SDL_HINT_RENDER_DRIVER)) return;
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    // Left to itself SDL would also show the software frame through a GL texture: the whole GL driver
    // (tens of megabytes of it, llvmpipe with its LLVM) loaded to copy pixels into a window nobody sees.
    if (!SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION)) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

SdlWindow::SdlWindow(const SdlWindowOptions& options)
{
    // The Android back key arrives as a key press instead of closing the app.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(std::string("Cannot start SDL video: ") + SDL_GetError());
    ChooseRenderer();

    float scale = options.scale;
    SDL_Rect usable {};
    const bool knowsDisplay = SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0;
    if (!(scale > 0)) {
        scale = knowsDisplay ? DefaultScale(usable.h) : 1.0f;
    } else if (knowsDisplay && options.fitDisplay) {
        const float largest = MaxScale(usable.w, usable.h);
        if (scale > largest) {
            spdlog::info("--scale {} would make the window larger than the display ({} × {}); using {}",
                scale, usable.w, usable.h, largest);
            scale = largest;
        }
    }
    const int width = std::max(1, static_cast<int>(std::lround(kReferenceWidth * scale)));
    const int height = std::max(1, static_cast<int>(std::lround(kReferenceHeight * scale)));

    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED, w = width, h = height;
    SDL_Rect display {};
    if (options.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        // Without a window manager nobody grows the window to the screen: it is made that size.
        if (SDL_GetDisplayBounds(0, &display) == 0 && display.w > 0 && display.h > 0) {
            x = display.x;
            y = display.y;
            w = display.w;
            h = display.h;
        }
    }
    window_ = SDL_CreateWindow(options.title.c_str(), x, y, w, h, flags);
    if (!window_) {
        const std::string error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error("Cannot open the window: " + error);
    }
    SDL_SetWindowMinimumSize(window_, kReferenceWidth / 4, kReferenceHeight / 4);

    const Uint32 vsync = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    for (Uint32 kind : { Uint32(SDL_RENDERER_ACCELERATED), Uint32(SDL_RENDERER_SOFTWARE) }) {
        renderer_ = SDL_CreateRenderer(window_, -1, kind | vsync | SDL_RENDERER_TARGETTEXTURE);
        if (renderer_) break;
    }
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!renderer_) {
        const std::string error = SDL_GetError();
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error("Cannot create a renderer: " + error);
    }
    if (options.startGamepads) StartGamepads();

    SDL_RendererInfo info {};
    if (SDL_GetRendererInfo(renderer_, &info) == 0)
        spdlog::info("Window {} × {} (scale {}), renderer {}", width, height, scale, info.name);
}

void SdlWindow::StartGamepads()
{
    if (gamepadsAsked_) return;
    gamepadsAsked_ = true;
    // Gamepads are a bonus: without the subsystem the keyboard and pointer still play.
    gamepads_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!gamepads_) spdlog::info("No gamepad support: {}", SDL_GetError());
}

SdlWindow::~SdlWindow()
{
    for (SDL_GameController* pad : controllers_) SDL_GameControllerClose(pad);
    if (gamepads_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

SDL_Rect SdlWindow::Letterbox() const
{
    int w = 0, h = 0;
    // While the renderer draws into a texture its "output" is that texture; the window's pixels
    // are what the area is fitted into.
    if (SDL_GetRenderTarget(renderer_) == nullptr)
        SDL_GetRendererOutputSize(renderer_, &w, &h);
    else
        SDL_GetWindowSizeInPixels(window_, &w, &h);
    return FitLetterbox(w, h);
}

Resolution SdlWindow::DrawableSize() const
{
    const SDL_Rect area = Letterbox();
    // A minimised window has no area; the game keeps the last real size meanwhile.
    if (area.w > 0 && area.h > 0) lastSize_ = Resolution { area.w, area.h };
    return lastSize_;
}

void SdlWindow::ToArea(float windowX, float windowY, float& x, float& y) const
{
    int pointsW = 0, pointsH = 0, pixelsW = 0, pixelsH = 0;
    SDL_GetWindowSize(window_, &pointsW, &pointsH);
    SDL_GetWindowSizeInPixels(window_, &pixelsW, &pixelsH);
    const float sx = pointsW > 0 ? float(pixelsW) / float(pointsW) : 1.0f;
    const float sy = pointsH > 0 ? float(pixelsH) / float(pointsH) : 1.0f;
    const SDL_Rect area = Letterbox();
    x = windowX * sx - float(area.x);
    y = windowY * sy - float(area.y);
}

Key SdlWindow::KeyOf(SDL_Keycode sym, Uint16 mod)
{
    switch (sym) {
    case SDLK_LEFT:
        return Key::Left;
    case SDLK_RIGHT:
        return Key::Right;
    case SDLK_UP:
        return Key::Up;
    case SDLK_DOWN:
        return Key::Down;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return Key::Return;
    case SDLK_SPACE:
        return Key::Space;
    case SDLK_TAB:
        return (mod & KMOD_SHIFT) ? Key::ShiftTab : Key::Tab;
    case SDLK_F11:
        return Key::F11;
    default:
        return Key::None;
    }
}

Key SdlWindow::ButtonKey(Uint8 button)
{
    switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return Key::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return Key::Right;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return Key::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return Key::Down;
    case SDL_CONTROLLER_BUTTON_A:
    case SDL_CONTROLLER_BUTTON_START:
        return Key::Return;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        return Key::Tab;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        return Key::ShiftTab;
    default:
        return Key::None;
    }
}

Key SdlWindow::StickKey(Uint8 axis, Sint16 value)
{
    // A stick pushed past half way acts as one arrow press; it must come back to the middle before
    // the same axis presses again.
    constexpr int kPress = 16000, kRelease = 8000;
    if (axis != SDL_CONTROLLER_AXIS_LEFTX && axis != SDL_CONTROLLER_AXIS_LEFTY) return Key::None;
    int& held = axis == SDL_CONTROLLER_AXIS_LEFTX ? stickX_ : stickY_;
    if (std::abs(int(value)) < kRelease) {
        held = 0;
        return Key::None;
    }
    if (held != 0 || std::abs(int(value)) < kPress) return Key::None;
    held = value < 0 ? -1 : 1;
    if (axis == SDL_CONTROLLER_AXIS_LEFTX) return held < 0 ? Key::Left : Key::Right;
    return held < 0 ? Key::Up : Key::Down; // SDL's stick y grows downwards
}

void SdlWindow::OpenController(int deviceIndex)
{
    if (!SDL_IsGameController(deviceIndex)) return;
    if (SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex)) {
        controllers_.push_back(pad);
        spdlog::info(
            "Gamepad connected: {}", SDL_GameControllerName(pad) ? SDL_GameControllerName(pad) : "?");
    }
}

void SdlWindow::CloseController(SDL_JoystickID id)
{
    for (auto it = controllers_.begin(); it != controllers_.end(); ++it) {
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) == id) {
            SDL_GameControllerClose(*it);
            controllers_.erase(it);
            return;
        }
    }
}

bool SdlWindow::Fullscreen() const
{
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlWindow::SetFullscreen(bool on)
{
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        spdlog::warn("Full screen could not be changed: {}", SDL_GetError());
    fullscreen_ = on;
}

bool SdlWindow::PollEvent(InputEvent& event)
{
    SDL_Event sdl;
    while (SDL_PollEvent(&sdl)) {
        if (Translate(sdl, event)) return true;
    }
    return false;
}

bool SdlWindow::Translate(const SDL_Event& sdl, InputEvent& event)
{
    event = InputEvent {};
    switch (sdl.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        // Touches are taken from the finger events; SDL's mouse copies of them are skipped.
        if (sdl.button.which == SDL_TOUCH_MOUSEID || sdl.button.button != SDL_BUTTON_LEFT) return false;
        const bool down = sdl.type == SDL_MOUSEBUTTONDOWN;
        if (!down && !pointerDown_) return false;
        pointerDown_ = down;
        event.kind = down ? InputEvent::Kind::PointerDown : InputEvent::Kind::PointerUp;
        ToArea(float(sdl.button.x), float(sdl.button.y), event.x, event.y);
        return true;
    }
    case SDL_MOUSEMOTION:
        if (sdl.motion.which == SDL_TOUCH_MOUSEID) return false;
        event.kind = InputEvent::Kind::PointerMove;
        ToArea(float(sdl.motion.x), float(sdl.motion.y), event.x, event.y);
        return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        if (sdl.tfinger.touchId == SDL_MOUSE_TOUCHID) return false;
        // One finger is the pointer; the others are ignored until it lifts.
        if (sdl.type == SDL_FINGERDOWN) {
            if (fingerDown_) return false;
            fingerDown_ = true;
            finger_ = sdl.tfinger.fingerId;
            event.kind = InputEvent::Kind::PointerDown;
        } else {
            if (!fingerDown_ || sdl.tfinger.fingerId != finger_) return false;
            if (sdl.type == SDL_FINGERUP) {
                fingerDown_ = false;
                event.kind = InputEvent::Kind::PointerUp;
            } else {
                event.kind = InputEvent::Kind::PointerMove;
            }
        }
        // Finger positions are fractions of the window.
        int pointsW = 0, pointsH = 0;
        SDL_GetWindowSize(window_, &pointsW, &pointsH);
        ToArea(sdl.tfinger.x * float(pointsW), sdl.tfinger.y * float(pointsH), event.x, event.y);
        return true;
    }
    case SDL_KEYDOWN:
        if ((sdl.key.keysym.scancode == SDL_SCANCODE_ESCAPE
                || sdl.key.keysym.scancode == SDL_SCANCODE_AC_BACK)
            && !sdl.key.repeat) {
            event.kind = InputEvent::Kind::BackKey;
            return true;
        }
        if (sdl.key.keysym.sym == SDLK_BACKSPACE) { // held down, it erases one character per repeat
            event.kind = InputEvent::Kind::Backspace;
            return true;
        }
        event.key = KeyOf(sdl.key.keysym.sym, sdl.key.keysym.mod);
        // Held arrows repeat; a held Return, Space or F11 does not press again.
        if (event.key == Key::None
            || (sdl.key.repeat && event.key != Key::Left && event.key != Key::Right && event.key != Key::Up
                && event.key != Key::Down && event.key != Key::Tab && event.key != Key::ShiftTab))
            return false;
        event.kind = InputEvent::Kind::KeyDown;
        return true;
    case SDL_CONTROLLERDEVICEADDED:
        OpenController(sdl.cdevice.which);
        return false;
    case SDL_CONTROLLERDEVICEREMOVED:
        CloseController(sdl.cdevice.which);
        return false;
    case SDL_CONTROLLERBUTTONDOWN:
        if (sdl.cbutton.button == SDL_CONTROLLER_BUTTON_B
            || sdl.cbutton.button == SDL_CONTROLLER_BUTTON_BACK) {
            event.kind = InputEvent::Kind::BackKey;
            return true;
        }
        event.key = ButtonKey(sdl.cbutton.button);
        if (event.key == Key::None) return false;
        event.kind = InputEvent::Kind::KeyDown;
        return true;
    case SDL_CONTROLLERAXISMOTION: {
        event.key = StickKey(sdl.caxis.axis, sdl.caxis.value);
        if (event.key == Key::None) return false;
        event.kind = InputEvent::Kind::KeyDown;
        return true;
    }
    case SDL_TEXTINPUT:
        event.kind = InputEvent::Kind::TextInput;
        event.text = sdl.text.text;
        return !event.text.empty();
    case SDL_QUIT:
        // Closing the (only) window also arrives here, as does SIGTERM or SIGINT.
        event.kind = InputEvent::Kind::QuitRequest;
        return true;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERFOREGROUND:
    case SDL_WINDOWEVENT: {
        if (sdl.type == SDL_WINDOWEVENT && sdl.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
            event.kind = InputEvent::Kind::FocusGained;
            return true;
        }
        if (sdl.type == SDL_WINDOWEVENT && sdl.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            event.kind = InputEvent::Kind::FocusLost;
            return true;
        }
        bool pause = false, resume = false;
        if (sdl.type == SDL_WINDOWEVENT) {
            switch (sdl.window.event) {
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_RESIZED:
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            case SDL_WINDOWEVENT_MAXIMIZED:
            case SDL_WINDOWEVENT_RESTORED:
                redrawRequested_ = true;
                break;
            default:
                break;
            }
        }
        // The renderer lost what it had drawn into pictures (the frame kept on screen among them).
        if (sdl.type == SDL_RENDER_TARGETS_RESET || sdl.type == SDL_RENDER_DEVICE_RESET)
            redrawRequested_ = true;
        if (sdl.type == SDL_APP_WILLENTERBACKGROUND)
            pause = true;
        else if (sdl.type == SDL_APP_DIDENTERFOREGROUND)
            resume = redrawRequested_ = true;
        else if (sdl.window.event == SDL_WINDOWEVENT_MINIMIZED)
            pause = true;
        else if (sdl.window.event == SDL_WINDOWEVENT_RESTORED)
            resume = true;
        // Restoring from maximised, or a phone's second notice, must not pause or resume twice.
        if (pause && !paused_) {
            paused_ = true;
            event.kind = InputEvent::Kind::AppPause;
            return true;
        }
        if (resume && paused_) {
            paused_ = false;
            event.kind = InputEvent::Kind::AppResume;
            return true;
        }
        return false;
    }
    default:
        return false;
    }
}

} // namespace platform
