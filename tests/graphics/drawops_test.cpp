// The operation stream: the bytes each record takes, and reading streams
// back, also when they are cut short or hold bytes that are no records.
#include "drawsink.h"

#include "graphics/drawops.h"
#include "graphics/pattern.h"
#include "graphics/polypoly.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using Bytes = std::vector<uint8_t>;
using Lines = std::vector<std::string>;

Lines decode(const Bytes& b, DrawOpStats* stats = nullptr) {
    TextSink sink;
    DrawOpStats s = readDrawOps(b.data(), b.size(), sink);
    if (stats) *stats = s;
    return sink.lines;
}

// One record of every kind, each with its decoded line.
struct Sample {
    Bytes bytes;
    std::vector<size_t> ends; // where each record ends
    Lines lines;
};

Sample sampleStream() {
    DrawOpWriter w;
    Sample s;
    auto mark = [&](const std::string& line) {
        s.ends.push_back(w.bytes.size());
        s.lines.push_back(line);
    };
    w.pen(2, 101, 255);
    mark("pen 2 101 255");
    w.brush(2, rgb(1, 2, 3), 4);
    mark("brush 2 197121 4");
    w.font("Arial", 1, 0, rgb(0, 0, 255));
    mark("font 'Arial' 1 0 16711680");
    w.move(-1, 2);
    mark("move -1 2");
    w.line(300, -400);
    mark("line 300 -400");
    w.text(DrawOp::Text, "Well", 100, 200, 35, 123, 18);
    mark("text 'Well' 100 200 35 123 18");
    w.text(DrawOp::RelativeText, "2", 5, -10, 20, -7, 33);
    mark("reltext '2' 5 -10 20 -7 33");
    w.polygon(PointArray{{0, 0}, {10, 0}, {5, 8}});
    mark("polygon 0,0 10,0 5,8");
    const PointArray ring1{{0, 0}, {4, 0}, {4, 4}}, ring2{{1, 1}, {2, 1}, {2, 2}};
    const PointArray* rings[] = {&ring1, &ring2, nullptr};
    PolyPoly pp(rings);
    w.polyPolygon(pp);
    mark("polypolygon 4 4 : 0,0 4,0 4,4 0,0 1,1 2,1 2,2 1,1");
    w.rectangle(1, 2, 3, 4);
    mark("rect 1 2 3 4");
    w.pushClipRect(-5, -6, 7, 8);
    mark("cliprect -5 -6 7 8");
    w.popClip();
    mark("pop");
    w.fillColors(rgb(255, 0, 0), rgb(0, 255, 0));
    mark("fill 255 65280");
    w.maskMode(1);
    mark("mask 1");
    w.pushClipPolygons(rings);
    mark("clippolygons [ 0,0 4,0 4,4 ] [ 1,1 2,1 2,2 ]");
    Pattern p;
    p.addPoint(0, 0, 2);
    p.addPoint(5, 5, 0);
    p.addPoint(10, 0, 1);
    p.setScale(2.5f);
    w.pattern(p, 30, 40);
    mark("pattern 30 40 *2.5 : 0,0/2 5,5/0 10,0/1");
    w.patternInRect(p, 10, 12, 0, 0, 100, 90);
    mark("tiles 10 12 0 0 100 90 *2.5 : 0,0/2 5,5/0 10,0/1");
    w.quadraticCurve(0, 0, 100, 0, 200, 0);
    mark("quad 0 0 100 0 200 0");
    w.cubicCurve(1, 2, 3, 4, 5, 6, 7, 8);
    mark("cubic 1 2 3 4 5 6 7 8");
    s.bytes = w.bytes;
    return s;
}

} // namespace

TEST(DrawOps, RecordsHaveTheirExactBytes) {
    struct Case {
        const char* what;
        std::function<void(DrawOpWriter&)> write;
        Bytes want;
    };
    Pattern p;
    p.addPoint(1, -2, 2);
    p.addPoint(3, 4, 1);
    p.setScale(1.0f);
    const PointArray a{{1, 2}, {-3, 4}}, b;
    const PointArray* two[] = {&a, &b, nullptr};
    const std::vector<Case> cases = {
        {"pen",
         [](DrawOpWriter& w) { w.pen(2, 101, 255); },
         {0x01, 0x02, 0x00, 0x65, 0x00, 0xFF, 0x00, 0x00, 0x00}},
        {"brush",
         [](DrawOpWriter& w) { w.brush(2, 0x00112233, 3); },
         {0x02, 0x02, 0x00, 0x33, 0x22, 0x11, 0x00, 0x03, 0x00, 0x00, 0x00}},
        {"font: no zero after the face; bold and italic as their lowest byte",
         [](DrawOpWriter& w) { w.font("Arial", 1, 0, 0); },
         {0x03, 0x05, 0x00, 0x41, 0x72, 0x69, 0x61, 0x6C, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00}},
        {"font with wide flags and no face",
         [](DrawOpWriter& w) { w.font(nullptr, 0x102, 0x7FFF00FF, 0x0A0B0C); },
         {0x03, 0x00, 0x00, 0x0C, 0x0B, 0x0A, 0x00, 0x02, 0xFF}},
        {"move", [](DrawOpWriter& w) { w.move(-2, 300); }, {0x04, 0xFE, 0xFF, 0x2C, 0x01}},
        {"line", [](DrawOpWriter& w) { w.line(1, 2); }, {0x05, 0x01, 0x00, 0x02, 0x00}},
        {"text",
         [](DrawOpWriter& w) { w.text(DrawOp::Text, "A", 100, 200, 35, 123, 18); },
         {0x06, 0x01, 0x00, 0x41, 0x64, 0x00, 0xC8, 0x00, 0x23, 0x00, 0x7B, 0x00, 0x12, 0x00}},
        {"an empty text has a record, a null text none",
         [](DrawOpWriter& w) {
             w.text(DrawOp::RelativeText, "", 1, 2, 3, -123, 33);
             w.text(DrawOp::Text, nullptr, 1, 2, 3, 4, 5);
         },
         {0x07, 0x00, 0x00, 0x01, 0x00, 0x02, 0x00, 0x03, 0x00, 0x85, 0xFF, 0x21, 0x00}},
        {"polygon",
         [&](DrawOpWriter& w) { w.polygon(a); },
         {0x08, 0x02, 0x00, 0x01, 0x00, 0x02, 0x00, 0xFD, 0xFF, 0x04, 0x00}},
        {"polygon of no points", [&](DrawOpWriter& w) { w.polygon(b); }, {0x08, 0x00, 0x00}},
        {"poly-polygon: counts, then points",
         [&](DrawOpWriter& w) {
             const int16_t counts[] = {1, 1};
             const ShortPoint pts[] = {{5, 6}, {7, 8}};
             w.polyPolygon(PolyPoly(2, 2, counts, pts));
         },
         {0x09, 0x02, 0x00, 0x02, 0x00, 0x01, 0x00, 0x01, 0x00, 0x05, 0x00, 0x06, 0x00, 0x07, 0x00,
          0x08, 0x00}},
        {"rectangle",
         [](DrawOpWriter& w) { w.rectangle(1, 2, 3, 4); },
         {0x0A, 0x01, 0x00, 0x02, 0x00, 0x03, 0x00, 0x04, 0x00}},
        {"push and pop clip",
         [](DrawOpWriter& w) {
             w.pushClipRect(-1, 0, 256, 1);
             w.popClip();
         },
         {0x0B, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x01, 0x01, 0x00, 0x0C}},
        {"fill colours",
         [](DrawOpWriter& w) { w.fillColors(0x0000FF, 0xFF0000); },
         {0x0D, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF, 0x00}},
        {"mask mode keeps the lowest byte",
         [](DrawOpWriter& w) {
             w.maskMode(0x100);
             w.maskMode(1);
         },
         {0x0E, 0x00, 0x0E, 0x01}},
        {"clip polygons, an empty ring included",
         [&](DrawOpWriter& w) { w.pushClipPolygons(two); },
         {0x0F, 0x02, 0x00, 0x02, 0x00, 0x01, 0x00, 0x02, 0x00, 0xFD, 0xFF, 0x04, 0x00, 0x00,
          0x00}},
        {"clip polygons of no rings",
         [](DrawOpWriter& w) { w.pushClipPolygons(nullptr); },
         {0x0F, 0x00, 0x00}},
        {"pattern: count, scale, then all x, all y, all codes",
         [&](DrawOpWriter& w) { w.pattern(p, 7, -7); },
         {0x10, 0x07, 0x00, 0xF9, 0xFF, 0x02, 0x00, 0x00, 0x00, 0x80, 0x3F, 0x01,
          0x00, 0x03, 0x00, 0xFE, 0xFF, 0x04, 0x00, 0x02, 0x00, 0x01, 0x00}},
        {"pattern in a rectangle",
         [&](DrawOpWriter& w) { w.patternInRect(p, 10, 20, 1, 2, 3, 4); },
         {0x11, 0x0A, 0x00, 0x14, 0x00, 0x01, 0x00, 0x02, 0x00, 0x03, 0x00,
          0x04, 0x00, 0x02, 0x00, 0x00, 0x00, 0x80, 0x3F, 0x01, 0x00, 0x03,
          0x00, 0xFE, 0xFF, 0x04, 0x00, 0x02, 0x00, 0x01, 0x00}},
        {"quadratic curve",
         [](DrawOpWriter& w) { w.quadraticCurve(1, 2, 3, 4, 5, 6); },
         {0x12, 0x01, 0x00, 0x02, 0x00, 0x03, 0x00, 0x04, 0x00, 0x05, 0x00, 0x06, 0x00}},
        {"cubic curve: 17 bytes",
         [](DrawOpWriter& w) { w.cubicCurve(1, 2, 3, 4, 5, 6, 7, -8); },
         {0x13, 0x01, 0x00, 0x02, 0x00, 0x03, 0x00, 0x04, 0x00, 0x05, 0x00, 0x06, 0x00, 0x07, 0x00,
          0xF8, 0xFF}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrawOpWriter w;
        c.write(w);
        EXPECT_EQ(w.bytes, c.want);
    }
}

TEST(DrawOps, AnglesAreKeptInTenthsCutTowardZero) {
    struct Case {
        float degrees;
        int16_t tenths;
    };
    for (const Case& c :
         {Case{12.37f, 123}, Case{-12.37f, -123}, Case{0.7f, 7}, Case{-0.7f, -7}, Case{45.0f, 450},
          Case{0.09f, 0}, Case{3276.7f, 32767}, Case{4000.0f, 400}, Case{-4000.0f, -400},
          Case{std::numeric_limits<float>::quiet_NaN(), 0},
          Case{std::numeric_limits<float>::infinity(), 0}}) {
        SCOPED_TRACE(c.degrees);
        EXPECT_EQ(angleToTenths(c.degrees), c.tenths);
    }
    // Every tenth that 16 bits hold comes back as itself from its angle.
    for (int t = INT16_MIN; t <= INT16_MAX; ++t)
        ASSERT_EQ(angleToTenths(static_cast<float>(t * 0.1)), t) << t;
}

TEST(DrawOps, ReadsBackWhatWasWritten) {
    Sample s = sampleStream();
    DrawOpStats stats;
    EXPECT_EQ(decode(s.bytes, &stats), s.lines);
    EXPECT_EQ(stats.records, static_cast<int>(s.lines.size()));
    EXPECT_EQ(stats.skipped, 0);
    EXPECT_FALSE(stats.truncated);
}

TEST(DrawOps, AStreamCutAnywhereGivesItsWholeRecordsThenWhatIsLeft) {
    Sample s = sampleStream();
    for (size_t cut = 0; cut < s.bytes.size(); ++cut) {
        SCOPED_TRACE(cut);
        Bytes prefix(s.bytes.begin(), s.bytes.begin() + static_cast<std::ptrdiff_t>(cut));
        DrawOpStats stats;
        Lines got = decode(prefix, &stats);
        size_t whole = 0;
        while (whole < s.ends.size() && s.ends[whole] <= cut)
            ++whole;
        bool inside = whole == 0 ? cut > 0 : s.ends[whole - 1] < cut;
        ASSERT_EQ(got.size(), whole + (inside ? 1 : 0));
        EXPECT_EQ(Lines(got.begin(), got.begin() + static_cast<std::ptrdiff_t>(whole)),
                  Lines(s.lines.begin(), s.lines.begin() + static_cast<std::ptrdiff_t>(whole)));
        EXPECT_EQ(stats.truncated, inside);
    }
}

TEST(DrawOps, ShortAndOddRecords) {
    struct Case {
        const char* what;
        Bytes bytes;
        Lines want;
        bool truncated;
    };
    const std::vector<Case> cases = {
        {"no bytes", {}, {}, false},
        {"a byte that is no opcode is passed over",
         {0x00, 0x04, 0x01, 0x00, 0x02, 0x00},
         {"move 1 2"},
         false},
        {"opcodes past 19 too", {0x14, 0xFF, 0x05, 0x03, 0x00, 0x04, 0x00}, {"line 3 4"}, false},
        {"a value missing its high byte keeps its low one",
         {0x05, 0x0A, 0x00, 0x07},
         {"line 10 7"},
         true},
        {"a missing value is 0", {0x01, 0x03, 0x00}, {"pen 3 0 0"}, true},
        {"an opcode alone", {0x0A}, {"rect 0 0 0 0"}, true},
        {"a polygon keeps its whole points",
         {0x08, 0x03, 0x00, 0x01, 0x00, 0x02, 0x00, 0x03, 0x00, 0x04, 0x00, 0x05},
         {"polygon 1,2 3,4"},
         true},
        {"a negative count is no points",
         {0x08, 0xFF, 0xFF, 0x04, 0x01, 0x00, 0x01, 0x00},
         {"polygon", "move 1 1"},
         false},
        {"a negative face length is no face",
         {0x03, 0xFB, 0xFF, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00},
         {"font '' 1 0 1"},
         false},
        {"a text cut inside its bytes",
         {0x06, 0x05, 0x00, 'a', 'b'},
         {"text 'ab' 0 0 0 0 0"},
         true},
        {"a text holding a zero byte ends there",
         {0x06, 0x03, 0x00, 'a', 0x00, 'b', 1, 0, 2, 0, 3, 0, 4, 0, 5, 0},
         {"text 'a' 1 2 3 4 5"},
         false},
        {"counts that promise more points than there are",
         {0x09, 0x02, 0x00, 0xFF, 0x7F, 0x03, 0x00, 0x7F, 0x00, 0x01, 0x00, 0x02, 0x00},
         {"polypolygon 3 127 : 1,2"},
         true},
        {"a ring list cut after its first ring",
         {0x0F, 0x03, 0x00, 0x01, 0x00, 0x05, 0x00, 0x06, 0x00, 0x02, 0x00},
         {"clippolygons [ 5,6 ] [ ]"},
         true},
        {"a ring list of no rings", {0x0F, 0x00, 0x00, 0x0C}, {"clippolygons", "pop"}, false},
        {"a pattern cut inside its y values keeps no points",
         {0x10, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x80, 0x3F, 0x01, 0x00, 0x02, 0x00,
          0x03, 0x00},
         {"pattern 0 0 *1 :"},
         true},
        {"a pop without a push is read as it stands", {0x0C, 0x0C}, {"pop", "pop"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrawOpStats stats;
        EXPECT_EQ(decode(c.bytes, &stats), c.want);
        EXPECT_EQ(stats.truncated, c.truncated);
    }
}

TEST(DrawOps, JunkNeverReadsOutsideTheBuffer) {
    // Each buffer lives in its own allocation of exactly its size, so that a
    // read past it is caught by the address sanitizer build.
    std::mt19937 random(20240611);
    Sample s = sampleStream();
    for (int round = 0; round < 3000; ++round) {
        size_t n = random() % 200;
        auto buffer = std::make_unique<uint8_t[]>(n == 0 ? 1 : n);
        for (size_t i = 0; i < n; ++i) {
            // Half the rounds mutate the sample, half are noise over the opcodes.
            buffer[i] = round % 2 == 0 && i < s.bytes.size() ? s.bytes[i]
                                                             : static_cast<uint8_t>(random() % 24);
            if (round % 2 == 0 && random() % 16 == 0) buffer[i] = static_cast<uint8_t>(random());
        }
        TextSink sink;
        DrawOpStats stats = readDrawOps(buffer.get(), n, sink);
        ASSERT_LE(static_cast<size_t>(stats.records + stats.skipped), n);
    }
    TextSink sink;
    EXPECT_EQ(readDrawOps(nullptr, 10, sink).records, 0);
}
