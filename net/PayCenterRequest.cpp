// Pay-center parameters, signature and the three wire forms.
#include "net/PayCenterRequest.h"

#include <algorithm>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "net/HTTPHelper.h"
#include "net/KeyOrder.h"
#include "net/PayCenterManager.h"
#include "payments/DebugLog.h"
#include "payments/FunctionDefine.h"
#include "payments/HelperFuncs.h"
#include "payments/RandomCenter.h"
#include "payments/ServerTimeTool.h"
#include "state/Security.h"

namespace lumorisle {

namespace {
// Builds the parameters of a pay-center call and turns them into a signed query, form or JSON
// body. The constructor adds the fixed parameters and callers append theirs. Each wire form first
// refreshes the timestamp and then signs, since the signature covers it. Signing sorts the shared
// Params list in place, so the order lasts into later sends of the same object.
std::string Base64(const std::string& text)
{
    return Security::ToBase64(std::vector<std::uint8_t>(text.begin(), text.end()));
}
const FunctionDefine* Config()
{
    return FunctionDefine::Instance;
}
} // namespace

PayCenterRequest::PayCenterRequest(ResultCallback onResult)
    : OnResult(std::move(onResult))
{
    std::string nonce;
    for (int i = 0; i < 16; ++i)
        nonce += nonceChars[static_cast<std::size_t>(
            RandomCenter::Instance().GetIntRange(0, static_cast<int>(nonceChars.size())))];
    AddParam("nonce", nonce);
    // Without a configuration the parameter is still added, with an empty value.
    AddParam("app_key", Config() ? Config()->payCenterAppKey : std::string());
    AddParam("app_user_id", HelperFuncs::GetUserId());
}

void PayCenterRequest::AddParam(const std::string& key, Value value)
{
    Params.push_back({ key, std::move(value) });
}

std::string PayCenterRequest::OrderKey() const
{
    // The key names form the outer loop, so "order_no" wins even when "app_order_id" was added
    // earlier. For api "pay" and order "A7" the result is "pay?order_no=A7".
    for (const char* key : { "order_no", "app_order_id" })
        for (const auto& p : Params)
            if (p.key == key) return api + "?" + key + "=" + p.ValueText();
    return api;
}

std::string PayCenterRequest::UniqueKey() const
{
    // With the tag "recheck" that key becomes "pay?order_no=A7#recheck", distinct from the
    // untagged one.
    return uniqueTag.empty() ? OrderKey() : OrderKey() + "#" + uniqueTag;
}

void PayCenterRequest::Post()
{
    // Passes on shared ownership, so the request can outlive the caller's pointer; an object
    // without a shared owner makes shared_from_this throw.
    PayCenterManager::Post(shared_from_this());
}

void PayCenterRequest::Get()
{
    PayCenterManager::Get(shared_from_this());
}

void PayCenterRequest::AutoTimestampParam()
{
    int now = ServerTimeTool::ServerTimeSpanSecondsInt32();
    for (auto& p : Params)
        if (p.key == "timestamp") {
            // Overwritten rather than appended, so a repeated send does not carry two timestamps.
            p.value = now;
            return;
        }
    AddParam("timestamp", now);
}

std::string PayCenterRequest::GetMD5x2(const std::string& text)
{
    return Security::Md5(text);
}

// Base64 (key) + Base64 (value text) + "&" for each pair in key order, then the secret.
std::string PayCenterRequest::SigningString(const std::vector<Param>& params, const std::string& secret)
{
    // Key "a" with value text "b" adds "YQ==Yg==&". An empty list leaves just the secret, and the
    // order of params changes the result, so GenSignature sorts first.
    std::string text;
    for (const auto& p : params) text += Base64(p.key) + Base64(p.ValueText()) + "&";
    return text + secret;
}

void PayCenterRequest::GenSignature()
{
    NetWork::KeyOrder::Sort(Params);
    signature = GetMD5x2(SigningString(Params, Config() ? Config()->payCenterAppSecret : std::string()));
    DebugLog::Purple(fmt::format("PayCenterRequest {0}: signature={1}", api, signature));
}

std::string PayCenterRequest::GenGetParams()
{
    // Has to precede GenSignature, or the signature would cover the previous timestamp.
    AutoTimestampParam();
    GenSignature();
    std::string query = std::string(SignatureName) + "=" + signature;
    // Params are already sorted by GenSignature here, so the query follows the signed order.
    for (const auto& p : Params)
        query += "&" + NetWork::HTTPHelper::EscapeQueryText(p.key) + "="
            + NetWork::HTTPHelper::EscapeQueryText(p.ValueText());
    return query;
}

void PayCenterRequest::SetFormFields(platform::HttpRequestData& request)
{
    AutoTimestampParam();
    // Runs before the sort in GenSignature: a first send keeps the order of adding, a repeated one
    // finds the list sorted.
    for (const auto& p : Params) {
        if (p.key.empty()) {
            DebugLog::LogError(fmt::format("PayCenterRequest {0} error:Key=null", api));
            continue;
        }
        if (!p.HasValue()) {
            DebugLog::LogError(fmt::format("PayCenterRequest {0} error:Value=null", api));
            continue;
        }
        request.form.push_back({ p.key, p.ValueText() });
    }
    GenSignature();
    request.form.push_back({ SignatureName, signature });
}

std::string PayCenterRequest::GenPostJsonData()
{
    AutoTimestampParam();
    // The ordered type keeps insertion order, which leaves the signature last.
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    for (const auto& p : Params) {
        if (p.key.empty()) {
            DebugLog::LogError(fmt::format("PayCenterRequest {0} error:Key=null", api));
            continue;
        }
        if (!p.HasValue()) {
            DebugLog::LogError(fmt::format("PayCenterRequest {0} error:Value=null", api));
            continue;
        }
        // Assigns the value in its own type, so a number stays a number in the JSON instead of
        // becoming text as in the form.
        std::visit(
            [&](const auto& v) {
                // The visitor is compiled for the empty alternative too, so its assignment is left
                // out at compile time.
                if constexpr (!std::is_same_v<std::decay_t<decltype(v)>, std::monostate>) body[p.key] = v;
            },
            p.value);
    }
    GenSignature();
    body[SignatureName] = signature;
    // Text that is not UTF-8 is sent with replacement characters rather than stopping the request.
    return body.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

} // namespace lumorisle
