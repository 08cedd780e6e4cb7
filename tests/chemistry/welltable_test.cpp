// A well's stored table: one serial stream per column, each the 16-bit
// count and the single reals, under the column's field name.
#include "chemistry_fixture.h"
#include "../objbase/livekind.h"

#include "chemistry/welltable.h"
#include "dataprog/floatlst.h"
#include "objbase/index.h"
#include "objbase/objmngr.h"
#include "objbase/obserial.h"
#include "objbase/perskind.h"

#include <cstring>

namespace {
using WellTableTest = ChemistryTest;

std::vector<float> valuesOf(const FloatLst& list) {
    return std::vector<float>(list.data(), list.data() + list.count());
}

const float depths[] = {5.0f, 12.5f};
const float ca[] = {40.1f, 0.0499f};

// Depth and Ca of two rows, and an empty Mg.
void storeSampleColumns(Index& table) {
    storeColumn(table, "Depth", FloatLst(depths, 2));
    storeColumn(table, "Ca", FloatLst(ca, 2));
    storeEmptyColumn(table, "Mg");
}
} // namespace

TEST_F(WellTableTest, ColumnsAreStreamsOfTheirValues) {
    Index table;
    storeSampleColumns(table);

    ASSERT_EQ(table.keyTotal(), 3);
    const int32_t depth = table.dictionary->refAt(table.find("Depth"));
    EXPECT_EQ(db.objects().kindOf(depth), KindSerial);
    EXPECT_EQ(serialBytes(db, depth), LE().i16(2).f32(5.0f).f32(12.5f).b);
    EXPECT_EQ(serialBytes(db, table.dictionary->refAt(table.find("Ca"))),
              LE().i16(2).f32(40.1f).f32(0.0499f).b);
    EXPECT_EQ(serialBytes(db, table.dictionary->refAt(table.find("Mg"))), Bytes{});

    FloatLst back;
    EXPECT_TRUE(loadStoredColumn(table, "Depth", back));
    EXPECT_EQ(valuesOf(back), std::vector<float>(depths, depths + 2));
    EXPECT_TRUE(loadStoredColumn(table, "Mg", back));
    EXPECT_EQ(back.count(), 0);
    EXPECT_FALSE(loadStoredColumn(table, "Na", back));
}

TEST_F(WellTableTest, StoringAgainReplacesTheStream) {
    Index table;
    const float one[] = {1.0f};
    storeColumn(table, "Ca", FloatLst(one, 1));
    const int32_t first = table.dictionary->refAt(table.find("Ca"));
    const float two[] = {2.0f, 3.0f};
    storeColumn(table, "Ca", FloatLst(two, 2));
    const int32_t second = table.dictionary->refAt(table.find("Ca"));
    EXPECT_NE(first, second);
    EXPECT_EQ(liveKindOf(*currentDataBase, first), -1); // the old stream is gone
    FloatLst back;
    loadStoredColumn(table, "Ca", back);
    EXPECT_EQ(valuesOf(back), (std::vector<float>{2.0f, 3.0f}));
}

// What is bound to a name but is no stream reads as an empty column.
TEST_F(WellTableTest, AnEntryThatIsNoStreamReadsEmpty) {
    Index table;
    ObSeqChar bytes;
    table.insert("Ca", &bytes);
    FloatLst back(std::vector<float>{7.0f}.data(), 1);
    EXPECT_TRUE(loadStoredColumn(table, "Ca", back));
    EXPECT_EQ(back.count(), 0);
}

// The walk over a stored table's names reads what a lookup per name reads.
TEST_F(WellTableTest, AllColumnsInOneWalkReadWhatEachLookupReads) {
    Index tables;
    {
        Index table;
        storeSampleColumns(table);
        ObSeqChar bytes;
        table.insert("SO4", &bytes);
        tables.insert("W1", &table);
    }
    const int32_t r = tables.dictionary->refAt(tables.find("W1"));
    const std::vector<std::string> names = {"Ca", "Depth", "Na", "Mg", "SO4", "Ca"};
    std::vector<FloatLst> walked(names.size(), FloatLst(std::vector<float>{9.0f}.data(), 1));
    std::vector<FloatLst> looked = walked;
    std::vector<FloatLst*> columns;
    for (FloatLst& c : walked)
        columns.push_back(&c);
    std::vector<bool> found;
    ASSERT_TRUE(loadStoredColumns(r, names, columns, found));
    EXPECT_EQ(found, (std::vector<bool>{true, true, false, true, true, true}));
    Index table(r);
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(loadStoredColumn(table, names[i].c_str(), looked[i]), found[i]) << names[i];
        EXPECT_EQ(valuesOf(walked[i]), valuesOf(looked[i])) << names[i];
    }
    EXPECT_EQ(valuesOf(walked[0]), (std::vector<float>{40.1f, 0.0499f}));
    EXPECT_EQ(valuesOf(walked[2]), std::vector<float>{9.0f}); // left as it was

    // What is no stored table is left to the lookups.
    EXPECT_FALSE(loadStoredColumns(table.dictionary->ref, names, columns, found));
    EXPECT_FALSE(loadStoredColumns(0, names, columns, found));
}

// A column is read from its stream's bytes without a handle: the values and
// the list's size are what the stream's own reader makes of the same bytes,
// over several chunks, with a count past the data, values past the count,
// a count above the largest, no count at all and no values.
TEST_F(WellTableTest, AColumnReadWithoutHandlesIsWhatTheStreamReaderReads) {
    auto stream = [](uint16_t count, size_t values, size_t extraBytes = 0) {
        std::vector<uint8_t> b = {static_cast<uint8_t>(count & 0xFF), static_cast<uint8_t>(count >> 8)};
        for (size_t i = 0; i < values; ++i) {
            const float v = 0.25f * static_cast<float>(i) - 3.0f;
            uint8_t q[4];
            std::memcpy(q, &v, 4);
            b.insert(b.end(), q, q + 4);
        }
        b.resize(b.size() + extraBytes, 0x7F);
        return b;
    };
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    const std::vector<Case> cases = {
        {"two values", stream(2, 2)},
        {"over three chunks", stream(3000, 3000)},
        {"a count past the data", stream(10, 3, 2)},
        {"values past the count", stream(2, 5)},
        {"a count above 32767", stream(40000, 5)},
        {"count 0", stream(0, 0, 8)},
        {"no values", stream(4, 0)},
        {"one byte", {0x01}},
        {"nothing", {}},
    };
    Index table;
    for (const Case& c : cases) {
        ObSerial s;
        if (!c.bytes.empty()) s.write(c.bytes.data(), static_cast<int>(c.bytes.size()));
        table.insert(c.what, &s);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FloatLst read(std::vector<float>{9.0f}.data(), 1);
        ASSERT_TRUE(loadStoredColumn(table, c.what, read));
        FloatLst expected;
        {
            ObSerial s(table.dictionary->refAt(table.find(c.what)));
            s.rewind();
            expected.readFrom(s);
        }
        EXPECT_EQ(valuesOf(read), valuesOf(expected));
        EXPECT_EQ(read.capacity(), expected.capacity());
    }
}
