// Writes the stored-value fuzz seeds: a few models as the game stores them, and as plain documents.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "engine/Random.h"
#include "platform/headless/HeadlessDevice.h"
#include "platform/headless/MemoryPreferenceStore.h"
#include "state/DigGameModel.h"
#include "state/GameModel.h"
#include "state/LifeBonusModel.h"
#include "state/LoginModel.h"
#include "state/Security.h"
#include "state/SerializerHelper.h"
#include "state/SharedModel.h"
#include "state/StateServices.h"
#include "state/UserModel.h"

namespace {

namespace fs = std::filesystem;
using namespace lumorisle;

// Returns false whether the open, the write or the close failed, and names the file on the error
// stream.
bool Write(const fs::path& file, const std::string& text)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing before the test pushes buffered text to disk, so a failure that only shows at that
    // point, such as a full disk, is still caught.
    out.close();
    if (!out) std::cerr << "cannot write " << file << "\n";
    return static_cast<bool>(out);
}

// The model scrambled as Storage keeps it, and its plain document.
template <class Model> bool WriteSeeds(const fs::path& dir, const std::string& name, const Model& model)
{
    const std::string xml = SerializerHelper::Serialize(model);
    // The .stored file goes first; if it fails, the .xml file is not attempted.
    return Write(dir / (name + ".stored"), Security::Encrypt(xml)) && Write(dir / (name + ".xml"), xml);
}

} // namespace

int main(int argc, char** argv)
{
    // Exit codes: 2 for a wrong call, 1 when a seed could not be written, 0 when every seed was.
    if (argc != 2) {
        std::cerr << "usage: StoredValueSeeds <folder>\n";
        return 2;
    }
    const fs::path dir = argv[1];
    std::error_code ec;
    // This overload reports through ec instead of throwing. A folder that could not be made shows
    // up as a failed Write below.
    fs::create_directories(dir, ec);
    // Fixed seed, clock and zone: the same seeds every time.
    engine::Random::Seed(20240101);
    platform::MemoryPreferenceStore store;
    platform::HeadlessDevice device;
    device.SetUtcOffset(std::chrono::hours(2));
    StateServices::Install(store, device);

    UserModel user;
    user.Money = 1234;
    user.Life = 3;
    GameModel game;
    game.worldNo = 2;
    game.mapNo = 7;
    // Twenty values from 1 to 3 fill the first row, while the second gets a single entry, so one
    // seed holds both a full row and a barely started one.
    game.unlockMission[0] = {3, 3, 2, 1, 3, 2, 2, 3, 1, 1, 3, 2, 3, 3, 2, 1, 2, 3, 3, 2};
    game.unlockMission[1][0] = 2;
    game.hasItem[3] = true;
    game.isAutoHint = true;
    LoginModel login;
    login.SerialDays = 3;
    LifeBonusModel life;
    // The result is dereferenced untested, so the text must stay one that Parse accepts. Its
    // offset matches the device's two hours.
    life.LifeBonusDataTime = *DateTime::Parse("2024-01-01T09:20:00.5+02:00");
    DigGameModel dig;
    dig.TreasureList = {1, 4, 9};
    dig.CurrTreasureList = {4};
    dig.RecordJewKind[0][0] = 5;

    const bool ok = WriteSeeds(dir, "UserModel", user) && WriteSeeds(dir, "GameModel", game) &&
                    WriteSeeds(dir, "LoginModel", login) && WriteSeeds(dir, "LifeBonusModel", life) &&
                    WriteSeeds(dir, "DigGameModel", dig) && WriteSeeds(dir, "SharedModel", SharedModel {});
    // Runs while store and device, locals of main, still exist.
    StateServices::Uninstall();
    return ok ? 0 : 1;
}
