// Key names as SDL spells them, turned into the events the desktop window sends for them.
#include "platform/headless/KeyNames.h"

#include <algorithm>
#include <cctype>

namespace platform {

namespace {
std::string Lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

InputEvent Pressed(Key key)
{
    InputEvent e;
    e.kind = InputEvent::Kind::KeyDown;
    e.key = key;
    return e;
}
} // namespace

std::optional<InputEvent> KeyEventFromName(const std::string& name)
{
    // SDL's names are matched without regard to case, as SDL_GetKeyFromName does.
    const std::string n = Lower(name);
    struct Named {
        const char* name;
        Key key;
    };
    static const Named keys[] = {
        { "left", Key::Left },
        { "right", Key::Right },
        { "up", Key::Up },
        { "down", Key::Down },
        { "return", Key::Return },
        { "keypad enter", Key::Return },
        { "space", Key::Space },
        { "tab", Key::Tab },
        { "f11", Key::F11 },
    };
    for (const Named& k : keys)
        if (n == k.name) return Pressed(k.key);
    if (n == "escape" || n == "ac back") {
        InputEvent e;
        e.kind = InputEvent::Kind::BackKey;
        return e;
    }
    if (n == "backspace") {
        InputEvent e;
        e.kind = InputEvent::Kind::Backspace;
        return e;
    }
    // Letters, digits and the other keys of a keyboard the game does not use.
    if (n.size() == 1 && std::isprint(static_cast<unsigned char>(n[0]))) return Pressed(Key::None);
    static const char* others[] = { "delete", "home", "end", "pageup", "pagedown", "insert", "left shift",
        "right shift", "left ctrl", "right ctrl", "left alt", "right alt", "capslock", "menu", "f1", "f2",
        "f3", "f4", "f5", "f6", "f7", "f8", "f9", "f10", "f12" };
    for (const char* o : others)
        if (n == o) return Pressed(Key::None);
    return std::nullopt;
}

} // namespace platform
