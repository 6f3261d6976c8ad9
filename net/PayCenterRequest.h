// One call to the pay center: its parameters, signature, wire forms, retries and waiting overlay.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "net/RequestParam.h"
#include "platform/HttpClient.h"

namespace engine {
class GameObject;
}

namespace lumorisle {

// Made by the payment screens with std::make_shared (Post and Get need the shared owner), given its
// parameters, then sent with Post() or Get(). Every send carries "nonce", "app_key", "app_user_id"
// and a fresh "timestamp", and is signed with the application secret, which never leaves this
// object and is never logged.
class PayCenterRequest : public std::enable_shared_from_this<PayCenterRequest> {
public:
    using ResultCallback = std::function<void(const std::string& text)>;
    using Param = NetWork::RequestParam;
    using Value = NetWork::ParamValue;

    static constexpr const char* SignatureName = "signature";
    static constexpr std::string_view nonceChars = "abcdefghijklmnopqrstuvwxyz0123456789";
    static constexpr int defTimeOut = 30;

    // The nonce (16 characters of nonceChars), the application key and the user id, in that order.
    explicit PayCenterRequest(ResultCallback onResult);
    virtual ~PayCenterRequest() = default;

    // Receives the answer text of a server that answered at all (an HTTP error status arrives as a
    // made-up answer with status 0); never called when no attempt got an answer.
    ResultCallback OnResult;
    // Called instead when the last attempt ended without any answer (network down, timeouts).
    std::function<void()> OnNoAnswer;
    // Requests with a tag are kept apart from untagged ones about the same order ("recheck": the
    // game's own re-check of an order must never hold up the player's query of it).
    std::string uniqueTag;
    std::string api; // below the base address, without a leading "/"
    bool isGet = false; // set by Get()
    bool useRawData = false; // POST: JSON body (true) or URL-encoded form (false)
    float delayRe = 0; // seconds before the first send
    int repeat = 1; // sends still allowed; one is taken before each send
    float repeatSpace = 0; // seconds before a repeated send
    std::vector<Param> Params;
    std::string signature; // of the last send
    int timeout = defTimeOut; // seconds
    engine::GameObject* waitParent = nullptr;
    engine::GameObject* waitParentEx = nullptr;
    std::string waitDesc;

    // The overlay key: setting "DepositInfoUI" stores "PayC_DepositInfoUI".
    const std::string& waitName() const { return waitName_; }
    void SetWaitName(const std::string& name) { waitName_ = "PayC_" + name; }

    // The API and the order the request is about (its "order_no", else its "app_order_id"); the API
    // alone for requests about no order.
    std::string OrderKey() const;
    // What the manager keeps one request at a time for: OrderKey, and uniqueTag when it is set.
    std::string UniqueKey() const;

    // Appends; a repeated key is not merged.
    void AddParam(const std::string& key, Value value);
    // Hands this request to the pay-center manager (dropped when there is none, or when a request
    // for the same API is still running).
    void Post();
    void Get();

    // Sets "timestamp" to the payment clock's now: replaced in place when present, else appended.
    void AutoTimestampParam();
    // Sorts Params by key and signs them (see the source for the signing string).
    void GenSignature();
    // Timestamp, signature, and the query "signature=...&key=value..." in key order, keys and values
    // percent-encoded.
    std::string GenGetParams();
    // Timestamp, the parameters as form fields in their order, then the signature field.
    void SetFormFields(platform::HttpRequestData& request);
    // Timestamp and the JSON body with the signature as its last member.
    std::string GenPostJsonData();
    std::string GenPostByteData() { return GenPostJsonData(); }

    // MD5 of the text's UTF-8 bytes as 32 lower-case hexadecimal digits.
    static std::string GetMD5x2(const std::string& text);
    // The signing string of params under secret (the caller keeps it out of the log).
    static std::string SigningString(const std::vector<Param>& params, const std::string& secret);

private:
    std::string waitName_;
};

} // namespace lumorisle
