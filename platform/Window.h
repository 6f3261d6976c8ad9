// The app's window and the events it delivers: pointer, keys, back key, quit, background and foreground.
#pragma once

#include <string>

#include "platform/Device.h"

namespace platform {

// The keys (and gamepad buttons) the game plays with; gamepads arrive as the same keys.
enum class Key {
    None,
    Left,
    Right,
    Up,
    Down,
    Return, // Enter and a gamepad's A: press what has the focus
    Space,  // the same as Return, except while a text field takes the typing
    Tab,
    ShiftTab,
    F11, // full screen on and off
};

struct InputEvent {
    enum class Kind {
        PointerDown,
        PointerMove,
        PointerUp,
        BackKey,      // Escape on a desktop, the back key on a phone
        QuitRequest,  // the window was closed or the process was asked to end
        AppPause,     // sent to the background
        AppResume,    // back in the foreground
        TextInput,    // text typed on the keyboard (UTF-8 in text)
        Backspace,    // the erase key while a text field has focus
        KeyDown,      // key says which; held arrows repeat
        FocusGained,  // the window got the keyboard focus back (the player left another window)
        FocusLost,    // another window took the focus
    };
    Kind kind = Kind::PointerMove;
    float x = 0; // window pixels, from the left
    float y = 0; // window pixels, from the top
    std::string text; // TextInput only
    Key key = Key::None; // KeyDown only
};

// Called by the engine's frame loop at the start of every frame.
class Window {
public:
    virtual ~Window() = default;
    // Takes the next pending event; false when there is none.
    virtual bool PollEvent(InputEvent& event) = 0;
    // Size of the drawable area in pixels.
    virtual Resolution DrawableSize() const = 0;
    // Full screen (F11): the desktop's full-screen mode, the game letterboxed in it.
    virtual bool Fullscreen() const { return fullscreen_; }
    virtual void SetFullscreen(bool on) { fullscreen_ = on; }

protected:
    bool fullscreen_ = false;
};

} // namespace platform
