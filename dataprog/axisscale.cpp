#include "dataprog/axisscale.h"

#include "objbase/textnum.h"

#include <cmath>
#include <cstring>

namespace {

// Truncates toward 0 into 32 bits; false when the value does not fit (or is
// no number).
bool truncate32(double v, int64_t& out) {
    if (!(v > -2147483649.0 && v < 2147483648.0)) return false;
    out = static_cast<int64_t>(v);
    return true;
}

} // namespace

int16_t axisScale(double min, double max, int16_t n, double& first, double& last, double& step) {
    if (!std::isfinite(min) || !std::isfinite(max) || n < 1 || min > max) return 0;
    if (min == max) {
        first = last = min;
        step = 1.0;
        return 2;
    }
    double range = (max - min) / n;
    if (!(range > 0) || !std::isfinite(range)) return 0;
    double e = std::trunc(std::log10(range) - 1.0);
    double s = powerOfTen(static_cast<int>(e));
    static const double multipliers[3] = {2.0, 2.5, 2.0};
    int64_t hi = 0, lo = 0;
    for (int k = 0;; ++k) {
        if (!truncate32(max / s, hi) || !truncate32(min / s, lo)) return 0;
        if (max < 0) --hi;
        if (min > 0) ++lo;
        if (hi - lo < n) break;
        s *= multipliers[k % 3];
    }
    first = static_cast<double>(lo) * s;
    last = static_cast<double>(hi) * s;
    step = s;
    return static_cast<int16_t>(hi - lo + 1);
}

int trimDecimals(double value, int decimals) {
    const char* text = formatFixed(value, 30, decimals);
    int n = static_cast<int>(std::strlen(text));
    while (n > 0 && text[n - 1] == '0') {
        --decimals;
        --n;
    }
    return decimals;
}
