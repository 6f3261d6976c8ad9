// A window without a screen: an event queue and a fixed drawable size.
#include "platform/headless/HeadlessWindow.h"

namespace platform {

HeadlessWindow::HeadlessWindow(Resolution size)
    : size_(size)
{
}

void HeadlessWindow::Push(const InputEvent& event)
{
    events_.push_back(event);
}

bool HeadlessWindow::PollEvent(InputEvent& event)
{
    if (events_.empty()) return false;
    event = std::move(events_.front());
    events_.pop_front();
    return true;
}

Resolution HeadlessWindow::DrawableSize() const
{
    return size_;
}

void HeadlessWindow::SetDrawableSize(Resolution size)
{
    size_ = size;
}

} // namespace platform
