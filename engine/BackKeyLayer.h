// A dialog that the back key closes before the screen under it: put on the dialog's root object.
#pragma once

#include <functional>

#include "engine/Component.h"

namespace engine {

class GameObject;

class BackKeyLayer : public Component {
public:
    // What the back key does while this layer is the topmost one shown (usually: close the dialog).
    std::function<void()> onBack;

    // Adds a layer to go (or returns the one it has) that runs action on the back key.
    static BackKeyLayer* On(GameObject* go, std::function<void()> action);

    // The layer drawn in front of everything else that is shown, looking only at the screen roots
    // (children of world) drawn in front of below; nullptr when none is shown there. below may be
    // nullptr: every screen root counts.
    static BackKeyLayer* TopmostAbove(GameObject* world, const GameObject* below);
};

} // namespace engine
