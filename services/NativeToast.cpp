// The toast facade.
#include "services/NativeToast.h"

#include "services/AndroidNativeToast.h"
#include "services/ServiceHost.h"

namespace lumorisle {

// Passes the message to the Android toast, or drops it silently when there is no Android platform.
void NativeToast::Show(const std::string& message)
{
    if (ServiceHost::Android()) AndroidNativeToast::Show(message);
}

} // namespace lumorisle
