// The game-server send loop and the handling of its answer codes.
#include "net/ApiManager.h"

#include <algorithm>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "net/AESUtils.h"
#include "net/HTTPHelper.h"
#include "net/HttpRespCode.h"
#include "net/ZipHelper.h"
#include "payments/DebugLog.h"
#include "payments/FunctionDefine.h"
#include "payments/WaittingUI.h"

namespace lumorisle::NetWork {

namespace {
// Carries game-server requests through send, answer and repeat. Post claims the API name and
// starts Request, which waits and calls Send; the client's callback, or the scheduler when nothing
// could be sent, leads to Completed, where DoResponse decides between callback, silence and
// another attempt through DoRequest. The set uniqueAPIs makes Post drop a busy API name, inFlight_
// records what OnDestroy must abort, and alive_ keeps late callbacks away from a destroyed
// manager.
platform::HttpClient* Http()
{
    engine::Engine* engine = engine::Engine::Instance();
    return engine ? engine->Platform().http.get() : nullptr;
}

const char* RuntimePlatform()
{
#if defined(__ANDROID__)
    return "Android";
#elif defined(__APPLE__)
    return "OSXPlayer";
#elif defined(_WIN32)
    return "WindowsPlayer";
#else
    return "LinuxPlayer";
#endif
}

void Deliver(HttpRequest& request, const std::shared_ptr<Response>& response)
{
    if (request.OnResult) request.OnResult(response);
}
} // namespace

void ApiManager::Intial()
{
    std::string appVersion;
    if (engine::Engine* engine = engine::Engine::Instance(); engine && engine->Platform().device)
        appVersion = engine->Platform().device->AppVersion();
    headers = { { EngineVersionHeader, EngineVersion }, { "AppVer", appVersion },
        { "AppPlatform", RuntimePlatform() } };
}

void ApiManager::Start()
{
    GSAPIURL = BaseUrl();
}

// Returns an empty string while no configuration exists, which makes Send ask again. Trailing
// slashes are cut, so a base ending in "//" still joins "/api" with one slash.
std::string ApiManager::BaseUrl()
{
    if (!FunctionDefine::Instance) return {};
    std::string base = FunctionDefine::Instance->payCenterUrl;
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + "/api";
}

void ApiManager::OnDestroy()
{
    // Reset before the aborts, so that a callback fired by Abort cannot reach Completed, which
    // would erase from inFlight_ during this loop.
    alive_.reset();
    for (auto [id, client] : inFlight_)
        if (client && client == Http()) client->Abort(id);
    inFlight_.clear();
    // The set is static and outlives this manager; names left in it would make a later manager's
    // Post drop those APIs.
    uniqueAPIs.clear();
    InstanceMonoBase::OnDestroy();
}

void ApiManager::Post(std::shared_ptr<HttpRequest> request)
{
    if (!request || !request->doWithNoToken) return;
    if (!Instance) {
        DebugLog::LogWarning(fmt::format("ApiManager: no manager, {0} is not sent", request->api));
        return;
    }
    // Claims the name before any delay starts, so a second Post during delayReq is dropped too.
    // Only the name counts: a Get and a Post of one API, or two requests with different
    // parameters, block each other.
    if (Instance->IsUniqued(*request)) return;
    engine::StartRoutine(Instance, Instance->Request(std::move(request)));
}

void ApiManager::Get(std::shared_ptr<HttpRequest> request)
{
    if (!request) return;
    request->isGet = true;
    Post(std::move(request));
}

// Asking also claims a free name: two calls in a row give false, then true. DoResponse gives the
// name back.
bool ApiManager::IsUniqued(const HttpRequest& request)
{
    if (uniqueAPIs.contains(request.api)) return true;
    uniqueAPIs.insert(request.api);
    return false;
}

std::optional<std::string> ApiManager::CheckUseEncryptData(HttpRequest& request)
{
    std::string plain = request.GenPostByteData();
    const FunctionDefine* config = FunctionDefine::Instance;
    if (!config || !config->isOpenMessageEncrypt || !request.isEncrypt) return plain;
    auto sealed = AESUtils::AESEncrypt(config->messageEncryptKey, plain);
    if (!sealed) {
        DebugLog::LogError(fmt::format(
            "ApiManager {0}: the body cannot be encrypted (the key is not 16, 24 or 32 bytes); not sent",
            request.api));
        return std::nullopt;
    }
    nlohmann::ordered_json body
        = { { "encrypted", ZipHelper::ZipCompress(*sealed) }, { "timestamp", request.GetParamTimeStamp() } };
    // Computed from the two fields above and added last, so the signature is not part of its own
    // input.
    body["signature"] = request.GenEncryptSignature(body);
    return body.dump();
}

engine::Routine ApiManager::Request(std::shared_ptr<HttpRequest> request)
{
    if (request->delayReq > 0) co_await engine::WaitForSecondsRealtime { request->delayReq };
    Send(request);
}

// Repeats a failed attempt. The two waits add up: repeatSpace 2 and delayReq 1 give three seconds,
// where the first attempt waited one.
engine::Routine ApiManager::DoRequest(std::shared_ptr<HttpRequest> request)
{
    ShowWait(*request);
    // DoResponse has released the name, so it is claimed again before the waits; otherwise a Post
    // of the same API could slip in between attempts.
    uniqueAPIs.insert(request->api);
    if (request->repeatSpace > 0) co_await engine::WaitForSecondsRealtime { request->repeatSpace };
    if (request->delayReq > 0) co_await engine::WaitForSecondsRealtime { request->delayReq };
    Send(request);
}

void ApiManager::Send(const std::shared_ptr<HttpRequest>& request)
{
    if (GSAPIURL.empty()) GSAPIURL = BaseUrl();
    // Counted down before the send, so DoResponse and Completed see how many attempts remain after
    // this one.
    request->repeat -= 1;
    platform::HttpRequestData http;
    std::optional<std::string> failure;
    if (request->isGet) {
        http.method = platform::HttpMethod::Get;
        http.url = GSAPIURL + "/" + request->api + "?" + request->GenGetParams();
    } else {
        http.method = platform::HttpMethod::Post;
        http.url = GSAPIURL + "/" + request->api;
        if (request->useRawData) {
            http.headers.emplace_back("Content-Type", "application/json");
            if (auto body = CheckUseEncryptData(*request))
                http.rawBody = std::move(*body);
            else
                failure = "the body could not be encrypted";
        } else {
            request->SetFormFields(http);
        }
    }
    // Both factors are at least 1, so a zero timeout still gives a positive limit. With the
    // default 1000, a timeout of 15 gives 15000 ms for both limits; 150 gives 150000 ms overall
    // but 20000 to connect.
    http.timeoutMs = std::max(1, request->timeout) * std::max(1, TimeoutSecondMs);
    http.connectTimeoutMs = std::min(http.timeoutMs, 20000);
    // The request's own Content-Type goes first; the defaults follow in their order.
    http.headers.insert(http.headers.end(), headers.begin(), headers.end());

    std::weak_ptr<int> alive = alive_;
    platform::HttpClient* client = failure ? nullptr : Http();
    if (client) {
        // The identifier is known only when Send returns, yet the callback needs it, so a shared
        // cell is captured first and filled afterwards.
        auto id = std::make_shared<platform::HttpRequestId>(0);
        *id = client->Send(std::move(http), [this, alive, request, id](const platform::HttpResult& r) {
            if (!alive.expired()) Completed(request, *id, r);
        });
        inFlight_[*id] = client;
    } else {
        // A request that cannot be sent gets an Error result made here, so it follows the same
        // repeat and callback rules as a failed transfer.
        platform::HttpResult r;
        r.state = platform::HttpRequestState::Error;
        r.errorMessage = failure.value_or("the platform has no HTTP client");
        engine::Scheduler::After(
            0,
            [this, alive, request, r] {
                if (!alive.expired()) Completed(request, 0, r);
            },
            this, true);
    }
    ShowWait(*request);
}

void ApiManager::Completed(const std::shared_ptr<HttpRequest>& request, platform::HttpRequestId id,
    const platform::HttpResult& result)
{
    inFlight_.erase(id);
    HideWait(*request);
    bool done = DoResponse(*request, result);
    // With repeat 3 the counter reads 2, 1 and 0 after the sends, so a request that keeps failing
    // is sent three times.
    if (!done && request->repeat > 0 && request->doWithNoToken)
        engine::StartRoutine(this, DoRequest(request));
}

bool ApiManager::DoResponse(HttpRequest& request, const platform::HttpResult& result)
{
    const std::string& api = request.api;
    // Released before any callback runs, so the callback may post the same API again.
    uniqueAPIs.erase(api);
    // Ends here whatever the result: no callback and no repeat, even after a failed send.
    if (noHandleResponseAPIs.contains(api)) return true;

    if (!result.HasResponse()) {
        std::string error = HTTPHelper::ToRequestErrorString(result);
        DebugLog::LogWarning(fmt::format("ApiManager {0}: {1}", api, error));
        // With CallOnceWhenError, failures stay silent while attempts remain; without it, the
        // callback hears of each one.
        if (request.CallOnceWhenError && request.repeat > 0) return false;
        int state = static_cast<int>(result.state);
        // Transport failures become negative codes: state 2 gives -2, and state 0, which has no
        // negative, gives -3.
        Deliver(request, std::make_shared<Response>(state == 0 ? -3 : -state, error));
        return false;
    }

    std::shared_ptr<Response> answer;
    std::string text;
    if (result.IsSuccess()) {
        text = result.body;
        // A '{' anywhere marks the body as readable JSON, so it is not decompressed even though
        // zip is set.
        if (request.zip && text.find('{') == std::string::npos) text = ZipHelper::ZipDecompress(text);
        if (request.needLog > 0) {
            DebugLog::Log(fmt::format("---- ApiManager {0} answer ----", api));
            DebugLog::Log(text);
            DebugLog::Log(fmt::format("---- ApiManager {0} end ----", api));
        }
        if (text.empty()) {
            answer = std::make_shared<Response>(
                HttpRespCode::UnZipFail, "[" + api + "]: the answer could not be decompressed");
        } else {
            answer = ResponseParser::ToObjectEx(api, text);
            if (!answer) answer = std::make_shared<Response>(HttpRespCode::SerializeFailEx, "[" + api + "]");
        }
    } else {
        answer = std::make_shared<Response>(HttpRespCode::HttpClientError,
            "[" + api + "]: error=" + HTTPHelper::ToHTTPResponseErrorString(result));
    }

    bool lastChance = !request.CallOnceWhenError || request.repeat <= 0;
    switch (answer->code) {
    case HttpRespCode::Succ:
        Deliver(request, answer);
        return true;
    case HttpRespCode::ServerError:
        DebugLog::LogWarning(
            fmt::format("ApiManager server error code={0} api={1} text={2}", answer->code, api, text));
        Deliver(request, answer);
        return true;
    case HttpRespCode::SignError:
        DebugLog::LogError(
            fmt::format("ApiManager signature refused code={0} api={1} text={2}", answer->code, api, text));
        Deliver(request, answer);
        return true;
    case HttpRespCode::ReLogin:
    case HttpRespCode::Black:
    case HttpRespCode::Frozen:
    case HttpRespCode::CommonErrorCode:
        Deliver(request, answer);
        return true;
    // Finished without callback or repeat, so a caller waiting on OnResult hears nothing for these
    // codes.
    case HttpRespCode::WithdrawCannotBeCancelled:
    case HttpRespCode::ServerStopped:
    case HttpRespCode::LimitLogin:
    case HttpRespCode::NoAccount:
        return true;
    case HttpRespCode::WillStopServer:
        if (callbackPopupNoticeAPIs.contains(api)) Deliver(request, answer);
        return true;
    case HttpRespCode::SerializeFail:
    case HttpRespCode::UnZipFail:
    case HttpRespCode::HttpClientError:
        DebugLog::LogWarning(fmt::format("ApiManager {0}: {1}", api, answer->error));
        if (lastChance) Deliver(request, answer);
        return false;
    case HttpRespCode::SerializeFailEx:
        if (lastChance) Deliver(request, answer);
        return false;
    default:
        DebugLog::Log(fmt::format("ApiManager {0}: code={1} message={2} error={3} text={4}", api,
            answer->code, answer->message, answer->error, text));
        Deliver(request, answer);
        return true;
    }
}

void ApiManager::ShowWait(const HttpRequest& request)
{
    if (!WaittingUI::Instance) return;
    if (request.waitParentEx)
        WaittingUI::Instance->Show(request.waitParentEx, request.waitDesc);
    else if (!request.waitName.empty())
        WaittingUI::Instance->Show(request.waitName, request.waitParent, request.waitDesc);
}

// Must choose in the same order as ShowWait, or the overlay shown would stay up.
void ApiManager::HideWait(const HttpRequest& request)
{
    if (!WaittingUI::Instance) return;
    if (request.waitParentEx)
        WaittingUI::Instance->Hide(request.waitParentEx->Name());
    else if (!request.waitName.empty())
        WaittingUI::Instance->Hide(request.waitName);
}

} // namespace lumorisle::NetWork
