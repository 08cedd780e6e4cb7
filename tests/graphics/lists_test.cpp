// The typed lists: growth, insertion and removal, the shared spare cells out
// of range, and the pointer list's freeing of its blocks.
#include "graphics/lstfloat.h"
#include "graphics/lstint.h"
#include "graphics/lstptr.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <type_traits>
#include <vector>

namespace {
// The lists' at returns a reference, which a vector cannot hold, so the element type is stripped
// of it first.
template <typename L> auto valuesOf(L& list) {
    std::vector<std::remove_cvref_t<decltype(list.at(0))>> v;
    for (int i = 0; i < list.count(); ++i)
        v.push_back(list.at(i));
    return v;
}
} // namespace

TEST(TypedLists, GrowByAQuarterAndFive) {
    LstFloat f;
    EXPECT_FALSE(f.hasArray());
    std::vector<int> capacities;
    for (int i = 0; i < 40; ++i) {
        int before = f.capacity();
        f.append(static_cast<float>(i));
        if (f.capacity() != before) capacities.push_back(f.capacity());
    }
    // A full list grows by a quarter of its capacity, rounded down, plus 5: 5 + 1 + 5 is 11, 11 +
    // 2 + 5 is 18, and 38 + 9 + 5 is 52.
    EXPECT_EQ(capacities, (std::vector<int>{5, 11, 18, 27, 38, 52}));
    LstInt n;
    for (int i = 0; i < 6; ++i)
        n.append(static_cast<int16_t>(i));
    EXPECT_EQ(n.capacity(), 11);
    EXPECT_EQ(n.count(), 6);
    // Counts are not bound to 16 bits.
    LstFloat big;
    // Beyond 32767, the largest 16-bit count; a float still holds 39999 exactly, so the last value
    // can be compared for equality.
    for (int i = 0; i < 40000; ++i)
        big.append(static_cast<float>(i));
    EXPECT_EQ(big.count(), 40000);
    EXPECT_EQ(big.at(39999), 39999.0f);
}

TEST(TypedLists, ConstructionAndCopies) {
    const float values[] = {1.5f, 2.5f, 3.5f};
    LstFloat none(values, -3);
    EXPECT_EQ(none.count(), 0);
    EXPECT_EQ(none.capacity(), 0);
    EXPECT_FALSE(none.hasArray());
    LstFloat zeros(nullptr, 2);
    EXPECT_EQ(valuesOf(zeros), (std::vector<float>{0, 0}));
    LstFloat three(values, 3);
    three.append(4.5f);
    LstFloat copy(three);
    // A copy's capacity is just its count, not a step of the growth series.
    EXPECT_EQ(copy.capacity(), 4);
    EXPECT_EQ(valuesOf(copy), (std::vector<float>{1.5f, 2.5f, 3.5f, 4.5f}));
    LstFloat other;
    other.append(9);
    other.assign(three).append(5.5f);
    EXPECT_EQ(valuesOf(other), (std::vector<float>{1.5f, 2.5f, 3.5f, 4.5f, 5.5f}));
    other = LstFloat();
    EXPECT_FALSE(other.hasArray());
    // Assigning a list to itself must not free the array before it is read.
    copy.assign(copy);
    EXPECT_EQ(copy.count(), 4);
}

TEST(TypedLists, InsertAndRemoveKeepIndexesInRange) {
    const int16_t v[] = {1, 2, 3};
    struct Case {
        const char* what;
        int index;
        std::vector<int16_t> want;
    };
    for (const Case& c :
         {Case{"past the end appends", 99, {1, 2, 3, 7}},
          Case{"negative puts first", -1, {7, 1, 2, 3}}, Case{"in between", 1, {1, 7, 2, 3}}}) {
        SCOPED_TRACE(c.what);
        LstInt list(v, 3);
        list.insert(c.index, 7);
        EXPECT_EQ(valuesOf(list), c.want);
    }
    LstInt list(v, 3);
    // Three elements have indexes 0 to 2, so 3 is already outside. Unlike insert, which moves a
    // bad index to the nearest end, remove ignores it.
    list.remove(3);
    list.remove(-1);
    EXPECT_EQ(valuesOf(list), (std::vector<int16_t>{1, 2, 3}));
    list.remove(0);
    EXPECT_EQ(valuesOf(list), (std::vector<int16_t>{2, 3}));
}

TEST(TypedLists, OutOfRangeReachesOneSpareCellPerType) {
    LstFloat a, b;
    a.append(1).append(2);
    // The write lands in a cell shared by the lists of this type, so another list reads it back,
    // while count and elements of this one stay as they were.
    a.at(5) = 7;
    EXPECT_EQ(b.at(-1), 7.0f);
    EXPECT_EQ(valuesOf(a), (std::vector<float>{1, 2}));
    // The cell outlives the lists, so it is put back to 0 for whatever reads out of range later.
    a.at(5) = 0;

    LstInt i, j;
    i.at(3) = 12;
    EXPECT_EQ(j.at(0), 12);
    i.at(3) = 0;

    int x = 1;
    LstPtr p;
    p.append(&x);
    EXPECT_EQ(p.at(0), &x);
    EXPECT_EQ(p.at(1), nullptr);
    EXPECT_EQ(p.at(-1), nullptr);
}

TEST(TypedLists, PointerListFreesItsBlocks) {
    LstPtr p;
    p.append(std::malloc(16)).append(nullptr).append(std::malloc(8));
    p.deleteAll();
    // The entries stay in place but become null, so no pointer to a freed block is left behind.
    EXPECT_EQ(p.count(), 3);
    EXPECT_EQ(p.at(0), nullptr);
    EXPECT_EQ(p.at(2), nullptr);
    p.append(std::malloc(4));
    p.clear();
    EXPECT_EQ(p.count(), 0);
    EXPECT_FALSE(p.hasArray());
    p.append(nullptr);
    // Growth starts again from nothing, as clear gave up the array.
    EXPECT_EQ(p.capacity(), 5);
    p.clear();
}
