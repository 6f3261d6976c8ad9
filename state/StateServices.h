// Where the player state finds the preference store, the device clock and the one Storage.
#pragma once

#include "platform/Device.h"
#include "platform/PreferenceStore.h"

#include <chrono>
#include <memory>
#include <string>

namespace lumorisle {

class Storage;

// The app installs the preference store and the device at start-up, before any model is used;
// the application root then opens the one Storage ("__data") when it wakes. The models, the
// lives and login rules and the date-time helpers reach those through here.
// A restarted app (the scenario runner's restart and kill) calls Uninstall() and installs again,
// so the models are read again from the store.
class StateServices {
public:
    // Called once by the app at start-up. Drops any models and Storage of an earlier install.
    static void Install(platform::PreferenceStore& preferences, platform::Device& device);
    // Forgets the store, the device, the Storage and every loaded model.
    static void Uninstall();
    static bool IsInstalled();

    // The installed store and device; std::logic_error when nothing is installed (a wiring fault).
    static platform::PreferenceStore& Preferences();
    static platform::Device& Clock();

    // Creates the one Storage over the installed store with the given root ("__data" in the game),
    // reading its key list now. Called by the application root when it wakes; calling it again
    // replaces the Storage and drops the loaded models.
    static Storage& OpenStorage(const std::string& root = "__data");
    // The one Storage; opened with root "__data" on first use if the application root has not.
    static Storage& GetStorage();

    // Forgets the loaded models, so the next Instance() reads each again from the store.
    static void DropModels();

    // The local offset from UTC at an instant: the device's when installed, else the system's.
    static std::chrono::seconds UtcOffsetAt(platform::Device::TimePoint instant);
};

} // namespace lumorisle
