// The app's window and the events it delivers: pointer, back key, quit, background and foreground.
#pragma once

#include <string>

#include "platform/Device.h"

namespace platform {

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
    };
    Kind kind = Kind::PointerMove;
    float x = 0; // window pixels, from the left
    float y = 0; // window pixels, from the top
    std::string text; // TextInput only
};

// Called by the engine's frame loop at the start of every frame.
class Window {
public:
    virtual ~Window() = default;
    // Takes the next pending event; false when there is none.
    virtual bool PollEvent(InputEvent& event) = 0;
    // Size of the drawable area in pixels.
    virtual Resolution DrawableSize() const = 0;
};

} // namespace platform
