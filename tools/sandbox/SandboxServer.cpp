// The sandbox servers' routes: signature checks, orders and their states, the payment page, faults.
#include "tools/sandbox/SandboxServer.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <ctime>

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "tools/sandbox/SandboxCrypto.h"

namespace lumorisle::sandbox {

namespace {

using Fields = std::multimap<std::string, std::string>;
using Json = nlohmann::ordered_json;

// Serves both as the route of the closing page and as the text that clients are told to watch for
// in addresses, so the two stay equal.
constexpr const char* DoneFragment = "/sandbox/pay/done";

// Keys are signed in reading order: other characters, then digits, then letters regardless of case
// (lower case first when two keys differ only in case).
int Weight(unsigned char c)
{
    // The three bands cannot overlap: other characters stay below 256, digits run from 548 to 557,
    // and letters start at 1097.
    if (std::isalpha(c)) return 1000 + std::tolower(c);
    if (std::isdigit(c)) return 500 + c;
    return c;
}
// Compares the weights character by character, so "app_id" comes before "app1": "_" weighs 95 and
// "1" weighs 549. A key that is the start of another comes first.
bool KeyLess(const std::string& a, const std::string& b)
{
    auto wa = [](const std::string& s) {
        std::vector<int> w;
        for (unsigned char c : s) w.push_back(Weight(c));
        return w;
    };
    auto x = wa(a), y = wa(b);
    if (x != y) return x < y;
    return a > b; // 'a' (97) > 'A' (65): lower case first
}
// The signature is left out because it is computed from the other fields. The stable sort keeps
// fields with equal keys in the order they were added.
std::vector<std::pair<std::string, std::string>> Sorted(const Fields& fields)
{
    std::vector<std::pair<std::string, std::string>> pairs;
    for (auto& [k, v] : fields)
        if (k != "signature") pairs.emplace_back(k, v);
    std::stable_sort(pairs.begin(), pairs.end(), [](auto& p, auto& q) { return KeyLess(p.first, q.first); });
    return pairs;
}
// A missing field and an empty one both give an empty string. Callers that must tell them apart
// use contains() first.
std::string Field(const Fields& fields, const std::string& key)
{
    auto it = fields.find(key);
    return it == fields.end() ? std::string() : it->second;
}

// The text a client signs for a JSON value.
std::string ValueText(const nlohmann::json& v)
{
    if (v.is_string()) return v.get<std::string>();
    // The client has to sign exactly these spellings, with a capital letter, and not JSON's own
    // true and false.
    if (v.is_boolean()) return v.get<bool>() ? "True" : "False";
    if (v.is_number_integer()) return v.dump();
    if (v.is_number_float()) {
        char buf[64];
        // Writes the shortest text that reads back as the same number, so 5.0 is signed as "5",
        // where dump() would give "5.0".
        auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v.get<double>());
        return ec == std::errc() ? std::string(buf, end) : v.dump();
    }
    return v.dump();
}

// The query, form or multipart fields of a request, or the members of its JSON object.
bool ReadFields(const httplib::Request& req, Fields& fields)
{
    for (auto& [k, v] : req.params) fields.emplace(k, v);
    for (auto& [k, f] : req.files) fields.emplace(k, f.content);
    // Only the start of the header is compared, so a charset after the type does not matter.
    if (req.get_header_value("Content-Type").rfind("application/json", 0) == 0) {
        // With exceptions turned off, a broken body comes back as a discarded value, which the
        // next line turns into false.
        auto json = nlohmann::json::parse(req.body, nullptr, false);
        if (json.is_discarded() || !json.is_object()) return false;
        for (auto& [k, v] : json.items()) fields.emplace(k, ValueText(v));
    }
    return true;
}

// The failure is told by status 0 and the error code inside the body. The HTTP status is left as
// it is.
std::string PayCenterError(int code, const std::string& message)
{
    return Json {
        { "status", 0 }, { "info", "" }, { "error", { { "error_code", code }, { "error_msg", message } } }
    }.dump();
}
std::string GameError(int code, const std::string& message)
{
    return Json { { "code", code }, { "message", message }, { "time", std::time(nullptr) } }.dump();
}
void SetJson(httplib::Response& res, const std::string& text)
{
    res.set_content(text, "application/json");
}

} // namespace

// The values are given by position, so their order must match the struct's fields. The lengths 32,
// 24 and 16 are each valid for an AES key, which matters because appSecret and messageEncryptKey
// are used as such.
SandboxCredentials SandboxCredentials::Random()
{
    return { "sandbox-" + SandboxCrypto::RandomText(8), SandboxCrypto::RandomText(32),
        SandboxCrypto::RandomText(24), SandboxCrypto::RandomText(16) };
}

// The routes are set here because they have to be in place before the HTTP server starts.
SandboxServer::SandboxServer(SandboxCredentials credentials)
    : credentials_(std::move(credentials))
{
    Routes();
}

// Handlers use this object's members, so the server thread has to be joined before those are
// destroyed.
SandboxServer::~SandboxServer()
{
    Stop();
}

bool SandboxServer::Start()
{
    {
        std::lock_guard lock(mutex_);
        // Cleared before listening starts. After an earlier Stop() the flag would still be set,
        // and each delayed request would be dropped at once.
        stopped_ = false;
    }
    return http_.Start();
}

// Delayed handlers wait on stopping_, and http_.Stop() waits for handlers. They are therefore
// woken first, or a request held on the manual clock would block the join. The lock is released
// before that, since waking handlers need it.
void SandboxServer::Stop()
{
    {
        std::lock_guard lock(mutex_);
        stopped_ = true;
    }
    stopping_.notify_all();
    http_.Stop();
}

// Takes effect on the launches that follow. With "complete", new orders also start in the state
// given to SetCompleteState().
void SandboxServer::SetLaunchStep(const std::string& step)
{
    std::lock_guard lock(mutex_);
    launchStep_ = step;
}
void SandboxServer::SetCompleteState(int state)
{
    std::lock_guard lock(mutex_);
    completeState_ = state;
}
// An unknown order number is ignored.
void SandboxServer::SetOrderState(const std::string& orderNo, int state)
{
    std::lock_guard lock(mutex_);
    if (auto it = orders_.find(orderNo); it != orders_.end()) it->second.state = state;
}
std::optional<int> SandboxServer::OrderStateOf(const std::string& orderNo) const
{
    std::lock_guard lock(mutex_);
    auto it = orders_.find(orderNo);
    if (it == orders_.end()) return std::nullopt;
    return it->second.state;
}
// While a value is set, GameCreate() answers with the risk control step and this end time. An
// empty optional turns that off again.
void SandboxServer::SetRiskControl(std::optional<int> endTime)
{
    std::lock_guard lock(mutex_);
    riskEnd_ = endTime;
}
// Queues the code for the next requests to exactly this path, one code each. Only routes that go
// through CheckGame() take codes from this queue.
void SandboxServer::InjectCode(const std::string& path, int code, int times)
{
    std::lock_guard lock(mutex_);
    for (int i = 0; i < times; ++i) codes_[path].push_back(code);
}
// Works for each route, since Begin() takes the faults before any signature is checked. Repeated
// calls add to the queue, so a sequence of different faults can be prepared.
void SandboxServer::InjectFault(const std::string& path, Fault fault, int times)
{
    std::lock_guard lock(mutex_);
    for (int i = 0; i < times; ++i) faults_[path].push_back(fault);
}
void SandboxServer::SetAnswerDelay(double seconds)
{
    std::lock_guard lock(mutex_);
    answerDelay_ = seconds > 0 ? seconds : 0;
}
// A request already being held keeps the kind of wait it began with, because Begin() chooses
// between them once.
void SandboxServer::SetManualClock(bool manual)
{
    std::lock_guard lock(mutex_);
    manualClock_ = manual;
}
// Wakes the held requests, and each compares the clock with its own end. One held at 10 for 2
// seconds stays held at 11.5 and goes on at 12.
void SandboxServer::AdvanceClock(double seconds)
{
    {
        std::lock_guard lock(mutex_);
        clock_ += seconds;
    }
    stopping_.notify_all();
}
// Several requests can share an id, so each entry is looked at. On the manual clock an entry whose
// time has come no longer counts, even if its handler has not woken yet to erase it.
bool SandboxServer::IsHeld(const std::string& id) const
{
    std::lock_guard lock(mutex_);
    auto [first, last] = held_.equal_range(id);
    // The margin of 1e-9 is the one Begin() waits with, so that small rounding errors in added
    // clock steps do not make the two disagree.
    for (auto it = first; it != last; ++it)
        if (!manualClock_ || it->second > clock_ + 1e-9) return true;
    return false;
}
// Takes no lock, so the caller must hold mutex_, as OnlyHeldAreServed() does.
int SandboxServer::HeldNow() const
{
    int n = 0;
    for (const auto& [id, until] : held_)
        if (!manualClock_ || until > clock_ + 1e-9) ++n;
    return n;
}
// True when each running handler is waiting out the answer delay, and also when none is running. A
// request waiting in a Delay fault counts as served but not as held, so it makes this false.
bool SandboxServer::OnlyHeldAreServed() const
{
    std::lock_guard lock(mutex_);
    return serving_ == HeldNow();
}
// Counts a handler as running for as long as this object lives. Handlers create it before Begin(),
// so time spent waiting is included and an early return still lowers the count.
SandboxServer::Serving::Serving(SandboxServer& server)
    : server_(server)
{
    std::lock_guard lock(server_.mutex_);
    ++server_.serving_;
}
// Locks mutex_ again, so a handler must have released its own lock by now. The route methods do
// so, because their locks end when they return.
SandboxServer::Serving::~Serving()
{
    std::lock_guard lock(server_.mutex_);
    --server_.serving_;
}
// Going down closes the port, and coming back binds the same one, so addresses that clients
// already hold stay valid. stopped_ is not set, so requests being held run out their wait before
// the closing ends.
bool SandboxServer::SetReachable(bool reachable)
{
    if (!reachable) {
        int port = http_.Port();
        // Kept only when a port was open, so a second call while down does not lose the remembered
        // one.
        if (port > 0) downPort_ = port;
        http_.Stop();
        return true;
    }
    if (http_.Running()) return true;
    return downPort_ > 0 ? http_.StartOn(downPort_) : http_.Start();
}

// Both kinds of order draw their serial from the same counter, so sorting by it gives the order of
// creation. Sorting by order number would group them by prefix instead.
std::vector<SandboxServer::OrderInfo> SandboxServer::Orders() const
{
    std::lock_guard lock(mutex_);
    std::vector<std::pair<long long, OrderInfo>> sorted;
    for (const auto& [no, o] : orders_)
        sorted.push_back(
            { o.serial, OrderInfo { o.orderNo, o.appOrderId, o.channel, o.amount, o.state, o.queries } });
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<OrderInfo> out;
    for (auto& [serial, info] : sorted) out.push_back(std::move(info));
    return out;
}

// Returns a copy made under the lock, so requests arriving later do not change the caller's list.
std::vector<SandboxServer::Received> SandboxServer::Requests() const
{
    std::lock_guard lock(mutex_);
    return received_;
}
std::vector<SandboxServer::Received> SandboxServer::RequestsTo(const std::string& path) const
{
    std::lock_guard lock(mutex_);
    std::vector<Received> out;
    for (auto& r : received_)
        if (r.path == path) out.push_back(r);
    return out;
}
void SandboxServer::ClearRequests()
{
    std::lock_guard lock(mutex_);
    received_.clear();
}

// Pads the counter to ten digits: 7 with the prefix "SB" gives "SB0000000007". The caller must
// hold mutex_, and finds the number just used as nextOrder_ - 1.
std::string SandboxServer::NewOrderNo(const char* prefix)
{
    return fmt::format("{}{:010}", prefix, nextOrder_++);
}

// The common first step of the routes: it records the request, then applies the answer delay and
// the next fault. False means the handler must add nothing, because the answer is already set or
// the server is stopping.
bool SandboxServer::Begin(const httplib::Request& req, httplib::Response& res)
{
    // The waits below release this lock while they sleep, so other requests and AdvanceClock() can
    // still get in.
    std::unique_lock lock(mutex_);
    Received r { req.method, req.path, {}, {}, req.body };
    for (auto& [k, v] : req.params) r.params.emplace(k, v);
    for (auto& [k, f] : req.files) r.params.emplace(k, f.content);
    for (auto& [k, v] : req.headers) r.headers.emplace(k, v);
    // Recorded before any delay or check, so a request shows up in Requests() while it is held and
    // even if it is refused later.
    received_.push_back(std::move(r));

    if (answerDelay_ > 0) {
        // Held on the manual clock (or in real time) as if the network were slow.
        std::string id = req.get_header_value(RequestIdHeader);
        double until = clock_ + answerDelay_;
        auto held = held_.emplace(id, until);
        if (manualClock_) {
            stopping_.wait(lock, [&] { return stopped_ || clock_ >= until - 1e-9; });
        } else {
            stopping_.wait_for(
                lock, std::chrono::duration<double>(answerDelay_), [this] { return stopped_; });
        }
        // Erased through the iterator, since erasing by id would also remove other requests that
        // share it.
        held_.erase(held);
        if (stopped_) return false;
    }
    auto it = faults_.find(req.path);
    if (it == faults_.end() || it->second.empty()) return true;
    Fault fault = it->second.front();
    // Removed before any waiting, so a request arriving meanwhile gets the next fault and not this
    // one again.
    it->second.pop_front();
    switch (fault.kind) {
    case Fault::Kind::Delay:
        // This delay runs in real time even when the manual clock is on. Afterwards the request is
        // handled normally, whereas the other two kinds replace the answer.
        stopping_.wait_for(lock, std::chrono::milliseconds(fault.delayMs), [this] { return stopped_; });
        return !stopped_;
    case Fault::Kind::Status:
        res.status = fault.status;
        res.set_content(fault.body, "text/plain");
        return false;
    case Fault::Kind::Body:
        // The HTTP status is not touched, so the client sees a normal answer with whatever body
        // was chosen, which need not be valid JSON.
        res.set_content(fault.body, "application/json");
        return false;
    }
    return true;
}

void SandboxServer::Routes()
{
    // The handlers capture this object and follow one pattern: count the request, let Begin()
    // decide, then call the route's own method. A new route has to do the same to be seen by the
    // counts, delays and faults.
    auto& s = http_.Server();
    s.Post(R"(/api/v1/payments/(paypal|citcon_cashapp|credit_card|apple_pay))",
        [this](const httplib::Request& req, httplib::Response& res) {
            Serving serving(*this);
            if (Begin(req, res)) PayCenterLaunch(req, res, req.matches[1]);
        });
    auto merchant = [this](const httplib::Request& req, httplib::Response& res) {
        Serving serving(*this);
        if (Begin(req, res)) PayCenterMerchant(req, res);
    };
    s.Get("/api/v1/pay/merchant", merchant);
    s.Post("/api/v1/pay/merchant", merchant);
    s.Get("/api/v1/client/orders/query", [this](const httplib::Request& req, httplib::Response& res) {
        Serving serving(*this);
        if (Begin(req, res)) PayCenterQuery(req, res);
    });
    s.Post(R"(/api/charge/create/([a-z_]*))", [this](const httplib::Request& req, httplib::Response& res) {
        Serving serving(*this);
        if (Begin(req, res)) GameCreate(req, res, req.matches[1]);
    });
    s.Post("/api/charge/webview/commit", [this](const httplib::Request& req, httplib::Response& res) {
        Serving serving(*this);
        if (Begin(req, res)) GameCommit(req, res);
    });
    s.Post("/api/charge/channel", [this](const httplib::Request& req, httplib::Response& res) {
        Serving serving(*this);
        if (Begin(req, res)) GameChannels(req, res);
    });
    s.Get("/sandbox/pay", [this](const httplib::Request& req, httplib::Response& res) {
        Serving serving(*this);
        if (Begin(req, res)) PayPage(req, res);
    });
    s.Get(DoneFragment, [this](const httplib::Request& req, httplib::Response& res) {
        Serving serving(*this);
        if (Begin(req, res)) PayDone(req, res);
    });
}

// Collects the fields and checks them in turn. On the first failure it writes the error answer
// itself, so callers simply return on false.
bool SandboxServer::CheckPayCenter(const httplib::Request& req, httplib::Response& res, Fields& fields)
{
    if (!ReadFields(req, fields)) {
        SetJson(res, PayCenterError(1000, "the body is not a JSON object"));
        return false;
    }
    // Only presence is tested here. An empty value passes and is left to the later checks.
    for (const char* key : { "nonce", "app_key", "app_user_id", "timestamp", "signature" }) {
        if (!fields.contains(key)) {
            SetJson(res, PayCenterError(1003, std::string("missing ") + key));
            return false;
        }
    }
    if (Field(fields, "nonce").size() != 16) {
        SetJson(res, PayCenterError(1003, "the nonce is not 16 characters"));
        return false;
    }
    if (Field(fields, "app_key") != credentials_.appKey) {
        SetJson(res, PayCenterError(1002, "unknown app_key"));
        return false;
    }
    std::string signing;
    // Key and value are encoded separately and joined without a sign between them: a=1 adds "YQ=="
    // + "MQ==" + "&". The secret follows the last "&", and the MD5 of the whole text is the
    // signature.
    for (auto& [k, v] : Sorted(fields)) signing += SandboxCrypto::Base64(k) + SandboxCrypto::Base64(v) + "&";
    signing += credentials_.appSecret;
    if (SandboxCrypto::Md5Hex(signing) != Field(fields, "signature")) {
        SetJson(res, PayCenterError(1001, "signature mismatch"));
        return false;
    }
    return true;
}

void SandboxServer::PayCenterLaunch(
    const httplib::Request& req, httplib::Response& res, const std::string& channel)
{
    Fields f;
    if (!CheckPayCenter(req, res, f)) return;
    // The other two channels may launch without order fields, and their orders then hold empty
    // strings.
    bool orderChannel = channel == "paypal" || channel == "citcon_cashapp";
    if (orderChannel)
        for (const char* key : { "app_order_id", "amount", "currency" })
            if (!f.contains(key)) return SetJson(res, PayCenterError(1004, std::string("missing ") + key));

    // Held from the search to the insertion, so two copies of the same launch arriving together
    // cannot both create an order.
    std::lock_guard lock(mutex_);
    // A launch repeated with the same app order id (a client retry, a POST sent again on a reset
    // connection) is the same order, never a second charge.
    std::string appOrderId = Field(f, "app_order_id");
    // An empty id matches nothing, so launches without one create a new order each time. The same
    // id on another channel is also a new order.
    auto same = std::find_if(orders_.begin(), orders_.end(), [&](const auto& o) {
        return !appOrderId.empty() && o.second.appOrderId == appOrderId && o.second.channel == channel;
    });
    Order order;
    if (same != orders_.end()) {
        order = same->second;
    } else {
        order = Order { NewOrderNo("SB"), appOrderId, channel, Field(f, "currency"), Field(f, "amount") };
        order.serial = nextOrder_ - 1;
        // Applies to a new order only. A repeated launch keeps the state its order has reached.
        if (launchStep_ == "complete") order.state = completeState_;
        orders_[order.orderNo] = order;
    }
    // The step is the one set now, so a repeated launch may get a different step from the first
    // while the order number stays the same.
    Json data = { { "step", launchStep_ }, { "order_no", order.orderNo },
        { "app_order_id", order.appOrderId }, { "url", BaseUrl() + "/sandbox/pay?order_no=" + order.orderNo },
        { "status", 1 }, { "monitor", { { "sub_string", { DoneFragment } } } } };
    if (channel == "credit_card") {
        data["request_id"] = "req-" + order.orderNo;
        data["fields"] = Json::array();
        for (auto [key, title] : { std::pair { "card_number", "Card number" },
                 std::pair { "expiry", "MM/YY" }, std::pair { "cvc", "CVC" } })
            data["fields"].push_back(
                { { "key", key }, { "type", "text" }, { "title", title }, { "placeholder", title } });
        // One page script, encrypted as the client expects: "vector#Base64 cipher text".
        std::string iv = SandboxCrypto::RandomText(16);
        // The vector is 16 letters and digits, so it can travel as plain text. Neither it nor
        // Base64 contains "#", which makes the split between the two parts unambiguous.
        auto sealed = SandboxCrypto::AesCbc(
            true, credentials_.appSecret, iv, "document.title = 'Lumorisle sandbox card page';");
        // Stays an empty list when the encryption fails, for instance because the secret's length
        // is not valid for AES.
        data["helpers"] = Json::array();
        if (sealed)
            data["helpers"].push_back({ { "sub_string", "/sandbox/pay" },
                { "content", iv + "#" + SandboxCrypto::Base64(*sealed) } });
    }
    SetJson(res, Json { { "status", 1 }, { "info", "ok" }, { "data", data } }.dump());
}

void SandboxServer::PayCenterQuery(const httplib::Request& req, httplib::Response& res)
{
    Fields f;
    if (!CheckPayCenter(req, res, f)) return;
    std::lock_guard lock(mutex_);
    auto it = orders_.find(Field(f, "order_no"));
    if (it == orders_.end()) return SetJson(res, PayCenterError(1404, "no such order"));
    Order& o = it->second;
    // Counts only queries with a good signature for a known order.
    ++o.queries;
    // Closed by the player before paying (the web view commits with pay status 0): cancelled.
    if (o.state == Paying && Field(f, "pay_status") == "0") o.state = PayCancel;
    // Built after the possible cancelling above, so the answer already shows the new state. The
    // fee is zero, which is why the net amount equals the amount.
    Json data
        = { { "request_id", "req-" + o.orderNo }, { "order_no", o.orderNo }, { "app_order_id", o.appOrderId },
              { "currency", o.currency }, { "amount", o.amount }, { "fee", "0.00" },
              { "net_amount", o.amount }, { "status", o.state }, { "created_at", "2024-01-01 00:00:00" },
              { "pay_at", o.state == PaySuccess ? "2024-01-01 00:01:00" : "" } };
    SetJson(res, Json { { "status", 1 }, { "info", "ok" }, { "data", data } }.dump());
}

void SandboxServer::PayCenterMerchant(const httplib::Request& req, httplib::Response& res)
{
    Fields f;
    if (!CheckPayCenter(req, res, f)) return;
    // The group is sent back as it came, or empty when the request had none.
    Json data = { { "id", 1 }, { "merchant_id", "sandbox-merchant" }, { "gateway", "sandbox" },
        { "group", Field(f, "group") } };
    SetJson(res, Json { { "status", 1 }, { "info", "ok" }, { "data", data } }.dump());
}

// Accepts plain fields or an encrypted envelope. The envelope has its own signature, and the
// fields inside are then checked exactly like plain ones, so an encrypted request is verified
// twice.
bool SandboxServer::CheckGame(const httplib::Request& req, httplib::Response& res, Fields& fields)
{
    if (!ReadFields(req, fields)) {
        SetJson(res, GameError(1000, "the body is not a JSON object"));
        return false;
    }
    if (fields.contains("encrypted")) {
        std::string encrypted = Field(fields, "encrypted"), timestamp = Field(fields, "timestamp");
        // The outer signature covers the encoded text as received, in this fixed order and without
        // sorting, so it is checked before anything is decoded.
        std::string outer = SandboxCrypto::Sha1Hex(
            "encrypted=" + encrypted + "&timestamp=" + timestamp + credentials_.authKey);
        if (outer != Field(fields, "signature")) {
            SetJson(res, GameError(1099, "signature mismatch"));
            return false;
        }
        std::optional<std::string> plain;
        // Undoes the layers from the outside: Base64, zlib, Base64 again, then AES, where the
        // first 16 bytes are the vector. More than 16 bytes are needed so that some cipher text
        // remains. A failing layer leaves plain empty.
        if (auto zipped = SandboxCrypto::FromBase64(encrypted))
            if (auto inner = SandboxCrypto::Inflate(*zipped))
                if (auto sealed = SandboxCrypto::FromBase64(*inner); sealed && sealed->size() > 16)
                    plain = SandboxCrypto::AesCbc(
                        false, credentials_.messageEncryptKey, sealed->substr(0, 16), sealed->substr(16));
        // An empty plain gives a JSON null, so the one check below covers a failure in any layer
        // as well as text that is not an object.
        auto json = plain ? nlohmann::json::parse(*plain, nullptr, false) : nlohmann::json();
        if (!json.is_object()) {
            SetJson(res, GameError(1000, "the encrypted body cannot be read"));
            return false;
        }
        // The envelope's fields must go, or they would be signed along with the inner ones and
        // leave two signatures to choose from.
        fields.clear();
        for (auto& [k, v] : json.items()) fields.emplace(k, ValueText(v));
    }
    if (!fields.contains("signature") || !fields.contains("timestamp")) {
        SetJson(res, GameError(1099, "missing signature or timestamp"));
        return false;
    }
    std::string signing;
    auto pairs = Sorted(fields);
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        auto [k, v] = pairs[i];
        // A "file" field is signed only when it sorts first.
        if (k == "file" && i != 0) continue;
        // An "&" inside such a value would look like a separator, so "a&b" is signed as "a%26b".
        // The search goes on 3 characters later, just past the inserted text.
        if (req.method == "GET" && k.find("picture") != std::string::npos)
            for (std::size_t at = v.find('&'); at != std::string::npos; at = v.find('&', at + 3))
                v.replace(at, 1, "%26");
        if (!signing.empty()) signing += "&";
        signing += k + "=" + v;
    }
    // The fields a=1 and b=2 give "a=1&b=2", with the key appended directly and no "&" before it.
    if (SandboxCrypto::Sha1Hex(signing + credentials_.authKey) != Field(fields, "signature")) {
        SetJson(res, GameError(1099, "signature mismatch"));
        return false;
    }
    // Comes after the signature checks, so a badly signed request does not use up an injected
    // code. The lock ends with this method, which lets callers take it again.
    std::lock_guard lock(mutex_);
    if (auto it = codes_.find(req.path); it != codes_.end() && !it->second.empty()) {
        int code = it->second.front();
        it->second.pop_front();
        SetJson(res, GameError(code, "sandbox answer code"));
        return false;
    }
    return true;
}

// A client asking for compression gets zlib data as Base64 text, and otherwise plain JSON. Error
// answers do not pass through here, so they stay uncompressed JSON even for such a client.
void SandboxServer::AnswerGame(
    const httplib::Request&, httplib::Response& res, const Fields& fields, const std::string& json)
{
    if (Field(fields, "gz_compress") == "1")
        res.set_content(SandboxCrypto::Base64(SandboxCrypto::Deflate(json)), "text/plain");
    else
        SetJson(res, json);
}

// Creates a new order on each call. Unlike PayCenterLaunch(), it does not look for an earlier one.
void SandboxServer::GameCreate(const httplib::Request& req, httplib::Response& res, const std::string& method)
{
    Fields f;
    if (!CheckGame(req, res, f)) return;
    if (!f.contains("name") || !f.contains("charge_id"))
        return SetJson(res, GameError(20001, "missing name or charge_id"));
    std::lock_guard lock(mutex_);
    Order order { NewOrderNo("GS"), "", Field(f, "name"), "USD", "" };
    order.serial = nextOrder_ - 1;
    // Text that does not start with a number becomes 0.
    order.chargeId = std::atoi(Field(f, "charge_id").c_str());
    orders_[order.orderNo] = order;
    Json data = { { "step", riskEnd_ ? "risk_control" : "webview" }, { "charge_id", order.chargeId },
        { "order_id", order.orderNo }, { "url", BaseUrl() + "/sandbox/pay?order_no=" + order.orderNo },
        { "monitor", { { "sub_string", { DoneFragment } } } } };
    // The end time is present only under risk control. The order is created and its payment
    // address sent in either case.
    if (riskEnd_) data["risk_charge_end_time"] = *riskEnd_;
    (void)method;
    AnswerGame(req, res, f,
        Json { { "code", 0 }, { "message", "ok" }, { "time", std::time(nullptr) }, { "data", data } }.dump());
}

// Reports the order's state without changing it. The payment page or SetOrderState() has to have
// moved it on before.
void SandboxServer::GameCommit(const httplib::Request& req, httplib::Response& res)
{
    Fields f;
    if (!CheckGame(req, res, f)) return;
    std::lock_guard lock(mutex_);
    auto it = orders_.find(Field(f, "order_id"));
    if (it == orders_.end()) return SetJson(res, GameError(20001, "no such order"));
    const Order& o = it->second;
    // The same zero amounts stand for both the balance and the charged amount, since no real
    // account is kept.
    Json balance = { { "money", 0.0 }, { "chips", 0 }, { "bonus", 0.0 } };
    Json data = { { "step", "complete" }, { "charge_id", o.chargeId }, { "status", o.state },
        { "order_id", o.orderNo }, { "balance", balance }, { "user_id", 0 }, { "id", 1 }, { "error", "" },
        { "error_handle", 0 }, { "charge_amount", balance }, { "channel", o.channel },
        { "net_amount", o.amount }, { "adjust", { { "amount", 0.0 }, { "is_push", 0 } } } };
    AnswerGame(req, res, f,
        Json { { "code", 0 }, { "message", "ok" }, { "time", std::time(nullptr) }, { "data", data } }.dump());
}

void SandboxServer::GameChannels(const httplib::Request& req, httplib::Response& res)
{
    Fields f;
    if (!CheckGame(req, res, f)) return;
    // The list is fixed and reads no shared state, so no lock is taken.
    Json data = Json::array();
    for (const char* name : { "paypal", "cash_app", "credit_card" })
        data.push_back({ { "name", name }, { "method", "" }, { "merchant_id", "sandbox-merchant" } });
    AnswerGame(req, res, f, Json { { "code", 0 }, { "message", "ok" }, { "data", data } }.dump());
}

void SandboxServer::PayPage(const httplib::Request& req, httplib::Response& res)
{
    std::string orderNo = req.get_param_value("order_no");
    bool known = false;
    {
        // The lock covers only the lookup, and the page is built after it is released.
        std::lock_guard lock(mutex_);
        known = orders_.contains(orderNo);
    }
    // An unknown number is answered without being repeated in the page. The text below can rely on
    // orderNo being one that NewOrderNo() made.
    if (!known) {
        res.status = 404;
        res.set_content("<html><body><p>No such order.</p></body></html>", "text/html");
        return;
    }
    // The order number is ours (letters and digits), so it goes into the page as it is.
    std::string done = std::string(DoneFragment) + "?order_no=" + orderNo;
    // Both links lead to the closing page and differ only in result, which PayDone() reads.
    res.set_content(
        fmt::format("<html><head><title>Lumorisle sandbox payment</title></head><body>"
                    "<h1>Sandbox payment</h1><p>Order {0}. No money is charged.</p>"
                    "<p><a id=\"pay\" href=\"{1}&amp;result=paid\">Pay</a> "
                    "<a id=\"cancel\" href=\"{1}&amp;result=cancel\">Cancel</a></p></body></html>",
            orderNo, done),
        "text/html");
}

void SandboxServer::PayDone(const httplib::Request& req, httplib::Response& res)
{
    std::string orderNo = req.get_param_value("order_no");
    // Any other value, or none, counts as cancelling.
    bool paid = req.get_param_value("result") == "paid";
    {
        std::lock_guard lock(mutex_);
        auto it = orders_.find(orderNo);
        // Only an order still being paid changes, so the first result stands: opening the cancel
        // link after paying, or loading the page again, leaves the state alone.
        if (it != orders_.end() && it->second.state == Paying)
            it->second.state = paid ? PaySuccess : PayCancel;
    }
    res.set_content(
        std::string("<html><body><p>") + (paid ? "Paid." : "Cancelled.") + "</p></body></html>", "text/html");
}

} // namespace lumorisle::sandbox
