// The real lists: growth with one spare entry, insertion, search, removal,
// arithmetic, text lines, and the exact bytes of their stored form, also
// read back from damaged streams.
#include "../objbase/records_fixture.h"

#include "dataprog/floatlst.h"
#include "objbase/obserial.h"
#include "objbase/txtlst.h"

#include <cmath>
#include <limits>
#include <vector>

namespace {

template <typename L> auto valuesOf(const L& list) {
    std::vector<std::remove_cvref_t<decltype(list.at(0))>> v;
    for (int i = 0; i < list.count(); ++i)
        v.push_back(list.at(i));
    return v;
}

std::vector<uint8_t> streamBytes(ObSerial& s) {
    s.rewind();
    std::vector<uint8_t> all;
    uint8_t b[256];
    for (int n; (n = s.read(b, sizeof b)) > 0;)
        all.insert(all.end(), b, b + n);
    s.rewind();
    return all;
}

class StoredListTest : public ::testing::Test {
protected:
    TempWindowsDir windows;
    TestInstallation installation;
    ScriptedSession user{""};
    TestDataBase db;
};

} // namespace

TEST(RealLists, GrowByTenKeepingOneSpare) {
    FloatLst f;
    EXPECT_EQ(f.capacity(), 10);
    std::vector<int> capacities;
    for (int i = 0; i < 25; ++i) {
        int before = f.capacity();
        f.append(static_cast<float>(i));
        EXPECT_LE(f.count(), f.capacity() - 1);
        if (f.capacity() != before) capacities.push_back(f.capacity());
    }
    // The tenth append finds 9 of 10 in use and grows first.
    EXPECT_EQ(capacities, (std::vector<int>{20, 30}));
    DoubleLst d;
    for (int i = 0; i < 9; ++i)
        d.insertAt(i, 0);
    EXPECT_EQ(d.capacity(), 10);
    d.insertAt(9, 0);
    EXPECT_EQ(d.capacity(), 20);
    EXPECT_EQ(d.at(0), 9.0);
    EXPECT_EQ(d.at(9), 0.0);
}

TEST(RealLists, ConstructionFromArrays) {
    const float v[] = {1.5f, 2.5f, 3.5f};
    FloatLst three(v, 3);
    EXPECT_EQ(three.capacity(), 3);
    EXPECT_EQ(valuesOf(three), (std::vector<float>{1.5f, 2.5f, 3.5f}));
    three.append(4.5f);
    EXPECT_EQ(three.capacity(), 13);
    FloatLst zeros(nullptr, 2);
    EXPECT_EQ(valuesOf(zeros), (std::vector<float>{0, 0}));
    FloatLst none(v, 0);
    EXPECT_EQ(none.count(), 0);
    EXPECT_EQ(none.capacity(), 10);
    FloatLst copy(three);
    EXPECT_EQ(copy.capacity(), 4);
    EXPECT_EQ(valuesOf(copy), valuesOf(three));
    auto clone = copy.clone();
    copy.append(9);
    EXPECT_EQ(valuesOf(*clone), (std::vector<float>{1.5f, 2.5f, 3.5f, 4.5f}));
    const double dv[] = {-1, 2};
    DoubleLst d(dv, 2);
    auto dc = d.clone();
    EXPECT_EQ(valuesOf(*dc), (std::vector<double>{-1, 2}));
}

TEST(RealLists, InsertFindAndRemove) {
    const float v[] = {1, 3, 3, 5};
    FloatLst list(v, 4);
    EXPECT_EQ(list.insertSorted(3), 1);
    EXPECT_EQ(valuesOf(list), (std::vector<float>{1, 3, 3, 3, 5}));
    EXPECT_EQ(list.insertSorted(9), 5);
    EXPECT_EQ(list.insertSorted(-1), 0);
    EXPECT_EQ(valuesOf(list), (std::vector<float>{-1, 1, 3, 3, 3, 5, 9}));

    struct Case {
        const char* what;
        int index;
        std::vector<double> want;
    };
    for (const Case& c : {Case{"negative: nothing", -1, {1, 2, 3}}, Case{"at the count appends", 3, {1, 2, 3, 7}},
                          Case{"past the count appends", 99, {1, 2, 3, 7}}, Case{"first", 0, {7, 1, 2, 3}},
                          Case{"between", 2, {1, 2, 7, 3}}}) {
        SCOPED_TRACE(c.what);
        const double d[] = {1, 2, 3};
        DoubleLst l(d, 3);
        l.insertAt(7, c.index);
        EXPECT_EQ(valuesOf(l), c.want);
    }

    const float w[] = {4, 5, 6, 5};
    FloatLst r(w, 4);
    EXPECT_EQ(r.find(5), 1);
    EXPECT_EQ(r.find(7), -1);
    EXPECT_EQ(r.at(-1), 0.0f);
    EXPECT_EQ(r.at(4), 0.0f);
    r.removeAt(r.count());
    r.removeAt(-1);
    EXPECT_EQ(valuesOf(r), (std::vector<float>{4, 5, 6, 5}));
    r.removeAt(r.count() - 1);
    EXPECT_EQ(valuesOf(r), (std::vector<float>{4, 5, 6}));
    r.remove(5);
    r.remove(8);
    EXPECT_EQ(valuesOf(r), (std::vector<float>{4, 6}));
    r.removeAt(0);
    EXPECT_EQ(valuesOf(r), (std::vector<float>{6}));
}

TEST(RealLists, AFullListTakesNoMore) {
    FloatLst f;
    for (int i = 0; i < FloatLst::kMaxCount; ++i)
        f.append(static_cast<float>(i));
    EXPECT_EQ(f.count(), 32767);
    f.append(1);
    f.insertAt(1, 0);
    EXPECT_EQ(f.insertSorted(-5), -1);
    EXPECT_EQ(f.count(), 32767);
    EXPECT_EQ(f.at(0), 0.0f);
    EXPECT_EQ(f.at(32766), 32766.0f);
}

TEST(RealLists, Arithmetic) {
    const float a[] = {1, 2, 3}, b[] = {4, 8, 16};
    FloatLst x(a, 3), y(b, 3);
    struct Case {
        int op;
        std::vector<float> lists, scalar;
    };
    for (const Case& c : {Case{FloatLst::Add, {5, 10, 19}, {3, 4, 5}}, Case{FloatLst::Subtract, {-3, -6, -13}, {-1, 0, 1}},
                          Case{FloatLst::Multiply, {4, 16, 48}, {2, 4, 6}},
                          Case{FloatLst::Divide, {0.25f, 0.25f, 0.1875f}, {0.5f, 1, 1.5f}}}) {
        SCOPED_TRACE(c.op);
        EXPECT_EQ(valuesOf(*x.combine(y, c.op)), c.lists);
        EXPECT_EQ(valuesOf(*x.combineScalar(2, c.op)), c.scalar);
    }
    // The operands stay as they were.
    EXPECT_EQ(valuesOf(x), (std::vector<float>{1, 2, 3}));
    // Computed in doubles and rounded once: 0.1 + 0.2 as floats would differ.
    const float p[] = {0.1f};
    FloatLst tenth(p, 1);
    EXPECT_EQ(tenth.combineScalar(0.2, FloatLst::Add)->at(0), static_cast<float>(double(0.1f) + 0.2));

    const float four[] = {1, 2, 3, 4};
    FloatLst z(four, 4);
    EXPECT_EQ(valuesOf(*x.combine(z, FloatLst::Add)), (std::vector<float>{0, 0, 0, 0}));
    EXPECT_EQ(valuesOf(*z.combine(x, FloatLst::Multiply)), (std::vector<float>{0, 0, 0, 0}));
    EXPECT_EQ(valuesOf(*x.combine(y, 9)), (std::vector<float>{0, 0, 0}));
    // Division by zero and results past the float range give infinities.
    auto inf = x.combineScalar(0, FloatLst::Divide);
    EXPECT_TRUE(std::isinf(inf->at(0)));
    const float big[] = {3e38f, -3e38f};
    FloatLst huge(big, 2);
    auto over = huge.combineScalar(10, FloatLst::Multiply);
    EXPECT_EQ(over->at(0), std::numeric_limits<float>::infinity());
    EXPECT_EQ(over->at(1), -std::numeric_limits<float>::infinity());
}

TEST(RealLists, TextLines) {
    const double d[] = {1.25, -3, 1000};
    DoubleLst list(d, 3);
    auto lines = list.toTxtLst(8, 2);
    ASSERT_EQ(lines->count(), 3);
    EXPECT_STREQ(lines->at(0), "    1.25");
    EXPECT_STREQ(lines->at(1), "   -3.00");
    EXPECT_STREQ(lines->at(2), " 1000.00");
    EXPECT_EQ(FloatLst().toTxtLst(5, 0)->count(), 0);
}

TEST_F(StoredListTest, StoredBytes) {
    ObSerial s;
    const float f[] = {1.0f, -2.5f};
    FloatLst(f, 2).storeOn(s);
    const double d[] = {0.5};
    DoubleLst(d, 1).storeOn(s);
    FloatLst().storeOn(s);
    const std::vector<uint8_t> want = {2, 0, 0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x20, 0xC0,
                                       1, 0, 0,    0,    0,    0,    0,    0,    0xE0, 0x3F,
                                       0, 0};
    EXPECT_EQ(streamBytes(s), want);

    FloatLst a, c;
    DoubleLst b;
    a.readFrom(s);
    b.readFrom(s);
    c.readFrom(s);
    EXPECT_EQ(valuesOf(a), (std::vector<float>{1.0f, -2.5f}));
    EXPECT_EQ(a.capacity(), 2);
    EXPECT_EQ(valuesOf(b), (std::vector<double>{0.5}));
    EXPECT_EQ(b.capacity(), 1);
    // An empty list reads back empty, with one spare entry for a float list.
    EXPECT_EQ(c.count(), 0);
    EXPECT_EQ(c.capacity(), 1);
    c.append(4);
    EXPECT_EQ(valuesOf(c), (std::vector<float>{4}));

    ObSerial twelve;
    FloatLst t;
    for (int i = 0; i < 12; ++i)
        t.append(static_cast<float>(i));
    t.storeOn(twelve);
    EXPECT_EQ(streamBytes(twelve).size(), 2u + 48u);
}

TEST_F(StoredListTest, DamagedStreamsReadWhatIsThere) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        std::vector<double> want;
    };
    // 1.0 and 2.0 as doubles.
    const std::vector<uint8_t> one = {0, 0, 0, 0, 0, 0, 0xF0, 0x3F}, two = {0, 0, 0, 0, 0, 0, 0, 0x40};
    auto cat = [](std::initializer_list<std::vector<uint8_t>> parts) {
        std::vector<uint8_t> all;
        for (const auto& p : parts)
            all.insert(all.end(), p.begin(), p.end());
        return all;
    };
    for (const Case& c : {Case{"empty stream", {}, {}}, Case{"half a count", {5}, {}},
                          Case{"count past the data", cat({{5, 0}, one, two}), {1, 2}},
                          Case{"a cut element", cat({{3, 0}, one, {0, 0, 0}}), {1}},
                          Case{"count above 32767", cat({{0xFF, 0xFF}, one}), {1}}}) {
        SCOPED_TRACE(c.what);
        ObSerial s;
        if (!c.bytes.empty()) s.write(c.bytes.data(), static_cast<int>(c.bytes.size()));
        s.rewind();
        DoubleLst d;
        d.append(99);
        d.readFrom(s);
        EXPECT_EQ(valuesOf(d), c.want);
        d.append(7);
        EXPECT_EQ(d.at(d.count() - 1), 7.0);
    }
    // A float list of a damaged count keeps its whole elements too.
    ObSerial s;
    const std::vector<uint8_t> b = {0x10, 0x00, 0x00, 0x00, 0x80, 0x3F, 0x00};
    s.write(b.data(), static_cast<int>(b.size()));
    s.rewind();
    FloatLst f;
    f.readFrom(s);
    EXPECT_EQ(valuesOf(f), (std::vector<float>{1.0f}));
}
