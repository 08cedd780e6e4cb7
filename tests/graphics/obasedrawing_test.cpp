// Recorded drawings in a data base: the stored form, the bytes the recorder
// appends, reopening and appending, clearing, and the composite recorders.
#include "../objbase/engine_fixture.h"
#include "drawsink.h"

#include "graphics/obasedrawing.h"
#include "graphics/pattern.h"
#include "graphics/polypoly.h"
#include "objbase/obdict.h"
#include "objbase/obseq.h"
#include "objbase/obserial.h"
#include "objbase/perskind.h"
#include "platform/core/classregistry.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Lines = std::vector<std::string>;

// Runs the bytes through the record reader into a text sink, so that tests can compare readable
// lines, one for each record, instead of raw bytes.
Lines decode(const Bytes& b) {
    TextSink sink;
    readDrawOps(b.data(), b.size(), sink);
    return sink.lines;
}

// Joins byte strings, so that an expected stream can be written record by record; the left side is
// taken by value and extended.
Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class DrawingTest : public EngineTest {
protected:
    void SetUp() override { create(path()); }
    // Reads a block as stored, past the object classes, to check the exact form in the data base.
    // An empty block is not read, since an empty vector may have no buffer to pass.
    Bytes bytesOf(int32_t ref) {
        Bytes b(static_cast<size_t>(table().length(ref)));
        if (!b.empty()) table().readAt(ref, b.data(), 0, static_cast<int>(b.size()));
        return b;
    }
    // Closes and opens the same file, so what follows comes from the stored data. The tests end
    // the scope of their drawings before calling it.
    void reopen() {
        close();
        open(path());
    }
};

} // namespace

TEST_F(DrawingTest, ANewDrawingIsStoredAsStreamAndExtent) {
    ScriptedSession user("");
    OBaseDrawing d;
    EXPECT_EQ(d.kind(), KindDrawing);
    EXPECT_EQ(d.count(), 2);
    int32_t stream = d.refAt(0);
    ASSERT_GT(stream, 0);
    EXPECT_EQ(table().kindOf(stream), KindSerial);
    EXPECT_EQ(d.refAt(1), 0); // no extent block before setSize
    // Starting at -1 shows that size really writes the zeros when there is no extent.
    int w = -1, h = -1;
    d.size(w, h);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);

    d.setSize(2100, -297);
    d.size(w, h);
    EXPECT_EQ(w, 2100);
    EXPECT_EQ(h, -297);
    int32_t extent = d.refAt(1);
    EXPECT_EQ(table().kindOf(extent), KindCharSequence);
    // Two 16-bit numbers, low byte first: 2100 is 0x0834, and -297 is 0xFED7 in two's complement.
    EXPECT_EQ(bytesOf(extent), (Bytes{0x34, 0x08, 0xD7, 0xFE}));
    // A new extent replaces the block.
    d.setSize(10, 20);
    EXPECT_NE(d.refAt(1), extent);
    EXPECT_EQ(bytesOf(d.refAt(1)), (Bytes{0x0A, 0x00, 0x14, 0x00}));
    EXPECT_TRUE(d.operationBytes().empty());

    const ClassInfo* info = ClassRegistry::instance().find("OBaseDrawing");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->base, "ObSeqObj");
    // The registry hands back a new object that the caller owns, hence the delete below.
    auto* made = static_cast<OBaseDrawing*>(ClassRegistry::instance().create("OBaseDrawing"));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->kind(), KindDrawing);
    delete made;
}

TEST_F(DrawingTest, RecorderCallsAppendTheirExactBytes) {
    ScriptedSession user("");
    OBaseDrawing d;
    d.setSize(1000, 800);
    d.setPen(2, 101, 255);
    d.setFont("Arial", 1, 0, 0);
    // Angles are stored in tenths of a degree and cut toward zero: 12.37 becomes 123 (0x7B), and
    // -12.37 in the next call becomes -123 (0xFF85). Rounding would give 124.
    d.textOut("A", 100, 200, 35, 12.37f, 18);
    d.textOutRel("b", 10, -5, 20, -12.37f, 33);
    d.textOut(nullptr, 1, 1, 1, 0, 0); // nothing
    d.polygon(PointArray{{0, 0}, {300, 0}, {150, -260}});
    d.pushClipRect(10, 20, 990, 780);
    d.arc(0, 0, 0, 400, 400, 400);
    d.ellipseArc(1, 2, 3, 4, 5, 6, 7, 8);
    d.popClip();
    d.setBrush(0, rgb(0, 128, 0), rgb(0, 128, 0));
    d.setFillColors(rgb(1, 2, 3), rgb(4, 5, 6));
    d.setMaskMode(1);
    d.moveTo(-1, -2);
    d.lineTo(3, 4);
    d.rectangle(5, 6, 7, 8);
    d.end();
    // One group for each record, in call order: an operation byte, then the arguments, low byte
    // first. Texts and point lists carry a 16-bit count before their contents, as in 0x03, 0x00
    // for the polygon's three points. The null text has no group. The layout is what stored
    // drawings are read by, so a change here would make existing ones unreadable.
    const Bytes want =
        Bytes{0x01, 0x02, 0x00, 0x65, 0x00, 0xFF, 0x00, 0x00, 0x00} +
        Bytes{0x03, 0x05, 0x00, 'A', 'r', 'i', 'a', 'l', 0x00, 0x00, 0x00, 0x00, 0x01, 0x00} +
        Bytes{0x06, 0x01, 0x00, 'A', 0x64, 0x00, 0xC8, 0x00, 0x23, 0x00, 0x7B, 0x00, 0x12, 0x00} +
        Bytes{0x07, 0x01, 0x00, 'b', 0x0A, 0x00, 0xFB, 0xFF, 0x14, 0x00, 0x85, 0xFF, 0x21, 0x00} +
        Bytes{0x08, 0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x2C,
              0x01, 0x00, 0x00, 0x96, 0x00, 0xFC, 0xFE} +
        Bytes{0x0B, 0x0A, 0x00, 0x14, 0x00, 0xDE, 0x03, 0x0C, 0x03} +
        Bytes{0x12, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x90, 0x01, 0x90, 0x01, 0x90, 0x01} +
        Bytes{0x13, 0x01, 0x00, 0x02, 0x00, 0x03, 0x00, 0x04, 0x00,
              0x05, 0x00, 0x06, 0x00, 0x07, 0x00, 0x08, 0x00} +
        Bytes{0x0C} + Bytes{0x02, 0x00, 0x00, 0x00, 0x80, 0x00, 0x00, 0x00, 0x80, 0x00, 0x00} +
        Bytes{0x0D, 0x01, 0x02, 0x03, 0x00, 0x04, 0x05, 0x06, 0x00} + Bytes{0x0E, 0x01} +
        Bytes{0x04, 0xFF, 0xFF, 0xFE, 0xFF} + Bytes{0x05, 0x03, 0x00, 0x04, 0x00} +
        Bytes{0x0A, 0x05, 0x00, 0x06, 0x00, 0x07, 0x00, 0x08, 0x00};
    EXPECT_EQ(d.operationBytes(), want);
    // Reading leaves the stream open for appending at its end.
    d.popClip();
    // Asking for the bytes moves through the stream; the next record must still land behind the
    // last one and not over it.
    EXPECT_EQ(d.operationBytes(), want + Bytes{0x0C});
}

TEST_F(DrawingTest, AStoredDrawingReopensAndAppendsBehindItsOperations) {
    ScriptedSession user("");
    Bytes first;
    {
        OBaseDrawing d;
        d.setSize(300, 200);
        d.setPen(1, 0, 0);
        d.moveTo(0, 0);
        d.lineTo(300, 200);
        // Kept outside the scope so that the bytes can be compared after the file was closed and
        // opened again.
        first = d.operationBytes();
        ASSERT_EQ(table().root->store("Drawing.Sample", &d), 1);
    }
    reopen();
    int32_t ref = table().root->lookup("Drawing.Sample");
    ASSERT_GT(ref, 0);
    {
        OBaseDrawing d(ref);
        int w = 0, h = 0;
        d.size(w, h);
        EXPECT_EQ(w, 300);
        EXPECT_EQ(h, 200);
        // Opening must neither change the operations nor add to them; only then is the appending
        // below meaningful.
        EXPECT_EQ(d.operationBytes(), first);
        d.quadraticCurve(0, 0, 100, 0, 200, 0);
        // A record longer than what is left of a chunk goes on in the next one.
        PointArray many;
        // 1500 points of 4 bytes make 6000 bytes of coordinates. Each point is (i, -i), so a lost
        // or shifted byte at a chunk boundary would show in the values behind it.
        for (int i = 0; i < 1500; ++i)
            many.add(static_cast<int16_t>(i), static_cast<int16_t>(-i));
        d.polygon(many);
        d.popClip();
    }
    reopen();
    {
        OBaseDrawing d(table().root->lookup("Drawing.Sample"));
        ObSerial stream(d.refAt(0));
        // Confirms that the long polygon really crossed into a second chunk, without which the
        // test would not reach that case.
        EXPECT_GE(stream.count(), 2);
        Lines lines = decode(d.operationBytes());
        // Three records from before the reopening and three from after it, in order: pen, move,
        // line, quad, polygon, pop.
        ASSERT_EQ(lines.size(), 6u);
        EXPECT_EQ(lines[0], "pen 1 0 0");
        EXPECT_EQ(lines[2], "line 300 200");
        EXPECT_EQ(lines[3], "quad 0 0 100 0 200 0");
        EXPECT_EQ(lines[4].substr(0, 20), "polygon 0,0 1,-1 2,-");
        EXPECT_EQ(lines[4].substr(lines[4].size() - 11), " 1499,-1499");
        EXPECT_EQ(lines[5], "pop");
        // The appended sizes: 13 for the curve (an operation byte and six 16-bit numbers), 3 for
        // the polygon's operation byte and count, 4 for each of its 1500 points, and 1 for the
        // pop.
        EXPECT_EQ(d.operationBytes().size(), first.size() + 13 + 3 + 4 * 1500 + 1);
    }
}

TEST_F(DrawingTest, ClearStartsAnEmptyStreamAndKeepsTheExtent) {
    ScriptedSession user("");
    OBaseDrawing d;
    d.setSize(50, 60);
    d.moveTo(1, 1);
    int32_t old = d.refAt(0);
    d.clear();
    // The stream is replaced by a new object rather than emptied, so a reference to the old one
    // taken before clear is no longer the drawing's stream.
    EXPECT_NE(d.refAt(0), old);
    EXPECT_EQ(table().kindOf(d.refAt(0)), KindSerial);
    EXPECT_TRUE(d.operationBytes().empty());
    int w = 0, h = 0;
    d.size(w, h);
    EXPECT_EQ(w, 50);
    EXPECT_EQ(h, 60);
    // The recorder must write to the new stream: were it still tied to the old one, this line
    // would be missing from the bytes.
    d.lineTo(2, 2);
    EXPECT_EQ(decode(d.operationBytes()), (Lines{"line 2 2"}));
}

TEST_F(DrawingTest, OpeningDrawingsThatLackAPart) {
    ScriptedSession user("");
    // No extent block: the error stop, and an extent of 0, 0.
    int32_t noExtent = 0;
    {
        OBaseDrawing d;
        d.moveTo(4, 4);
        table().root->store("NoExtent", &d);
        // The reference is copied out because the object ends with this scope, while the stored
        // drawing can be opened again by it.
        noExtent = d.ref;
    }
    {
        OBaseDrawing d(noExtent);
        int w = -1, h = -1;
        d.size(w, h);
        EXPECT_EQ(w, 0);
        EXPECT_EQ(h, 0);
        d.lineTo(5, 5);
        // A missing extent does not stop recording: the old operation is kept and the new one
        // follows it.
        EXPECT_EQ(decode(d.operationBytes()), (Lines{"move 4 4", "line 5 5"}));
    }
    // No stream: a new one is stored.
    {
        // Built by hand as a plain sequence of the drawing's kind, because the drawing's own
        // constructor would store a stream at once. Setting only element 1 leaves element 0
        // without one.
        ObSeqObj bare(KindDrawing, 0);
        ObSeqChar extent(KindCharSequence, 0);
        extent.writeShort(7).writeShort(8);
        bare.setAt(1, &extent);
        table().root->store("NoStream", &bare);
        OBaseDrawing d(bare.ref);
        EXPECT_TRUE(d.hasStream());
        EXPECT_EQ(table().kindOf(d.refAt(0)), KindSerial);
        d.moveTo(1, 2);
        EXPECT_EQ(decode(d.operationBytes()), (Lines{"move 1 2"}));
    }
    // Element 0 is something else: it is neither replaced nor written into.
    {
        ObSeqObj odd(KindDrawing, 0);
        ObSeqChar bytes(KindCharSequence, 0);
        // A single known byte, so that anything written into this block by mistake would show in
        // the comparison below.
        bytes.writeChar('x');
        ObSeqChar extent(KindCharSequence, 0);
        extent.writeShort(1).writeShort(1);
        odd.setAt(0, &bytes);
        odd.setAt(1, &extent);
        OBaseDrawing d(odd.ref);
        EXPECT_FALSE(d.hasStream());
        // Without a stream the call is dropped: the reference, the foreign block and the empty
        // operation bytes checked next show that nothing was recorded.
        d.setPen(1, 1, 1);
        EXPECT_EQ(d.refAt(0), bytes.ref);
        EXPECT_EQ(bytesOf(bytes.ref), (Bytes{'x'}));
        EXPECT_TRUE(d.operationBytes().empty());
    }
    EXPECT_TRUE(user.failures().empty());
}

TEST_F(DrawingTest, PatternFillsClipToTheRingsAndTileTheirBox) {
    ScriptedSession user("");
    Pattern p;
    p.addPoint(0, 0, 2);
    p.addPoint(4, 4, 1);
    struct Case {
        const char* what;
        std::vector<PointArray> rings;
        Lines want;
    };
    // The tiles line gives the cell size, the box as minimum and maximum corner, the scale, and
    // the pattern's points. For the two rings, x runs from 10 to 90 and y from 5, in the second
    // ring, to 70, in the first. The search starts with the minimum at 32766 and the maximum at 0,
    // which is why negative rings keep 0, 0 as their maximum and an empty list leaves both
    // starting values.
    const std::vector<Case> cases = {
        {"two rings",
         {PointArray{{10, 20}, {90, 20}, {50, 70}}, PointArray{{30, 5}, {40, 5}, {35, 9}}},
         {"clippolygons [ 10,20 90,20 50,70 ] [ 30,5 40,5 35,9 ]",
          "tiles 8 6 10 5 90 70 *1 : 0,0/2 4,4/1", "pop"}},
        {"rings at negative coordinates: the maximum corner stays at 0",
         {PointArray{{-50, -40}, {-10, -40}, {-30, -5}}},
         {"clippolygons [ -50,-40 -10,-40 -30,-5 ]", "tiles 8 6 -50 -40 0 0 *1 : 0,0/2 4,4/1",
          "pop"}},
        {"no rings", {}, {"clippolygons", "tiles 8 6 32766 32766 0 0 *1 : 0,0/2 4,4/1", "pop"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OBaseDrawing d;
        std::vector<const PointArray*> list;
        for (const PointArray& r : c.rings)
            list.push_back(&r);
        // The ring list has no count; a null pointer ends it, and leaving it out would send the
        // reader past the array.
        list.push_back(nullptr);
        d.fillPolyPolygon(p, 8, 6, list.data());
        EXPECT_EQ(decode(d.operationBytes()), c.want);
    }
    OBaseDrawing one;
    // A single ring gives the same three records as a list of one: clip, tiles and pop. Its box
    // runs from 1, 0 to 5, 4, corners that are not points of the ring.
    one.fillPolygon(p, 8, 6, PointArray{{1, 2}, {3, 4}, {5, 0}});
    EXPECT_EQ(decode(one.operationBytes()),
              (Lines{"clippolygons [ 1,2 3,4 5,0 ]", "tiles 8 6 1 0 5 4 *1 : 0,0/2 4,4/1", "pop"}));
    // The poly-polygon and pattern records themselves.
    OBaseDrawing d;
    PolyPoly rings;
    rings.newPolygon();
    rings.addPoint(0, 0);
    rings.addPoint(9, 0);
    rings.addPoint(9, 9);
    // Closing repeats the first point, so the record below holds 4 points for the 3 added.
    rings.closePolygon();
    d.polyPolygon(rings);
    // The scale travels in the record as *0.5, while the points are written unscaled.
    p.setScale(0.5f);
    d.pattern(p, -3, 3);
    d.patternInRect(p, 5, 5, 0, 0, 10, 10);
    EXPECT_EQ(decode(d.operationBytes()),
              (Lines{"polypolygon 4 : 0,0 9,0 9,9 0,0", "pattern -3 3 *0.5 : 0,0/2 4,4/1",
                     "tiles 5 5 0 0 10 10 *0.5 : 0,0/2 4,4/1"}));
}

TEST_F(DrawingTest, TextAlongAPathCharacterByCharacter) {
    ScriptedSession user("");
    struct Case {
        const char* what;
        const char* text;
        int16_t size;
        std::vector<int16_t> xs, ys;
        Lines want;
        // Where the text ended: the index of the segment and the part of it used up, from which a
        // caller can carry on along the path.
        int segment;
        float fraction;
    };
    // At size 40 a character takes 30 units, with 10 before the first and 7.5 behind the last, so
    // "ABC" needs 107.5. On the bent path C, at 85, lies 25 up the second segment and is turned by
    // 900 tenths; the text ends 47.5 into that segment. On the diagonal B, at 55, falls on 38.9
    // and is cut to 38. A path too short for the whole text gets none of it, and the end is then
    // reported as 0, 0.
    const std::vector<Case> cases = {
        {"a straight line",
         "ABC",
         40,
         {0, 200},
         {0, 0},
         {"text 'A' 20 0 40 0 18", "text 'B' 55 0 40 0 18", "text 'C' 85 0 40 0 18"},
         0,
         107.5f / 200},
        {"round a corner",
         "ABC",
         40,
         {0, 60, 60},
         {0, 0, 100},
         {"text 'A' 20 0 40 0 18", "text 'B' 55 0 40 0 18", "text 'C' 60 25 40 900 18"},
         1,
         47.5f / 100},
        {"a zero-length segment is passed",
         "AB",
         40,
         {0, 0, 100},
         {0, 0, 100},
         {"text 'A' 14 14 40 450 18", "text 'B' 38 38 40 450 18"},
         1,
         77.5f / std::sqrt(20000.0f)},
        {"a line too short: 107.5 needed", "ABC", 40, {0, 100}, {0, 0}, {}, 0, 0},
        {"an empty text", "", 40, {0, 500}, {0, 0}, {}, 0, 0},
        {"a size of 0", "A", 0, {0, 500}, {0, 0}, {}, 0, 0},
        {"one point", "A", 10, {0}, {0}, {}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OBaseDrawing d;
        // Values no case expects, so a call that returns early without setting its results fails
        // the comparison.
        int segment = -1;
        float fraction = -1;
        d.textAlongPath(c.text, c.size, c.xs.data(), c.ys.data(), static_cast<int>(c.xs.size()),
                        segment, fraction);
        EXPECT_EQ(decode(d.operationBytes()), c.want);
        EXPECT_EQ(segment, c.segment);
        EXPECT_FLOAT_EQ(fraction, c.fraction);
    }
}
