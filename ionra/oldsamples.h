// Old-format chemistry sample files (*.che, binary, little-endian) and
// their standard ASCII form (*.chm) for the chemistry data class.
//
//      offset        size  content
//      0                4  signed count of samples
//      200             80  20 presence words of 32 bits, one per constituent
//                          in the fixed order below; not 0: present
//      (2k + 1) 100    80  sample k (from 1): its text, blank-padded; the
//                          first 51 characters are used
//      (2k + 2) 100   100  sample k: 25 floats; the first 20 are the
//                          constituents' values in PPM, in the fixed order
// Everything else is not read.
//
// The standard ASCII text: the header "<Well Ident> <Description> " and an
// item "<name> " per present constituent, broken by CR LF before an item
// whenever five have been written since the last break (the two fixed
// items counting as one); then per sample its number in five digits with
// leading zeros, a blank and its text (blanks and control characters at
// the end removed, within it each made "_", an empty text "_"), CR LF, and
// each present value times the constituent's built-in factor (so EPM for
// the ions), rounded to a float, in 15 characters with 8 digits, CR LF
// before the 5th, 10th ... value and after the last; Ctrl-Z at the end. A
// value that is no number is written as none; one whose digits fill the 15
// characters gets a blank before them.
#pragma once

#include <cstdint>
#include <string>

constexpr int kOldConstituents = 20;
// The names in the fixed order, and the factors that turn the old PPM
// values into what is written (1.0 from SiO2 on).
extern const char* const kOldConstituentNames[kOldConstituents];
extern const double kOldConstituentFactors[kOldConstituents];

// The number of samples the bytes give; -1 when it is negative or the bytes
// are too short to hold the header and that many samples.
int64_t oldSampleCount(const std::string& bytes);
// The standard ASCII text of the bytes of an old file (oldSampleCount not
// below 0).
std::string oldSamplesToStdAscii(const std::string& bytes);
