// What the player is told about a payment: credited, refused, pending, no connection, not configured.
#pragma once

#include <string>

namespace lumorisle {

// The payment code's messages to the player, in one place: every outcome a player can meet is shown
// on screen (the notification hook of the payment screens only writes to the log).
class PaymentNotices {
public:
    static constexpr const char* PendingKey = "payment-pending";

    // The pay center confirmed the payment and the coins were added.
    static void Credited(int coins);
    // The pay center refused or cancelled the payment; nothing was added.
    static void Refused();
    // Not confirmed yet: stays on screen until Settled().
    static void Pending();
    // No pending order is left: the pending message goes.
    static void Settled();
    // A request never reached the pay center.
    static void NoConnection();
    // The pay center answered with an error, so the payment could not start.
    static void NotStarted();
    // No pay-center address is configured.
    static void NotConfigured();
    // The payment page was opened in the system browser, or could not be (then the link is shown
    // with a Copy button).
    static void BrowserOpened(bool opened, const std::string& url);
};

} // namespace lumorisle
