// The six player models as one set: saving them together, and the runner's JSON view and `set`.
#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace lumorisle {

class ModelRegistry {
public:
    // Writes SharedModel, UserModel, LoginModel, LifeBonusModel, GameModel and DigGameModel (in
    // that order, loading any not yet loaded) and commits the store once, so the six reach the
    // disk together. False when the commit failed. Behind MainController.DataSave.
    static bool SaveAllModels();

    // {"GameModel":{…},"UserModel":{…},"LoginModel":{…},"LifeBonusModel":{…},"SharedModel":{…},
    // "DigGameModel":{…}}: every stored member by name, date-times in their stored text form.
    static nlohmann::json ModelsToJson();

    // Sets one member of a loaded model: "UserModel.Money" with "299", "GameModel.hasItem[4]"
    // with "true", "GameModel.unlockMission[2][19]" with "2" (indexes from 0),
    // "LoginModel.LoginedDataTime" with "2024-05-09T00:00:00". A whole list or record takes JSON
    // ("DigGameModel.TreasureList" with "[1,2,3]"). False, with the reason in error, for an unknown
    // model or member, an index out of range, or a value not of the member's form.
    static bool SetModelMember(const std::string& path, const std::string& value, std::string& error);
};

// The same three as free functions, for the app and the runner.
inline bool SaveAllModels()
{
    return ModelRegistry::SaveAllModels();
}
inline nlohmann::json ModelsToJson()
{
    return ModelRegistry::ModelsToJson();
}
inline bool SetModelMember(const std::string& path, const std::string& value, std::string& error)
{
    return ModelRegistry::SetModelMember(path, value, error);
}

} // namespace lumorisle
