// The series of wells: the exact stored streams after a store, the merge
// around a window, alignment of new constituents, loads that start afresh,
// the working-interval filter and interpolation in time.
#include "krono_fixture.h"

#include "objbase/namedobj.h"
#include "platform/core/classregistry.h"

#include <gtest/gtest.h>

namespace {

const std::vector<DateTime> kYears = {dt(1994, 5, 1, 8, 0), dt(1994, 11, 2, 9, 30),
                                      dt(1995, 2, 3, 10, 0), dt(1995, 8, 4, 11, 15),
                                      dt(1996, 1, 5, 12, 0)};

} // namespace

TEST_F(SeriesTest, StoreWritesTheTimeAndConstituentStreams) {
    const std::vector<DateTime> dates = {dt(1995, 3, 7, 14, 5), dt(1995, 3, 8, 12, 0)};
    put("W-1", dates, {{1.5f, 0.0f}, {-1.0f, 2.25f}});
    EXPECT_EQ(keysOf("W-1"), (std::vector<std::string>{"Ca", "Mg", "Time"}));
    EXPECT_EQ(streamOf("W-1", "Time"),
              (Bytes{0xCB, 0x07, 3, 7, 14, 5, 0xCB, 0x07, 3, 8, 12, 0}));
    // IEEE singles, little-endian: 1.5, 0.0; no value, 2.25.
    EXPECT_EQ(streamOf("W-1", "Ca"), (Bytes{0, 0, 0xC0, 0x3F, 0, 0, 0, 0}));
    EXPECT_EQ(streamOf("W-1", "Mg"), (Bytes{0, 0, 0x80, 0xBF, 0, 0, 0x10, 0x40}));
    EXPECT_EQ(series->storedInWindow(), 2);

    // Back from the data base as stored.
    ASSERT_EQ(saveObjectAs(CHTSData::kStoredName, *series), 1);
    series.reset();
    db.reopen();
    series = std::make_unique<CHTSData>(lookupObject(CHTSData::kStoredName), kNames);
    ASSERT_EQ(series->load("W-1", dt(1995, 3, 8), dt(1995, 3, 8, 12, 0)), 1);
    EXPECT_EQ(series->dates(), std::vector<DateTime>{dates[1]});
    EXPECT_EQ(series->samplesBefore(), 1);
    EXPECT_EQ(series->values(0)[0], 0.0f);
    EXPECT_EQ(series->values(1)[0], 2.25f);
}

TEST_F(SeriesTest, StoreInAWindowKeepsTheSamplesBeforeAndAfterIt) {
    put("W-1", kYears, {{1, 2, 3, 4, 5}, {10, 20, 30, 40, 50}});
    // 1995 only: two samples in, three new ones take their place.
    ASSERT_EQ(series->load("W-1", dt(1995, 1, 1), dt(1995, 12, 31, 23, 59)), 1);
    EXPECT_EQ(series->samplesBefore(), 2);
    EXPECT_EQ(series->storedInWindow(), 2);
    ASSERT_EQ(series->sampleCount(), 2);
    EXPECT_EQ(series->values(0)[1], 4.0f);
    const std::vector<DateTime> year = {dt(1995, 1, 1), dt(1995, 6, 1), dt(1995, 12, 31, 23, 59)};
    series->filterWorkingInterval(3, {{7, 8, 9}, {70, -1, 90}}, year);
    series->store("W-1");
    EXPECT_EQ(streamOf("W-1", "Time"),
              timeBytes({kYears[0], kYears[1], year[0], year[1], year[2], kYears[4]}));
    EXPECT_EQ(streamOf("W-1", "Ca"), floatBytes({1, 2, 7, 8, 9, 5}));
    EXPECT_EQ(streamOf("W-1", "Mg"), floatBytes({10, 20, 70, -1, 90, 50}));
    EXPECT_EQ(messages.texts, std::vector<std::string>{});

    // A second store of the same copy replaces what the first put there.
    series->store("W-1");
    EXPECT_EQ(streamOf("W-1", "Ca"), floatBytes({1, 2, 7, 8, 9, 5}));
    // The whole series reads back in order.
    ASSERT_EQ(series->load("W-1", dt(1900, 1, 1), dt(2100, 12, 31, 23, 59)), 1);
    EXPECT_EQ(series->sampleCount(), 6);
    EXPECT_EQ(series->samplesBefore(), 0);
}

TEST_F(SeriesTest, ANewConstituentStaysAlignedWithTime) {
    put("W-1", kYears, {{1, 2, 3, 4, 5}, {10, 20, 30, 40, 50}});
    // A constituent the column definition gained later: no stream yet.
    const char* names[] = {"Ca", "K", "Mg", nullptr};
    ASSERT_EQ(saveObjectAs(CHTSData::kStoredName, *series), 1);
    series.reset();
    series = std::make_unique<CHTSData>(lookupObject(CHTSData::kStoredName), names);
    ASSERT_EQ(series->load("W-1", dt(1995, 1, 1), dt(1995, 12, 31, 23, 59)), 1);
    // Values it never had are no values, not zeros.
    EXPECT_EQ(series->values(1)[0], -1.0f);
    EXPECT_EQ(series->values(1)[1], -1.0f);
    series->values(1)[0] = 0.5f;
    series->store("W-1");
    EXPECT_EQ(streamOf("W-1", "K"), floatBytes({-1, -1, 0.5f, -1, -1}));
    EXPECT_EQ(streamOf("W-1", "Ca"), floatBytes({1, 2, 3, 4, 5}));
    EXPECT_EQ(streamOf("W-1", "Time"), timeBytes(kYears));
}

TEST_F(SeriesTest, ShortStreamsAreNoValuesAndArePaddedWhenStored) {
    put("W-1", kYears, {{1, 2, 3, 4, 5}, {10, 20, 30, 40, 50}});
    {
        // A Mg stream two values short, as a damaged file might hold.
        const int at = series->find("W-1");
        Index table(series->dictionary->refAt(at));
        auto shortStream = serialObject(floatBytes({10, 20, 30}));
        table.insert("Mg", shortStream.get());
    }
    ASSERT_EQ(series->load("W-1", dt(1995, 1, 1), dt(1995, 12, 31, 23, 59)), 1);
    EXPECT_EQ(series->values(1)[0], 30.0f);
    EXPECT_EQ(series->values(1)[1], -1.0f);
    series->store("W-1");
    EXPECT_EQ(streamOf("W-1", "Mg"), floatBytes({10, 20, 30, -1, -1}));
}

TEST_F(SeriesTest, EveryLoadStartsItsCountsAfresh) {
    put("W-1", kYears, {{1, 2, 3, 4, 5}, {10, 20, 30, 40, 50}});
    ASSERT_EQ(series->load("W-1", dt(1995, 1, 1), dt(1995, 12, 31)), 1);
    ASSERT_EQ(series->samplesBefore(), 2);
    // A well without samples: the counts of W-1 must not cut W-2's streams.
    EXPECT_EQ(series->load("W-2", dt(1995, 1, 1), dt(1995, 12, 31)), 0);
    EXPECT_EQ(series->samplesBefore(), 0);
    EXPECT_EQ(series->storedInWindow(), 0);
    EXPECT_FALSE(series->hasWorkingCopy());
    EXPECT_EQ(series->sampleCount(), 0);
    series->filterWorkingInterval(1, {{6}, {60}}, {dt(1995, 7, 7)});
    series->store("W-2");
    EXPECT_EQ(streamOf("W-2", "Time"), timeBytes({dt(1995, 7, 7)}));
    EXPECT_EQ(streamOf("W-2", "Ca"), floatBytes({6}));
    // A well whose table lacks "Time" is missing too.
    {
        Index table;
        series->insert("W-3", &table);
    }
    ASSERT_EQ(series->load("W-1", dt(1995, 1, 1), dt(1995, 12, 31)), 1);
    EXPECT_EQ(series->load("W-3", dt(1995, 1, 1), dt(1995, 12, 31)), 0);
    EXPECT_EQ(series->samplesBefore(), 0);
    EXPECT_EQ(series->storedInWindow(), 0);
}

TEST_F(SeriesTest, StoringNothingChangesNothingAndAnEmptyCopyRemovesTheWindow) {
    put("W-1", kYears, {{1, 2, 3, 4, 5}, {10, 20, 30, 40, 50}});
    // No working copy: nothing to store.
    series->load("W-2", dt(1995, 1, 1), dt(1995, 12, 31));
    EXPECT_EQ(series->store("W-2"), 1);
    EXPECT_EQ(series->find("W-2"), -1);
    EXPECT_EQ(series->store(""), 0);
    EXPECT_EQ(series->store("   "), 0);
    // Rows all outside the window: told, and the stored ones stay.
    series->load("W-1", dt(1995, 1, 1), dt(1995, 12, 31, 23, 59));
    series->filterWorkingInterval(2, {{7, 8}, {70, 80}}, {dt(1990, 1, 1), dt(1999, 1, 1)});
    EXPECT_EQ(messages.texts, std::vector<std::string>{"All data out of working interval !!!"});
    EXPECT_FALSE(series->hasWorkingCopy());
    series->store("W-1");
    EXPECT_EQ(streamOf("W-1", "Time"), timeBytes(kYears));
    // No rows at all: the window's samples go.
    series->load("W-1", dt(1995, 1, 1), dt(1995, 12, 31, 23, 59));
    series->filterWorkingInterval(0, {}, {});
    EXPECT_TRUE(series->hasWorkingCopy());
    series->store("W-1");
    EXPECT_EQ(streamOf("W-1", "Time"), timeBytes({kYears[0], kYears[1], kYears[4]}));
    EXPECT_EQ(streamOf("W-1", "Mg"), floatBytes({10, 20, 50}));
    EXPECT_EQ(messages.texts.size(), 1u);
}

TEST_F(SeriesTest, TheFilterKeepsTheRowsInsideTheWindow) {
    series->setWindow(dt(1995, 1, 1), dt(1995, 12, 31));
    const std::vector<DateTime> rows = {dt(1994, 12, 31, 23, 59), dt(1995, 1, 1), dt(1995, 6, 1),
                                        dt(1995, 12, 31), dt(1995, 12, 31, 0, 1), dt(1995, 6, 2)};
    series->filterWorkingInterval(6, {{1, 2, 3, 4, 5, 6}}, rows);
    // The walk ends at the first row past the window, the one after it too.
    EXPECT_EQ(messages.texts, std::vector<std::string>{"3 item(s) out of working interval !!!"});
    EXPECT_EQ(series->dates(), (std::vector<DateTime>{rows[1], rows[2], rows[3]}));
    EXPECT_EQ(std::vector<float>(series->values(0), series->values(0) + 3),
              (std::vector<float>{2, 3, 4}));
    // A constituent the rows did not bring has no values.
    EXPECT_EQ(series->values(1)[2], -1.0f);
}

TEST_F(SeriesTest, InterpolationInTime) {
    put("W-1", {dt(1995, 6, 1, 0, 0), dt(1995, 6, 2, 0, 0)}, {{10, 20}, {-1, 20}});
    put("W-2", {dt(1995, 6, 1, 12, 0), dt(1995, 6, 3, 0, 0)}, {{10, 20}, {1, 2}});
    put("W-3", {dt(1995, 5, 1), dt(1995, 6, 1, 6, 0), dt(1995, 6, 1, 18, 0), dt(1995, 7, 1)},
        {{1, -1, 30, 4}, {-1, 10, -1, 20}});
    const DateTime at = dt(1995, 6, 1, 12, 0);
    struct Case {
        const char* well;
        int constituent;
        int32_t span;
        int found;
        float value;
    } cases[] = {
        {"W-1", 0, 1440, 1, 15.0f},  // half way between 10 and 20
        {"W-1", 0, 720, 0, 0},       // the samples lie 24 hours apart
        {"W-1", 1, 1440, 0, 0},      // no value on the earlier side
        {"W-2", 0, 1440, 0, 0},      // the only sample in reach lies at the date
        {"W-3", 0, 50000, 1, 1 + (30 - 1) * (31.0f * 1440 + 720) / (31.0f * 1440 + 1080)},
        {"W-3", 1, 1440, 0, 0},      // no value after the date within the span
        {"W-3", 1, 50000, 1, 10 + 10 * 360.0f / (30 * 1440 - 360)},
        {"W-9", 0, 1440, 0, 0},      // no such well
        {"W-1", 5, 1440, 0, 0},      // no such constituent
    };
    for (const Case& c : cases) {
        float v = -99;
        EXPECT_EQ(series->interpolateAt(at, c.span, v, c.well, c.constituent), c.found)
            << c.well << " " << c.constituent << " " << c.span;
        if (c.found) {
            EXPECT_NEAR(v, c.value, 1e-4) << c.well;
        }
    }
    // The working copy is the window around the date.
    float v = 0;
    series->interpolateAt(at, 1440, v, "W-3", 0);
    EXPECT_EQ(series->windowBeginning(), dt(1995, 5, 31, 12, 0));
    EXPECT_EQ(series->windowEnd(), dt(1995, 6, 2, 12, 0));
    EXPECT_EQ(series->sampleCount(), 2);
}

TEST_F(SeriesTest, EpmIsShownAndPpmStored) {
    const char* names[] = {"Ca", "Mg", "Na", nullptr};
    series = std::make_unique<CHTSData>(names);
    // 12.5 and 7.77 do not come back from EPM by division in single
    // precision.
    put("W-1", {dt(1995, 3, 7), dt(1995, 3, 8)}, {{12.5f, -1.0f}, {7.77f, 0.0f}, {2.0f, 3.0f}});
    const Bytes ca = floatBytes({12.5f, -1.0f}), mg = floatBytes({7.77f, 0.0f});

    series->toEpm();
    EXPECT_TRUE(series->isEpm());
    EXPECT_EQ(series->values(0)[0], static_cast<float>(12.5 * 0.0499));
    EXPECT_EQ(series->values(0)[1], -1.0f); // no value stays -1.0
    EXPECT_EQ(series->values(1)[0], static_cast<float>(7.77f * 0.08224));
    EXPECT_EQ(series->values(2)[0], 2.0f); // not in the table: factor 1.0
    series->toEpm();                        // once only
    EXPECT_EQ(series->values(0)[0], static_cast<float>(12.5 * 0.0499));

    // Stored in PPM, exactly as loaded; the copy stays in EPM.
    series->store("W-1");
    EXPECT_EQ(streamOf("W-1", "Ca"), ca);
    EXPECT_EQ(streamOf("W-1", "Mg"), mg);
    EXPECT_TRUE(series->isEpm());
    EXPECT_EQ(series->values(0)[0], static_cast<float>(12.5 * 0.0499));
    // A load keeps the mode; rows that replace the copy are taken in it.
    ASSERT_EQ(series->load("W-1", dt(1995, 1, 1), dt(1995, 12, 31)), 1);
    EXPECT_TRUE(series->isEpm());
    EXPECT_EQ(series->values(1)[0], static_cast<float>(7.77f * 0.08224));
    const float shown = series->values(0)[0];
    series->filterWorkingInterval(2, {{shown, 0.998f}, {-1.0f, 0.08224f}, {2.0f, 3.0f}},
                                  {dt(1995, 3, 7), dt(1995, 3, 9)});
    series->store("W-1");
    EXPECT_EQ(streamOf("W-1", "Ca"), floatBytes({12.5f, static_cast<float>(0.998f / 0.0499)}));
    EXPECT_EQ(streamOf("W-1", "Mg"), floatBytes({-1.0f, static_cast<float>(0.08224f / 0.08224)}));

    series->toPpm();
    EXPECT_FALSE(series->isEpm());
    EXPECT_EQ(series->values(0)[0], 12.5f);
    ASSERT_EQ(series->load("W-1", dt(1995, 1, 1), dt(1995, 12, 31)), 1);
    EXPECT_EQ(series->values(0)[0], 12.5f);
}

TEST_F(SeriesTest, RegisteredUnderItsName) {
    const ClassInfo* info = ClassRegistry::instance().find("CHTSData");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->base, "Index");
    EXPECT_EQ(series->kind(), KindIndex);
}

TEST_F(SeriesTest, LongSeriesSpanManyChunks) {
    std::vector<DateTime> dates;
    std::vector<std::vector<float>> values(2);
    for (int i = 0; i < 8190; ++i) {
        dates.push_back(minutesToDate(dateToMinutes(dt(1980, 1, 1)) + i * 1440));
        values[0].push_back(static_cast<float>(i));
        values[1].push_back(i % 3 ? 0.5f : -1.0f);
    }
    put("W-1", dates, values);
    ASSERT_EQ(series->load("W-1", dt(1900, 1, 1), dt(2100, 12, 31, 23, 59)), 1);
    EXPECT_EQ(series->dates(), dates);
    EXPECT_EQ(std::vector<float>(series->values(0), series->values(0) + 8190), values[0]);
    EXPECT_EQ(std::vector<float>(series->values(1), series->values(1) + 8190), values[1]);
    EXPECT_EQ(streamOf("W-1", "Time"), timeBytes(dates));
}
