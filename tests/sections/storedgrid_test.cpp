// Grid models in the data base: the eleven elements byte for byte, the model
// read back, the status texts, and damaged objects, which give an empty
// model or what their bytes hold, never more.
#include "sections_fixture.h"

#include "../objbase/datafile_fixture.h"

#include "sections/obgdm.h"

#include "objbase/namedobj.h"
#include "objbase/perskind.h"

#include <cmath>

namespace {

// The header of a line-string set with the defaults of a new set.
LE defaultHeader(int strings) {
    LE w;
    w.i16(strings).text("Arial", 40).text("", 100).i16(0).i16(0).i16(400).i16(1200).i16(20).u32(0);
    w.i16(2).i16(0).u32(0).u32(0).u32(0).i8(0);
    return w;
}

// 3 × 2 nodes from (1250.5, 960.25) at 50 × 25, value (i, j) = 1 + i + 3j,
// with an area set, a wedge, two line-string sets, level lists and units.
std::unique_ptr<GDM> fullModel() {
    auto m = std::make_unique<GDM>(1250.5, 960.25, 3, 2, 50, 25);
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 3; ++i)
            m->setValue(i, j, static_cast<float>(1 + i + 3 * j));
    m->area = std::make_unique<Area>();
    m->area->newString();
    const float xs[] = {1250, 1250, 1350}, ys[] = {960, 985, 985};
    m->area->addPoint(xs, ys, 3);
    m->area->endString();
    const uint32_t first[] = {1, 2};
    const uint64_t second[] = {3, 4, 5};
    m->wedge = std::make_unique<Wedge>(first, second, 2);
    m->lineStringA = std::make_unique<LinStr>();
    m->lineStringA->newString();
    m->lineStringA->addPoint(1.0f, 2.0f);
    m->lineStringA->newString();
    m->lineStringA->addPoint(3.0f, 4.0f);
    m->lineStringB = std::make_unique<LinStr>();
    m->lineStringB->setLabel("B", 10, 20);
    m->firstLevels = {120.0f, 125.5f};
    m->secondLevels = {3.5f};
    m->setUnits("m", "ft", "cm");
    return m;
}

class StoredGridTest : public StoredTest {
protected:
    // A stored grid model of these elements (null where not given).
    int32_t handMade(const Bytes& header, const std::vector<float>& values,
                     bool valuesAsBytes = false) {
        ObSeqObj grid(KindGridModel, 44);
        grid.setAt(0, byteObject(header).get());
        LE v;
        for (float f : values)
            v.f32(f);
        if (valuesAsBytes)
            grid.setAt(1, byteObject(v.b).get());
        else if (!values.empty())
            grid.setAt(1, serialObject(v.b).get());
        keep_.push_back(std::make_unique<ObjRef>(grid.ref));
        return grid.ref;
    }
    static Bytes header(int nx, int ny, float d = 10) {
        return LE().u32(0xCCCCCCCC).f32(100).f32(200).i16(nx).i16(ny).f32(d).f32(d).b;
    }
    std::vector<std::unique_ptr<ObjRef>> keep_;
};

} // namespace

TEST_F(StoredGridTest, AModelWithEveryElementIsStoredByteForByte) {
    std::unique_ptr<GDM> model = fullModel();
    StatusRecorder status;
    OBGDM stored(*model);
    EXPECT_EQ(status.log,
              (std::vector<std::string>{"show 0 Saving Grid", "show 1 Values",
                                        "show 1 Fill Contours", "show 1 Contours", "hide"}));
    EXPECT_EQ(stored.kind(), KindGridModel);
    ASSERT_EQ(stored.count(), 11);

    EXPECT_EQ(kindOf(stored.refAt(0)), KindCharSequence);
    EXPECT_EQ(db.bytesOf(stored.refAt(0)),
              LE().u32(0).f32(1250.5f).f32(960.25f).i16(3).i16(2).f32(50).f32(25).b);
    EXPECT_EQ(kindOf(stored.refAt(1)), KindSerial);
    EXPECT_EQ(serialBytes(stored.refAt(1)), LE().f32(1).f32(2).f32(3).f32(4).f32(5).f32(6).b);

    ASSERT_EQ(kindOf(stored.refAt(2)), KindArea);
    EXPECT_EQ(db.bytesOf(ObSeqObj(stored.refAt(2)).refAt(0)), defaultHeader(1).i16(4).b);
    EXPECT_EQ(db.bytesOf(ObSeqObj(ObSeqObj(stored.refAt(2)).refAt(1)).refAt(0)),
              LE().f32(1250).f32(1250).f32(1350).f32(1250).f32(960).f32(985).f32(985).f32(960).b);
    ASSERT_EQ(kindOf(stored.refAt(3)), KindWedge);
    EXPECT_EQ(db.bytesOf(stored.refAt(3)), LE().i16(2).u32(1).u32(2).u64(3).u64(4).u64(5).b);
    EXPECT_EQ(stored.refAt(4), 0);
    ASSERT_EQ(kindOf(stored.refAt(5)), KindLineStructure);
    EXPECT_EQ(db.bytesOf(ObSeqObj(stored.refAt(5)).refAt(0)), defaultHeader(2).i16(1).i16(1).b);
    ASSERT_EQ(kindOf(stored.refAt(6)), KindLineStructure);
    LE b;
    b.i16(0).text("Arial", 40).text("B", 100).i16(0).i16(0).i16(10).i16(20).i16(20).u32(0);
    b.i16(2).i16(0).u32(0).u32(0).u32(0).i8(0);
    EXPECT_EQ(db.bytesOf(ObSeqObj(stored.refAt(6)).refAt(0)), b.b);
    EXPECT_EQ(kindOf(stored.refAt(7)), KindCharSequence);
    EXPECT_EQ(db.bytesOf(stored.refAt(7)), LE().i16(2).i16(1).f32(120).f32(125.5f).f32(3.5f).b);
    EXPECT_EQ(stored.refAt(8), 0);
    EXPECT_EQ(stored.refAt(9), 0);
    EXPECT_EQ(kindOf(stored.refAt(10)), KindSerial);
    EXPECT_EQ(serialBytes(stored.refAt(10)), LE().text("m", 21).text("ft", 21).text("cm", 21).b);
}

TEST_F(StoredGridTest, AStoredModelReadsBackEqualAfterTheDataBaseIsClosed) {
    {
        std::unique_ptr<GDM> model = fullModel();
        OBGDM stored(*model);
        ASSERT_EQ(saveObjectAs("Models.WaterTable", stored), 1);
    }
    db.reopen();
    StatusRecorder status;
    std::unique_ptr<GDM> m = OBGDM(lookupObject("Models.WaterTable")).load();
    EXPECT_EQ(status.log,
              (std::vector<std::string>{"show 0 Loading Grid", "show 1 Values", "hide"}));
    EXPECT_EQ(m->x0, 1250.5f);
    EXPECT_EQ(m->y0, 960.25f);
    EXPECT_EQ(m->nx, 3);
    EXPECT_EQ(m->ny, 2);
    EXPECT_EQ(m->dx, 50.0f);
    EXPECT_EQ(m->dy, 25.0f);
    EXPECT_EQ(m->valuesAllocated, 1);
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(m->value(i, j), 1 + i + 3 * j);
    ASSERT_NE(m->area, nullptr);
    EXPECT_EQ(m->area->pointCount(0), 4);
    EXPECT_EQ(m->area->screenFill(), Area().screenFill());
    ASSERT_NE(m->wedge, nullptr);
    EXPECT_EQ(m->wedge->second(), (std::vector<uint64_t>{3, 4, 5}));
    ASSERT_NE(m->lineStringA, nullptr);
    EXPECT_EQ(m->lineStringA->stringCount(), 2);
    EXPECT_EQ(m->lineStringA->yAt(1, 0), 4.0f);
    ASSERT_NE(m->lineStringB, nullptr);
    EXPECT_STREQ(m->lineStringB->labelText(), "B");
    EXPECT_EQ(m->firstLevels, (std::vector<float>{120, 125.5f}));
    EXPECT_EQ(m->secondLevels, (std::vector<float>{3.5f}));
    EXPECT_STREQ(m->yUnit, "ft");
    EXPECT_STREQ(m->valueUnit, "cm");
    EXPECT_DOUBLE_EQ(m->yFactor, 0.3048);
    EXPECT_DOUBLE_EQ(m->valueFactor, 0.01);
    EXPECT_TRUE(m->contours.empty());
}

TEST_F(StoredGridTest, AModelWithoutOptionalElementsStoresOnlyTheTwoLevelCounts) {
    GDM model(0, 0, 2, 2, 1, 1);
    OBGDM stored(model);
    ASSERT_EQ(stored.count(), 11);
    for (int k : {2, 3, 4, 5, 6, 8, 9})
        EXPECT_EQ(stored.refAt(k), 0) << k;
    EXPECT_EQ(db.bytesOf(stored.refAt(7)), LE().i16(0).i16(0).b);
    std::unique_ptr<GDM> back = OBGDM(stored.ref).load();
    EXPECT_EQ(back->area, nullptr);
    EXPECT_EQ(back->wedge, nullptr);
    EXPECT_EQ(back->lineStringA, nullptr);
    EXPECT_EQ(back->lineStringB, nullptr);
    EXPECT_TRUE(back->firstLevels.empty());
    EXPECT_STREQ(back->valueUnit, "");
}

TEST_F(StoredGridTest, DamagedHeadersGiveAModelWithoutNodes) {
    struct Case {
        const char* what;
        Bytes header;
        std::vector<float> values;
        bool valuesAsBytes;
        int nx, ny;
    };
    const std::vector<float> six = {1, 2, 3, 4, 5, 6};
    const Case cases[] = {
        {"2 x 3 with its six values", header(2, 3), six, false, 2, 3},
        {"2 x 2 of six values: the first four", header(2, 2), six, false, 2, 2},
        {"nx 0", header(0, 3), six, false, 0, 0},
        {"ny negative", header(2, -3), six, false, 0, 0},
        {"both negative, their product positive", header(-2, -3), six, false, 0, 0},
        {"4 x 3 asks for more than six values", header(4, 3), six, false, 0, 0},
        {"32767 x 32767 over six values", header(32767, 32767), six, false, 0, 0},
        {"no values element", header(2, 2), {}, false, 0, 0},
        {"values in a byte object, not a stream", header(2, 2), six, true, 0, 0},
        {"a header of 10 bytes", Bytes(10, 0x7F), six, false, 0, 0},
        {"no header bytes at all", Bytes{}, six, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<GDM> m = OBGDM(handMade(c.header, c.values, c.valuesAsBytes)).load();
        ASSERT_EQ(m->nx, c.nx);
        ASSERT_EQ(m->ny, c.ny);
        EXPECT_EQ(m->valuesAllocated, c.nx > 0 ? 1 : 0);
        if (c.nx == 0) {
            EXPECT_EQ(m->values(), nullptr);
            EXPECT_EQ(m->valueAt(105, 205), 0.0f);
            EXPECT_EQ(m->profile(90, 190, 130, 230, 200), nullptr);
            continue;
        }
        for (int j = 0; j < c.ny; ++j)
            for (int i = 0; i < c.nx; ++i)
                EXPECT_EQ(m->value(i, j), six[size_t(j * c.nx + i)]);
        // Sampled everywhere round the grid; the sanitizer build checks
        // that no read leaves it.
        for (double x = 60; x <= 160; x += 7)
            for (double y = 160; y <= 260; y += 7)
                EXPECT_TRUE(std::isfinite(m->valueAt(x, y)));
        std::unique_ptr<LinStr> p = m->profile(90, 190, 130, 230, 200);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->pointCount(0), 200);
    }
    // A model without element 0 is empty from the start.
    ObSeqObj bare(KindGridModel, 44);
    std::unique_ptr<GDM> m = OBGDM(bare.ref).load();
    EXPECT_EQ(m->nx, 0);
    EXPECT_EQ(m->x0, 0.0f);
}

TEST_F(StoredGridTest, CountsThatRunPastTheirBytesReadWhatIsThere) {
    int32_t ref = handMade(header(1, 1), {9});
    ObSeqObj grid(ref);
    grid.setAt(7, byteObject(LE().i16(5).i16(2).f32(1).f32(2).b).get());
    grid.setAt(10, serialObject(LE().text("ft", 10).b).get());
    std::unique_ptr<GDM> m = OBGDM(ref).load();
    EXPECT_EQ(m->value(0, 0), 9.0f);
    EXPECT_EQ(m->firstLevels, (std::vector<float>{1, 2, 0, 0, 0}));
    EXPECT_EQ(m->secondLevels, (std::vector<float>{0, 0}));
    EXPECT_STREQ(m->xUnit, "ft");
    EXPECT_STREQ(m->yUnit, "");
    EXPECT_EQ(m->yFactor, 1.0);

    // Negative counts give empty lists; names without their zero byte are
    // cut to 20 characters.
    grid.setAt(7, byteObject(LE().i16(-1).i16(-32768).f32(1).b).get());
    grid.setAt(10, serialObject(Bytes(63, 'x')).get());
    m = OBGDM(ref).load();
    EXPECT_TRUE(m->firstLevels.empty());
    EXPECT_TRUE(m->secondLevels.empty());
    EXPECT_EQ(std::string(m->valueUnit), std::string(20, 'x'));
    EXPECT_EQ(m->valueFactor, 0.0) << "an unknown unit";
}

TEST_F(StoredGridTest, LevelsBeyondOneObjectsRoomAreStoredCutWithAMessage) {
    GDM model(0, 0, 1, 1, 1, 1);
    model.firstLevels.assign(5000, 1.0f);
    model.secondLevels.assign(4000, 2.0f);
    MessageCatcher messages;
    OBGDM stored(model);
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_NE(messages.texts[0].find("too long: 36004 bytes, at most 32761"), std::string::npos)
        << messages.texts[0];
    std::unique_ptr<GDM> back = OBGDM(stored.ref).load();
    EXPECT_EQ(back->firstLevels.size(), 5000u);
    EXPECT_EQ(back->secondLevels.size(), 3189u);
    EXPECT_EQ(back->secondLevels.back(), 2.0f);
}
