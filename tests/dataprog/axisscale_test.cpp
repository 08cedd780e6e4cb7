// Axis ticks and the decimals of tick labels.
#include "dataprog/axisscale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(AxisScale, TicksOfRanges) {
    struct Case {
        double min, max;
        int16_t n;
        int16_t ticks;
        double first, last, step;
    };
    for (const Case& c : {
             Case{0, 73, 10, 8, 0, 70, 10},
             // The negative max, a multiple of the step, is no tick.
             Case{-2.5, -0.5, 4, 4, -2.5, -1.0, 0.5},
             // 5 intervals of 2 are not fewer than 5.
             Case{0, 10, 5, 3, 0, 10, 5},
             // The positive min, a multiple of the step, is no tick.
             Case{10, 20, 5, 5, 12, 20, 2},
             Case{5, 5, 7, 2, 5, 5, 1},
             Case{-50, 50, 10, 5, -40, 40, 20},
             Case{0.001, 0.0095, 4, 4, 0.002, 0.008, 0.002},
             Case{0, 1e12, 10, 6, 0, 1e12, 2e11},
         }) {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << " / " << c.n);
        double first = -1, last = -1, step = -1;
        EXPECT_EQ(axisScale(c.min, c.max, c.n, first, last, step), c.ticks);
        EXPECT_NEAR(first, c.first, 1e-9 * std::fabs(c.step));
        EXPECT_NEAR(last, c.last, 1e-9 * std::fabs(c.step));
        EXPECT_DOUBLE_EQ(step, c.step);
    }
}

TEST(AxisScale, RefusedRangesLeaveTheOutputs) {
    const double inf = std::numeric_limits<double>::infinity(), nan = std::nan("");
    struct Case {
        const char* what;
        double min, max;
        int16_t n;
    };
    for (const Case& c : {Case{"min above max", 3, 2, 5}, Case{"no intervals", 0, 10, 0}, Case{"negative n", 0, 10, -3},
                          Case{"infinite max", 0, inf, 5}, Case{"infinite min", -inf, 0, 5}, Case{"no number", nan, 1, 5},
                          Case{"range beyond the doubles", -1.7e308, 1.7e308, 5},
                          // Ticks counted from 0 in steps of 1e-7 pass 32 bits.
                          Case{"far from 0", 1e12, 1e12 + 1e-3, 10}}) {
        SCOPED_TRACE(c.what);
        double first = 11, last = 12, step = 13;
        EXPECT_EQ(axisScale(c.min, c.max, c.n, first, last, step), 0);
        EXPECT_EQ(first, 11);
        EXPECT_EQ(last, 12);
        EXPECT_EQ(step, 13);
    }
}

TEST(AxisScale, TrimDecimals) {
    struct Case {
        double value;
        int decimals, want;
    };
    for (const Case& c : {Case{2.5, 6, 1}, Case{3.0, 6, 0}, Case{100, 0, -2}, Case{105, 0, 0}, Case{0.125, 3, 3},
                          Case{-0.5, 2, 1}, Case{12.04, 4, 2}, Case{0, 2, 0}, Case{1e20, 1, 0}, Case{1e20, 0, -20}}) {
        SCOPED_TRACE(testing::Message() << c.value << " with " << c.decimals);
        EXPECT_EQ(trimDecimals(c.value, c.decimals), c.want);
    }
}
