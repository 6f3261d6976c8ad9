// The states of a pay-center order; only PaySuccess is a paid order.
#pragma once

namespace lumorisle {

enum class QueryOrderState {
    Creat = 0,
    Paying = 1,
    PayFailed = 2,
    PaySuccess = 3,
    PayBacking = 4,
    PayBacked = 5,
    PayCancel = 9,
};

} // namespace lumorisle
