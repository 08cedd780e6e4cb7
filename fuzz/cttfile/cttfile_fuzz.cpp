// Concentration-time text files from arbitrary bytes, read into the working
// copy of a series. Whatever is read must be a series the store can keep:
// valid dates, strictly ascending, inside the window, one value per
// constituent and sample. What is read, written and read again must write
// the same text; stored and loaded again it must be the same samples.
//
// Input: one byte choosing the working interval (bits 0 and 1) and the
// unit mode (bit 2: EPM), then the file's bytes.
#include "chemistry/conversiontable.h"
#include "fuzz/common/fuzzdbase.h"
#include "fuzz/common/fuzzsupport.h"
#include "krono/chtsdata.h"
#include "objbase/dbase.h"

#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace {

const char* const kNames[] = {"Ca", "Mg", "Na", "HCO3", nullptr};

const DateTime kWindows[4][2] = {
    {{1900, 1, 1, 0, 0}, {2100, 12, 31, 23, 59}},
    {{1995, 1, 1, 0, 0}, {1995, 12, 31, 23, 59}},
    {{2000, 2, 29, 12, 0}, {2000, 3, 1, 12, 0}},
    {{1901, 1, 1, 0, 0}, {1901, 1, 1, 0, 0}},
};

std::string written(const CHTSData& s) {
    std::ostringstream out;
    s.writeAscii(out);
    return out.str();
}

std::vector<std::vector<float>> valuesOf(const CHTSData& s) {
    std::vector<std::vector<float>> v;
    for (int c = 0; c < s.constituentCount(); ++c) {
        const float* p = s.values(c);
        v.emplace_back(p, p + (p ? s.sampleCount() : 0));
    }
    return v;
}

bool sameBits(const std::vector<std::vector<float>>& a, const std::vector<std::vector<float>>& b) {
    if (a.size() != b.size()) return false;
    for (size_t c = 0; c < a.size(); ++c)
        if (a[c].size() != b[c].size() ||
            (!a[c].empty() && std::memcmp(a[c].data(), b[c].data(), 4 * a[c].size()) != 0))
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzQuietUser();
    currentDataBase = &fuzzDataBase("cttfile");
    static ConversionTable conversions = [] {
        std::istringstream in("Ca 0.0499\r\nMg 0.08224\r\nHCO3 0.01639\r\n");
        return ConversionTable(in, "ppmtoepm.tbl");
    }();
    currentConversionTable = &conversions;
    const uint8_t choice = size > 0 ? data[0] : 0;
    const std::string text(reinterpret_cast<const char*>(data) + (size > 0 ? 1 : 0),
                           size > 0 ? size - 1 : 0);
    const DateTime begin = kWindows[choice & 3][0], end = kWindows[choice & 3][1];
    const bool epm = (choice & 4) != 0;

    CHTSData series(kNames);
    series.setWindow(begin, end);
    if (epm) series.toEpm();
    std::istringstream in(text);
    series.readAscii(in);
    if (!series.hasWorkingCopy()) return 0;

    const int n = series.sampleCount();
    for (int i = 0; i < n; ++i) {
        const DateTime& d = series.dates()[static_cast<size_t>(i)];
        if (checkDateTime(d) != 0) std::abort();
        if (dateTimeGreater(begin, d) || dateTimeGreater(d, end)) std::abort();
        if (i > 0 && dateTimeGreaterOrEqual(series.dates()[static_cast<size_t>(i - 1)], d)) std::abort();
    }
    for (int c = 0; c < series.constituentCount(); ++c)
        if (n > 0 && !series.values(c)) std::abort();

    // Written and read again: the same text.
    const std::string once = written(series);
    CHTSData again(kNames);
    again.setWindow(begin, end);
    if (epm) again.toEpm();
    std::istringstream back(once);
    if (n > 0) {
        if (again.readAscii(back) != 1) std::abort();
        if (written(again) != once) std::abort();
    }

    // Stored and loaded: the same samples (in EPM, as the store leaves them
    // shown: values typed in EPM come back from PPM to the nearest single).
    const std::vector<DateTime> dates = series.dates();
    if (series.store("W-1") != 1) std::abort();
    if (series.isEpm() != epm || series.dates() != dates) std::abort();
    const std::vector<std::vector<float>> values = valuesOf(series);
    if (n > 0) {
        if (series.load("W-1", begin, end) != 1) std::abort();
        if (series.dates() != dates || !sameBits(valuesOf(series), values)) std::abort();
    }
    return 0;
}
