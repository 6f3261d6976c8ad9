// A short native message over the game (a toast); nothing where the game is not an Android app.
#pragma once

#include <string>

namespace lumorisle {

class NativeToast {
public:
    static void Show(const std::string& message);
};

} // namespace lumorisle
