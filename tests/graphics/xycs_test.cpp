// Coordinate systems: the stored blocks byte for byte, loading old and short
// objects, the settings section, and the world-to-drawing mapping.
#include "xycs_fixture.h"

#include "objbase/inifile.h"
#include "objbase/obseq.h"
#include "objbase/perskind.h"
#include "platform/core/classregistry.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace {

using Bytes = std::vector<unsigned char>;

// Little-endian bytes written value by value, independently of the code
// under test.
struct ByteWriter {
    Bytes b;
    ByteWriter& i16(int v) {
        b.push_back(static_cast<unsigned char>(v & 0xFF));
        b.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
        return *this;
    }
    ByteWriter& i32(uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b.push_back(static_cast<unsigned char>((v >> (8 * i)) & 0xFF));
        return *this;
    }
    ByteWriter& f64(double d) {
        uint64_t u;
        std::memcpy(&u, &d, 8);
        for (int i = 0; i < 8; ++i)
            b.push_back(static_cast<unsigned char>((u >> (8 * i)) & 0xFF));
        return *this;
    }
    ByteWriter& text(const char* t, size_t width) {
        size_t n = std::strlen(t);
        for (size_t i = 0; i < width; ++i)
            b.push_back(i < n ? static_cast<unsigned char>(t[i]) : 0);
        return *this;
    }
};

class XYCoordSysTest : public XYTest {};

} // namespace

TEST_F(XYCoordSysTest, ANewObjectStoresItsParameterAndUnitsBlocksByteForByte) {
    int32_t ref = 0;
    ObjRef keep; // what a name in the directory would hold
    {
        XYCoordSys cs;
        ref = cs.ref;
        keep = ObjRef(ref);
        EXPECT_EQ(cs.kind(), KindXYCoordSystem);
        EXPECT_EQ(cs.count(), 2);
        EXPECT_EQ(cs.refAt(0), 0);
        EXPECT_EQ(cs.drawing(), nullptr);
        EXPECT_EQ(cs.useIniStyle, 1);
        EXPECT_EQ(cs.legendRight, -1);

        setWindow(cs, 1000, 2000, 3000, 3500, 500, 10000);
        cs.params.yStep = 250;
        cs.params.yScale = 5000;
        cs.params.topMargin = 90;
        for (int i = 0; i < 5; ++i)
            cs.clientWords[i] = static_cast<int16_t>(i + 1);
        cs.legendLeft = 10;
        cs.legendBottom = 20;
        cs.legendRight = 30;
        cs.legendTop = 40;
        cs.legendX = 50;
        cs.legendY = -60;
        std::strcpy(cs.params.yUnit, "ft");
        cs.store();

        ByteWriter w;
        w.i32(1);
        w.f64(1000).f64(2000).f64(3000).f64(3500).f64(500).f64(250).f64(10000).f64(5000);
        w.i16(125).i16(90).i16(125).i16(125);
        // The settings' style (section XYCS is empty: the defaults).
        w.i32(0x7F0000).i32(0xFFFFFF).i32(0x7F7F7F).i32(0x7F7F7F).i32(0xFFFFFF);
        w.i16(30).i16(3).i16(1).i16(1000);
        // The built-in drawing style.
        w.i32(0xFFFFFF).i32(0xFFFFFF).i32(0).i32(0).i32(0);
        w.i16(20).i16(3).i16(1).i16(20);
        // The label font: face 34, bold, italic, underline, size, colour.
        w.text("Arial", 34).i32(0).i32(0).i32(0).i16(10).i32(0);
        w.text("m", 21).text("ft", 21);
        w.i16(1).i16(2).i16(3).i16(4).i16(5);
        w.i16(10).i16(20).i16(30).i16(40).i16(50).i16(-60);
        ASSERT_EQ(w.b.size(), 248u);

        ASSERT_EQ(cs.count(), 4);
        EXPECT_EQ(db.objects().kindOf(cs.refAt(0)), KindCharSequence);
        EXPECT_EQ(db.bytesOf(cs.refAt(0)), w.b);
        EXPECT_EQ(cs.refAt(1), 0);
        EXPECT_EQ(cs.refAt(2), 0);
        EXPECT_EQ(db.objects().kindOf(cs.refAt(3)), KindCharSequence);
        ByteWriter u;
        u.text("m", 21).text("ft", 21);
        EXPECT_EQ(db.bytesOf(cs.refAt(3)), u.b);
    }

    // The destructor wrote it back; opening reads every value again and
    // clears the transient flag.
    XYCoordSys back(ref);
    EXPECT_EQ(back.useIniStyle, 1);
    EXPECT_EQ(back.params.xMin, 1000);
    EXPECT_EQ(back.params.yMax, 3500);
    EXPECT_EQ(back.params.yStep, 250);
    EXPECT_EQ(back.params.yScale, 5000);
    EXPECT_EQ(back.params.topMargin, 90);
    EXPECT_EQ(back.params.iniStyle.border, 0x7F0000u);
    EXPECT_EQ(back.params.style.crossH, 20);
    EXPECT_STREQ(back.params.labelFont.face, "Arial");
    EXPECT_EQ(back.params.labelFont.size, 10);
    EXPECT_STREQ(back.params.xUnit, "m");
    EXPECT_STREQ(back.params.yUnit, "ft");
    EXPECT_EQ(back.clientWords[0], 1);
    EXPECT_EQ(back.clientWords[4], 5);
    EXPECT_EQ(back.legendRight, 30);
    EXPECT_EQ(back.legendY, -60);
    EXPECT_EQ(back.clientFlag, 0);
    EXPECT_EQ(back.drawing(), nullptr);

    const ClassInfo* info = ClassRegistry::instance().find("XYCoordSys");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->base, "ObSeqObj");
}

TEST_F(XYCoordSysTest, StoringAgainReplacesBothBlocksAndKeepsTheDrawing) {
    XYCoordSys cs;
    setWindow(cs, 0, 0, 100, 100, 10, 1000);
    cs.store();
    const int32_t oldBlock = cs.refAt(0), oldUnits = cs.refAt(3);
    cs.makeAxes();
    ASSERT_NE(cs.drawing(), nullptr);
    cs.store();
    const int32_t newBlock = cs.refAt(0), newUnits = cs.refAt(3);
    EXPECT_EQ(cs.refAt(1), cs.drawing()->ref);
    EXPECT_EQ(db.objects().kindOf(cs.refAt(1)), KindDrawing);
    // The old blocks are gone (their numbers may serve the new ones); the
    // table reports asking for a number that names nothing.
    for (int32_t old : {oldBlock, oldUnits}) {
        if (old == newBlock || old == newUnits) continue;
        ScriptedSession gone("expect \"[1] Ref = " + std::to_string(old) + ", List Ref = 0\"\n");
        EXPECT_EQ(db.objects().kindOf(old), -1);
        EXPECT_TRUE(gone.finished());
    }
    EXPECT_NE(newBlock, newUnits);
    EXPECT_EQ(db.objects().length(newBlock), kXYCSBlockSize);
    EXPECT_EQ(db.objects().length(newUnits), kXYCSUnitsSize);
}

TEST_F(XYCoordSysTest, OlderAndDamagedObjectsLoadWithMetresAndTheConstructorsLegend) {
    // Without element 3, the units are metres whatever the record says.
    int32_t withoutUnits = 0;
    {
        XYCoordSys cs;
        withoutUnits = cs.ref;
        std::strcpy(cs.params.xUnit, "ft");
        std::strcpy(cs.params.yUnit, "cm");
        cs.store();
        cs.removeAt(3);
        EXPECT_EQ(cs.count(), 3);
        // Let the handle go without storing the four elements again; its
        // reference stays, so the object lives on.
        cs.ref = 0;
    }
    {
        XYCoordSys cs(withoutUnits);
        EXPECT_STREQ(cs.params.xUnit, "m");
        EXPECT_STREQ(cs.params.yUnit, "m");
    }

    // A unit name of 20 characters sends both names back to metres.
    int32_t longName = 0;
    ObjRef keep;
    {
        XYCoordSys cs;
        longName = cs.ref;
        keep = ObjRef(longName);
        std::strcpy(cs.params.xUnit, "ABCDEFGHIJKLMNOPQRST");
        std::strcpy(cs.params.yUnit, "ft");
    }
    {
        XYCoordSys cs(longName);
        EXPECT_STREQ(cs.params.xUnit, "m");
        EXPECT_STREQ(cs.params.yUnit, "m");
    }

    // A parameter block that ends after the record: the first client word
    // is cleared, the legend stays as the constructor left it.
    XYCSParams p;
    p.xMin = -5;
    p.xScale = 2500;
    std::strcpy(p.xUnit, "ft");
    uint8_t image[kXYCSParamsSize];
    writeXYCSParams(p, image);
    int32_t shortBlock = 0;
    {
        ObSeqObj raw(KindXYCoordSystem, 8);
        shortBlock = raw.ref;
        ObSeqChar block;
        block.writeLong(0);
        for (uint8_t b : image)
            block.writeChar(static_cast<char>(b));
        raw.setAt(0, &block);
        raw.ref = 0; // the handle's reference stays: the object lives on
    }
    {
        XYCoordSys cs(shortBlock);
        EXPECT_EQ(cs.useIniStyle, 0);
        EXPECT_EQ(cs.params.xMin, -5);
        EXPECT_EQ(cs.params.xScale, 2500);
        EXPECT_EQ(cs.clientWords[0], 0);
        EXPECT_EQ(cs.legendLeft, 0);
        EXPECT_EQ(cs.legendRight, -1);
        EXPECT_STREQ(cs.params.xUnit, "m"); // no units block
    }

    // Element 0 null: nothing is loaded.
    int32_t empty = 0;
    {
        ObSeqObj raw(KindXYCoordSystem, 8);
        empty = raw.ref;
        raw.ref = 0;
    }
    XYCoordSys cs(empty);
    EXPECT_EQ(cs.useIniStyle, 0);
    EXPECT_EQ(cs.params.xMax, 0);
    EXPECT_EQ(cs.params.leftMargin, 0);
    EXPECT_EQ(cs.params.iniStyle.border, 0u);
    EXPECT_EQ(cs.legendRight, -1);
    EXPECT_EQ(cs.drawing(), nullptr);
}

TEST_F(XYCoordSysTest, SettingsComeFromSectionXYCS) {
    iniWriteString("XYCS", "Border", "10 20 30");
    iniWriteString("XYCS", "Back", "1 2");
    iniWriteString("XYCS", "CLin", "255 0 0");
    iniWriteString("XYCS", "VS", "7");
    iniWriteString("XYCS", "CrossH", "999");
    iniWriteString("XYCS", "LMarg", "200");
    iniWriteString("XYCS", "BMarg", "-10");
    iniWriteString("XYCS", "LabelFont", "'Times New Roman' 12 0 0 255 1 1 0");
    XYCoordSys cs;
    const XYCSStyle& s = cs.params.iniStyle;
    EXPECT_EQ(s.border, rgb(10, 20, 30));
    EXPECT_EQ(s.back, rgb(1, 2, 0));
    EXPECT_EQ(s.frame, rgb(127, 127, 127));
    EXPECT_EQ(s.cLin, rgb(255, 0, 0));
    EXPECT_EQ(s.label, rgb(255, 255, 255));
    EXPECT_EQ(s.vs, 7);
    EXPECT_EQ(s.frameT, 3);
    EXPECT_EQ(s.crossH, 999);
    EXPECT_EQ(cs.params.leftMargin, 200);
    EXPECT_EQ(cs.params.topMargin, 125);
    EXPECT_EQ(cs.params.bottomMargin, -10);
    EXPECT_STREQ(cs.params.labelFont.face, "Times New Roman");
    EXPECT_EQ(cs.params.labelFont.size, 12);
    EXPECT_EQ(cs.params.labelFont.colour, rgb(0, 0, 255));
    EXPECT_EQ(cs.params.labelFont.bold, 1);
    EXPECT_EQ(cs.params.style.border, 0xFFFFFFu); // the built-in style
    EXPECT_EQ(cs.params.style.vs, 20);
}

TEST_F(XYCoordSysTest, AStoredObjectDrawsWithTheStyleCapturedWhenItWasMade) {
    int32_t ref = 0;
    ObjRef keep;
    {
        XYCoordSys cs;
        ref = cs.ref;
        keep = ObjRef(ref);
        setWindow(cs, 0, 0, 100, 100, 50, 1000);
    }
    iniWriteString("XYCS", "Border", "0 255 0");
    XYCoordSys cs(ref);
    cs.makeAxes();
    Lines ops = decodeOps(*cs.drawing());
    ASSERT_GE(ops.size(), 2u);
    EXPECT_EQ(ops[0], "pen 0 5 8323072");
    EXPECT_EQ(ops[1], "brush 0 8323072 8323072");
}

TEST_F(XYCoordSysTest, WorldPointsMapToDrawingUnitsAtEveryScale) {
    XYCoordSys cs;
    cs.params.xMin = 0;
    cs.params.yMin = 1000;
    cs.params.leftMargin = 125;
    cs.params.bottomMargin = 60;
    struct Case {
        double scale;
        double world; // x; y is world + 1000
        int x;
        int y;
    };
    const Case cases[] = {
        {10000, 0, 125, 60},         // the window's corner is the margin
        {10000, 0.49, 125, 60},      // 125.99 cut toward zero
        {10000, 0.5, 126, 61},       // rounded half up
        {5000, 100, 325, 260},       // 1:5000: a metre is two units
        {1000, 2.34, 148, 83},       // 148.9
        {1, 0.25, 2625, 2560},       // 1:1: a metre is 10000 units
        {5000, -100, -74, -139},     // left of the window: -74.5 cut toward zero
        {1, -1, -9874, -9939},
        {1, 10, 32767, 32767},       // saturated
        {1, -10, -32768, -32768},
        {0.5, 3.2767, 32767, 32767}, // 65534 + 125.5
    };
    for (const Case& c : cases) {
        cs.params.xScale = cs.params.yScale = c.scale;
        EXPECT_EQ(cs.toDrawingX(c.world), c.x) << c.scale << " " << c.world;
        EXPECT_EQ(cs.toDrawingY(c.world + 1000), c.y) << c.scale << " " << c.world;
    }
    // A zero scale: the window's edge stays at the margin, the rest saturates.
    cs.params.xScale = 0;
    EXPECT_EQ(cs.toDrawingX(0), 125);
    EXPECT_EQ(cs.toDrawingX(1), 32767);
    EXPECT_EQ(cs.toDrawingX(-1), -32768);
    EXPECT_EQ(cs.toDrawingX(std::numeric_limits<double>::quiet_NaN()), 125);
}
