// Map labels: fields and defaults, the stored form byte for byte, the two-line
// text form, and the drawing into a map.
#include "dataprog/txtmap.h"

#include "dataprog/rdm_fixture.h"
#include "graphics/drawsink.h"
#include "graphics/obasedrawing.h"
#include "graphics/xycs.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

namespace {

using Bytes = std::vector<uint8_t>;

std::string written(const TxtMap& t) {
    std::ostringstream out;
    t.writeText(out);
    return out.str();
}

TxtMap sampleLabel() {
    TxtMap t;
    t.setText("Well 12", 1234.5, 0, 45.7f);
    t.setPlacement(-10, 12, 10);
    t.setFont("Times New Roman", 55, 1, 0, rgb(255, 0, 128));
    t.flag3 = 1;
    return t;
}

} // namespace

TEST(TxtMap, DefaultsCopiesAndAssignment) {
    TxtMap t;
    EXPECT_TRUE(t.label.empty());
    EXPECT_EQ(t.x, 0);
    EXPECT_EQ(t.xOffset, 10);
    EXPECT_EQ(t.yOffset, 0);
    EXPECT_EQ(t.alignment, 17);
    EXPECT_EQ(t.size, 40);
    EXPECT_STREQ(t.face, "Arial");
    EXPECT_STREQ(t.unit, "m");

    TxtMap a = sampleLabel();
    std::strcpy(a.unit, "km");
    TxtMap copy(a);
    EXPECT_EQ(copy.label, "Well 12");
    EXPECT_EQ(copy.flag3, 1);
    EXPECT_EQ(copy.colour, rgb(255, 0, 128));
    EXPECT_STREQ(copy.unit, "m") << "a copy shows metres";
    TxtMap assigned;
    assigned.assign(a);
    EXPECT_STREQ(assigned.unit, "km") << "assignment takes the unit";
    EXPECT_STREQ(assigned.face, "Times New Roman");

    char text[5];
    double x = 0, y = 0;
    float angle = 0;
    a.text(text, sizeof text, x, y, angle);
    EXPECT_STREQ(text, "Well") << "cut to the buffer";
    EXPECT_EQ(x, 1234.5);
    EXPECT_FLOAT_EQ(angle, 45.7f);
}

TEST(TxtMap, SetFontKeepsAFaceOf25CharactersOrMore) {
    TxtMap t;
    t.setFont(std::string(25, 'F').c_str(), 50, 1, 1, 7);
    EXPECT_STREQ(t.face, "Arial");
    EXPECT_EQ(t.size, 50) << "the rest is taken";
    t.setFont(std::string(24, 'G').c_str(), 50, 1, 1, 7);
    EXPECT_EQ(std::string(t.face), std::string(24, 'G'));
    char face[TxtMap::kFaceLength];
    int16_t size = 0;
    int32_t f1 = 0, f2 = 0;
    ColorRef c = 0;
    t.font(face, size, f1, f2, c);
    EXPECT_EQ(std::string(face), std::string(24, 'G'));
    EXPECT_EQ(c, 7u);
    EXPECT_EQ(t.flag3, 0) << "flag 3 is set only by the font dialog and the stored form";
}

TEST_F(ModelTest, TheStoredFormOfADefaultLabelByteForByte) {
    ObSerial s;
    TxtMap().storeOn(s);
    Bytes want = labelBytes("", 0, 0, 10, 0, 17, 40, 0, "Arial", 0, 0, 0, 0);
    ASSERT_EQ(want.size(), 71u);
    EXPECT_EQ(streamBytes(s.ref), want);
}

TEST_F(ModelTest, TheStoredFormOfALabelWithTextAndItsReadingBack) {
    TxtMap a = sampleLabel();
    std::strcpy(a.unit, "km");
    ObSerial s;
    a.storeOn(s);
    EXPECT_EQ(streamBytes(s.ref), labelBytes("Well 12", 1234.5, 0, -10, 12, 10, 55, 45.7f, "Times New Roman",
                                             rgb(255, 0, 128), 1, 0, 1));
    s.rewind();
    TxtMap b;
    std::strcpy(b.unit, "ft");
    b.readFrom(s);
    EXPECT_EQ(b.label, "Well 12");
    EXPECT_EQ(b.x, 1234.5);
    EXPECT_EQ(b.xOffset, -10);
    EXPECT_EQ(b.alignment, 10);
    EXPECT_FLOAT_EQ(b.angle, 45.7f);
    EXPECT_STREQ(b.face, "Times New Roman");
    EXPECT_EQ(b.colour, rgb(255, 0, 128));
    EXPECT_EQ(b.flag3, 1);
    EXPECT_STREQ(b.unit, "ft") << "the unit is not stored";
}

TEST_F(ModelTest, AStreamThatEndsEarlyKeepsWhatItLacks) {
    Bytes all = labelBytes("W", 5, 6, 1, 2, 3, 4, 0, "Courier", 9, 1, 1, 1);
    // Cut inside the face: offsets, alignment and size read; colour and flags not.
    Bytes cut(all.begin(), all.begin() + 2 + 2 + 16 + 8 + 4 + 3);
    auto s = streamOf(cut);
    s->rewind();
    TxtMap t = sampleLabel();
    t.readFrom(*s);
    EXPECT_EQ(t.label, "W");
    EXPECT_EQ(t.y, 6);
    EXPECT_EQ(t.size, 4);
    EXPECT_EQ(t.colour, rgb(255, 0, 128)) << "kept";
    EXPECT_EQ(t.flag1, 1);

    auto empty = streamOf({});
    empty->rewind();
    TxtMap u = sampleLabel();
    u.readFrom(*empty);
    EXPECT_EQ(u.label, "Well 12");
}

// --- the text form -------------------------------------------------------

struct TextCase {
    const char* what;
    std::string text;
    double x, y;
    float angle;
    ColorRef colour;
    std::string line1, line2;
};

TEST(TxtMap, WriteTextLines) {
    const std::vector<TextCase> cases = {
        {"a zero Y keeps no point", "Well 12", 1234.5, 0, 0, 0, "\"Well 12\" 1234.5 0\r\n",
         "10 0 17 40 0 \"Arial\" 0 0 0  0 0 0\r\n"},
        {"colour written blue, green, red", "B", -3.25, 10.004, 0, rgb(255, 0, 128), "\"B\" -3.25 10\r\n",
         "10 0 17 40 0 \"Arial\" 128 0 255  0 0 0\r\n"},
        {"the angle truncated", "A", 0.5, 2, -30.9f, 0, "\"A\" 0.5 2\r\n", "10 0 17 40 -30 \"Arial\" 0 0 0  0 0 0\r\n"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.what);
        TxtMap t;
        t.setText(c.text.c_str(), c.x, c.y, c.angle);
        t.colour = c.colour;
        EXPECT_EQ(written(t), c.line1 + c.line2);
    }
    EXPECT_EQ(written(TxtMap()), "") << "a label without text writes nothing";

    TxtMap flags = sampleLabel();
    flags.flag1 = 0x10001; // only the low 16 bits are written
    EXPECT_EQ(written(flags), "\"Well 12\" 1234.5 0\r\n-10 12 10 55 45 \"Times New Roman\" 128 0 255  1 0 1\r\n");
}

TEST(TxtMap, WrittenLabelsReadBack) {
    TxtMap a = sampleLabel();
    TxtMap b;
    b.setText("Second", -7.5, 3, 0);
    std::istringstream in(written(a) + written(b));
    TxtMap r1, r2;
    ASSERT_EQ(r1.readText(in), 1);
    ASSERT_EQ(r2.readText(in), 1);
    EXPECT_EQ(r1.label, "Well 12");
    EXPECT_EQ(r1.x, 1234.5);
    EXPECT_EQ(r1.y, 0);
    EXPECT_EQ(r1.xOffset, -10);
    EXPECT_EQ(r1.yOffset, 12);
    EXPECT_EQ(r1.alignment, 10);
    EXPECT_EQ(r1.size, 55);
    EXPECT_EQ(r1.angle, 45) << "the text form keeps whole degrees";
    EXPECT_STREQ(r1.face, "Times New Roman");
    EXPECT_EQ(r1.colour, rgb(255, 0, 128));
    EXPECT_EQ(r1.flag1, 1);
    EXPECT_EQ(r1.flag3, 1);
    EXPECT_EQ(r2.label, "Second");
    EXPECT_EQ(r2.x, -7.5);
    TxtMap r3 = sampleLabel();
    EXPECT_EQ(r3.readText(in), 0) << "the end of the file";
    EXPECT_EQ(r3.label, "Well 12");
}

TEST(TxtMap, ReadTextOfCutAndDamagedLines) {
    {
        SCOPED_TRACE("a first line without a double quote changes nothing");
        std::istringstream in("no label here\r\n1 2 3 4 5 \"X\" 0 0 0  0 0 0\r\n");
        TxtMap t = sampleLabel();
        EXPECT_EQ(t.readText(in), 1);
        EXPECT_EQ(t.label, "Well 12");
        EXPECT_EQ(t.size, 55);
    }
    {
        SCOPED_TRACE("a second line missing: failure, the label unchanged");
        std::istringstream in("\"New\" 1 2\r\n");
        TxtMap t = sampleLabel();
        EXPECT_EQ(t.readText(in), 0);
        EXPECT_EQ(t.label, "Well 12");
        EXPECT_EQ(t.x, 1234.5);
    }
    {
        SCOPED_TRACE("numbers missing from a cut line keep their values");
        std::istringstream in("\"Cut\" 17\r\n-5 6\r\n");
        TxtMap t = sampleLabel();
        EXPECT_EQ(t.readText(in), 1);
        EXPECT_EQ(t.label, "Cut");
        EXPECT_EQ(t.x, 17);
        EXPECT_EQ(t.y, 0);
        EXPECT_EQ(t.xOffset, -5);
        EXPECT_EQ(t.yOffset, 6);
        EXPECT_EQ(t.alignment, 10);
        EXPECT_STREQ(t.face, "Times New Roman");
        EXPECT_EQ(t.colour, rgb(255, 0, 128));
    }
    {
        SCOPED_TRACE("a face longer than 25 characters is cut to the field");
        std::istringstream in("\"L\" 0 0\r\n1 1 1 1 0 \"" + std::string(40, 'Q') + "\" 1 2 3  0 0 0\r\n");
        TxtMap t;
        EXPECT_EQ(t.readText(in), 1);
        EXPECT_EQ(std::string(t.face), std::string(25, 'Q'));
        EXPECT_EQ(t.colour, rgb(3, 2, 1));
    }
    {
        SCOPED_TRACE("a text without its closing quote runs to the line's end");
        std::istringstream in("\"Open text   \r\n1 1 1 1\r\n");
        TxtMap t;
        EXPECT_EQ(t.readText(in), 1);
        EXPECT_EQ(t.label, "Open text");
        EXPECT_STREQ(t.face, "Arial");
    }
}

// --- drawing -------------------------------------------------------------

TEST_F(ModelTest, ALabelDrawsAtItsPaperPointAndNotOutsideTheMap) {
    XYCoordSys map;
    map.params.xMin = 1000;
    map.params.yMin = 2000;
    map.params.xMax = 2000;
    map.params.yMax = 3000;
    map.params.xScale = 10000; // 1 m is 1 unit of 0.1 mm
    map.params.yScale = 10000;
    map.params.leftMargin = 125;
    map.params.bottomMargin = 100;
    OBaseDrawing drawing;
    TxtMap t;
    t.setText("W-1", 1500, 2200, 30);
    t.setFont("Arial", 35, 1, 1, rgb(0, 0, 255));
    t.flag3 = 1;
    t.draw(drawing, map);
    TxtMap outside(t);
    outside.x = 2000.5;
    outside.draw(drawing, map);
    TxtMap below(t);
    below.y = 1999;
    below.draw(drawing, map);
    TxtMap none;
    none.draw(drawing, map);
    Bytes ops = drawing.operationBytes();
    TextSink sink;
    readDrawOps(ops.data(), ops.size(), sink);
    EXPECT_EQ(sink.lines, (std::vector<std::string>{"font 'Arial' 1 1 16711680",
                                                    "text 'W-1' 635 300 35 300 17"}));
}
