// Game-server parameters, signatures and wire forms.
#include "net/HttpRequest.h"

#include <chrono>
#include <cstdlib>
#include <ctime>

#include <fmt/format.h>

#include "engine/Engine.h"
#include "net/ApiManager.h"
#include "net/HTTPHelper.h"
#include "net/KeyOrder.h"
#include "net/Sha1.h"
#include "payments/DebugLog.h"
#include "payments/FunctionDefine.h"
#include "payments/ServerTimeTool.h"

namespace lumorisle::NetWork {

namespace {
// Prepares a game-server call in one of three forms: a GET query, form fields or a JSON body. Each
// form first settles the timestamp, then signs, then attaches the signature; the timestamp is part
// of the signed text, so changing a parameter after signing invalidates the signature. All forms
// share Params, which signing sorts in place. An encrypted body gets a second signature over its
// own two fields. The key is fetched at each signing and is empty when no payment configuration
// exists.
std::string AuthKey()
{
    return FunctionDefine::Instance ? FunctionDefine::Instance->authKey : std::string();
}

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to)
{
    // The search resumes after the inserted text, so a replacement that contains the searched text
    // is not replaced again.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}
} // namespace

void HttpRequest::AddParam(const std::string& key, Value value)
{
    // Appends without looking for the key: a repeated key gives two form fields, while a JSON body
    // keeps only the later value.
    Params.push_back({ key, std::move(value) });
}

void HttpRequest::UseGZipCompress()
{
    zip = true;
    // An ordinary parameter, so it is signed and must be added before the request is sent.
    AddParam("gz_compress", 1);
}

void HttpRequest::UseEncrypt()
{
    isEncrypt = true;
    // Encryption applies to the JSON body, so form fields are ruled out here.
    useRawData = true;
}

void HttpRequest::AddLoginParams(const std::string& distinct_id)
{
    std::string language = "English";
    if (engine::Engine* engine = engine::Engine::Instance(); engine && engine->Platform().device)
        language = engine->Platform().device->SystemLanguage();
    AddParam("timezone", Timezone());
    AddParam("language", language);
    AddParam("distinct_id", distinct_id);
}

std::string HttpRequest::Timezone()
{
    if (timezone_) return *timezone_;
    long long offset = 0;
    if (engine::Engine* engine = engine::Engine::Instance(); engine && engine->Platform().device) {
        const platform::Device& device = *engine->Platform().device;
        offset = device.UtcOffset(device.Now()).count();
    } else {
        std::time_t now = std::time(nullptr);
        std::tm local {};
        localtime_r(&now, &local);
        offset = local.tm_gmtoff;
    }
    // An offset of -3:30 is -12600 seconds and gives "-3". The cached text outlives a later change
    // of the device's zone or of daylight saving.
    timezone_ = std::to_string(offset / 3600); // whole hours, toward zero
    DebugLog::Log("HttpRequest: time zone " + *timezone_);
    return *timezone_;
}

void HttpRequest::Post()
{
    ApiManager::Post(shared_from_this());
}

void HttpRequest::Get()
{
    ApiManager::Get(shared_from_this());
}

void HttpRequest::AutoTimestamp()
{
    int now = ServerTimeTool::ServerTimeSpanSecondsInt32();
    for (auto& p : Params)
        if (p.key == "timestamp") {
            // On a repeated send the entry from the first attempt is found here and, by default,
            // kept, so the signed time does not move.
            if (updateTimestamp) p.value = now;
            return;
        }
    AddParam("timestamp", now);
}

int HttpRequest::GetParamTimeStamp() const
{
    for (const auto& p : Params) {
        if (p.key != "timestamp") continue;
        if (auto* i = std::get_if<int>(&p.value)) return *i;
        if (auto* l = std::get_if<long long>(&p.value)) return static_cast<int>(*l);
        // Text that does not start with a number gives 0, not the clock's time.
        if (auto* s = std::get_if<std::string>(&p.value)) return std::atoi(s->c_str());
        if (auto* d = std::get_if<double>(&p.value)) return static_cast<int>(*d);
    }
    return ServerTimeTool::ServerTimeSpanSecondsInt32();
}

void HttpRequest::GenSignature()
{
    // Sorting changes Params itself, so a query built afterwards lists its parameters in the order
    // that was signed.
    KeyOrder::Sort(Params);
    std::string text;
    for (std::size_t i = 0; i < Params.size(); ++i) {
        const Param& p = Params[i];
        // A file's bytes are not signed, unless the file comes first.
        if (p.key == "file" && i != 0) continue;
        std::string value = p.ValueText();
        // Affects only the signed text; the query escapes the original value separately.
        if (isGet && p.key.find("picture") != std::string::npos) value = ReplaceAll(value, "&", "%26");
        if (!text.empty()) text += "&";
        text += p.key + "=" + value;
    }
    // The key follows the last value with no separator: id=7 and name=a sign as "id=7&name=a" plus
    // the key.
    signature = text + AuthKey();
    signatured = Sha1::Hex(signature);
    if (needLog >= 1) DebugLog::Log(fmt::format("HttpRequest {0}: signed", api));
}

std::string HttpRequest::GenGetParams()
{
    AutoTimestamp();
    GenSignature();
    std::string query = std::string(SignatureName) + "=" + signatured;
    // Values are signed raw and escaped only here, so the signature matches what the server sees
    // after decoding.
    for (const auto& p : Params)
        query += "&" + HTTPHelper::EscapeQueryText(p.key) + "=" + HTTPHelper::EscapeQueryText(p.ValueText());
    return query;
}

void HttpRequest::SetFormFields(platform::HttpRequestData& request)
{
    AutoTimestamp();
    for (const auto& p : Params) {
        if (p.key.empty() || !p.HasValue()) {
            DebugLog::LogError(
                fmt::format("HttpRequest {0} error:{1}", api, p.key.empty() ? "Key=null" : "Value=null"));
            continue;
        }
        request.form.push_back({ p.key, p.ValueText() });
    }
    // These bytes come from fileData and not from Params, so the signature does not cover them.
    if (fileData) request.form.push_back({ "file", *fileData, true });
    GenSignature();
    request.form.push_back({ SignatureName, signatured });
}

std::string HttpRequest::GenPostJsonData()
{
    AutoTimestamp();
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    for (const auto& p : Params) {
        if (p.key.empty() || !p.HasValue()) {
            DebugLog::LogError(
                fmt::format("HttpRequest {0} error:{1}", api, p.key.empty() ? "Key=null" : "Value=null"));
            continue;
        }
        // Values go out as JSON strings, numbers included, matching the text that is signed.
        body[p.key] = p.ValueText();
    }
    GenSignature();
    body[SignatureName] = signatured;
    // Compact output; invalid UTF-8 is replaced by U+FFFD, where the default handler would throw.
    return body.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string HttpRequest::GenEncryptSignature(const nlohmann::ordered_json& body)
{
    // A missing field signs as empty text or 0, but one of the wrong type makes the JSON library
    // throw.
    std::string encrypted = body.value("encrypted", std::string());
    long long timestamp = body.value("timestamp", 0LL);
    encryptSignature = fmt::format("encrypted={0}&timestamp={1}", encrypted, timestamp) + AuthKey();
    encryptSignatured = Sha1::Hex(encryptSignature);
    if (needLog >= 1) DebugLog::Log(fmt::format("HttpRequest {0}: body signed", api));
    return encryptSignatured;
}

} // namespace lumorisle::NetWork
