// The culture-style key comparison of the signatures.
#include "net/KeyOrder.h"

namespace lumorisle::NetWork {

namespace {
// Primary weight: other characters by code, then digits, then letters without case.
int Primary(unsigned char c)
{
    if (c >= 'a' && c <= 'z') return 1000 + (c - 'a');
    if (c >= 'A' && c <= 'Z') return 1000 + (c - 'A');
    if (c >= '0' && c <= '9') return 500 + (c - '0');
    return c; // punctuation, spaces and bytes of other scripts
}
} // namespace

bool KeyOrder::Less(const std::string& a, const std::string& b)
{
    std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        int pa = Primary(static_cast<unsigned char>(a[i])), pb = Primary(static_cast<unsigned char>(b[i]));
        if (pa != pb) return pa < pb;
    }
    if (a.size() != b.size()) return a.size() < b.size();
    // Equal but for case: lower case first.
    for (std::size_t i = 0; i < n; ++i) {
        if (a[i] == b[i]) continue;
        bool lowerA = a[i] >= 'a' && a[i] <= 'z';
        return lowerA;
    }
    return false;
}

} // namespace lumorisle::NetWork
