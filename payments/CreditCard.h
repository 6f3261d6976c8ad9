// Card number arithmetic.
#pragma once

#include <string>

namespace lumorisle {

class CreditCard {
public:
    // The Luhn check: from the rightmost digit leftwards every second digit is doubled (less 9 when
    // above 9); the sum of all must be a multiple of 10. Text with anything but digits fails; empty
    // text passes (length rules keep it out).
    static bool IsLuhnValid(const std::string& digits);
};

} // namespace lumorisle
