// The utility package's root component: one per run, holding the mask that covers the game under an embedded
// page.
#pragma once

#include "engine/Component.h"

namespace engine {
class GameObject;
}

namespace lumorisle {

class Initializer : public engine::Component {
public:
    static constexpr const char* kOnlyOnce = "The utility package may be initialised only once.";

    // Throws std::logic_error(kOnlyOnce) when one already lives.
    Initializer();
    ~Initializer() override;

    static Initializer* Instance() { return instance_; }
    // Builds the package's root object "Initializer" in the world (a full canvas with its inactive
    // "WebViewMask") and returns its component; the existing one when there is one.
    static Initializer* Create();

    // Covers the game while an embedded page is shown; taps on it stop there.
    engine::GameObject* WebViewMask = nullptr;

    void OnDestroy() override;

private:
    static inline Initializer* instance_ = nullptr;
};

} // namespace lumorisle
