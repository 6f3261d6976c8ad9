// The payment configuration: servers, keys and switches, the player's id, and the outcome callbacks.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/InstanceMonoBase.h"
#include "payments/CallbackDef.h"
#include "payments/ChargeMallResponse.h"
#include "platform/PreferenceStore.h"

namespace lumorisle {

class AppConfig;

// Lives once, in its screen asset, for the whole run. Its values are read, later ones winning, from
// the screen asset's fields, the app configuration (assets/config/config.json and the user's file),
// and for the pay-center address and key the environment. The three secrets come from the
// environment only and are never written to the log:
//   LUMORISLE_PAYCENTER_APP_SECRET, LUMORISLE_MESSAGE_ENCRYPT_KEY, LUMORISLE_AUTH_KEY;
// the other environment variables are LUMORISLE_PAYCENTER_URL and LUMORISLE_PAYCENTER_APP_KEY.
class FunctionDefine : public InstanceMonoBase<FunctionDefine> {
public:
    static constexpr const char* UserIdKey = "Tarnwick_UserId";
    static inline const std::vector<std::string> permissionStr { "android.permission.READ_PHONE_STATE",
        "android.permission.ACCESS_NETWORK_STATE" };

    std::string payCenterUrl; // base address; the pay-center client appends "/api/v1"
    std::string payCenterAppKey; // sent as "app_key"
    std::string payCenterAppSecret; // signs pay-center requests and decrypts card-page scripts
    bool isOpenMessageEncrypt = false; // game-server payload encryption
    std::string messageEncryptKey;
    std::string authKey; // game-server signature key
    std::string buildCode; // sent as "version"
    bool isPayCenter = true; // true: charges go to the pay center; false: to the game server
    std::string serverEmail; // support mailbox of the contact mail
    // The address the pay center calls back after a card charge (deployment configuration).
    std::string creditCardCallbackUrl;
    // True while charges go to the built-in sandbox pay center; the deposit screen says so.
    bool sandboxMode = false;

    CallbackDef::OnCallBackParams1_CommodityList chargeSuccessCallBackParams1;
    CallbackDef::OnCallBackParams1_CommodityList chargeFailCallBackParams1;

    // The player's numeric id, made once per installation (10000 to 49999) and kept in the
    // preference store under UserIdKey.
    int userId = 0;
    // The player's id from the preference store; the first call of all makes one and commits it
    // (unless commit is false: the app's start leaves that to its save after the first frame).
    // The app's start asks for it, so a player has an id before the payment screens are loaded.
    static int EnsureUserId(platform::PreferenceStore& preferences, bool commit = true);

    // True when a pay-center (and game-server) address is configured; otherwise the notification and an
    // error log line, and the caller sends nothing.
    static bool CanCharge();

    // Raises the success callback.
    void OnChargeSucc(const ChargeMallResponse::Commodity& commodity);
    // Logs the commodity id and raises the failure callback; the other arguments are for the log
    // of the callers only and change nothing.
    void OnChargeFailed(const ChargeMallResponse::Commodity& commodity, int errorCode = 0,
        const std::string& errorMsg = "", bool isCallBack = false);

    // Where a built-in sandbox pay center and game server listen, and the keys they check.
    struct SandboxKeys {
        std::string baseUrl, appKey, appSecret, authKey, messageEncryptKey;
    };
    // Set by a desktop app that can run the sandbox on 127.0.0.1: called when no pay-center address is
    // configured anywhere; the keys it returns are used and the deposit screen says "Sandbox". Nothing
    // returned: payments stay unconfigured.
    static inline std::function<std::optional<SandboxKeys>()> SandboxStarter;

    // The screen asset's fields, then the app configuration and the environment; with no pay-center
    // address after all that, the sandbox when one can be started.
    void Configure(const nlohmann::json& fields);
    // Applies configuration values over the current ones: the app configuration's keys named as the
    // members (secrets excepted), then the environment as read by getenv.
    void ApplyOverrides(const nlohmann::json& config, const std::function<const char*(const char*)>& getenv);

protected:
    // Starts the payment clock and makes or reads the user id.
    void Intial() override;
};

} // namespace lumorisle
