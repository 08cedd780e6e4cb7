// RDM: a random scattered-point model in memory, one variable's value at
// scattered points (each well of a working set: its X, Y, the value and the
// well identifier), with the units of X, Y and the value, the label styles
// of identifiers and values, and the point symbol (a point path, and
// optionally a symbol program). OBRDM stores it.
#pragma once

#include "dataprog/symbol.h"
#include "dataprog/txtmap.h"
#include "graphics/pattern.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class RDM {
public:
    static constexpr int kUnitLength = 21; // 20 characters and a zero byte
    // The stored count is 16 bits.
    static constexpr int kMaxPoints = 32767;

    // An empty model with the defaults.
    RDM();
    // Copies of the four arrays (a null identifier array or entry: empty
    // identifiers), at most kMaxPoints points; then the defaults.
    RDM(const float* x, const float* y, const float* value, const char* const* ident, int count);
    virtual ~RDM();
    RDM(const RDM&) = delete;
    RDM& operator=(const RDM&) = delete;

    // Labels "Arial" 30 beside (identifiers, alignment 17) and above
    // (values, alignment 10) the symbol, the circle pattern, symbol size 15,
    // settings 2 and 1, no symbol program, units "m", "m" and none.
    void setDefaults();
    // Each unit given (null leaves it) is copied, cut to 20 characters.
    void setUnits(const char* xUnit, const char* yUnit, const char* valueUnit);
    // Copies out each unit asked for (buffers of kUnitLength).
    void units(char* xUnit, char* yUnit, char* valueUnit) const;

    std::vector<float> x;
    std::vector<float> y;
    std::vector<float> value;
    std::vector<std::string> ident;
    int16_t count = 0;
    int16_t capacity = 0;
    TxtMap identLabels;
    TxtMap valueLabels;
    std::unique_ptr<Pattern> pattern;
    int16_t symbolSize = 15;
    // Kept for the programs that draw models; stored and loaded unchanged.
    int16_t setting2 = 2;
    int16_t setting3 = 1;
    std::unique_ptr<Symbol> symbol;
    char xUnit[kUnitLength] = {};
    char yUnit[kUnitLength] = {};
    char valueUnit[kUnitLength] = {};
};
