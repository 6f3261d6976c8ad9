// The input modes of a validated text field: which characters it accepts while the player types.
#pragma once

namespace lumorisle {

enum class NIFType {
    Null = 0, // any character
    Email = 1, // digits, ASCII letters, ".", "@", "_", "-"; capitals become lower case
    CardNumber = 2, // digits and space
    CreditDate = 3, // digits and "/"
    EnName = 4, // ASCII letters
    CVC = 5, // digits
    Cash = 6, // digits, one "." and one "$" at most
    CashNoMark = 7, // digits, one "." at most
    MMDDYYYY = 8, // any character
    Numbers = 9, // digits
    InviteCode = 10, // digits and ASCII letters; small letters become capitals
    PhoneNumber = 11, // digits and "+"
    Password = 12, // any character
    ZipCode = 13, // digits and ASCII letters
    ZipCodeUS = 14, // whole numbers of at most 5 characters (the field's content type and limit)
    CountryCode = 15, // ASCII letters
    State = 16, // ASCII letters and space
    City = 17, // ASCII letters and space
};

} // namespace lumorisle
