// A sandbox pay center and game server on 127.0.0.1: signed requests, orders, a payment page, faults.
#pragma once

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "tools/sandbox/LocalHttpServer.h"

namespace lumorisle::sandbox {

// The keys the clients sign with. The sandbox makes random ones unless it is given them.
struct SandboxCredentials {
    std::string appKey; // the pay center's application key
    std::string appSecret; // its secret; 16, 24 or 32 characters so card scripts can be encrypted
    std::string authKey; // the game server's signature key
    std::string messageEncryptKey; // the game server's body key: 16, 24 or 32 characters

    static SandboxCredentials Random();
};

// Serves, below BaseUrl():
//   /api/v1/payments/{paypal,citcon_cashapp,credit_card,apple_pay}, /api/v1/pay/merchant,
//   /api/v1/client/orders/query                     — the pay center (MD5 signatures);
//   /api/charge/create/<method>, /api/charge/webview/commit, /api/charge/channel
//                                                   — the game server (SHA-1, plain or encrypted bodies);
//   /sandbox/pay?order_no=..., /sandbox/pay/done?order_no=...&result=paid|cancel
//                                                   — the page a payment web view shows.
// A request with a wrong signature or key is refused with the servers' error answers. Everything is
// safe to call from the game's thread while the server runs.
class SandboxServer {
public:
    // What a request gets instead of its normal answer.
    struct Fault {
        enum class Kind { Delay, Status, Body } kind = Kind::Delay;
        int delayMs = 0; // Delay: wait this long (or until Stop), then answer normally
        int status = 500; // Status: this HTTP status with body
        std::string body; // Status and Body: the answer text (Body: with status 200)
    };
    struct Received {
        std::string method, path;
        std::multimap<std::string, std::string> params; // query, form or multipart fields
        std::multimap<std::string, std::string> headers;
        std::string body;
    };
    // The order states of the pay center.
    enum OrderState { Creat = 0, Paying = 1, PayFailed = 2, PaySuccess = 3, PayCancel = 9 };

    explicit SandboxServer(SandboxCredentials credentials = SandboxCredentials::Random());
    ~SandboxServer();

    bool Start();
    void Stop();
    // "http://127.0.0.1:PORT": the value for the payment configuration's pay-center address.
    std::string BaseUrl() const { return http_.BaseUrl(); }
    const SandboxCredentials& Credentials() const { return credentials_; }

    // The launch answers' step: "webview" (default, the order waits for the payment page) or
    // "complete" (the order is at once in the state given by SetCompleteState, default PaySuccess).
    void SetLaunchStep(const std::string& step);
    void SetCompleteState(int state);
    // Sets an order's state, as its payment page would.
    void SetOrderState(const std::string& orderNo, int state);
    std::optional<int> OrderStateOf(const std::string& orderNo) const;
    // Every order the sandbox knows, oldest first; queries: how many order queries asked about it.
    struct OrderInfo {
        std::string orderNo, appOrderId, channel, amount;
        int state = Paying;
        int queries = 0;
    };
    std::vector<OrderInfo> Orders() const;
    // Game server: answer charge creations with step "risk_control" until endTime (Unix seconds).
    void SetRiskControl(std::optional<int> endTime);
    // Game server: answer with this code (and no data) instead, for the next requests to path.
    void InjectCode(const std::string& path, int code, int times = 1);

    // Every answer waits this long (seconds; 0: at once). On the manual clock the wait is counted by
    // AdvanceClock, otherwise in real time.
    void SetAnswerDelay(double seconds);
    // The manual clock: waits end only as AdvanceClock moves it (the scenario runner's frames).
    void SetManualClock(bool manual);
    void AdvanceClock(double seconds);
    // True while the request that carried RequestIdHeader = id waits for its answer delay.
    bool IsHeld(const std::string& id) const;
    static constexpr const char* RequestIdHeader = "X-Lumorisle-Request";
    // True when every request being served is one held by the answer delay (nothing is half done).
    bool OnlyHeldAreServed() const;
    // false: connections are refused (nothing listens on the port); true: accepted again on the same
    // port. False when the port could not be taken again.
    bool SetReachable(bool reachable);

    // The next `times` requests whose path (e.g. "/api/v1/payments/paypal") is path get fault.
    void InjectFault(const std::string& path, Fault fault, int times = 1);
    // Requests received so far, oldest first (kept when faults answered them).
    std::vector<Received> Requests() const;
    std::vector<Received> RequestsTo(const std::string& path) const;
    void ClearRequests();

private:
    struct Order {
        std::string orderNo, appOrderId, channel, currency, amount;
        int chargeId = 0;
        int state = Paying;
        long long serial = 0; // creation order
        int queries = 0;
    };
    void Routes();
    void PayCenterLaunch(const httplib::Request& req, httplib::Response& res, const std::string& channel);
    void PayCenterQuery(const httplib::Request& req, httplib::Response& res);
    void PayCenterMerchant(const httplib::Request& req, httplib::Response& res);
    void GameCreate(const httplib::Request& req, httplib::Response& res, const std::string& method);
    void GameCommit(const httplib::Request& req, httplib::Response& res);
    void GameChannels(const httplib::Request& req, httplib::Response& res);
    void PayPage(const httplib::Request& req, httplib::Response& res);
    void PayDone(const httplib::Request& req, httplib::Response& res);

    // The request's fields; false (and the error answer set) when its signature or key is wrong.
    bool CheckPayCenter(
        const httplib::Request& req, httplib::Response& res, std::multimap<std::string, std::string>& fields);
    bool CheckGame(
        const httplib::Request& req, httplib::Response& res, std::multimap<std::string, std::string>& fields);
    // Records the request and plays its fault; false when the fault answered it.
    bool Begin(const httplib::Request& req, httplib::Response& res);
    std::string NewOrderNo(const char* prefix);
    void AnswerGame(const httplib::Request& req, httplib::Response& res,
        const std::multimap<std::string, std::string>& fields, const std::string& json);

    SandboxCredentials credentials_;
    LocalHttpServer http_;
    mutable std::mutex mutex_;
    std::condition_variable stopping_;
    bool stopped_ = false;
    double answerDelay_ = 0;
    bool manualClock_ = false;
    double clock_ = 0; // seconds of the manual clock
    // Request ids waiting for the answer delay, with the manual clock's time their wait ends (a wait
    // that is due counts as over at once, though its thread may not have woken yet).
    std::multimap<std::string, double> held_;
    int HeldNow() const; // under mutex_
    int serving_ = 0; // requests inside a route handler
    // Counts a request as served from its arrival to the end of its handler.
    struct Serving {
        explicit Serving(SandboxServer& server);
        ~Serving();
        SandboxServer& server_;
    };
    std::string launchStep_ = "webview";
    int completeState_ = PaySuccess;
    std::optional<int> riskEnd_;
    long long nextOrder_ = 1;
    std::map<std::string, Order> orders_;
    std::map<std::string, std::deque<Fault>> faults_;
    std::map<std::string, std::deque<int>> codes_;
    std::vector<Received> received_;
    int downPort_ = 0; // the port to listen on again after SetReachable(false)
};

} // namespace lumorisle::sandbox
