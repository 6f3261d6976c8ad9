// The motion between screens: a short fade when one screen replaces another, dialogs that pop in
// with a slight overshoot and shrink away when they close. Only looks: navigation is not delayed.
#pragma once

namespace engine {
class GameObject;
}

namespace lumorisle {

class ScreenTransitions {
public:
    static constexpr float FadeSeconds = 0.22f; // from black to the new screen
    static constexpr float PopInSeconds = 0.25f; // a dialog grows from PopFrom to full size
    static constexpr float PopOutSeconds = 0.15f; // a closed dialog's picture shrinks away
    static constexpr float PopFrom = 0.82f;

    // A screen replaced the shown ones: it appears out of black.
    static void FadeIn();
    // Whether a fade is still on screen (the runner's "idle" waits for it, so pictures are steady).
    static bool Fading();
    // A popup was shown: its panels (everything smaller than the screen) grow in.
    static void PopIn(engine::GameObject* screen);
    // A popup was closed (it is hidden already): a picture of it shrinks and fades away.
    static void PopOut(engine::GameObject* screen);
};

} // namespace lumorisle
