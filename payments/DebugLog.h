// The payment code's log helpers: plain levels, and lines wrapped in a colour tag.
#pragma once

#include <string>

namespace lumorisle {

// Card data, secrets and signing strings never go through here (nor anywhere else in the log).
class DebugLog {
public:
    static void Log(const std::string& text);
    static void LogWarning(const std::string& text);
    static void LogError(const std::string& text);

    // "<color=NAME>" + text + "</color>" at the normal level.
    static void Color(const std::string& name, const std::string& text);
    static void Orange(const std::string& text) { Color("orange", text); }
    static void Yellow(const std::string& text) { Color("yellow", text); }
    static void Purple(const std::string& text) { Color("purple", text); }
    static void Red(const std::string& text) { Color("red", text); }
    static void Green(const std::string& text) { Color("green", text); }
    static void Blue(const std::string& text) { Color("blue", text); }
    static void Cyan(const std::string& text) { Color("cyan", text); }
    static void White(const std::string& text) { Color("white", text); }
};

} // namespace lumorisle
