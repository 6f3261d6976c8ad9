// The payment messages on the player notice cards.
#include "payments/PaymentNotices.h"

#include "app/PlayerNotice.h"
#include "app/Translation.h"

namespace lumorisle {

// Puts each payment outcome on a player notice card in translated text. Only the pending message
// is shown under a key: it goes up with PendingKey and comes down through the same key, from
// Credited or Settled.
void PaymentNotices::Credited(int coins)
{
    PlayerNotice::Clear(PendingKey);
    PlayerNotice::Show(P_("Payment received — {0} coin was added", "Payment received — {0} coins were added", coins));
}

void PaymentNotices::Refused()
{
    // The pending card is left alone, as other orders may still be open; PendingOrders::Settle
    // follows with Settled() once its list is empty.
    PlayerNotice::Show(_("The payment was refused or cancelled — no coins were added"));
}

void PaymentNotices::Pending()
{
    PlayerNotice::ShowSticky(
        PendingKey, _("Payment pending — we will add your coins as soon as it is confirmed"));
}

void PaymentNotices::Settled()
{
    PlayerNotice::Clear(PendingKey);
}

void PaymentNotices::NoConnection()
{
    PlayerNotice::Show(_("No connection to the payment service — please check your network and try again"));
}

void PaymentNotices::NotStarted()
{
    PlayerNotice::Show(_("The payment could not be started — please try again later"));
}

void PaymentNotices::NotConfigured()
{
    PlayerNotice::Show(_("Payments are not available: no payment service is configured"));
}

void PaymentNotices::BrowserOpened(bool opened, const std::string& url)
{
    if (opened)
        PlayerNotice::Show(_("Your payment page has opened in the browser"));
    else
        PlayerNotice::ShowLink(_("The browser could not be opened — open this payment page yourself"), url);
}

} // namespace lumorisle
