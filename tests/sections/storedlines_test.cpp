// Line-string sets, area sets and wedges in the data base: their stored
// forms byte for byte, what reads back, and what damaged objects give.
#include "sections_fixture.h"

#include "sections/obarea.h"
#include "sections/oblinstr.h"
#include "sections/obwedge.h"

#include "graphics/area.h"
#include "objbase/perskind.h"
#include "platform/core/classregistry.h"

namespace {

// A set with every header field apart from its defaults.
void styleSet(LinStr& set) {
    set.setFont("Times New Roman", 35, 1, 0, 0x00112233);
    set.setPen(6, 3, 0x00445566);
    set.setLabel("WaterTable", 405, 1234);
    set.storedLongs[0] = -7;
    set.storedLongs[1] = 0x01020304;
    set.storedByte = 0xA5;
}

LE headerBytes(int strings) {
    LE w;
    w.i16(strings).text("Times New Roman", 40).text("WaterTable", 100);
    w.i16(1).i16(0).i16(405).i16(1234).i16(35).u32(0x00112233);
    w.i16(6).i16(3).u32(0x00445566).u32(static_cast<uint32_t>(-7)).u32(0x01020304).i8(0xA5);
    return w;
}

void expectStyle(const LinStr& set) {
    EXPECT_STREQ(set.labelFace(), "Times New Roman");
    EXPECT_EQ(set.labelSize(), 35);
    EXPECT_EQ(set.labelBold(), 1);
    EXPECT_EQ(set.labelItalic(), 0);
    EXPECT_EQ(set.labelColour(), 0x00112233u);
    EXPECT_EQ(set.penWidth(), 6);
    EXPECT_EQ(set.penStyle(), 3);
    EXPECT_EQ(set.penColour(), 0x00445566u);
    EXPECT_STREQ(set.labelText(), "WaterTable");
    EXPECT_EQ(set.labelStart(), 405);
    EXPECT_EQ(set.labelSpacing(), 1234);
    EXPECT_EQ(set.storedLongs[0], -7);
    EXPECT_EQ(set.storedLongs[1], 0x01020304);
    EXPECT_EQ(set.storedByte, 0xA5);
}

class StoredLinesTest : public StoredTest {};

} // namespace

TEST_F(StoredLinesTest, ASetWithAnEmptyStringIsStoredByteForByteAndReadsBackEqual) {
    LinStr set;
    styleSet(set);
    set.newString();
    set.addPoint(1.5f, -2.0f);
    set.addPoint(3.0f, 4.25f);
    set.addPoint(1000.0f, 2000.5f);
    set.newString();

    OBLinStr stored(set);
    EXPECT_EQ(stored.kind(), KindLineStructure);
    ASSERT_EQ(stored.count(), 2);
    EXPECT_EQ(kindOf(stored.refAt(0)), KindCharSequence);
    LE header = headerBytes(2);
    header.i16(3).i16(0);
    ASSERT_EQ(header.b.size(), 177u);
    EXPECT_EQ(db.bytesOf(stored.refAt(0)), header.b);

    ASSERT_EQ(kindOf(stored.refAt(1)), KindObjectSequence);
    ObSeqObj entries(stored.refAt(1));
    ASSERT_EQ(entries.count(), 2);
    EXPECT_EQ(entries.refAt(1), 0) << "the string without points";
    LE points;
    points.f32(1.5f).f32(3.0f).f32(1000.0f).f32(-2.0f).f32(4.25f).f32(2000.5f);
    EXPECT_EQ(db.bytesOf(entries.refAt(0)), points.b);

    std::unique_ptr<LinStr> back = OBLinStr(stored.ref).makeLinStr();
    expectStyle(*back);
    ASSERT_EQ(back->stringCount(), 2);
    ASSERT_EQ(back->pointCount(0), 3);
    EXPECT_EQ(back->xAt(0, 2), 1000.0f);
    EXPECT_EQ(back->yAt(0, 1), 4.25f);
    EXPECT_EQ(back->pointCount(1), 0);

    // Stored again, the copy is the same bytes.
    OBLinStr again(*back);
    EXPECT_EQ(db.bytesOf(again.refAt(0)), header.b);
}

TEST_F(StoredLinesTest, ASetWithoutStringsHasNoListAndKeepsItsHeader) {
    LinStr set;
    styleSet(set);
    OBLinStr stored(set);
    EXPECT_EQ(db.bytesOf(stored.refAt(0)), headerBytes(0).b);
    EXPECT_EQ(stored.refAt(1), 0);

    LinStr back;
    OBLinStr(stored.ref).readInto(back);
    expectStyle(back);
    EXPECT_EQ(back.stringCount(), 0);

    // Points equal to the one before are kept as stored.
    LinStr twice;
    twice.newString();
    twice.addPoint(1, 1);
    twice.addPoint(2, 2);
    OBLinStr s2(twice);
    currentObjects()->writeAt(ObSeqObj(s2.refAt(1)).refAt(0),
                              LE().f32(1).f32(1).f32(1).f32(1).b.data(), 0, 16);
    std::unique_ptr<LinStr> same = OBLinStr(s2.ref).makeLinStr();
    EXPECT_EQ(same->pointCount(0), 2);
}

TEST_F(StoredLinesTest, AnAreaSetReadsBackWithTheDefaultFillSettings) {
    Area area;
    area.setFill(0x000000FF, 0x0000FF00, 0);
    area.newString();
    const float xs[] = {0, 0, 10, 10}, ys[] = {0, 10, 10, 0};
    area.addPoint(xs, ys, 4);
    area.endString();
    area.buildPolygons();

    OBArea stored(area);
    EXPECT_EQ(stored.kind(), KindArea);
    std::unique_ptr<Area> back = OBArea(stored.ref).makeArea();
    Area fresh;
    EXPECT_EQ(back->screenFill(), fresh.screenFill());
    EXPECT_EQ(back->printerFill(), fresh.printerFill());
    EXPECT_EQ(back->fillMode(), fresh.fillMode());
    EXPECT_FALSE(back->indexValid());
    ASSERT_EQ(back->stringCount(), 1);
    EXPECT_EQ(back->pointCount(0), 5) << "the closed ring as stored";
    EXPECT_EQ(back->areaAt(5, 5), 1);
    EXPECT_EQ(back->areaAt(15, 5), 0);

    EXPECT_NE(ClassRegistry::instance().find("OBArea"), nullptr);
    EXPECT_TRUE(ClassRegistry::instance().isKindOf("OBArea", "OBLinStr"));
}

TEST_F(StoredLinesTest, DamagedSetsReadWhatTheirBytesHold) {
    struct Case {
        const char* what;
        Bytes header;
        std::vector<Bytes> entries; // empty: no element 1
        bool listAsBytes;           // element 1 a byte sequence, not a list
        std::vector<std::vector<std::pair<float, float>>> strings;
    };
    auto header = [](int s, std::vector<int> counts) {
        LE w = headerBytes(s);
        for (int c : counts)
            w.i16(c);
        return w.b;
    };
    const Case cases[] = {
        {"a count past the entry's bytes: what is there, zeros beyond",
         header(1, {5}),
         {LE().f32(1).f32(2).f32(3).b},
         false,
         {{{1, 0}, {2, 0}, {3, 0}}}},
        {"more strings than entries: only those the list holds",
         header(3, {1, 1, 1}),
         {LE().f32(7).f32(8).b},
         false,
         {{{7, 8}}}},
        {"a negative count: no points", header(1, {-4}), {LE().f32(7).f32(8).b}, false, {{}}},
        {"counts missing from a short header", header(2, {}), {LE().f32(7).f32(8).b}, false, {{}}},
        {"a negative string count: none", header(-3, {}), {LE().f32(7).f32(8).b}, false, {}},
        {"a list that is a byte object is not followed",
         header(1, {1}),
         {LE().f32(7).f32(8).b},
         true,
         {}},
        {"a header of 10 bytes: no font, no strings", Bytes(10, 0), {}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OBLinStr stored(ObjRef(KindLineStructure, 8).ref);
        stored.setAt(0, byteObject(c.header).get());
        if (c.listAsBytes) {
            stored.setAt(1, byteObject(Bytes(16, 0x11)).get());
        } else if (!c.entries.empty()) {
            ObSeqObj list;
            for (size_t i = 0; i < c.entries.size(); ++i)
                list.setAt(static_cast<int>(i), byteObject(c.entries[i]).get());
            stored.setAt(1, &list);
        }
        std::unique_ptr<LinStr> back = stored.makeLinStr();
        ASSERT_EQ(back->stringCount(), static_cast<int>(c.strings.size()));
        for (size_t s = 0; s < c.strings.size(); ++s) {
            ASSERT_EQ(back->pointCount(static_cast<int>(s)), static_cast<int>(c.strings[s].size()))
                << s;
            for (size_t p = 0; p < c.strings[s].size(); ++p) {
                EXPECT_EQ(back->xAt(int(s), int(p)), c.strings[s][p].first);
                EXPECT_EQ(back->yAt(int(s), int(p)), c.strings[s][p].second);
            }
        }
    }
    // No header at all: the set stays as it was.
    LinStr kept;
    kept.setLabel("kept", 1, 2);
    OBLinStr(ObjRef(KindLineStructure, 8).ref).readInto(kept);
    EXPECT_STREQ(kept.labelText(), "kept");
}

TEST_F(StoredLinesTest, AStringTooLongForOneObjectIsStoredCutWithAMessage) {
    // 5000 points take 40000 bytes, more than an object holds: the entry
    // keeps the first 4095 and the header says so.
    LinStr set;
    set.newString();
    for (int k = 0; k < 5000; ++k)
        set.addPoint(static_cast<float>(k), static_cast<float>(-k));
    MessageCatcher messages;
    OBLinStr stored(set);
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_NE(messages.texts[0].find("too long: 40000 bytes, at most 32761"), std::string::npos)
        << messages.texts[0];
    Bytes header = db.bytesOf(stored.refAt(0));
    EXPECT_EQ(le16(header, 173), OBLinStr::kMaxPoints);
    EXPECT_EQ(db.bytesOf(ObSeqObj(stored.refAt(1)).refAt(0)).size(),
              size_t(8 * OBLinStr::kMaxPoints));
    std::unique_ptr<LinStr> back = OBLinStr(stored.ref).makeLinStr();
    ASSERT_EQ(back->pointCount(0), 4095);
    EXPECT_EQ(back->xAt(0, 4094), 4094.0f);
    EXPECT_EQ(back->yAt(0, 4094), -4094.0f);
}

TEST_F(StoredLinesTest, AWedgeIsStoredByteForByteAndReadsBackEqual) {
    const uint32_t first[] = {0x3F800000, 0xDEADBEEF};
    const uint64_t second[] = {0x0102030405060708ull, 0xFFFFFFFF00000000ull, 42};
    Wedge wedge(first, second, 2);
    OBWedge stored(wedge);
    EXPECT_EQ(stored.kind(), KindWedge);
    LE w;
    w.i16(2).u32(first[0]).u32(first[1]).u64(second[0]).u64(second[1]).u64(second[2]);
    ASSERT_EQ(w.b.size(), 34u);
    EXPECT_EQ(db.bytesOf(stored.ref), w.b);

    std::unique_ptr<Wedge> back = OBWedge(stored.ref).makeWedge();
    EXPECT_EQ(back->count(), 2);
    EXPECT_EQ(back->first(), std::vector<uint32_t>(first, first + 2));
    EXPECT_EQ(back->second(), std::vector<uint64_t>(second, second + 3));

    // Empty: the count and one zero entry; set again to nothing, it empties.
    Wedge none;
    OBWedge storedNone(none);
    EXPECT_EQ(db.bytesOf(storedNone.ref), LE().i16(0).u64(0).b);
    EXPECT_EQ(OBWedge(storedNone.ref).makeWedge()->count(), 0);
    back->set(first, second, 0);
    EXPECT_EQ(back->count(), 0);
    EXPECT_TRUE(back->second().empty());
}

TEST_F(StoredLinesTest, DamagedWedgesReadWhatTheirBytesHold) {
    struct Case {
        const char* what;
        Bytes bytes;
        int count;
        uint32_t lastFirst;
        uint64_t lastSecond;
    };
    const Case cases[] = {
        {"a count past the bytes: zeros beyond", LE().i16(3).u32(5).b, 3, 0, 0},
        {"a negative count: empty", LE().i16(-2).u32(5).b, 0, 0, 0},
        {"a count cut after its low byte", Bytes{1}, 1, 0, 0},
        {"nothing: empty", Bytes{}, 0, 0, 0},
        {"exact", LE().i16(1).u32(9).u64(1).u64(2).b, 1, 9, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<ObSeqChar> o = byteObject(c.bytes, KindWedge);
        std::unique_ptr<Wedge> w = OBWedge(o->ref).makeWedge();
        ASSERT_EQ(w->count(), c.count);
        if (c.count > 0) {
            EXPECT_EQ(w->first().back(), c.lastFirst);
            EXPECT_EQ(w->second().back(), c.lastSecond);
            EXPECT_EQ(w->second().size(), size_t(c.count) + 1);
        }
    }
}
