// The desktop window: a phone-shaped 480:854 area, centred and letterboxed in a resizable SDL window.
#pragma once

#include <string>
#include <vector>

#include <SDL.h>

#include "platform/Window.h"

namespace platform {

struct SdlWindowOptions {
    std::string title = "Lumorisle";
    // Window size as a multiple of 480 × 854 points; 0 picks DefaultScale of the display.
    float scale = 0;
    bool fullscreen = false; // borderless at the desktop's size, the phone area letterboxed in it
    bool vsync = true; // present in step with the display
    // A scale that would make the window larger than the usable display is lowered to fit (the
    // player's window); pictures of a fixed size (the runner's) leave it off.
    bool fitDisplay = false;
    // Gamepads are looked for on construction; false leaves it to StartGamepads (the game does it
    // after its first frame: looking takes a few milliseconds, and no frame before it takes input).
    bool startGamepads = true;
};

class SdlWindow : public Window {
public:
    static constexpr int kReferenceWidth = 480;
    static constexpr int kReferenceHeight = 854;

    // Opens SDL's video, the window and its SDL_Renderer. Throws std::runtime_error with SDL's
    // message when there is no display or no renderer.
    explicit SdlWindow(const SdlWindowOptions& options = {});
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Pointer positions are pixels from the top-left of the phone area (negative or beyond its size
    // when outside it, over the bars).
    bool PollEvent(InputEvent& event) override;
    // Size of the phone area in pixels.
    Resolution DrawableSize() const override;

    // The phone area inside the renderer's output, in output pixels.
    SDL_Rect Letterbox() const;
    bool Fullscreen() const override;
    void SetFullscreen(bool on) override;
    // Starts looking for gamepads (connected ones arrive as events), unless it already did.
    void StartGamepads();
    // True once after the window's pixels were lost or changed size (shown again, uncovered,
    // resized): the renderer then draws the next frame even when its picture did not change.
    bool TakeRedrawRequest()
    {
        const bool asked = redrawRequested_;
        redrawRequested_ = false;
        return asked;
    }
    SDL_Window* NativeWindow() const { return window_; }
    SDL_Renderer* NativeRenderer() const { return renderer_; }

    // The game's key for a keyboard key, a gamepad button; None for keys it does not use.
    static Key KeyOf(SDL_Keycode sym, Uint16 mod);
    static Key ButtonKey(Uint8 button);

    // Sets SDL's hints for the renderer a window of the current video driver gets (software, shown
    // without GL, on the offscreen driver), unless they were set already. Called once video is started,
    // before the renderer is made; the constructor does it.
    static void ChooseRenderer();
    // The largest scale in steps of a quarter (at least a quarter) at which the window's height
    // stays within 90 % of the usable display height.
    static float DefaultScale(int usableHeight);
    // The largest scale in steps of a quarter (at least a quarter) at which the whole 480 × 854 window
    // fits the usable display.
    static float MaxScale(int usableWidth, int usableHeight);
    // The centred rectangle of 480:854 proportions that fits an output of the given size.
    static SDL_Rect FitLetterbox(int outputWidth, int outputHeight);

private:
    bool Translate(const SDL_Event& sdl, InputEvent& event);
    // The arrow a stick movement presses, or None (held, or back in the middle).
    Key StickKey(Uint8 axis, Sint16 value);
    void OpenController(int deviceIndex);
    void CloseController(SDL_JoystickID id);
    // Window points (mouse) to pixels of the phone area.
    void ToArea(float windowX, float windowY, float& x, float& y) const;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    mutable Resolution lastSize_ { kReferenceWidth, kReferenceHeight };
    bool paused_ = false;
    bool redrawRequested_ = true;
    bool pointerDown_ = false;
    SDL_FingerID finger_ = 0; // the one finger that acts as the pointer
    bool fingerDown_ = false;
    bool gamepads_ = false;
    bool gamepadsAsked_ = false;
    std::vector<SDL_GameController*> controllers_;
    int stickX_ = 0, stickY_ = 0; // the direction a stick axis is held in (-1, 0, 1)
};

} // namespace platform
