// A data base for the series tests, with the stored bytes of a well's
// streams at hand, a catcher of the messages shown and a conversion table
// (Ca 0.0499, Mg 0.08224; other constituents 1.0).
#pragma once

#include "../sections/sections_fixture.h"

#include "chemistry/conversiontable.h"
#include "krono/chtsdata.h"
#include "krono/datetime.h"
#include "objbase/txtlst.h"

#include <memory>
#include <sstream>
#include <string>
#include <vector>

inline DateTime dt(int y, int mo, int d, int h = 0, int mi = 0) {
    return DateTime{static_cast<int16_t>(y), static_cast<int8_t>(mo), static_cast<int8_t>(d),
                    static_cast<int8_t>(h), static_cast<int8_t>(mi)};
}

// The stored form of dates, written byte by byte.
inline Bytes timeBytes(const std::vector<DateTime>& dates) {
    LE le;
    for (const DateTime& d : dates)
        le.i16(d.year).i8(d.month).i8(d.day).i8(d.hour).i8(d.minute);
    return le.b;
}

inline Bytes floatBytes(const std::vector<float>& values) {
    LE le;
    for (float v : values)
        le.f32(v);
    return le.b;
}

class SeriesTest : public StoredTest {
protected:
    static constexpr const char* kNames[] = {"Ca", "Mg", nullptr};

    void SetUp() override {
        std::istringstream in("Ca 0.0499\r\nMg 0.08224\r\n");
        conversions = std::make_unique<ConversionTable>(in, "ppmtoepm.tbl");
        currentConversionTable = conversions.get();
        series = std::make_unique<CHTSData>(kNames);
    }
    void TearDown() override {
        series.reset();
        currentConversionTable = nullptr;
    }

    // The well's samples of the rows (values[c][i]) replace the window.
    void put(const char* well, const std::vector<DateTime>& dates,
             const std::vector<std::vector<float>>& values, DateTime from = dt(1900, 1, 1),
             DateTime to = dt(2100, 12, 31, 23, 59)) {
        series->load(well, from, to);
        series->filterWorkingInterval(static_cast<int>(dates.size()), values, dates);
        series->store(well);
    }
    // The bytes of the stream under key of the well's table; none when the
    // well or the key is missing.
    Bytes streamOf(const char* well, const char* key) { return streamOf(*series, well, key); }
    Bytes streamOf(const CHTSData& of, const char* well, const char* key) {
        const int at = of.find(well);
        if (at < 0) return {};
        Index table(of.dictionary->refAt(at));
        const int k = table.find(key);
        if (k < 0) return {};
        return serialBytes(table.dictionary->refAt(k));
    }
    std::vector<std::string> keysOf(const char* well) {
        std::vector<std::string> keys;
        const int at = series->find(well);
        if (at < 0) return keys;
        Index table(series->dictionary->refAt(at));
        for (int i = 0; i < table.keyTotal(); ++i)
            keys.emplace_back(table.dictionary->names->at(i));
        return keys;
    }

    MessageCatcher messages;
    std::unique_ptr<ConversionTable> conversions;
    std::unique_ptr<CHTSData> series;
};
