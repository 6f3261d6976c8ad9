// The pay-center send loop: build, send, hand the answer over, repeat when nothing answered.
#include "net/PayCenterManager.h"

#include <algorithm>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "net/HTTPHelper.h"
#include "payments/DebugLog.h"
#include "payments/FunctionDefine.h"
#include "payments/WaittingUI.h"

namespace lumorisle {

namespace {
// Drives a pay-center request from Post to its callback. Post claims the request's key and starts
// a routine that waits and calls Send; the HTTP completion goes to Completed, which lets
// DoResponse deliver the answer or starts DoRequest for another attempt. The key set stops
// duplicates, inFlight_ lets OnDestroy abort what is running, and alive_ tells late callbacks that
// the manager is gone.
platform::HttpClient* Http()
{
    engine::Engine* engine = engine::Engine::Instance();
    return engine ? engine->Platform().http.get() : nullptr;
}
} // namespace

void PayCenterManager::Post(std::shared_ptr<PayCenterRequest> request)
{
    if (!request) return;
    if (!Instance) {
        DebugLog::LogWarning(fmt::format("PayCenterManager: no manager, {0} is not sent", request->api));
        return;
    }
    // Tests and claims the key in one step. A dropped request gets neither OnResult nor
    // OnNoAnswer.
    if (Instance->IsUniqued(*request)) return;
    engine::StartRoutine(Instance, Instance->Request(std::move(request)));
}

void PayCenterManager::Get(std::shared_ptr<PayCenterRequest> request)
{
    if (!request) return;
    // Set before Post because Send picks the method and the wire form from this flag.
    request->isGet = true;
    Post(std::move(request));
}

bool PayCenterManager::IsUniqued(const PayCenterRequest& request)
{
    std::string key = request.UniqueKey();
    if (uniqueAPIs.contains(key)) return true;
    uniqueAPIs.insert(key);
    return false;
}

void PayCenterManager::Start()
{
    APIURL = BaseUrl();
}

// Trailing slashes are cut, so "host//" gives "host/api/v1". Without a configuration the result is
// empty, and Send asks again.
std::string PayCenterManager::BaseUrl()
{
    if (!FunctionDefine::Instance) return {};
    std::string base = FunctionDefine::Instance->payCenterUrl;
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + "/api/" + APIVersion;
}

void PayCenterManager::OnDestroy()
{
    // Released before the aborts: a completion running during Abort then finds it expired and
    // leaves inFlight_ alone while the loop walks it.
    alive_.reset();
    // A stored client is used only if it is still the engine's current one; otherwise its pointer
    // is merely compared.
    for (auto [id, client] : inFlight_)
        if (client && client == Http()) client->Abort(id);
    inFlight_.clear();
    // The set is static and outlives the component; keys left in it would make a later manager
    // drop the same requests.
    uniqueAPIs.clear();
    InstanceMonoBase::OnDestroy();
}

engine::Routine PayCenterManager::Request(std::shared_ptr<PayCenterRequest> request)
{
    if (request->delayRe > 0) co_await engine::WaitForSecondsRealtime { request->delayRe };
    Send(request);
}

engine::Routine PayCenterManager::DoRequest(std::shared_ptr<PayCenterRequest> request)
{
    ShowWait(*request);
    // DoResponse has released the key, so it is claimed again before the pauses; a duplicate
    // posted meanwhile is dropped.
    uniqueAPIs.insert(request->UniqueKey());
    // The two pauses add up: repeatSpace 1.0 and delayRe 0.5 wait 1.5 seconds.
    if (request->repeatSpace > 0) co_await engine::WaitForSecondsRealtime { request->repeatSpace };
    if (request->delayRe > 0) co_await engine::WaitForSecondsRealtime { request->delayRe };
    Send(request);
}

void PayCenterManager::Send(const std::shared_ptr<PayCenterRequest>& request)
{
    if (APIURL.empty()) APIURL = BaseUrl();
    // Taken before sending, so repeat = 5 allows five sends: 4 are left after the first, and 0
    // after the fifth ends the repetition in Completed.
    request->repeat -= 1;
    platform::HttpRequestData http;
    if (request->isGet) {
        http.method = platform::HttpMethod::Get;
        http.url = APIURL + "/" + request->api + "?" + request->GenGetParams();
    } else {
        http.method = platform::HttpMethod::Post;
        http.url = APIURL + "/" + request->api;
        if (request->useRawData) {
            http.rawBody = request->GenPostByteData();
            http.headers.emplace_back("Content-Type", "application/json");
        } else {
            request->SetFormFields(http);
        }
    }
    // Both factors are at least 1, so a timeout of 0 still gives a positive limit. 30 seconds
    // gives 30000 ms with connecting capped at 20000; 5 seconds gives 5000 for both.
    http.timeoutMs = std::max(1, request->timeout) * std::max(1, TimeoutSecondMs);
    http.connectTimeoutMs = std::min(http.timeoutMs, 20000);

    // Captured weakly, so the callback can check that the manager exists before using this, and
    // does not prolong its life.
    std::weak_ptr<int> alive = alive_;
    platform::HttpClient* client = Http();
    if (client) {
        // The id is known only once Send returns; completions never run inside Send.
        auto id = std::make_shared<platform::HttpRequestId>(0);
        *id = client->Send(std::move(http), [this, alive, request, id](const platform::HttpResult& r) {
            if (!alive.expired()) Completed(request, *id, r);
        });
        inFlight_[*id] = client;
    } else {
        // A made-up error result is scheduled into Completed, so this case uses the same handling
        // as a real completion.
        platform::HttpResult r;
        r.state = platform::HttpRequestState::Error;
        r.errorMessage = "the platform has no HTTP client";
        engine::Scheduler::After(
            0,
            [this, alive, request, r] {
                if (!alive.expired()) Completed(request, 0, r);
            },
            this, true);
    }
    ShowWait(*request);
}

void PayCenterManager::Completed(const std::shared_ptr<PayCenterRequest>& request, platform::HttpRequestId id,
    const platform::HttpResult& result)
{
    // Removed first, so OnDestroy does not abort a send that has already finished.
    inFlight_.erase(id);
    HideWait(*request);
    bool done = DoResponse(*request, result);
    // Only a missing answer is repeated; OnNoAnswer waits until no sends are left.
    if (!done && request->repeat >= 1) {
        engine::StartRoutine(this, DoRequest(request));
    } else if (!done && request->OnNoAnswer) {
        request->OnNoAnswer();
    }
}

bool PayCenterManager::DoResponse(PayCenterRequest& request, const platform::HttpResult& result)
{
    // Released before OnResult runs, so the callback can post the same API and order again at
    // once.
    uniqueAPIs.erase(request.UniqueKey());
    if (result.HasResponse()) {
        if (result.IsSuccess()) {
            DebugLog::Purple(fmt::format("PayCenterManager {0} answered: {1}", request.api, result.body));
            if (request.OnResult) request.OnResult(result.body);
            return true;
        }
        std::string error = NetWork::HTTPHelper::ToHTTPResponseErrorString(result);
        // The callback gets JSON here too, with the HTTP error text in error_msg. The replace
        // handler in the dump matters because invalid UTF-8 would otherwise throw.
        nlohmann::ordered_json answer = { { "info", "" }, { "status", 0 },
            { "error", { { "error_code", 0 }, { "error_msg", error } } } };
        if (request.OnResult)
            request.OnResult(answer.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
        DebugLog::LogWarning(fmt::format("PayCenterManager {0}: {1}", request.api, error));
        return true;
    }
    DebugLog::LogWarning(fmt::format(
        "PayCenterManager {0}: {1}", request.api, NetWork::HTTPHelper::ToRequestErrorString(result)));
    return false;
}

void PayCenterManager::ShowWait(const PayCenterRequest& request)
{
    if (!WaittingUI::Instance) return;
    // waitParentEx wins over the wait name; with neither, no overlay is shown.
    if (request.waitParentEx)
        WaittingUI::Instance->Show(request.waitParentEx, request.waitDesc);
    else if (!request.waitName().empty())
        WaittingUI::Instance->Show(request.waitName(), request.waitParent, request.waitDesc);
}

// Must choose its branch as ShowWait does, or the overlay shown under one key would be hidden
// under another.
void PayCenterManager::HideWait(const PayCenterRequest& request)
{
    if (!WaittingUI::Instance) return;
    if (request.waitParentEx)
        WaittingUI::Instance->Hide(request.waitParentEx->Name());
    else if (!request.waitName().empty())
        WaittingUI::Instance->Hide(request.waitName());
}

} // namespace lumorisle
