// Sends game-server requests: default headers, one at a time per API, overlay, retries, answer codes.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/InstanceMonoBase.h"
#include "engine/Scheduler.h"
#include "net/HttpRequest.h"
#include "platform/HttpClient.h"

namespace lumorisle::NetWork {

// Lives once, in the payment screens' asset, for the whole run.
class ApiManager : public InstanceMonoBase<ApiManager> {
public:
    // The name and value of the first default header; the game server defines the name.
    static inline std::string EngineVersionHeader = "X-Engine-Version";
    static inline std::string EngineVersion = "Lumorisle Engine 1.0";

    // The payment configuration's base address + "/api", set when the component starts.
    static inline std::string GSAPIURL;
    // Set when the component is created: the engine version, "AppVer", "AppPlatform".
    static inline std::vector<std::pair<std::string, std::string>> headers;
    static inline std::set<std::string> uniqueAPIs;
    // Milliseconds in one second of a request's `timeout` (default 1000); tests shorten it so
    // that waiting for every attempt to time out stays quick.
    static inline int TimeoutSecondMs = 1000;
    static inline const std::set<std::string> noHandleResponseAPIs { "client/report" };
    static inline const std::set<std::string> callbackPopupNoticeAPIs { "game/start" };
    static inline const std::set<std::string> ignorePopupNoticeAPIs { "rank/info", "history/match" };

    // Sends request when doWithNoToken is true, a manager exists and its API is not in flight;
    // otherwise it is dropped without a callback.
    static void Post(std::shared_ptr<HttpRequest> request);
    static void Get(std::shared_ptr<HttpRequest> request);
    bool IsUniqued(const HttpRequest& request);
    // The POST JSON body, encrypted when the configuration and the request both ask for it; nothing
    // when it must be encrypted but the key is not a 16-, 24- or 32-byte key (it is then not sent
    // at all, rather than sent in the clear).
    std::optional<std::string> CheckUseEncryptData(HttpRequest& request);
    // Hands the answer (or the failure) to the request's callback as its code says; true = done,
    // false = the attempt failed and may be repeated.
    bool DoResponse(HttpRequest& request, const platform::HttpResult& result);

    void Start() override;
    void OnDestroy() override;

protected:
    void Intial() override;

private:
    engine::Routine Request(std::shared_ptr<HttpRequest> request);
    engine::Routine DoRequest(std::shared_ptr<HttpRequest> request);
    void Send(const std::shared_ptr<HttpRequest>& request);
    void Completed(const std::shared_ptr<HttpRequest>& request, platform::HttpRequestId id,
        const platform::HttpResult& result);
    static void ShowWait(const HttpRequest& request);
    static void HideWait(const HttpRequest& request);
    static std::string BaseUrl();

    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    std::map<platform::HttpRequestId, platform::HttpClient*> inFlight_;
};

} // namespace lumorisle::NetWork
