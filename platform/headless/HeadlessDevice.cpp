// A device for the scenario runner and the tests: fixed facts, a settable clock, recorded links.
#include "platform/headless/HeadlessDevice.h"

#include <ctime>

namespace platform {

// Answers from stored values that tests can set, and collects links in two lists, each emptied by
// its own Take method.
HeadlessDevice::HeadlessDevice(TimePoint start)
    : now_(start)
{
}

std::chrono::seconds HeadlessDevice::UtcOffset(TimePoint at) const
{
    if (utcOffset_) return *utcOffset_;
    const std::time_t t = std::chrono::system_clock::to_time_t(at);
    std::tm local {};
    if (!localtime_r(&t, &local)) return std::chrono::seconds(0);
    // tm_gmtoff counts seconds east of UTC at that instant, daylight saving included: 3600 for
    // UTC+1.
    return std::chrono::seconds(local.tm_gmtoff);
}

bool HeadlessDevice::OpenURL(const std::string& url)
{
    // A refused link enters neither list; one that fails later enters both.
    if (!IsOpenableUrl(url) || !opensLinks_) return false;
    links_.push_back(url);
    if (linksFailLater_) failedLinks_.push_back(url);
    return true;
}

std::vector<std::string> HeadlessDevice::TakeFailedLinks()
{
    std::vector<std::string> failed;
    failed.swap(failedLinks_);
    return failed;
}

std::vector<std::string> HeadlessDevice::TakeLinks()
{
    std::vector<std::string> links;
    links.swap(links_);
    return links;
}

} // namespace platform
