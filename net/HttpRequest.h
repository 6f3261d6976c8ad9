// One call to the game server: parameters, SHA-1 signature, wire forms, optional encrypted body.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "net/RequestParam.h"
#include "net/Response.h"
#include "net/ResponseParser.h"
#include "platform/HttpClient.h"

namespace engine {
class GameObject;
}

namespace lumorisle::NetWork {

// Made with std::make_shared (Post and Get need the shared owner). The signing key and the body
// encryption key come from the payment configuration and are never logged; neither is `signature`,
// the signing string, which contains the key.
class HttpRequest : public std::enable_shared_from_this<HttpRequest> {
public:
    using ResultCallback = std::function<void(const std::shared_ptr<Response>& response)>;
    using Param = RequestParam;
    using Value = ParamValue;

    static constexpr const char* SignatureName = "signature";
    static constexpr int defTimeOut = 15;
    static constexpr int userLoginTimeOut = 30;

    explicit HttpRequest(ResultCallback onResult)
        : OnResult(std::move(onResult))
    {
    }
    virtual ~HttpRequest() = default;

    ResultCallback OnResult; // the parsed answer, or a Response with the failure's code
    std::string api; // below the base address
    bool isGet = false;
    bool useRawData = false; // POST: JSON body (true) or form fields (false)
    float delayReq = 0; // seconds before each send
    int repeat = 1; // sends still allowed; one is taken before each send
    float repeatSpace = 1.0f; // seconds before a repeated send
    bool CallOnceWhenError = false; // true: failed attempts that will be repeated stay silent
    int needLog = 2; // > 0: the answer text is logged
    std::vector<Param> Params;
    std::optional<std::string> fileData; // sent as the binary form field "file"
    std::string signature, signatured; // signing string (secret: never logged) and its SHA-1
    std::string encryptSignature, encryptSignatured;
    int timeout = defTimeOut; // seconds
    bool doWithNoToken = true; // sent, and repeated, only while true
    std::string waitName;
    engine::GameObject* waitParent = nullptr;
    engine::GameObject* waitParentEx = nullptr;
    std::string waitDesc;
    bool updateTimestamp = false; // a repeated send refreshes "timestamp" only when true
    bool zip = false; // the answer may come compressed
    bool isEncrypt = false; // the JSON body goes encrypted when encryption is switched on
    long long UserId = 0;

    void AddParam(const std::string& key, Value value);
    void AddFile(std::string bytes) { fileData = std::move(bytes); }
    void UseGZipCompress();
    void UseEncrypt();
    // "timezone", "language" (the device's, e.g. "English") and "distinct_id".
    void AddLoginParams(const std::string& distinct_id);
    // Whole hours of the local offset from UTC ("8", "-5"; +5:30 gives "5"), fixed on first use.
    static std::string Timezone();

    void Post();
    void Get();

    // Appends "timestamp" when absent; refreshes it only when updateTimestamp is true.
    void AutoTimestamp();
    // Sorts Params and signs them: key=value pairs joined by "&", then the key; SHA-1 hex.
    void GenSignature();
    // "signature=<sha1>&key=value..." in key order, keys and values percent-encoded.
    std::string GenGetParams();
    void SetFormFields(platform::HttpRequestData& request);
    std::string GenPostJsonData();
    std::string GenPostByteData() { return GenPostJsonData(); }
    // The "timestamp" parameter as an int, or the payment clock's now when there is none.
    int GetParamTimeStamp() const;
    // SHA-1 hex of "encrypted=...&timestamp=..." followed by the key.
    std::string GenEncryptSignature(const nlohmann::ordered_json& body);

    // Forgets the fixed time zone (tests).
    static void ResetTimezone() { timezone_.reset(); }

protected:
    // Reads this API's answers as T unless a parser is registered for it.
    template <class T> void ParseAs() { ResponseParser::RegisterType<T>(api); }

private:
    static inline std::optional<std::string> timezone_;
};

} // namespace lumorisle::NetWork
