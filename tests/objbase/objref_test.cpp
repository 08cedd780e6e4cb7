// Handles, stream operators, persistent kinds and the typed sequences.
#include "engine_fixture.h"

#include "objbase/obdict.h"
#include "objbase/objref.h"
#include "objbase/obseq.h"
#include "objbase/obserial.h"
#include "objbase/perskind.h"
#include "platform/core/classregistry.h"

#include <cstring>

namespace {
class HandleTest : public EngineTest {
protected:
    void SetUp() override { create(path()); }
};
} // namespace

TEST_F(HandleTest, StreamOperatorsWriteLittleEndianValues) {
    ScriptedSession user("");
    ObjRef o(KindCharSequence, 0);
    writeEveryOperator(o);
    const std::vector<uint8_t>& want = everyOperatorBytes();
    EXPECT_EQ(bytes(o.ref), want);
    EXPECT_EQ(o.position, static_cast<int16_t>(want.size()));
    o.position = 0;
    expectEveryNumberRead(o);
    // At the end: the target and the position stay; a partial read fills
    // the low bytes only.
    o.position = static_cast<int16_t>(want.size());
    int32_t l = 77;
    o.readLong(l);
    EXPECT_EQ(l, 77);
    EXPECT_EQ(o.position, static_cast<int16_t>(want.size()));
    o.position = static_cast<int16_t>(want.size() - 3);
    l = 0x7F7F7F7F;
    o.readLong(l);
    EXPECT_EQ(l, 0x7F000001);
    EXPECT_EQ(o.position, static_cast<int16_t>(want.size()));
}

TEST_F(HandleTest, NewObjectsStartZeroFilled) {
    ScriptedSession user("");
    ObjRef o(KindDoubleSequence, 8);
    EXPECT_EQ(o.position, 0);
    EXPECT_EQ(o.kind(), KindDoubleSequence);
    EXPECT_EQ(bytes(o.ref), std::vector<uint8_t>(8, 0));
    EXPECT_EQ(countOf(o.ref), 1);
    ScriptedSession stop("");
    ObjRef null(0); // only the error stop
    EXPECT_TRUE(null.isNull());
}

TEST_F(HandleTest, KindTable) {
    EXPECT_EQ(isKindOf(10, 6), 1);
    EXPECT_EQ(isKindOf(10, 8), 1);
    EXPECT_EQ(isKindOf(10, 7), 0);
    EXPECT_EQ(isKindOf(29, 7), 1);
    EXPECT_EQ(isKindOf(33, 6), 1);
    EXPECT_EQ(isKindOf(6, 0), 0);
    EXPECT_EQ(isKindOf(0, 0), 0);
    EXPECT_EQ(isElementary(24), 1);
    EXPECT_EQ(isElementary(6), 0);
    EXPECT_EQ(isElementary(99), 1);
    EXPECT_EQ(baseKind(29), 7);
    EXPECT_EQ(baseKind(33), 6);
    EXPECT_EQ(baseKind(28), 8);
    EXPECT_EQ(baseKind(-1), 0);
    EXPECT_STREQ(kindName(10), "BaseTree");
    EXPECT_STREQ(kindName(11), "Index");
    EXPECT_STREQ(kindName(36), "IonraLogDesign");
    EXPECT_STREQ(kindName(37), "Undefined");
    EXPECT_STREQ(kindName(0), "Undefined");
    ClassRegistry& r = ClassRegistry::instance();
    for (const char* name :
         {"ObjRef", "ObSeqObj", "ObSeqChar", "ObSeqInt", "ObSeqLong", "ObSeqFloat", "ObSeqDouble",
          "ObDict", "ObSerial", "OBaseTree", "TxtLst", "DBase", "ObjMngr", "RefMngr"})
        EXPECT_NE(r.find(name), nullptr) << name;
    EXPECT_TRUE(r.isKindOf("OBaseTree", "ObSeqObj"));
    EXPECT_TRUE(r.isKindOf("ObSerial", "ObjRef"));
}

TEST_F(HandleTest, OpenByKindPicksTheClass) {
    ScriptedSession user("");
    ObjRef c(KindWedge, 4), i(KindIntSequence, 0), s(KindObjectSequence, 0), t(KindLEVOIndex, 0);
    ObSerial w(KindWellLog);
    std::unique_ptr<ObjRef> a(ObjRef::openByKind(c.ref)), b(ObjRef::openByKind(i.ref)),
        d(ObjRef::openByKind(t.ref)), e(ObjRef::openByKind(w.ref)), f(ObjRef::openByKind(2)),
        g(ObjRef::openByKind(0));
    EXPECT_NE(dynamic_cast<ObSeqChar*>(a.get()), nullptr);
    EXPECT_NE(dynamic_cast<ObSeqInt*>(b.get()), nullptr);
    EXPECT_NE(dynamic_cast<ObSeqObj*>(d.get()), nullptr);
    EXPECT_NE(dynamic_cast<ObSerial*>(e.get()), nullptr);
    EXPECT_NE(dynamic_cast<ObDict*>(f.get()), nullptr);
    EXPECT_TRUE(g->isNull());
    EXPECT_TRUE(f->isA(KindBaseTree));
}

TEST_F(HandleTest, SequenceElementsKeepCountsExact) {
    ScriptedSession user("");
    ObSeqObj seq(KindObjectSequence, 0);
    ObjRef x(KindCharSequence, 1), y(KindCharSequence, 1);
    seq.setAt(3, &x);
    std::vector<uint8_t> want(16, 0);
    putLE32(want.data() + 12, x.ref);
    EXPECT_EQ(bytes(seq.ref), want);
    EXPECT_EQ(countOf(x.ref), 2);
    seq.setAt(0, &y);
    EXPECT_EQ(countOf(y.ref), 2);
    seq.setAt(0, nullptr);
    EXPECT_EQ(countOf(y.ref), 1);
    EXPECT_EQ(seq.refAt(0), 0);
    ObSeqObj two(KindObjectSequence, 0);
    two.setAt(0, &y);
    two.setAt(1, &y);
    two.insertAt(0, &x);
    EXPECT_EQ(two.count(), 3);
    EXPECT_EQ(two.refAt(0), x.ref);
    EXPECT_EQ(two.refAt(2), y.ref);
    EXPECT_EQ(countOf(x.ref), 3);
    two.insertAt(1, nullptr);
    EXPECT_EQ(two.refAt(1), 0);
    two.removeAt(3);
    EXPECT_EQ(two.count(), 3);
    EXPECT_EQ(countOf(y.ref), 2);
    // An elementary object seen through an ObSeqObj handle stores nothing.
    ObSeqObj plain(x.ref);
    plain.setAt(0, &y);
    EXPECT_EQ(countOf(y.ref), 2);
    EXPECT_EQ(table().length(x.ref), 1);
    ObSeqChar chars(KindCharSequence, 0);
    chars.writeChar('q');
    EXPECT_EQ(chars.at(0), 'q');
    EXPECT_EQ(chars.at(1), 0);
}

TEST_F(HandleTest, TheRootDirectoryKeepsItsNamesStream) {
    ScriptedSession user("");
    OBaseTree& root = *table().root;
    EXPECT_EQ(root.ref, 2);
    EXPECT_EQ(root.count(), 0);
    EXPECT_EQ(root.kind(), KindBaseTree);
    close();
    open(path());
    EXPECT_EQ(table().root->count(), 0);
    EXPECT_EQ(table().root->bindings->ref, 3);
}
