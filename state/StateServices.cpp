// Where the player state finds the preference store, the device clock and the one Storage.
#include "state/StateServices.h"

#include "state/DigGameModel.h"
#include "state/GameModel.h"
#include "state/LifeBonusModel.h"
#include "state/LoginModel.h"
#include "state/SharedModel.h"
#include "state/Storage.h"
#include "state/UserModel.h"

#include <ctime>
#include <stdexcept>

namespace lumorisle {

namespace {

// Borrowed, not owned: both objects must stay alive until Uninstall clears these pointers.
platform::PreferenceStore* installedPreferences = nullptr;
platform::Device* installedDevice = nullptr;
std::unique_ptr<Storage> storage;

} // namespace

void StateServices::Install(platform::PreferenceStore& preferences, platform::Device& device)
{
    // Clearing first keeps models and a Storage bound to the previous store from surviving into
    // the new install.
    Uninstall();
    installedPreferences = &preferences;
    installedDevice = &device;
}

void StateServices::Uninstall()
{
    DropModels();
    storage.reset();
    installedPreferences = nullptr;
    installedDevice = nullptr;
}

bool StateServices::IsInstalled()
{
    return installedPreferences != nullptr && installedDevice != nullptr;
}

platform::PreferenceStore& StateServices::Preferences()
{
    if (!installedPreferences)
        throw std::logic_error("the player state is used before StateServices::Install");
    return *installedPreferences;
}

platform::Device& StateServices::Clock()
{
    if (!installedDevice) throw std::logic_error("the player state is used before StateServices::Install");
    return *installedDevice;
}

Storage& StateServices::OpenStorage(const std::string& root)
{
    // Models read through the previous Storage must not outlive it. References from an earlier
    // Instance() are invalid after this.
    DropModels();
    storage = std::make_unique<Storage>(Preferences(), root);
    return *storage;
}

Storage& StateServices::GetStorage()
{
    // StoredModel::Instance comes through here while its own pointer is still null, so the
    // DropModels inside OpenStorage cannot discard the model being loaded.
    if (!storage) return OpenStorage("__data");
    return *storage;
}

void StateServices::DropModels()
{
    GameModel::DropInstance();
    UserModel::DropInstance();
    LoginModel::DropInstance();
    LifeBonusModel::DropInstance();
    SharedModel::DropInstance();
    DigGameModel::DropInstance();
}

std::chrono::seconds StateServices::UtcOffsetAt(platform::Device::TimePoint instant)
{
    // Unlike Clock(), this does not throw before Install; the system time zone is used then. The
    // offset depends on the instant because daylight saving can change it.
    if (installedDevice) return installedDevice->UtcOffset(instant);
    std::time_t t = std::chrono::system_clock::to_time_t(instant);
    std::tm local {};
    if (!localtime_r(&t, &local)) return std::chrono::seconds(0);
    // tm_gmtoff counts seconds east of UTC, so a zone one hour ahead gives 3600.
    return std::chrono::seconds(local.tm_gmtoff);
}

} // namespace lumorisle
