// The system clipboard through SDL (needs the SDL video started, as SdlWindow does).
#pragma once

#include "platform/Clipboard.h"

namespace platform {

class SdlClipboard : public Clipboard {
public:
    // "" when the clipboard is empty, holds no text or cannot be read.
    std::string GetText() const override;
    void SetText(const std::string& text) override;
};

} // namespace platform
