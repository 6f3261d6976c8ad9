// The crash-test button's component.
#include "widgets/ThrowMeAnException.h"

#include <stdexcept>

namespace lumorisle {

void ThrowMeAnException::CrashForMe() { throw std::runtime_error("Button press exception"); }

} // namespace lumorisle
