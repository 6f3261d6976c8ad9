// A clipboard kept in memory, for the scenario runner and the tests.
#pragma once

#include "platform/Clipboard.h"

namespace platform {

class HeadlessClipboard : public Clipboard {
public:
    std::string GetText() const override;
    void SetText(const std::string& text) override;

private:
    std::string text_;
};

} // namespace platform
