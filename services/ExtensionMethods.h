// Float comparisons named as the utility package names them; the or-equal forms count two NaNs as equal.
#pragma once

#include <cmath>

namespace lumorisle {

class ExtensionMethods {
public:
    static bool GreaterThan(float self, float obj) { return self > obj; }
    static bool LessThan(float self, float obj) { return self < obj; }
    static bool GreaterThanOrEquals(float self, float obj) { return self > obj || Same(self, obj); }
    static bool LessThanOrEquals(float self, float obj) { return self < obj || Same(self, obj); }

private:
    // Exact equality, with NaN equal to NaN.
    static bool Same(float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); }
};

} // namespace lumorisle
