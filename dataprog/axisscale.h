// The ticks of a diagram axis and the decimals its labels need, shared by
// the chemical logs and the fence diagram.
#pragma once

#include <cstdint>

// Ticks for the range min..max with at most n intervals: the step runs 1, 2,
// 5, 10, 20, 50 ... times a power of ten from about a tenth of (max - min) / n
// up until fewer than n intervals lie inside the range. Every tick lies in
// [min, max]; a positive min or a negative max that is a multiple of the
// step is not a tick. Answers the tick count and sets first, last and step.
// min = max: 2 ticks, first = last = min, step 1. Answers 0 and sets
// nothing when min > max, n < 1, a bound is not finite, or the ticks, counted
// in steps from 0, go beyond 32 bits.
int16_t axisScale(double min, double max, int16_t n, double& first, double& last, double& step);

// The decimals a label of the value needs when written with decimals
// places: decimals less one for every '0' that ends formatFixed(value, 30,
// decimals) (2.5 with 6 answers 1, 3.0 answers 0; with decimals 0, 100
// answers -2).
int trimDecimals(double value, int decimals);
