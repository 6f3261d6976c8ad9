// The crash-test button's component: raises an error on purpose, for crash reporting checks.
#pragma once

#include "engine/Component.h"

namespace lumorisle {

class ThrowMeAnException : public engine::Component {
public:
    // Throws std::runtime_error("Button press exception").
    [[noreturn]] void CrashForMe();
};

} // namespace lumorisle
