// The Luhn check.
#include "payments/CreditCard.h"

namespace lumorisle {

// Adds the digits from right to left: in "59" the 9 stays, the 5 doubles to 10 and drops to 1, so
// the sum is 10 and passes.
bool CreditCard::IsLuhnValid(const std::string& digits)
{
    int sum = 0;
    bool doubled = false;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it < '0' || *it > '9') return false;
        int d = *it - '0';
        if (doubled) {
            d *= 2;
            if (d > 9) d -= 9;
        }
        sum += d;
        doubled = !doubled;
    }
    return sum % 10 == 0;
}

} // namespace lumorisle
