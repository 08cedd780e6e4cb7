// The random model: defaults and units, its stored form of four elements and
// of the pattern, byte for byte, and loading whole, partial and damaged ones.
#include "dataprog/obpattern.h"
#include "dataprog/obrdm.h"
#include "dataprog/rdm.h"

#include "dataprog/rdm_fixture.h"
#include "objbase/obseq.h"

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<uint8_t>;

// Opens the stored sequence by its reference and copies it out one character at a time. The cast
// to uint8_t lets bytes above 127 compare equal to the expected lists even where char is signed.
Bytes objectBytes(int32_t ref) {
    ObSeqChar o(ref);
    Bytes b(static_cast<size_t>(o.length()));
    for (size_t i = 0; i < b.size(); ++i) b[i] = static_cast<uint8_t>(o.at(static_cast<int>(i)));
    return b;
}

// The count and scale come first, then all x, all y and all codes as three separate runs, not
// point by point: 2 + 4 + 3 * 18 = 60 bytes. Read across the runs, point 0 is (-10, 0) with code 2
// and point 1 is (-10, 10) with code 0; the ninth point repeats the first and closes the outline.
Bytes defaultPatternBytes() {
    Bytes b;
    addLE16(b, 9);
    addFloat(b, 1.0f);
    for (int v : {-10, -10, 0, 10, 10, 10, 0, -10, -10}) addLE16(b, v);
    for (int v : {0, 10, 10, 10, 0, -10, -10, -10, 0}) addLE16(b, v);
    for (int v : {2, 0, 1, 0, 1, 0, 1, 0, 1}) addLE16(b, v);
    return b;
}

// The arrays end with this function, so tests that read the coordinates afterwards rely on the
// model holding its own copies. The second point brings a negative x, a zero value and a longer
// identifier with a space in it.
std::unique_ptr<RDM> twoPoints() {
    const float x[] = {1500.5f, -20};
    const float y[] = {2500.25f, 7};
    const float v[] = {3.5f, 0};
    const char* ids[] = {"W-1", "Brunnen 22"};
    return std::make_unique<RDM>(x, y, v, ids, 2);
}

} // namespace

TEST(RDM, DefaultsAndUnits) {
    auto m = twoPoints();
    EXPECT_EQ(m->count, 2);
    EXPECT_EQ(m->capacity, 2);
    EXPECT_EQ(m->ident[1], "Brunnen 22");
    EXPECT_EQ(m->x[0], 1500.5f);
    EXPECT_STREQ(m->identLabels.face, "Arial");
    EXPECT_EQ(m->identLabels.size, 30);
    EXPECT_EQ(m->identLabels.xOffset, 12);
    EXPECT_EQ(m->identLabels.yOffset, 0);
    EXPECT_EQ(m->identLabels.alignment, 17);
    EXPECT_EQ(m->valueLabels.xOffset, 0);
    EXPECT_EQ(m->valueLabels.yOffset, 12);
    EXPECT_EQ(m->valueLabels.alignment, 10);
    // Stops the test here if there is no pattern, since the next line dereferences it.
    ASSERT_TRUE(m->pattern);
    EXPECT_EQ(OBPattern::bytesOf(*m->pattern), defaultPatternBytes());
    EXPECT_EQ(m->symbolSize, 15);
    EXPECT_EQ(m->setting2, 2);
    EXPECT_EQ(m->setting3, 1);
    EXPECT_FALSE(m->symbol);

    char x[RDM::kUnitLength], y[RDM::kUnitLength], v[RDM::kUnitLength];
    m->units(x, y, v);
    EXPECT_STREQ(x, "m");
    EXPECT_STREQ(y, "m");
    EXPECT_STREQ(v, "");
    // The cut falls after the space behind "long", the twentieth character, and that space is
    // kept. With the closing null this fills the 21 bytes a unit takes in the stored form.
    m->setUnits("km", nullptr, "mg/l of a very long unit name");
    m->units(x, y, v);
    EXPECT_STREQ(x, "km");
    EXPECT_STREQ(y, "m") << "null leaves it";
    EXPECT_STREQ(v, "mg/l of a very long ") << "20 characters";

    RDM empty;
    EXPECT_EQ(empty.count, 0);
    EXPECT_TRUE(empty.pattern);
}

TEST_F(ModelTest, TheStoredFormOfADefaultPatternByteForByte) {
    RDM m;
    OBPattern p(*m.pattern);
    EXPECT_EQ(p.kind(), KindPattern);
    EXPECT_EQ(objectBytes(p.ref), defaultPatternBytes());
    // A second OBPattern opened on the reference alone makes the load start from what was stored,
    // not from the pattern in memory.
    auto back = OBPattern(p.ref).load();
    EXPECT_EQ(OBPattern::bytesOf(*back), defaultPatternBytes());
}

// The runs are still located by the claimed count of 4: x at byte 6, y at 14, codes at 22. Only
// then is the count cut to the two codes present. Locating y by the reduced count would give 4,
// not 6, for ys()[1].
TEST_F(ModelTest, APatternWhoseCountExceedsItsBytesLoadsThePointsItHolds) {
    ObSeqChar raw(KindPattern, 0);
    Bytes b;
    addLE16(b, 4); // four points claimed; their codes hold two
    addFloat(b, 2.5f);
    for (int v : {1, 2, 3, 4}) addLE16(b, v);
    for (int v : {5, 6, 7, 8}) addLE16(b, v);
    for (int v : {2, 1}) addLE16(b, v);
    for (uint8_t c : b) raw.writeChar(static_cast<char>(c));
    auto p = OBPattern(raw.ref).load();
    ASSERT_EQ(p->count(), 2);
    EXPECT_EQ(p->xs()[1], 2);
    EXPECT_EQ(p->ys()[1], 6);
    EXPECT_EQ(p->codes()[0], 2);
    EXPECT_EQ(p->scale(), 2.5f);

    // One byte is too short even for the 16-bit count, so the load gives an empty pattern instead
    // of taking 9 as the count.
    ObSeqChar tiny(KindPattern, 0);
    tiny.writeChar(9);
    EXPECT_EQ(OBPattern(tiny.ref).load()->count(), 0);
}

TEST_F(ModelTest, AOnePointModelStoresItsFourElementsByteForByte) {
    const float x[] = {1500.5f}, y[] = {2500.25f}, v[] = {3.5f};
    const char* ids[] = {"W-1"};
    RDM m(x, y, v, ids, 1);
    m.setUnits("m", "m", "mg/l");
    OBRDM o(m);
    EXPECT_EQ(o.kind(), KindRandomModel);
    ASSERT_EQ(o.count(), OBRDM::kElements);
    EXPECT_EQ(OBRDM(o.ref).load()->value, std::vector<float>{3.5f});

    Bytes e0;
    addLE16(e0, 1);
    addFloat(e0, 1500.5f);
    addFloat(e0, 2500.25f);
    addFloat(e0, 3.5f);
    // The stored length includes the closing null, so "W-1" is written as 4.
    addLE16(e0, 4);
    addText(e0, "W-1", 4);
    ASSERT_EQ(e0.size(), 2u + 12 + 2 + 4);
    // The identifier label precedes the value label; they differ only in offsets and alignment, so
    // a swap would show. An empty text is stored as length 0 with no null after it, which makes
    // each label 2 + 16 + 8 + 4 + 25 + 16 = 71 bytes.
    for (const Bytes& label : {labelBytes("", 0, 0, 12, 0, 17, 30, 0, "Arial", 0, 0, 0, 0),
                               labelBytes("", 0, 0, 0, 12, 10, 30, 0, "Arial", 0, 0, 0, 0)})
        e0.insert(e0.end(), label.begin(), label.end());
    // Symbol size, setting2 and setting3 close the stream as 16-bit numbers.
    for (int s : {15, 2, 1}) addLE16(e0, s);
    EXPECT_EQ(streamBytes(o.refAt(0)), e0);

    ASSERT_GT(o.refAt(1), 0);
    EXPECT_EQ(ObjRef(o.refAt(1)).kind(), KindPattern);
    EXPECT_EQ(objectBytes(o.refAt(1)), defaultPatternBytes());

    EXPECT_EQ(o.refAt(2), 0) << "no symbol";

    Bytes e3;
    // Units have no length in front: each fills 21 bytes, padded with zeros, 63 in all.
    addText(e3, "m", 21);
    addText(e3, "m", 21);
    addText(e3, "mg/l", 21);
    EXPECT_EQ(streamBytes(o.refAt(3)), e3);
}

// The values set here differ from the defaults, so a field that was not stored or not read back
// cannot pass by accident. The x and y units differ from each other to expose a swap, and the
// negative setting2 checks that the sign survives 16-bit storage.
TEST_F(ModelTest, AStoredModelLoadsBackWhole) {
    auto m = twoPoints();
    m->setUnits("km", "ft", "mg/l");
    m->identLabels.setText("style", 0, 0, 15);
    m->valueLabels.setFont("Courier", 45, 1, 0, rgb(1, 2, 3));
    m->symbolSize = 20;
    m->setting2 = -4;
    m->setting3 = 9;
    // The zeros inside the definition mean its length must be carried separately; handled as text
    // it would end after the first byte.
    const uint8_t def[] = {'d', 0, 0, 'e', 3, 2, 'k'};
    m->symbol = std::make_unique<Symbol>(def, 7);
    m->pattern->setScale(0.5f);
    OBRDM o(*m);
    auto back = OBRDM(o.ref).load();
    ASSERT_EQ(back->count, 2);
    EXPECT_EQ(back->x, m->x);
    EXPECT_EQ(back->y, m->y);
    EXPECT_EQ(back->value, m->value);
    EXPECT_EQ(back->ident, m->ident);
    EXPECT_EQ(back->identLabels.label, "style");
    EXPECT_FLOAT_EQ(back->identLabels.angle, 15);
    EXPECT_STREQ(back->valueLabels.face, "Courier");
    EXPECT_EQ(back->valueLabels.size, 45);
    EXPECT_EQ(back->valueLabels.colour, rgb(1, 2, 3));
    EXPECT_EQ(back->symbolSize, 20);
    EXPECT_EQ(back->setting2, -4);
    EXPECT_EQ(back->setting3, 9);
    ASSERT_TRUE(back->symbol);
    EXPECT_EQ(back->symbol->definition(), Bytes(def, def + 7));
    ASSERT_TRUE(back->pattern);
    EXPECT_EQ(back->pattern->scale(), 0.5f);
    EXPECT_EQ(back->pattern->count(), 9);
    EXPECT_STREQ(back->xUnit, "km");
    EXPECT_STREQ(back->yUnit, "ft");
    EXPECT_STREQ(back->valueUnit, "mg/l");
}

TEST_F(ModelTest, NullElementsOneToThreeGiveTheDefaultsAndNoPattern) {
    auto m = twoPoints();
    // Units other than the defaults are set first, so that "m" after loading can only come from
    // the defaults and not from the stored model.
    m->setUnits("km", "km", "mg/l");
    OBRDM o(*m);
    o.setAt(1, nullptr);
    o.setAt(2, nullptr);
    o.setAt(3, nullptr);
    auto back = o.load();
    EXPECT_EQ(back->count, 2);
    EXPECT_FALSE(back->pattern) << "a new model has the circle, a loaded one none";
    EXPECT_FALSE(back->symbol);
    EXPECT_STREQ(back->xUnit, "m");
    EXPECT_STREQ(back->yUnit, "m");
    EXPECT_STREQ(back->valueUnit, "");
    EXPECT_EQ(back->identLabels.xOffset, 12);
}

// One stored model serves all cases: each pass replaces element 0 and loads again through the same
// object. Whatever the stream ends too early to supply keeps its default, hence symbol size 15 and
// alignment 17 throughout.
TEST_F(ModelTest, DamagedStreamsLoadWhatTheyHold) {
    OBRDM o(*twoPoints());
    struct Case {
        const char* what;
        Bytes stream;
        int points;
        std::vector<std::string> ids;
        int16_t symbolSize;
    };
    // Three points need nine floats and eight are given, so the third lacks one and is dropped
    // whole.
    Bytes counted;
    addLE16(counted, 3); // three claimed, two whole points
    for (float f : {1.f, 2.f, 3.f}) addFloat(counted, f);
    for (float f : {4.f, 5.f, 6.f}) addFloat(counted, f);
    for (float f : {7.f, 8.f}) addFloat(counted, f);
    Bytes cutIds;
    addLE16(cutIds, 2);
    for (float f : {1.f, 2.f, 3.f, 4.f, 5.f, 6.f}) addFloat(cutIds, f);
    addLE16(cutIds, 3);
    addText(cutIds, "A1", 3);
    // The length says 40 but one byte follows; the identifier becomes "B", without needing a
    // closing null.
    addLE16(cutIds, 40); // the second identifier runs past the end
    addText(cutIds, "B", 1);
    Bytes noLabels;
    addLE16(noLabels, 1);
    for (float f : {1.f, 2.f, 3.f}) addFloat(noLabels, f);
    addLE16(noLabels, 2);
    addText(noLabels, "Z", 2);
    addLE16(noLabels, 99); // a label's text length, and nothing more
    const std::vector<Case> cases = {
        {"a count beyond the numbers", counted, 2, {"", ""}, 15},
        {"an identifier cut by the end", cutIds, 2, {"A1", "B"}, 15},
        {"labels and settings missing", noLabels, 1, {"Z"}, 15},
        {"an empty stream", {}, 0, {}, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto s = streamOf(c.stream);
        o.setAt(0, s.get());
        auto m = o.load();
        // A failed ASSERT leaves the whole test, not just this pass, so the cases after it would
        // not run.
        ASSERT_EQ(m->count, c.points);
        EXPECT_EQ(m->ident, c.ids);
        EXPECT_EQ(m->symbolSize, c.symbolSize);
        EXPECT_EQ(m->identLabels.alignment, 17);
        // The empty stream gives no points, and x[0] must not be read then.
        if (c.points > 0) {
            EXPECT_EQ(m->x[0], 1.f);
        }
    }
    // Unlike the empty stream above, here the element has no stream at all; the result is the same
    // empty model.
    o.setAt(0, nullptr);
    EXPECT_EQ(o.load()->count, 0) << "no point stream";

    // A symbol stream whose length exceeds its bytes keeps the bytes.
    Bytes sym;
    // The symbol stream opens with a 16-bit length, here 50, followed by only three bytes; the
    // loaded length is 3. Element 0 is still null at this point, so the symbol loads even for a
    // model without points.
    addLE16(sym, 50);
    for (uint8_t b : {uint8_t('d'), uint8_t(1), uint8_t(1)}) sym.push_back(b);
    auto s = streamOf(sym);
    o.setAt(2, s.get());
    auto m = o.load();
    ASSERT_TRUE(m->symbol);
    EXPECT_EQ(m->symbol->length(), 3);
}
