// The clipboard of the web build: writes go to the browser's clipboard.
#pragma once

#include <string>

#include "platform/Clipboard.h"

namespace platform {

// The browser lets a page write the clipboard while the player's tap is fresh, but reads only with a
// permission prompt and never at once; the game only copies, so reads give back what it copied last.
class WebClipboard : public Clipboard {
public:
    std::string GetText() const override { return last_; }
    void SetText(const std::string& text) override;

private:
    std::string last_;
};

} // namespace platform
