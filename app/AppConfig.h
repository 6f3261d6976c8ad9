// Configuration values of the app (links, support address): defaults from the shipped asset, overridden per
// user.
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace lumorisle {

// The shipped defaults are assets/config/config.json (resource "config/config"); a JSON object in
// $XDG_CONFIG_HOME/lumorisle/config.json (default ~/.config/lumorisle/config.json) overrides them key by key.
// A missing or malformed file, or a value of the wrong kind, is logged and leaves the values it would
// have changed alone.
class AppConfig {
public:
    // The values in use, read on first use.
    static const AppConfig& Get();
    // Reads the asset and the user file again (tests, a restarted app).
    static void Reload();
    // Where the user's overrides are read from; nullopt: the XDG location; "": no user file.
    static void SetUserFile(std::optional<std::string> path);
    static std::string UserFilePath();

    // The values of the asset text overridden by those of the user text (either may be absent).
    static AppConfig FromTexts(
        const std::optional<std::string>& asset, const std::optional<std::string>& user);

    // A string value; fallback when it is absent or not a string.
    std::string String(const std::string& key, const std::string& fallback = "") const;
    const nlohmann::json& Values() const { return values_; }

    // The more-games web page (home screen), e.g. "https://…".
    std::string MoreGamesUrl() const { return String("moreGamesUrl"); }
    // The app store's web front page (quit prompt).
    std::string StoreFrontUrl() const { return String("storeFrontUrl"); }
    // This app's page in the store (rate prompts), "market://details?id=…".
    std::string StorePageUrl() const { return String("storePageUrl"); }
    // The support mailbox address, without "mailto:".
    std::string SupportEmail() const { return String("supportEmail"); }

private:
    nlohmann::json values_ = nlohmann::json::object();
    static inline std::optional<std::string> userFile_;
};

} // namespace lumorisle
