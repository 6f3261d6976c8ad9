// Sends pay-center requests: one at a time per API and order, with the waiting overlay and retries.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "app/InstanceMonoBase.h"
#include "engine/Scheduler.h"
#include "net/PayCenterRequest.h"
#include "platform/HttpClient.h"

namespace lumorisle {

// Lives once, in the payment screens' asset, for the whole run. Requests go through the engine's
// HTTP client; their answers are handled on the main thread inside the frame loop.
class PayCenterManager : public InstanceMonoBase<PayCenterManager> {
public:
    static constexpr const char* APIVersion = "v1";

    // The payment configuration's base address + "/api/v1", set when the component starts.
    std::string APIURL;
    // Requests between their first send and their handled answer (and during each repetition), by
    // PayCenterRequest::UniqueKey: the API and the order it is about. Keeping them apart per order,
    // not per API, means the start-up re-check of an old order never swallows the player's own query.
    static inline std::set<std::string> uniqueAPIs;
    // Milliseconds in one second of a request's `timeout` (default 1000); tests shorten it so
    // that waiting for every attempt to time out stays quick.
    static inline int TimeoutSecondMs = 1000;

    // Sends request unless the same API is in flight for the same order (then it is dropped without a
    // callback). Without a manager nothing is sent either.
    static void Post(std::shared_ptr<PayCenterRequest> request);
    // The same as a GET.
    static void Get(std::shared_ptr<PayCenterRequest> request);
    // True when the request's API is in flight for its order; otherwise marks it so and returns false.
    bool IsUniqued(const PayCenterRequest& request);

    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine Request(std::shared_ptr<PayCenterRequest> request);
    engine::Routine DoRequest(std::shared_ptr<PayCenterRequest> request);
    void Send(const std::shared_ptr<PayCenterRequest>& request);
    void Completed(const std::shared_ptr<PayCenterRequest>& request, platform::HttpRequestId id,
        const platform::HttpResult& result);
    // True: done (the answer went to the callback); false: no answer, may be repeated.
    bool DoResponse(PayCenterRequest& request, const platform::HttpResult& result);
    static void ShowWait(const PayCenterRequest& request);
    static void HideWait(const PayCenterRequest& request);
    std::string BaseUrl();

    // Completions of requests that outlive this component see it expired and do nothing.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    std::map<platform::HttpRequestId, platform::HttpClient*> inFlight_;
    platform::HttpRequestId lastLocalId_ = 0;
};

} // namespace lumorisle
