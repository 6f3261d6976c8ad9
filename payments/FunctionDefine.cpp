// Reading the payment configuration, the player's id and raising the outcome callbacks.
#include "payments/FunctionDefine.h"

#include <chrono>
#include <cstdlib>

#include <fmt/format.h>

#include "app/AppConfig.h"
#include "app/Translation.h"
#include "engine/Engine.h"
#include "payments/DebugLog.h"
#include "payments/HelperFuncs.h"
#include "payments/PaymentNotices.h"
#include "payments/RandomCenter.h"
#include "payments/ServerTimeTool.h"

namespace lumorisle {

namespace {
// Leaves out as it is when the key is missing or holds anything but a string, which is what lets
// layers be read one after another: a later layer overrides only what it really contains. An empty
// string counts as a value and does replace the earlier one.
void ReadString(const nlohmann::json& j, const char* key, std::string& out)
{
    auto it = j.find(key);
    if (it != j.end() && it->is_string()) out = it->get<std::string>();
}
// Takes JSON true and false only; a number 1 or the string "true" leaves the current switch
// unchanged.
void ReadBool(const nlohmann::json& j, const char* key, bool& out)
{
    auto it = j.find(key);
    if (it != j.end() && it->is_boolean()) out = it->get<bool>();
}
} // namespace

void FunctionDefine::Configure(const nlohmann::json& fields)
{
    ReadString(fields, "payCenterUrl", payCenterUrl);
    ReadString(fields, "payCenterAppKey", payCenterAppKey);
    ReadBool(fields, "isOpenMessageEncrypt", isOpenMessageEncrypt);
    ReadString(fields, "buildCode", buildCode);
    ReadBool(fields, "isPayCenter", isPayCenter);
    ReadString(fields, "serverEmail", serverEmail);
    ReadString(fields, "creditCardCallbackUrl", creditCardCallbackUrl);
    // Secrets in the asset are looked up by name alone. Their values are neither stored nor put in
    // the log line, which names just the key.
    for (const char* secret : { "payCenterAppSecret", "messageEncryptKey", "authKey" })
        if (fields.contains(secret))
            DebugLog::LogWarning(fmt::format(
                "FunctionDefine: the screen asset's {} is ignored; secrets come from the environment",
                secret));
    // Has to run after the asset fields, so that configuration and environment win, and before the
    // sandbox test below, so that the sandbox is considered only when no layer supplied an
    // address.
    ApplyOverrides(AppConfig::Get().Values(), [](const char* name) { return std::getenv(name); });
    // The address and all four keys are replaced together, because requests must be signed with
    // the keys the sandbox checks. Secrets already read from the environment are overwritten here.
    // When the starter returns nothing, everything stays as it was.
    if (payCenterUrl.empty() && SandboxStarter) {
        if (auto keys = SandboxStarter()) {
            payCenterUrl = keys->baseUrl;
            payCenterAppKey = keys->appKey;
            payCenterAppSecret = keys->appSecret;
            authKey = keys->authKey;
            messageEncryptKey = keys->messageEncryptKey;
            sandboxMode = true;
        }
    }
    // Configuration still completes without an address; CanCharge is where the charge is refused.
    if (payCenterUrl.empty())
        DebugLog::LogWarning("FunctionDefine: no pay-center address is configured; charges cannot be made");
}

void FunctionDefine::ApplyOverrides(
    const nlohmann::json& config, const std::function<const char*(const char*)>& getenv)
{
    // A configuration that is not an object is skipped, yet the environment below is still
    // applied.
    if (config.is_object()) {
        ReadString(config, "payCenterUrl", payCenterUrl);
        ReadString(config, "payCenterAppKey", payCenterAppKey);
        ReadBool(config, "isOpenMessageEncrypt", isOpenMessageEncrypt);
        ReadString(config, "buildCode", buildCode);
        ReadBool(config, "isPayCenter", isPayCenter);
        // The contact mail goes to the app's support mailbox unless payments name their own.
        ReadString(config, "supportEmail", serverEmail);
        // Read after supportEmail into the same member, so the order decides: with both keys
        // present serverEmail wins, with supportEmail alone that one stays.
        ReadString(config, "serverEmail", serverEmail);
        ReadString(config, "creditCardCallbackUrl", creditCardCallbackUrl);
        for (const char* secret : { "payCenterAppSecret", "messageEncryptKey", "authKey" })
            if (config.contains(secret))
                DebugLog::LogWarning(fmt::format(
                    "FunctionDefine: the configuration's {} is ignored; secrets come from the environment",
                    secret));
    }
    // An unset variable and an empty one are treated alike: both keep the value of the earlier
    // layers, so exporting an empty variable cannot clear a configured address.
    auto env = [&](const char* name, std::string& out) {
        if (const char* v = getenv(name); v && *v) out = v;
    };
    env("LUMORISLE_PAYCENTER_URL", payCenterUrl);
    env("LUMORISLE_PAYCENTER_APP_KEY", payCenterAppKey);
    env("LUMORISLE_PAYCENTER_APP_SECRET", payCenterAppSecret);
    env("LUMORISLE_MESSAGE_ENCRYPT_KEY", messageEncryptKey);
    env("LUMORISLE_AUTH_KEY", authKey);
}

void FunctionDefine::Intial()
{
    // The permissions of permissionStr are phone permissions; a desktop has nothing to grant, and the
    // platform's device offers no permission requests.
    engine::Engine* engine = engine::Engine::Instance();
    // Without an engine the payment clock is not set here and userId keeps its initial 0.
    if (!engine) return;
    platform::Platform& platform = engine->Platform();
    if (platform.device) {
        auto now = platform.device->Now().time_since_epoch();
        ServerTimeTool::Set(
            static_cast<double>(std::chrono::duration_cast<std::chrono::seconds>(now).count()));
    }
    // Uses the default commit, so an id that has to be made at this point is committed at once.
    if (platform.preferences) userId = EnsureUserId(*platform.preferences);
}

int FunctionDefine::EnsureUserId(platform::PreferenceStore& preferences, bool commit)
{
    // 0 doubles as "no id stored yet". That works because generated ids start at 10000, so a real
    // one can never be mistaken for a missing one.
    int id = preferences.GetInt(UserIdKey, 0);
    if (id == 0) {
        id = RandomCenter::Instance().GetIntRange(10000, 50000);
        preferences.SetInt(UserIdKey, id);
        // Reached only when an id was just made. A later call that finds the stored id does not
        // commit it, so a caller passing false must see to the commit itself.
        if (commit) preferences.Commit();
    }
    return id;
}

bool FunctionDefine::CanCharge()
{
    // A missing instance and an empty address are refused the same way. The address is required
    // whatever isPayCenter says.
    if (Instance && !Instance->payCenterUrl.empty()) return true;
    HelperFuncs::ShowNotification("<color=#00FFDFFF>" + _("Failed") + "</color>");
    DebugLog::LogError("No pay-center address is configured; the charge is not sent");
    PaymentNotices::NotConfigured();
    return false;
}

void FunctionDefine::OnChargeSucc(const ChargeMallResponse::Commodity& commodity)
{
    chargeSuccessCallBackParams1.Invoke(commodity);
}

void FunctionDefine::OnChargeFailed(
    const ChargeMallResponse::Commodity& commodity, int, const std::string&, bool)
{
    // Written before the callback is raised, so this line precedes whatever the listeners log.
    DebugLog::Log(fmt::format("OnChargeFailed commondity id = {0}", commodity.id));
    chargeFailCallBackParams1.Invoke(commodity);
}

} // namespace lumorisle
