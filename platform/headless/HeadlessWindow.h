// A window without a screen: events are pushed by the scenario runner or a test and polled by the frame loop.
#pragma once

#include <deque>

#include "platform/Window.h"

namespace platform {

class HeadlessWindow : public Window {
public:
    explicit HeadlessWindow(Resolution size = {});

    // Queues an event; the frame loop takes it with PollEvent, first in first out.
    void Push(const InputEvent& event);
    bool PollEvent(InputEvent& event) override;
    Resolution DrawableSize() const override;
    void SetDrawableSize(Resolution size);
    size_t Pending() const { return events_.size(); }

private:
    std::deque<InputEvent> events_;
    Resolution size_;
};

} // namespace platform
