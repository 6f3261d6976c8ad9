// Keeping unconfirmed pay-center orders and asking about them again.
#include "payments/PendingOrders.h"

#include <fmt/format.h>

#include "engine/Engine.h"
#include "net/QueryOrderRequest.h"
#include "net/QueryOrderResponse.h"
#include "payments/DebugLog.h"
#include "payments/FunctionDefine.h"
#include "payments/ServerTimeTool.h"

namespace lumorisle {

namespace {
platform::PreferenceStore* Store()
{
    engine::Engine* engine = engine::Engine::Instance();
    return engine ? engine->Platform().preferences.get() : nullptr;
}
} // namespace

std::vector<PendingOrders::Entry> PendingOrders::List()
{
    std::vector<Entry> entries;
    platform::PreferenceStore* store = Store();
    if (!store) return entries;
    auto json = nlohmann::json::parse(store->GetString(StoreKey, "[]"), nullptr, false);
    if (!json.is_array()) return entries;
    for (const auto& item : json) {
        if (!item.is_object() || !item.contains("order_no") || !item["order_no"].is_string()) continue;
        Entry e;
        e.order_no = item["order_no"].get<std::string>();
        if (item.contains("commodity"))
            e.commodity = ChargeMallResponse::Commodity::FromJson(item["commodity"]);
        if (item.contains("since") && item["since"].is_number_integer()) e.since = item["since"].get<int>();
        if (!e.order_no.empty()) entries.push_back(std::move(e));
    }
    return entries;
}

void PendingOrders::Write(const std::vector<Entry>& entries)
{
    platform::PreferenceStore* store = Store();
    if (!store) return;
    nlohmann::json json = nlohmann::json::array();
    for (const Entry& e : entries)
        json.push_back(
            { { "order_no", e.order_no }, { "commodity", e.commodity.ToJson() }, { "since", e.since } });
    store->SetString(StoreKey, json.dump());
}

void PendingOrders::Remember(const std::string& order_no, const ChargeMallResponse::Commodity& commodity)
{
    if (order_no.empty()) return;
    std::vector<Entry> entries = List();
    for (const Entry& e : entries)
        if (e.order_no == order_no) return;
    entries.push_back({ order_no, commodity, ServerTimeTool::ServerTimeSpanSecondsInt32() });
    Write(entries);
    Commit();
}

void PendingOrders::Forget(const std::string& order_no)
{
    std::vector<Entry> entries = List();
    auto before = entries.size();
    std::erase_if(entries, [&](const Entry& e) { return e.order_no == order_no; });
    if (entries.size() != before) Write(entries);
}

bool PendingOrders::IsFinal(int state)
{
    return state != static_cast<int>(QueryOrderState::Creat)
        && state != static_cast<int>(QueryOrderState::Paying);
}

void PendingOrders::Settle(const std::string& order_no, int state)
{
    if (!IsFinal(state)) return;
    bool paid = state == static_cast<int>(QueryOrderState::PaySuccess);
    bool heard
        = FunctionDefine::Instance && FunctionDefine::Instance->chargeSuccessCallBackParams1.HasSubscribers();
    if (paid && !heard) return;
    Forget(order_no);
}

void PendingOrders::Commit()
{
    if (platform::PreferenceStore* store = Store()) store->Commit();
}

void PendingOrders::Retry()
{
    // Without a pay center the orders wait for a run that has one.
    if (!FunctionDefine::Instance || FunctionDefine::Instance->payCenterUrl.empty()) return;
    std::vector<Entry> entries = List();
    int now = ServerTimeTool::ServerTimeSpanSecondsInt32();
    std::vector<Entry> kept;
    for (Entry& e : entries)
        if (now - e.since <= KeepSeconds) kept.push_back(std::move(e));
    if (kept.size() != entries.size()) {
        DebugLog::LogWarning(
            fmt::format("PendingOrders: {0} unconfirmed orders are given up", entries.size() - kept.size()));
        Write(kept);
        Commit();
    }
    RetryFrom(std::move(kept), 0);
}

void PendingOrders::RetryFrom(std::vector<Entry> entries, size_t index)
{
    if (index >= entries.size()) return;
    Entry entry = entries[index];
    DebugLog::Log("PendingOrders: asking again about order " + entry.order_no);
    auto request = std::make_shared<QueryOrderRequest>(
        entry.order_no, [entries, index, entry](const std::string& text) {
            std::shared_ptr<QueryOrderResponse> answer = PayCenterResponse::Parse<QueryOrderResponse>(text);
            if (answer && !answer->IsFailed()) {
                Settle(entry.order_no, answer->data.status);
                if (answer->data.IsPaid() && FunctionDefine::Instance)
                    FunctionDefine::Instance->OnChargeSucc(entry.commodity);
                Commit();
            }
            RetryFrom(entries, index + 1);
        });
    request->Get();
}

} // namespace lumorisle
