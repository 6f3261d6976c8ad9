// Small helpers of the payment code: user and order ids, time stamps, price text, Base64, e-mail test.
#pragma once

#include <string>

namespace lumorisle {

class HelperFuncs {
public:
    // The player's numeric id kept by the payment configuration; 0 before it exists.
    static int GetUserId();
    // "yyyy-M-d-<local milliseconds>-<six random digits>-<user id>", e.g.
    // "2024-3-7-1709812345678-482913-23456".
    static std::string GenerateOrderId(int userId);
    // Milliseconds from 1970-01-01 00:00:00 to now on the local wall clock, in decimal.
    static std::string GetTimeStamp();
    // The payment code's notification: a yellow log line, nothing on screen.
    static void ShowNotification(const std::string& text);
    // The price cut to four decimals, rounded up to whole cents, without trailing zero decimals:
    // 5 → "5", 4.5 → "4.5", 4.99 → "4.99", 0.105 → "0.11", 19.999 → "20". Not a number → "0".
    static std::string AutoDoubleCash(double cash);
    // Standard Base64 of the text's bytes, and back; text that is not Base64 gives "".
    static std::string StringToBase64String(const std::string& text);
    static std::string Base64StringToString(const std::string& base64);
    // One "@", a local part of letters, digits, "-", "_", "."; a one-label domain of letters and digits,
    // a top level of two or three letters and an optional second part of two letters. Case is ignored.
    static bool IsEmailString(const std::string& text);
};

} // namespace lumorisle
