// One object of the app's Android plugin, fetched on first use with "instance" and given the activity.
#pragma once

#include <memory>
#include <string>

#include "platform/AndroidBridge.h"

namespace lumorisle {

// Set-up shared by the toast and package-manager bridges: the first Get() looks the class up, calls
// its static "instance" and hands the object the activity with "setContext". A missing activity is
// logged ("Current activity not found.") and tried again next time; a Java error is logged and leaves
// the object unavailable for the rest of the run.
class AndroidPluginObject {
public:
    explicit AndroidPluginObject(std::string className)
        : className_(std::move(className))
    {
    }

    // The plugin object, or nullptr (not an Android app, no activity yet, or unavailable).
    std::shared_ptr<platform::JavaObject> Get();
    // The activity handed to the object.
    std::shared_ptr<platform::JavaObject> Activity() const { return activity_; }
    bool Unavailable() const { return unavailable_; }
    void Reset();

private:
    std::string className_;
    std::shared_ptr<platform::JavaObject> object_;
    std::shared_ptr<platform::JavaObject> activity_;
    bool unavailable_ = false;
};

} // namespace lumorisle
