// The system clipboard through SDL.
#include "platform/sdl/SdlClipboard.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

namespace platform {

// Copies SDL's text into a std::string and frees SDL's buffer, so the caller owns the result; a
// failed write is only logged.
std::string SdlClipboard::GetText() const
{
    char* text = SDL_GetClipboardText();
    if (!text) return "";
    std::string result(text);
    SDL_free(text);
    return result;
}

void SdlClipboard::SetText(const std::string& text)
{
    if (SDL_SetClipboardText(text.c_str()) != 0) spdlog::warn("Cannot set the clipboard: {}", SDL_GetError());
}

} // namespace platform
