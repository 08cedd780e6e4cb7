// Constituent descriptions: the exact bytes of a new description (also of
// "Depth", a number with a unit, in the same 30-byte descriptor form), the
// attributes read back where they were written, and both EPM decimals
// rules.
#include "chemistry_fixture.h"

#include "chemistry/conversiontable.h"
#include "chemistry/ionraconst.h"
#include "objbase/format.h"
#include "objbase/perskind.h"
#include "platform/core/classregistry.h"

#include <memory>
#include <sstream>

namespace {

// The 30-byte number descriptor: name (20 blank-padded + zero), type 3,
// descriptor size 30, record bytes 9, width, style, decimals.
LE numberDescriptor(const char* name, int width, int style, int decimals) {
    LE e;
    e.text(name, 20, ' ').i8(0).i8(3).i16(30).i16(9).i16(width).i8(style).i8(decimals);
    return e;
}

Bytes defaultDescription(const char* name, int width, int style, int decimals) {
    LE e = numberDescriptor(name, width, style, decimals);
    e.u32(0).u32(0x00FFFFFF).i8(0).f32(0.0f).i16(10).f32(0.0f);
    return e.b;
}

class IonraConstTest : public ChemistryTest {
protected:
    void SetUp() override {
        std::istringstream in("Ca 0.0499\r\nB 0.2775\r\nHg 100\r\n");
        table = std::make_unique<ConversionTable>(in, "t.tbl");
        currentConversionTable = table.get();
    }
    void TearDown() override { currentConversionTable = nullptr; }
    std::unique_ptr<ConversionTable> table;
};

} // namespace

TEST_F(IonraConstTest, ANewDescriptionIsStoredAtOnceWithTheDefaults) {
    ForNum ca("Ca", 10, NumberFixed, 2);
    IonraConst c;
    EXPECT_TRUE(c.isNull()); // no stored object until it is made
    c.create(ca);
    ASSERT_FALSE(c.isNull());
    EXPECT_EQ(c.kind(), KindIonraConstituent);
    EXPECT_EQ(db.bytesOf(c.ref), defaultDescription("Ca", 10, NumberFixed, 2));
    EXPECT_EQ(c.lineColor, 0u);
    EXPECT_EQ(c.fillColor, 0x00FFFFFFu);
    EXPECT_EQ(c.flags, 0);
    EXPECT_EQ(c.minimum, 0.0f);
    EXPECT_EQ(c.maximum, 0.0f);
    EXPECT_EQ(c.width, 10);
    EXPECT_EQ(c.factor, 0.0499);
    EXPECT_EQ(c.ppmDecimals, 2);
    EXPECT_EQ(c.epmDecimals, 4);
    // Its own copy of the format.
    ASSERT_NE(c.format(), nullptr);
    EXPECT_NE(c.format(), &ca);
    EXPECT_STREQ(c.format()->name(), "Ca                  ");
    EXPECT_EQ(c.format()->width(), 10);
    EXPECT_NE(ClassRegistry::instance().find("IonraConst"), nullptr);
}

// "Depth" is a number with a unit; its description carries the plain
// 30-byte number descriptor all the same, so the attributes after it lie
// where every description has them.
TEST_F(IonraConstTest, DepthIsDescribedInTheNumberForm) {
    ForDimNum depth("Depth", 8, NumberFixed, 2);
    depth.setUnit(currentUnits, "m");
    ASSERT_EQ(depth.type(), FieldTypeDimNumber);
    IonraConst c;
    c.create(depth);
    EXPECT_EQ(db.bytesOf(c.ref), defaultDescription("Depth", 8, NumberFixed, 2));
    EXPECT_EQ(c.format()->type(), FieldTypeNumber);

    c.lineColor = 0x000000FF;
    c.fillColor = 0x0000FF00;
    c.flags = IonraConst::Logarithmic | IonraConst::Bar;
    c.minimum = 0.5f;
    c.maximum = 250.0f;
    c.width = 25;
    c.position = 0;
    c.write();
    LE e = numberDescriptor("Depth", 8, NumberFixed, 2);
    e.u32(0xFF).u32(0xFF00).i8(3).f32(250.0f).i16(25).f32(0.5f);
    EXPECT_EQ(db.bytesOf(c.ref), e.b);

    IonraConst back;
    back.load(c.ref);
    EXPECT_EQ(back.lineColor, 0xFFu);
    EXPECT_EQ(back.fillColor, 0xFF00u);
    EXPECT_EQ(back.flags, 3);
    EXPECT_EQ(back.minimum, 0.5f);
    EXPECT_EQ(back.maximum, 250.0f);
    EXPECT_EQ(back.width, 25);
    EXPECT_EQ(back.format()->width(), 8);
    EXPECT_EQ(back.format()->decimals(), 2);
    EXPECT_EQ(back.factor, 1.0);
    EXPECT_EQ(back.epmDecimals, 2);
}

TEST_F(IonraConstTest, StylesAndTheFactorOfTheNameComeBack) {
    ForNum b("B", 12, NumberExponent, 3);
    IonraConst made;
    made.create(b);
    IonraConst back;
    back.load(made.ref);
    EXPECT_EQ(back.format()->style(), NumberExponent);
    EXPECT_EQ(back.format()->decimals(), 3);
    EXPECT_EQ(back.factor, 0.2775);
    EXPECT_EQ(back.ppmDecimals, 3);
    EXPECT_EQ(back.epmDecimals, 4);
}

// With p = 2 PPM decimals; t truncates toward 0.
TEST(IonraConstDecimals, BothRules) {
    struct Case {
        int p;
        double f;
        int created, loaded;
    } cases[] = {
        {2, 0.0499, 4, 4},  // 2 - t(-2.30)
        {2, 0.2775, 3, 3},  // 2 - t(-1.56)
        {2, 1.0, 3, 2},     // created 3, loaded 2
        {2, 0.9, 3, 2},     // the loading rule's bounds
        {2, 0.89, 3, 3},
        {2, 100.0, 1, 1},   // 2 - t(1)
        {0, 1000.0, 0, 0},  // 0 - t(2) is below 0
        {3, 0.0, 4, 4},     // no positive factor counts as 1.0
        {3, -1.0, 4, 4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IonraConst::epmDecimalsCreated(c.p, c.f), c.created) << c.f;
        EXPECT_EQ(IonraConst::epmDecimalsLoaded(c.p, c.f), c.loaded) << c.f;
    }
}

TEST_F(IonraConstTest, AShortStoredDescriptionKeepsTheDefaults) {
    ObSeqChar shortOne(KindIonraConstituent, 0);
    Bytes head = numberDescriptor("Mg", 10, NumberFixed, 1).b;
    head.resize(34); // the line colour, nothing after it
    head[30] = 0x12;
    currentObjects()->writeAt(shortOne.ref, head.data(), 0, static_cast<int>(head.size()));
    IonraConst c;
    c.load(shortOne.ref);
    EXPECT_EQ(c.lineColor, 0x12u);
    EXPECT_EQ(c.fillColor, 0x00FFFFFFu);
    EXPECT_EQ(c.width, 10);
    EXPECT_EQ(c.format()->decimals(), 1);
}
