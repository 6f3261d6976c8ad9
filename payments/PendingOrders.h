// Pay-center orders whose state never came back: kept across runs and asked about again at start.
#pragma once

#include <string>
#include <vector>

#include "payments/ChargeMallResponse.h"

namespace lumorisle {

// A payment whose order query got no answer (network down after every retry, a server error) may still
// have been paid. Its order number and pack are kept in the preference store until the pay center
// tells the order's state; a paid order is then credited like any other, once.
class PendingOrders {
public:
    static constexpr const char* StoreKey = "Lumorisle_PendingOrders";
    // Orders still unknown after this long are given up.
    static constexpr int KeepSeconds = 7 * 24 * 3600;

    struct Entry {
        std::string order_no;
        ChargeMallResponse::Commodity commodity;
        int since = 0; // payment clock, Unix seconds
    };

    // Called as an order query is sent; kept at once (committed), so a crash does not lose it.
    static void Remember(const std::string& order_no, const ChargeMallResponse::Commodity& commodity);
    // Called when the pay center has told the order's state. Not committed here: the save that follows
    // a credit commits it together with the coins; the caller commits after anything else.
    static void Forget(const std::string& order_no);
    static void Commit();
    // True for the states after which an order never changes: paid, failed, refunding, refunded, cancelled.
    static bool IsFinal(int state);
    // The pay center told the order's state: a final one forgets the order, except a paid order while
    // nobody listens to the success callback yet (it stays for a run that can credit it).
    static void Settle(const std::string& order_no, int state);
    static std::vector<Entry> List();

    // Asks about each kept order in turn, without a waiting overlay: paid → the success callback of the
    // payment configuration; failed, cancelled or refunded → forgotten; still open or no answer → kept
    // (until KeepSeconds have passed).
    static void Retry();

private:
    static void Write(const std::vector<Entry>& entries);
    static void RetryFrom(std::vector<Entry> entries, size_t index);
};

} // namespace lumorisle
