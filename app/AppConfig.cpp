// Reading the configuration asset and the user's overrides.
#include "app/AppConfig.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <spdlog/spdlog.h>

#include "engine/Resources.h"

namespace lumorisle {

namespace {
// The values in use once read.
std::optional<AppConfig>& Current()
{
    // An empty optional means nothing has been read yet; Get fills it on demand and SetUserFile
    // empties it again.
    static std::optional<AppConfig> current;
    return current;
}

// Copies the members of text (a JSON object) over values; anything else, and a member whose kind differs
// from the value it would replace, is logged and ignored.
void Merge(nlohmann::json& values, const std::string& text, const std::string& what)
{
    // With exceptions switched off, bad JSON comes back as a discarded value, which the next test
    // catches together with valid JSON that is not an object.
    auto parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        spdlog::warn("Configuration {} is not a JSON object; its values are ignored", what);
        return;
    }
    for (auto& [key, value] : parsed.items()) {
        auto existing = values.find(key);
        // Only a key that already exists has its kind checked; a new key is added with whatever
        // kind it has. The asset is merged into an empty object, so its values set the kinds: over
        // "supportEmail": "a", a user value of 5 or null is skipped and "a" stays.
        if (existing != values.end() && existing->type() != value.type()) {
            spdlog::warn("Configuration {}: \"{}\" has the wrong kind of value; it is ignored", what, key);
            continue;
        }
        values[key] = value;
    }
}

std::optional<std::string> ReadFile(const std::string& path)
{
    if (path.empty()) return std::nullopt;
    std::error_code ec;
    // A missing file is normal and returns without a warning, and the error_code overload keeps a
    // failed lookup from throwing. Only a file that exists but cannot be opened is logged.
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        spdlog::warn("Configuration file {} cannot be read", path);
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
} // namespace

AppConfig AppConfig::FromTexts(
    const std::optional<std::string>& asset, const std::optional<std::string>& user)
{
    AppConfig config;
    if (asset)
        Merge(config.values_, *asset, "asset config/config");
    else
        spdlog::error("Configuration asset config/config is missing");
    // The user text goes second so that its values win. Without an asset it is merged into an
    // empty object and supplies all the values.
    if (user) Merge(config.values_, *user, "file " + UserFilePath());
    return config;
}

std::string AppConfig::UserFilePath()
{
    // A set path wins even when it is "", which ReadFile then turns into no user text.
    if (userFile_) return *userFile_;
    namespace fs = std::filesystem;
    // A variable that is set but empty counts as unset, so the search goes on to HOME and, failing
    // that, to no file.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
        return (fs::path(xdg) / "lumorisle" / "config.json").string();
    if (const char* home = std::getenv("HOME"); home && *home)
        return (fs::path(home) / ".config" / "lumorisle" / "config.json").string();
    return "";
}

void AppConfig::SetUserFile(std::optional<std::string> path)
{
    userFile_ = std::move(path);
    // Dropping the values makes the next Get read from the new path; a reference obtained from an
    // earlier Get must not be used after this.
    Current().reset();
}

void AppConfig::Reload()
{
    Current() = FromTexts(engine::Resources::LoadText("config/config"), ReadFile(UserFilePath()));
}

const AppConfig& AppConfig::Get()
{
    if (!Current()) Reload();
    return *Current();
}

std::string AppConfig::String(const std::string& key, const std::string& fallback) const
{
    auto it = values_.find(key);
    if (it == values_.end() || !it->is_string()) return fallback;
    return it->get<std::string>();
}

} // namespace lumorisle
