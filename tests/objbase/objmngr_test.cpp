// The object table: bytes of objects, data blocks, reference counts and
// deletion, the descriptor cache, and the length limits.
#include "engine_fixture.h"

#include "objbase/dbfile.h"
#include "objbase/objref.h"
#include "objbase/obseq.h"
#include "objbase/perskind.h"

namespace {

class TableTest : public EngineTest {
protected:
    void SetUp() override { create(path()); }
    bool exists(int32_t ref) { return table().kindOf(ref) >= 0; }
    // The descriptor on disk (after writing back what is cached).
    std::vector<uint8_t> diskEntry(int32_t ref) {
        std::vector<uint8_t> e(20, 0);
        int32_t page = table().directory[ref >> 10];
        int16_t offset = static_cast<int16_t>((ref & 1023) * 20);
        if (page) db->read(e.data(), page, offset, 20);
        return e;
    }
};

} // namespace

TEST_F(TableTest, WritesGrowAndDeletesShrinkObjects) {
    ScriptedSession user("");
    ObjRef o(KindCharSequence, 0);
    uint8_t x = 7;
    table().writeAt(o.ref, &x, 100, 1);
    auto b = bytes(o.ref);
    ASSERT_EQ(b.size(), 101u);
    EXPECT_EQ(b[100], 7);
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(b[i], 0);
    uint8_t t[4] = {9, 9, 9, 9};
    EXPECT_EQ(table().readAt(o.ref, t, 101, 4), 0) << "past the end";
    EXPECT_EQ(table().readAt(o.ref, t, 99, 4), 2);
    EXPECT_EQ(t[2], 9);
    EXPECT_FALSE(table().deleteAt(o.ref, 101, 5));
    EXPECT_EQ(table().length(o.ref), 101);
    table().deleteAt(o.ref, 90, 50);
    EXPECT_EQ(table().length(o.ref), 90);
    const uint8_t ab[2] = {'a', 'b'};
    table().insertAt(o.ref, ab, 0, 2);
    b = bytes(o.ref);
    EXPECT_EQ(b.size(), 92u);
    EXPECT_EQ(b[0], 'a');
    EXPECT_EQ(b[2], 0);
    EXPECT_FALSE(table().writeAt(0, ab, 0, 2));
    EXPECT_FALSE(table().writeAt(o.ref, ab, -1, 2));
    EXPECT_FALSE(table().writeAt(o.ref, ab, 0, 0));
    EXPECT_FALSE(table().writeAt(o.ref, nullptr, 0, 2));
    EXPECT_EQ(table().kindOf(0), -1);
}

TEST_F(TableTest, AChangedLengthTakesANewBlockAndFreesTheOld) {
    ScriptedSession user("");
    ObjRef keep(KindCharSequence, 0);
    ObSeqObj list(KindObjectSequence, 0);
    table().setRootSlot(2, list.ref);
    ObjRef o(KindCharSequence, 40);
    list.setAt(0, &o);
    table().flushRef(o.ref);
    int32_t first = table().cache[o.ref & 1023].block;
    uint8_t x = 1;
    table().writeAt(o.ref, &x, 3, 1); // same length
    table().flushRef(o.ref);
    EXPECT_EQ(table().cache[o.ref & 1023].block, first);
    table().writeAt(o.ref, &x, 40, 1); // one byte longer
    table().flushRef(o.ref);
    int32_t second = table().cache[o.ref & 1023].block;
    EXPECT_NE(second, first);
    int cls = db->blocks->classFor(46);
    EXPECT_EQ(db->blocks->heads[cls], first);
    auto e = diskEntry(o.ref);
    EXPECT_EQ(getLE32(e.data() + 8), second);
    EXPECT_EQ(getLE16(e.data() + 6), 41);
}

TEST_F(TableTest, TheLastReferenceDeletesAnObjectAndWhatItHolds) {
    ScriptedSession user("");
    int32_t parent, child, grandchild, shared;
    {
        ObSeqObj p(KindObjectSequence, 0);
        ObSeqObj c(KindObjectSequence, 0);
        ObSeqChar g(KindCharSequence, 5);
        ObSeqChar s(KindCharSequence, 5);
        parent = p.ref, child = c.ref, grandchild = g.ref, shared = s.ref;
        c.setAt(0, &g);
        p.setAt(0, &c);
        p.setAt(1, &s);
        p.setAt(2, &s); // twice: released twice
        table().setRootSlot(2, p.ref);
        // The same element stored again changes nothing.
        p.setAt(1, &s);
        EXPECT_EQ(countOf(shared), 3);
        EXPECT_EQ(countOf(parent), 2);
    }
    EXPECT_EQ(countOf(parent), 1);
    EXPECT_EQ(countOf(child), 1);
    EXPECT_EQ(countOf(shared), 2);
    ObSeqChar other(shared); // one more holder of shared
    table().setRootSlot(2, 0);
    for (int32_t r : {parent, child, grandchild}) {
        ScriptedSession gone("expect \"[1] Ref = " + std::to_string(r) + ", List Ref = 0\"\n");
        EXPECT_FALSE(exists(r)) << r;
        EXPECT_EQ(diskEntry(r), std::vector<uint8_t>(20, 0)) << r;
    }
    EXPECT_EQ(countOf(shared), 1) << "released once per element";
    // Identifiers come back last freed first: the parent, freed after all
    // it held, is the next one handed out.
    ObjRef n1(KindCharSequence, 1), n2(KindCharSequence, 1), n3(KindCharSequence, 1);
    EXPECT_EQ(n1.ref, parent);
    EXPECT_EQ(n2.ref, child);
    EXPECT_EQ(n3.ref, grandchild);
}

TEST_F(TableTest, TwoHandlesCountTwice) {
    ScriptedSession user("");
    int32_t r;
    {
        ObjRef a(KindCharSequence, 3);
        r = a.ref;
        ObjRef b(r);
        EXPECT_EQ(countOf(r), 2);
    }
    ScriptedSession gone("expect \"[1] Ref = " + std::to_string(r) + ", List Ref = 0\"\n");
    EXPECT_FALSE(exists(r));
}

TEST_F(TableTest, ReferencesSharingASlotKeepTheirData) {
    ScriptedSession user("");
    ObSeqObj list(KindObjectSequence, 0);
    table().setRootSlot(2, list.ref);
    std::vector<int32_t> refs;
    for (int i = 0; i < 1100; ++i) {
        ObSeqChar c(KindCharSequence, 0);
        c.writeLong(i * 3);
        list.setAt(i, &c);
        refs.push_back(c.ref);
    }
    int32_t a = refs[10];
    int32_t b = a + 1024;
    ASSERT_NE(std::find(refs.begin(), refs.end(), b), refs.end());
    for (int round = 0; round < 3; ++round) {
        for (int32_t r : {a, b}) {
            ObSeqChar c(r);
            int32_t v = -1;
            c.readLong(v);
            EXPECT_EQ(v, (std::find(refs.begin(), refs.end(), r) - refs.begin()) * 3);
            c.position = 0;
            c.writeLong(v); // dirty again: written back when evicted
        }
    }
}

TEST_F(TableTest, ObjectsPastTheLengthLimitAreRefused) {
    ScriptedSession user("expect \"Object 6 too long: 32762 bytes, at most 32761\"\n"
                         "expect \"Object of 40000 bytes refused: at most 32761\"\n"
                         "expect \"Sequence 7 full: at most 8190 references\"\n"
                         "expect \"Sequence 7 full: at most 8190 references\"\n");
    ObjRef big(KindCharSequence, ObjMngr::kMaxLength);
    ASSERT_EQ(big.ref, 6);
    EXPECT_EQ(big.length(), ObjMngr::kMaxLength);
    uint8_t x = 1;
    EXPECT_FALSE(table().writeAt(big.ref, &x, ObjMngr::kMaxLength, 1));
    EXPECT_EQ(big.length(), ObjMngr::kMaxLength);
    ObjRef huge(KindCharSequence, 40000);
    EXPECT_TRUE(huge.isNull());

    ObSeqObj seq(KindObjectSequence, 0);
    ASSERT_EQ(seq.ref, 7);
    ObjRef item(KindCharSequence, 1);
    seq.setAt(ObjMngr::kMaxElements - 1, &item);
    EXPECT_EQ(seq.count(), 8190);
    EXPECT_EQ(countOf(item.ref), 2);
    seq.setAt(ObjMngr::kMaxElements, &item);
    seq.insertAt(0, &item);
    EXPECT_EQ(seq.count(), 8190);
    EXPECT_EQ(countOf(item.ref), 2) << "a refused store moves no count";
    EXPECT_EQ(seq.refAt(8189), item.ref);
    EXPECT_EQ(seq.refAt(0), 0);
    table().setRootSlot(2, seq.ref);
    close();
    open(path());
    ObSeqObj again(table().rootSlot(2));
    EXPECT_EQ(again.count(), 8190);
    EXPECT_EQ(again.refAt(8189), item.ref);
    EXPECT_TRUE(user.finished());
}

TEST_F(TableTest, ReleasingWritesBackAndKeepsTheObjectCached) {
    ScriptedSession user("");
    ObSeqChar c(KindCharSequence, 0);
    table().setRootSlot(2, c.ref);
    c.writeLong(0x01020304);
    int32_t r = c.ref;
    { ObSeqChar d(std::move(c)); }
    int s = r & 1023;
    EXPECT_EQ(table().cache[s].state(), 0);
    ASSERT_GT(table().cache[s].block, 0);
    uint8_t b[10] = {};
    int16_t offset = 0;
    db->read(b, table().cache[s].block, offset, 10);
    EXPECT_EQ(getLE32(b), r);
    EXPECT_EQ(getLE16(b + 4), 4);
    EXPECT_EQ(getLE32(b + 6), 0x01020304);
    auto e = diskEntry(r);
    EXPECT_EQ(getLE16(e.data() + 16), 1);
}

TEST_F(TableTest, AHandleThatOnlyReadsLeavesItsObjectUnchangedAndACountChangedMeanwhileIsKept) {
    ScriptedSession user("");
    ObSeqObj list(KindObjectSequence, 0);
    table().setRootSlot(2, list.ref);
    int32_t r = 0;
    {
        ObjRef o(KindCharSequence, 4);
        r = o.ref;
        list.setAt(0, &o);
    }
    table().commit();
    const std::vector<uint8_t> entry = diskEntry(r);
    EXPECT_EQ(getLE16(entry.data() + 16), 1);
    const int s = r & 1023;
    {
        ObjRef o(r);
        EXPECT_EQ(table().cache[s].state(), 1); // the handle counts
        uint8_t b[4];
        EXPECT_EQ(table().readAt(r, b, 0, 4), 4);
    }
    // Back as stored: nothing to write back.
    EXPECT_EQ(table().cache[s].state(), 0);
    EXPECT_EQ(diskEntry(r), entry);
    {
        // A second reference made while a handle is open outlives it.
        ObjRef o(r);
        list.setAt(1, &o);
    }
    EXPECT_EQ(countOf(r), 2);
    close();
    open(path());
    EXPECT_EQ(countOf(r), 2);
    EXPECT_EQ(getLE16(diskEntry(r).data() + 16), 2);
}
