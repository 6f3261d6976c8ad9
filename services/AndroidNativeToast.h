// Native toasts through the app's Android plugin ("com.apputilites.AndroidNativeToast").
#pragma once

#include <string>

namespace lumorisle {

class AndroidPluginObject;

// Reached through NativeToast. Each message is shown on the Android UI thread ("runOnUiThread").
class AndroidNativeToast {
public:
    static void Show(const std::string& message);
    static bool Available();
    static void Reset();

private:
    static AndroidPluginObject& Plugin();
};

} // namespace lumorisle
