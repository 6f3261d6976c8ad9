// The desktop window and its events, mapped to the phone-shaped area the game draws in.
#include "platform/sdl/SdlWindow.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <spdlog/spdlog.h>

namespace platform {

float SdlWindow::DefaultScale(int usableHeight)
{
    if (usableHeight <= 0) return 1.0f;
    const float fit = 0.9f * static_cast<float>(usableHeight) / kReferenceHeight;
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

SdlWindow::SdlWindow(const SdlWindowOptions& options)
{
    // The Android back key arrives as a key press instead of closing the app.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(std::string("Cannot start SDL video: ") + SDL_GetError());

    float scale = options.scale;
    if (!(scale > 0)) {
        SDL_Rect usable {};
        scale = SDL_GetDisplayUsableBounds(0, &usable) == 0 ? DefaultScale(usable.h) : 1.0f;
    }
    const int width = std::max(1, static_cast<int>(std::lround(kReferenceWidth * scale)));
    const int height = std::max(1, static_cast<int>(std::lround(kReferenceHeight * scale)));

    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(
        options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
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
    SDL_RendererInfo info {};
    if (SDL_GetRendererInfo(renderer_, &info) == 0)
        spdlog::info("Window {} × {} (scale {}), renderer {}", width, height, scale, info.name);
}

SdlWindow::~SdlWindow()
{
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
        return false;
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
        bool pause = false, resume = false;
        if (sdl.type == SDL_APP_WILLENTERBACKGROUND)
            pause = true;
        else if (sdl.type == SDL_APP_DIDENTERFOREGROUND)
            resume = true;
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
