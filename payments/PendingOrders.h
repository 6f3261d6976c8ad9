// Pay-center orders not settled yet, and the ledger of orders already credited: kept across runs.
#pragma once

#include <string>
#include <vector>

#include "payments/ChargeMallResponse.h"

namespace lumorisle {

class QueryOrderResponse;

// A payment may be made on the provider's page while the game is closed, crashes, or has no network.
// So an order is remembered (and committed) as soon as its launch answer names it, before any page is
// shown, and stays until the pay center tells a final state. A paid order is credited once, ever: its
// number goes into the ledger in the same commit as the coins, and an order in the ledger pays
// nothing again. Both lists are stored scrambled like the models.
class PendingOrders {
public:
    static constexpr const char* StoreKey = "Lumorisle_PendingOrders";
    static constexpr const char* LedgerKey = "Lumorisle_CreditedOrders";
    // Orders still unknown after this long are given up (seconds).
    static constexpr int KeepSeconds = 7 * 24 * 3600;
    // Seconds after a "still being paid" answer at which the order is asked about again while the
    // deposit screen is open; then every RecheckEverySeconds until RecheckForSeconds have passed.
    static constexpr float RecheckDelays[] = { 2, 5, 10, 20, 30 };
    static constexpr float RecheckEverySeconds = 30;
    static constexpr float RecheckForSeconds = 600;
    // The newest credited orders kept in the ledger; far more than a week of purchases.
    static constexpr std::size_t LedgerSize = 1000;

    struct Entry {
        std::string order_no;
        ChargeMallResponse::Commodity commodity;
        int since = 0; // payment clock, Unix seconds
    };

    // What a query answer meant for the order.
    enum class Outcome {
        Credited, // paid: the coins are added (and saved with the ledger)
        AlreadyCredited, // paid, but the ledger has it: nothing is added
        Refused, // a final state other than paid: forgotten
        Pending, // not final yet (or an answer about another order): kept and asked again
        NotHeard, // paid, but nobody listens to the success callback yet: kept for later
    };

    // Called as soon as a launch answer names the order (and again when it is queried); committed at
    // once, so a crash while the page is open does not lose it. Orders in the ledger are not kept.
    static void Remember(const std::string& order_no, const ChargeMallResponse::Commodity& commodity);
    // Not committed here: the caller's next commit (the coins' save after a credit) takes it along.
    static void Forget(const std::string& order_no);
    static void Commit();
    // True for the states after which an order never changes: paid, failed, refunding, refunded, cancelled.
    static bool IsFinal(int state);
    static std::vector<Entry> List();
    static std::vector<std::string> Ledger();
    static bool IsCredited(const std::string& order_no);

    // Decides an accepted query answer (status 1) about order_no, asked for commodity: checks that the
    // answer is about that order and amount, credits a paid order once (ledger, forgetting it and the
    // coins in one commit), forgets a refused one, keeps an open one. Tells the player the outcome.
    static Outcome Settle(const std::string& order_no, const ChargeMallResponse::Commodity& commodity,
        const QueryOrderResponse& answer);
    // Credits commodity for an order a server reported paid, unless the ledger has it; false then.
    static bool CreditOnce(const std::string& order_no, const ChargeMallResponse::Commodity& commodity);
    // The order's query got no answer or an open state: tells the player and asks again later while
    // the deposit screen is open (RecheckDelays).
    static void StillPending(const std::string& order_no);

    // Asks about each kept order at once, without a waiting overlay, each on its own (one that gets no
    // answer does not hold up the others). Run at every start.
    static void Retry();
    // Forgets the re-check timers of an earlier app (a fresh app in the runner or the tests).
    static void ResetSchedule();

private:
    static void Write(const std::vector<Entry>& entries);
    static void WriteLedger(const std::vector<std::string>& ledger);
    // One re-check query; after is run when it ends (answered or not).
    static void Ask(const Entry& entry);
    static void ScheduleRecheck(const std::string& order_no, std::size_t step, double startedAt);
};

} // namespace lumorisle
