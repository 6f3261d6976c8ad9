// Keeping unsettled pay-center orders and the ledger of credited ones, and asking about orders again.
#include "payments/PendingOrders.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/Scheduler.h"
#include "engine/Time.h"
#include "net/PayCenterManager.h"
#include "net/QueryOrderRequest.h"
#include "net/QueryOrderResponse.h"
#include "payments/DebugLog.h"
#include "payments/DepositInfoUI.h"
#include "payments/FunctionDefine.h"
#include "payments/PaymentNotices.h"
#include "payments/ServerTimeTool.h"
#include "state/Security.h"
#include "store/IAPManager.h"

namespace lumorisle {

namespace {
// Keeps two lists in the preference store, open orders and credited order numbers, and takes an
// order from the first to the second when it is paid. An order enters through Remember. A query's
// answer goes to Settle, which credits it, drops it or hands it to StillPending; that starts a
// chain of timers in ScheduleRecheck, whose queries, sent by Ask, lead back to Settle. The lists
// are parsed from the store at each read, so only the timer state, watching and
// scheduleGeneration, lives in memory.
platform::PreferenceStore* Store()
{
    engine::Engine* engine = engine::Engine::Instance();
    return engine ? engine->Platform().preferences.get() : nullptr;
}

// Scrambled JSON; lists written by older runs as plain JSON are still read.
nlohmann::json ReadScrambled(const char* key)
{
    platform::PreferenceStore* store = Store();
    if (!store || !store->HasKey(key)) return nlohmann::json::array();
    std::string text = store->GetString(key, "");
    std::optional<std::string> plain = Security::Decrypt(text);
    // With exceptions turned off, malformed text gives a discarded value, which is not an array,
    // so a damaged list reads as empty instead of throwing.
    auto json = nlohmann::json::parse(plain ? *plain : text, nullptr, false);
    return json.is_array() ? json : nlohmann::json::array();
}

void WriteScrambled(const char* key, const nlohmann::json& json)
{
    if (platform::PreferenceStore* store = Store()) store->SetString(key, Security::Encrypt(json.dump()));
}

// Amounts come back as text ("5", "4.99"); they match when they name the same number of cents.
bool SameAmount(const std::string& text, double amount)
{
    if (text.empty()) return false;
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    // The whole text must be a number: "4.99 USD" stops at the space and does not match. "inf" and
    // "nan" do parse, so they are ruled out separately before llround.
    if (end != text.c_str() + text.size() || !std::isfinite(value)) return false;
    return std::llround(value * 100) == std::llround(amount * 100);
}

// Bumped by ResetSchedule: timers of an app that is gone do nothing.
int scheduleGeneration = 0;
// The orders with a re-check timer running, by the generation that started it: one timer an order.
std::map<std::string, int> watching;
} // namespace

std::vector<PendingOrders::Entry> PendingOrders::List()
{
    std::vector<Entry> entries;
    for (const auto& item : ReadScrambled(StoreKey)) {
        // The item is const, and operator[] on a const JSON object must not be given a missing
        // key, so contains comes first.
        if (!item.is_object() || !item.contains("order_no") || !item["order_no"].is_string()) continue;
        Entry e;
        e.order_no = item["order_no"].get<std::string>();
        if (item.contains("commodity"))
            e.commodity = ChargeMallResponse::Commodity::FromJson(item["commodity"]);
        // An entry without a whole-number since keeps 0, which Retry counts as too old once the
        // payment clock shows real Unix time.
        if (item.contains("since") && item["since"].is_number_integer()) e.since = item["since"].get<int>();
        if (!e.order_no.empty()) entries.push_back(std::move(e));
    }
    return entries;
}

std::vector<std::string> PendingOrders::Ledger()
{
    std::vector<std::string> ledger;
    for (const auto& item : ReadScrambled(LedgerKey))
        if (item.is_string() && !item.get<std::string>().empty()) ledger.push_back(item.get<std::string>());
    return ledger;
}

bool PendingOrders::IsCredited(const std::string& order_no)
{
    std::vector<std::string> ledger = Ledger();
    return std::find(ledger.begin(), ledger.end(), order_no) != ledger.end();
}

void PendingOrders::Write(const std::vector<Entry>& entries)
{
    nlohmann::json json = nlohmann::json::array();
    for (const Entry& e : entries)
        json.push_back(
            { { "order_no", e.order_no }, { "commodity", e.commodity.ToJson() }, { "since", e.since } });
    WriteScrambled(StoreKey, json);
}

void PendingOrders::WriteLedger(const std::vector<std::string>& ledger)
{
    // CreditOnce appends, so the oldest numbers are at the front: with 1001 of them the copy
    // starts at index 1 and the first one drops out.
    auto first = ledger.size() > LedgerSize ? ledger.end() - LedgerSize : ledger.begin();
    WriteScrambled(LedgerKey, nlohmann::json(std::vector<std::string>(first, ledger.end())));
}

void PendingOrders::Remember(const std::string& order_no, const ChargeMallResponse::Commodity& commodity)
{
    if (order_no.empty() || IsCredited(order_no)) return;
    std::vector<Entry> entries = List();
    // A repeated call leaves the first entry as it is, so since, from which Retry counts
    // KeepSeconds, is not renewed.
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

void PendingOrders::Commit()
{
    if (platform::PreferenceStore* store = Store()) store->Commit();
}

bool PendingOrders::CreditOnce(const std::string& order_no, const ChargeMallResponse::Commodity& commodity)
{
    std::vector<std::string> ledger = Ledger();
    if (!order_no.empty() && std::find(ledger.begin(), ledger.end(), order_no) != ledger.end()) {
        DebugLog::LogWarning(
            fmt::format("PendingOrders: order {0} was credited before; nothing is added", order_no));
        Forget(order_no);
        // No coins are saved on this path, so the removal needs its own commit.
        Commit();
        return false;
    }
    // The ledger entry and the forgotten order are written uncommitted; the coins' save that the
    // success callback ends in commits all three together, so a crash keeps either all or none.
    if (!order_no.empty()) {
        ledger.push_back(order_no);
        WriteLedger(ledger);
        Forget(order_no);
    }
    if (FunctionDefine::Instance) FunctionDefine::Instance->OnChargeSucc(commodity);
    Commit();
    PaymentNotices::Credited(IAPManager::PackCoins(commodity.productId).value_or(0));
    return true;
}

PendingOrders::Outcome PendingOrders::Settle(const std::string& order_no,
    const ChargeMallResponse::Commodity& commodity, const QueryOrderResponse& answer)
{
    // An answer about another order or another amount is not this order's: nothing is credited.
    if (answer.data.order_no != order_no
        || (answer.data.IsPaid() && !SameAmount(answer.data.amount, commodity.amount))) {
        DebugLog::LogError(fmt::format(
            "PendingOrders: the answer about order {0} names order \"{1}\" and amount \"{2}\" (asked: {3}); "
            "nothing is credited",
            order_no, answer.data.order_no, answer.data.amount, commodity.amount));
        StillPending(order_no);
        return Outcome::Pending;
    }
    if (!IsFinal(answer.data.status)) {
        StillPending(order_no);
        return Outcome::Pending;
    }
    if (answer.data.IsPaid()) {
        // CreditOnce writes the ledger before it calls the success callback. Without a listener
        // the order would count as credited though no coins were added, so it stays in the list
        // for a later query.
        bool heard = FunctionDefine::Instance
            && FunctionDefine::Instance->chargeSuccessCallBackParams1.HasSubscribers();
        if (!heard) return Outcome::NotHeard;
        bool credited = CreditOnce(order_no, commodity);
        // Credited() has already cleared the pending card; this call matters for an order found in
        // the ledger, where CreditOnce shows no notice.
        if (List().empty()) PaymentNotices::Settled();
        return credited ? Outcome::Credited : Outcome::AlreadyCredited;
    }
    Forget(order_no);
    Commit();
    PaymentNotices::Refused();
    if (List().empty()) PaymentNotices::Settled();
    return Outcome::Refused;
}

void PendingOrders::StillPending(const std::string& order_no)
{
    // An order that is not in the list, because it was settled meanwhile or never remembered, gets
    // neither a notice nor a timer.
    bool kept = false;
    for (const Entry& e : List()) kept = kept || e.order_no == order_no;
    if (!kept) return;
    PaymentNotices::Pending();
    auto it = watching.find(order_no);
    // Answers to the chain's own queries come through here too; without this check each open
    // answer would start another chain beside the running one.
    if (it != watching.end() && it->second == scheduleGeneration) return;
    watching[order_no] = scheduleGeneration;
    ScheduleRecheck(order_no, 0, engine::Time::RealtimeSinceStartup());
}

void PendingOrders::ResetSchedule()
{
    ++scheduleGeneration;
    watching.clear();
}

void PendingOrders::ScheduleRecheck(const std::string& order_no, std::size_t step, double startedAt)
{
    if (!PayCenterManager::Instance) {
        watching.erase(order_no);
        return;
    }
    constexpr std::size_t steps = std::size(RecheckDelays);
    // Times count from startedAt, not from the previous timer, so delays do not add up. Steps 0 to
    // 4 fall at 2, 5, 10, 20 and 30 seconds, step 5 at 30 + 30 * 1 = 60, step 6 at 90.
    double at = step < steps
        ? startedAt + RecheckDelays[step]
        : startedAt + RecheckDelays[steps - 1] + RecheckEverySeconds * static_cast<double>(step - steps + 1);
    // Step 23 falls at exactly 600 seconds and still runs; step 24 would fall at 630 and ends the
    // chain. Erasing the entry lets a later StillPending start a new one.
    if (at - startedAt > RecheckForSeconds) {
        watching.erase(order_no);
        return;
    }
    int generation = scheduleGeneration;
    float wait = static_cast<float>(std::max(0.0, at - engine::Time::RealtimeSinceStartup()));
    engine::Scheduler::After(
        wait,
        [order_no, step, startedAt, generation] {
            // Leaves watching untouched, since the entry for this order may by now belong to a
            // chain of the newer generation.
            if (generation != scheduleGeneration) return;
            // Read afresh when the timer fires, as the order may have been settled or forgotten
            // during the wait; the chain then ends.
            std::vector<Entry> entries = List();
            auto it = std::find_if(
                entries.begin(), entries.end(), [&](const Entry& e) { return e.order_no == order_no; });
            if (it == entries.end()) {
                watching.erase(order_no);
                return;
            }
            // Only while the player looks at the deposit screen; the next start asks anyway.
            if (DepositInfoUI::Instance && DepositInfoUI::Instance->IsShown()) Ask(*it);
            // The next step is set without waiting for the answer, and also when the deposit
            // screen was closed and nothing was asked.
            ScheduleRecheck(order_no, step + 1, startedAt);
        },
        PayCenterManager::Instance, true);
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
    // Moving entries out does not shorten the vector, so the two sizes still tell how many were
    // dropped. An age of exactly 604800 seconds is kept, 604801 is given up.
    if (kept.size() != entries.size()) {
        DebugLog::LogWarning(
            fmt::format("PendingOrders: {0} unconfirmed orders are given up", entries.size() - kept.size()));
        Write(kept);
        Commit();
    }
    // Walks its own copy, so an answer that rewrites the stored list does not disturb the loop.
    for (const Entry& e : kept) Ask(e);
}

void PendingOrders::Ask(const Entry& entry)
{
    // The entry is captured by value because the answer may arrive after the caller's list is
    // gone. An answer that cannot be parsed or reports failure changes nothing, and the order
    // stays in the list.
    auto request = std::make_shared<QueryOrderRequest>(entry.order_no, [entry](const std::string& text) {
        std::shared_ptr<QueryOrderResponse> answer = PayCenterResponse::Parse<QueryOrderResponse>(text);
        if (answer && !answer->IsFailed()) Settle(entry.order_no, entry.commodity, *answer);
    });
    // No answer leaves the state unknown, so the order is treated like an open one; after Retry
    // this can also start its timer chain.
    request->OnNoAnswer = [order_no = entry.order_no] { StillPending(order_no); };
    // Kept apart from the player's own query of the same order, which is never held up by it.
    request->uniqueTag = "recheck";
    // While the player's own query of the order runs, its answer settles the order.
    if (PayCenterManager::uniqueAPIs.contains(request->OrderKey())) return;
    DebugLog::Log("PendingOrders: asking again about order " + entry.order_no);
    request->Get();
}

} // namespace lumorisle
