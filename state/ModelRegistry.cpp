// The six player models as one set: saving them together, and the runner's JSON view and `set`.
#include "state/ModelRegistry.h"

#include "state/DigGameModel.h"
#include "state/GameModel.h"
#include "state/LifeBonusModel.h"
#include "state/LoginModel.h"
#include "state/MemberJson.h"
#include "state/SharedModel.h"
#include "state/UserModel.h"

#include <charconv>
#include <span>
#include <vector>

namespace lumorisle {

namespace {

// Calls f with each model type's instance, in the order the models are saved.
template <class F> void ForEachModelInSaveOrder(F&& f)
{
    // Both SaveAllModels and SetModelMember walk this list, so a model left out here would be
    // neither saved nor settable.
    f(SharedModel::Instance());
    f(UserModel::Instance());
    f(LoginModel::Instance());
    f(LifeBonusModel::Instance());
    f(GameModel::Instance());
    f(DigGameModel::Instance());
}

// Worded to complete the message "'abc' is not ..." in SetAt, which asks for it with scalar types
// only.
template <class T> std::string FormName()
{
    if constexpr (std::same_as<T, int>)
        return "an integer";
    else if constexpr (std::same_as<T, bool>)
        return "true or false";
    else if constexpr (std::same_as<T, float>)
        return "a number";
    else if constexpr (std::same_as<T, DateTime>)
        return "a date-time (yyyy-MM-ddTHH:mm:ss)";
    else
        return "text";
}

// Sets the entry of target reached through indexes to the value text.
template <class T>
bool SetAt(T& target, std::span<const size_t> indexes, const std::string& text, const std::string& where,
    std::string& error)
{
    // No index left means the path ends at this entry; otherwise each call uses up one index and
    // goes a level deeper.
    if (indexes.empty()) {
        if constexpr (members::Scalar<T>) {
            if (XmlText::Parse(text, target)) return true;
            error = where + ": '" + text + "' is not " + FormName<T>();
            return false;
        } else {
            // With exceptions turned off by the last argument, malformed text comes back as a
            // discarded value.
            auto json = nlohmann::json::parse(text, nullptr, false);
            if (json.is_discarded()) {
                error = where + ": a list or record takes a JSON value, not '" + text + "'";
                return false;
            }
            // FromJson may leave its target half changed on failure, so it works on a copy that
            // replaces the member only on success. Starting from the current content lets a record
            // keep the members the JSON omits.
            T updated = target;
            if (!MemberJson::FromJson(json, updated, error, where)) return false;
            target = std::move(updated);
            return true;
        }
    }
    // Decided at compile time, because target[i] would not compile for a scalar or a record.
    if constexpr (members::Sequence<T>) {
        size_t i = indexes.front();
        if (i >= target.size()) {
            error = where + ": index " + std::to_string(i) + " is out of range ("
                + std::to_string(target.size()) + " entries)";
            return false;
        }
        // For unlockMission[2][19], this call goes on with row 2, the index 19 and a path ending
        // in "[2]", so a later error names the exact spot.
        return SetAt(target[i], indexes.subspan(1), text, where + "[" + std::to_string(i) + "]", error);
    } else {
        error = where + " is not a list";
        return false;
    }
}

// Splits "name[1][2]" into the name and its indexes.
bool ParseMemberPath(
    const std::string& path, std::string& name, std::vector<size_t>& indexes, std::string& error)
{
    size_t bracket = path.find('[');
    // Without a bracket, bracket is npos and substr takes the whole path as the name.
    name = path.substr(0, bracket);
    while (bracket != std::string::npos) {
        size_t close = path.find(']', bracket);
        if (close == std::string::npos) {
            error = "'" + path + "': missing ]";
            return false;
        }
        std::string digits = path.substr(bracket + 1, close - bracket - 1);
        size_t index = 0;
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
        // from_chars takes no sign or leading space for an unsigned type and reports overflow in
        // ec; comparing end refuses trailing characters, as in "4x".
        if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) {
            error = "'" + path + "': index '" + digits + "' is not a number from 0";
            return false;
        }
        indexes.push_back(index);
        bracket = close + 1;
        if (bracket == path.size()) break;
        // Only another index may follow, so "hasItem[4]x" is refused, and so is a dot leading into
        // a record inside a list.
        if (path[bracket] != '[') {
            error = "'" + path + "': unexpected text after ]";
            return false;
        }
    }
    return true;
}

} // namespace

bool ModelRegistry::SaveAllModels()
{
    Storage& storage = StateServices::GetStorage();
    // Every model is handed over before the single Save below; saving inside the loop would commit
    // the models one by one.
    ForEachModelInSaveOrder([&](const auto& model) {
        using Model = std::remove_cvref_t<decltype(model)>;
        storage.Set(Model::StoreKey, model);
    });
    return storage.Save();
}

nlohmann::json ModelRegistry::ModelsToJson()
{
    nlohmann::json all = nlohmann::json::object();
    auto add = [&](const auto& model) {
        using Model = std::remove_cvref_t<decltype(model)>;
        // This json type sorts its object keys, so the order of the add calls doesn't decide the
        // order of the output.
        all[Model::TypeName] = MemberJson::ToJson(model);
    };
    add(GameModel::Instance());
    add(UserModel::Instance());
    add(LoginModel::Instance());
    add(LifeBonusModel::Instance());
    add(SharedModel::Instance());
    add(DigGameModel::Instance());
    return all;
}

bool ModelRegistry::SetModelMember(const std::string& path, const std::string& value, std::string& error)
{
    // Only the first dot separates; a later one stays in the member name. A field of a nested
    // record is therefore changed by giving the whole member as JSON.
    size_t dot = path.find('.');
    if (dot == std::string::npos) {
        error = "'" + path + "' is not Model.member";
        return false;
    }
    std::string modelName = path.substr(0, dot);
    std::string memberName;
    std::vector<size_t> indexes;
    if (!ParseMemberPath(path.substr(dot + 1), memberName, indexes, error)) return false;

    bool modelFound = false, memberFound = false, ok = false;
    ForEachModelInSaveOrder([&](auto& model) {
        using Model = std::remove_cvref_t<decltype(model)>;
        // The walk can't be ended early, so the flag skips the models after the match. Instance()
        // is still called for all six, whichever is named.
        if (modelFound || modelName != Model::TypeName) return;
        modelFound = true;
        Model::VisitMembers(model, [&](const char* name, auto& member) {
            if (memberFound || memberName != name) return;
            memberFound = true;
            // Changes the model in memory only; SaveAllModels is what writes it to the store.
            ok = SetAt(member, indexes, value, modelName + "." + memberName, error);
        });
    });
    // If both were found, error already holds the reason from SetAt and must not be overwritten.
    if (!modelFound)
        error = "unknown model '" + modelName + "'";
    else if (!memberFound)
        error = "unknown member '" + memberName + "' of " + modelName;
    return ok;
}

} // namespace lumorisle
