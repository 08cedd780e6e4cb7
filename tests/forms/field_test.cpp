// Stored records of the field classes, byte for byte, their defaults, copies
// and the layout of labels and values.
#include "forms_fixture.h"

#include "forms/datacolumn.h"
#include "forms/datafield.h"
#include "forms/fieldclass.h"
#include "forms/formport.h"
#include "forms/textfield.h"
#include "objbase/obserial.h"
#include "objbase/txtlst.h"
#include "platform/core/classregistry.h"
#include "platform/views/imagecheck.h"

namespace {

constexpr uint32_t kWhite = 0x00FFFFFF;

} // namespace

TEST_F(FormsTest, NewTextFieldRecord) {
    TextField f;
    EXPECT_EQ(f.kind(), KindTextField);
    EXPECT_EQ(f.length(), 8); // two element slots
    EXPECT_TRUE(f.isChanged());
    EXPECT_EQ(f.type(), FieldText);
    EXPECT_EQ(f.isEditable(), 0);
    EXPECT_TRUE(f.isProtected());
    f.store();
    EXPECT_FALSE(f.isChanged());
    EXPECT_EQ(kindOf(f.refAt(0)), KindCharSequence);

    Bytes expected;
    expected.s(0).s(0).s(0).s(0).s(0).s(2).s(15).s(0).s(0).l(0).l(kWhite).c(1);
    expected.s(1).font("Arial", 8, 0, 0, 0, 0, AlignCentre | AlignMiddle).s(0).s(0).s(0).s(0).s(10).s(0);
    EXPECT_EQ(recordOf(f), expected.b);
}

TEST_F(FormsTest, DataFieldRecordByteForByte) {
    std::unique_ptr<ObjRef> keep;
    {
        DataField f;
        f.setName("Depth");
        f.setRect(100, 200, 600, 120);
        f.TextField::setText("Depth");
        f.setText("12.5");
        f.setPenColor(rgb(0, 0, 255));
        f.setDataFont("Courier New", 12, 1, 0, 1, 0);
        f.setValueColor(rgb(255, 0, 0));
        EXPECT_EQ(f.kind(), KindDataField);
        EXPECT_EQ(f.type(), FieldData);
        EXPECT_EQ(f.isEditable(), 1);
        EXPECT_FALSE(f.isProtected());
        f.store();

        Bytes expected;
        expected.text("Depth").s(100).s(200).s(600).s(120).s(2).s(15).s(0).s(0).l(0x00FF0000).l(kWhite).c(0);
        expected.text("Depth").font("Arial", 10, 0, 0, 0, 0, AlignLeft | AlignTop).s(0).s(0).s(0).s(0).s(10).s(0);
        expected.text("12.5")
            .font("Courier New", 12, 1, 0, 1, 0x000000FF, AlignCentre | AlignBottom)
            .s(0).s(0).s(0).s(0).s(10).s(-10);
        EXPECT_EQ(recordOf(f), expected.b);
        // Changed again: the destructor stores it.
        f.TextField::setText("Depth below top");
        keep = std::make_unique<ObjRef>(f.ref);
    }
    int32_t record = 0;
    {
        DataField back(keep->ref);
        EXPECT_FALSE(back.isChanged());
        EXPECT_STREQ(back.name(), "Depth");
        EXPECT_STREQ(back.label(), "Depth below top");
        EXPECT_STREQ(back.value(), "12.5");
        EXPECT_EQ(back.x(), 100);
        EXPECT_EQ(back.height(), 120);
        EXPECT_EQ(back.penColor(), rgb(0, 0, 255));
        EXPECT_EQ(back.valueFont().face, "Courier New");
        EXPECT_EQ(back.valueFont().underline, 1);
        EXPECT_EQ(back.valueFont().colour, rgb(255, 0, 0));
        EXPECT_EQ(back.valueDy(), -10);
        record = back.refAt(0);
    }
    // Opened and left unchanged: not stored again.
    DataField again(keep->ref);
    EXPECT_EQ(again.refAt(0), record);
}

TEST_F(FormsTest, EmptyNameAndMissingValueStoreCountOne) {
    DataField f;
    f.setName("");
    f.setText(nullptr);
    EXPECT_STREQ(f.value(), "");
    f.store();
    Bytes expected;
    expected.s(1).s(0).s(0).s(0).s(0).s(2).s(15).s(0).s(0).l(0).l(kWhite).c(0);
    expected.s(1).font("Arial", 10, 0, 0, 0, 0, AlignLeft | AlignTop).s(0).s(0).s(0).s(0).s(10).s(0);
    expected.s(1).font("Courier", 10, 0, 0, 0, 0, AlignCentre | AlignBottom).s(0).s(0).s(0).s(0).s(10).s(-10);
    EXPECT_EQ(recordOf(f), expected.b);

    DataField back(f.ref);
    ASSERT_NE(back.name(), nullptr); // read back as a text, never none
    EXPECT_STREQ(back.name(), "");
}

TEST_F(FormsTest, DataColumnRecordAndValues) {
    DataColumn c;
    EXPECT_EQ(c.kind(), KindDataColumn);
    EXPECT_EQ(c.type(), FieldColumn);
    c.setName("Value");
    c.setRect(1000, 400, 300, 500);
    c.addValue("1.5");
    c.addValue("22");
    c.addValue(nullptr);
    c.setStartRow(2);
    c.store();
    EXPECT_EQ(c.rowsPerPage(), 7); // (500 - 80) / 60
    std::vector<uint8_t> r = recordOf(c);
    Bytes tail;
    tail.s(80).s(60).s(7).s(2).s(1);
    ASSERT_GE(r.size(), tail.b.size());
    EXPECT_EQ(std::vector<uint8_t>(r.end() - 10, r.end()), tail.b);
    ASSERT_NE(c.refAt(1), 0);
    EXPECT_EQ(kindOf(c.refAt(1)), KindSerial);

    DataColumn back(c.ref);
    ASSERT_EQ(back.valueCount(), 3);
    EXPECT_STREQ(back.values()->at(0), "1.5");
    EXPECT_STREQ(back.values()->at(1), "22");
    EXPECT_EQ(back.values()->at(2), nullptr);
    EXPECT_EQ(back.startRow(), 2);
    EXPECT_EQ(back.headerHeight(), 80);

    // Without values element 1 is empty again.
    c.setValues(nullptr);
    c.store();
    EXPECT_EQ(c.refAt(1), 0);
    EXPECT_EQ(recordOf(c).back(), 0);
}

TEST_F(FormsTest, RowHeightsAndRowsPerPage) {
    DataColumn c;
    c.setRect(0, 0, 300, 500);
    c.setHeaderHeight(80);
    c.setRowHeight(60);
    EXPECT_EQ(c.rowsPerPage(), 7);
    // A row height of 0 shows no row instead of dividing by it.
    c.setRowHeight(0);
    EXPECT_EQ(c.rowsPerPage(), 0);
    c.store();
    EXPECT_EQ(c.rowsPerPage(), 0);
    c.setValueRect(5, 5, 290, 10);
    EXPECT_EQ(c.rowsPerPage(), 0);
    // A 10-point value font: (1270 + 18) / 36.
    c.fitRowHeight();
    EXPECT_EQ(c.rowHeight(), 35);
    EXPECT_EQ(c.rowsPerPage(), 12); // (500 - 80) / 35
    c.setFont("Arial", 8, 0, 0, 0, 0);
    c.fitHeaderHeight();
    EXPECT_EQ(c.headerHeight(), 28);
    // The value box is at least a header and a row high.
    c.setValueRect(5, 5, 290, 10);
    int x, y, w, h;
    c.valueBox(x, y, w, h);
    EXPECT_EQ(h, 28 + 35);
    EXPECT_EQ(c.rowsPerPage(), 1);
}

TEST_F(FormsTest, DefaultsOfEachClass) {
    DataField d;
    EXPECT_EQ(d.labelFont().face, "Arial");
    EXPECT_EQ(d.labelFont().size, 10);
    EXPECT_EQ(d.labelFont().align, AlignLeft | AlignTop);
    EXPECT_EQ(d.valueFont().face, "Courier");
    EXPECT_EQ(d.valueFont().align, AlignCentre | AlignBottom);
    EXPECT_EQ(d.valueDx(), 10);
    EXPECT_EQ(d.valueDy(), -10);
    StoredDrawField draw;
    EXPECT_EQ(draw.kind(), KindDrawField);
    EXPECT_EQ(draw.type(), FieldDraw);
    EXPECT_EQ(draw.labelFont().align, AlignLeft | AlignTop);
    EXPECT_EQ(draw.labelFont().size, 8);
    Field bare;
    EXPECT_EQ(bare.kind(), KindObjectSequence);
    EXPECT_EQ(bare.length(), 0);
    EXPECT_EQ(bare.type(), FieldUndefined);

    for (const char* name : {"Field", "TextField", "DataField", "DataColumn", "Form"})
        EXPECT_NE(ClassRegistry::instance().find(name), nullptr) << name;
    EXPECT_TRUE(ClassRegistry::instance().isKindOf("DataColumn", "TextField"));
}

TEST_F(FormsTest, ClonesLieOneHeightBelow) {
    Field bare;
    EXPECT_EQ(bare.clone(), nullptr);

    DataColumn source;
    source.setName("Value");
    source.setRect(100, 200, 300, 50);
    source.setBorder(3, 1, 0, 1, 0, 15, 10);
    source.setBackgroundColor(rgb(1, 2, 3));
    source.TextField::setText("Heading");
    source.setText("7");
    source.addValue("a");
    source.setRowHeight(40);
    int target = 0;
    source.setCallbacks(&target, nullptr, [](void*, DataField*) { return 0; });
    std::unique_ptr<Field> copy(source.clone());
    ASSERT_NE(copy, nullptr);
    auto* c = dynamic_cast<DataColumn*>(copy.get());
    ASSERT_NE(c, nullptr);
    EXPECT_NE(c->ref, source.ref);
    EXPECT_EQ(c->x(), 100);
    EXPECT_EQ(c->y(), 250);
    EXPECT_EQ(c->width(), 300);
    EXPECT_EQ(c->height(), 50);
    EXPECT_EQ(c->borderWidth(), 3);
    EXPECT_EQ(c->borderSides(), BorderLeft | BorderRight);
    EXPECT_EQ(c->shadowDx(), 15);
    EXPECT_EQ(c->backgroundColor(), rgb(1, 2, 3));
    EXPECT_STREQ(c->label(), "Heading");
    EXPECT_STREQ(c->value(), "7");
    EXPECT_EQ(c->valueCount(), 1);
    EXPECT_EQ(c->rowHeight(), 40);
    EXPECT_EQ(c->hookTarget(), nullptr); // the copy starts without hooks
    EXPECT_EQ(source.hookTarget(), &target);
    EXPECT_FALSE(c->isLaidOut());

    TextField t;
    t.setRect(100, 200, 300, 50);
    std::unique_ptr<Field> tc(t.clone());
    EXPECT_EQ(tc->type(), FieldText);
    EXPECT_EQ(tc->y(), 250);
}

// Layout through a port at 254 dots per inch, where a pixel is a tenth of
// a millimetre.
class LayoutTest : public FormsTest {
protected:
    LayoutTest() : image(whiteImage(2000, 1000)), display(image, 254) {}
    void SetUp() override {
        FormsTest::SetUp();
        form = std::make_unique<Form>();
        form->openPortOn(&display);
    }
    void TearDown() override {
        form.reset();
        FormsTest::TearDown();
    }
    Size measure(const char* face, int points, const char* text) {
        FormPort& p = *form->port();
        p.setFont(face, false, false, 0);
        p.setFontSize(points, 0);
        p.realizeFont();
        return p.textExtent(text);
    }
    // A text field at the top left of the form, laid out as it is added;
    // without an alignment it keeps the class default.
    TextField* addLabel(int w, int h, const char* text, int align = -1) {
        auto* t = new TextField();
        t->setRect(0, 0, w, h);
        t->setText(text);
        if (align >= 0) t->setLabelAlign(align);
        form->addField(t, true);
        return t;
    }
    QImage image;
    ImagePort display;
    std::unique_ptr<Form> form;
};

TEST_F(LayoutTest, ValueBoxOfANewDataField) {
    auto* f = new DataField();
    f->setRect(0, 0, 400, 120);
    form->addField(f, true);
    ASSERT_TRUE(f->isValueLaidOut());
    int vx, vy, vw, vh;
    f->valueBox(vx, vy, vw, vh);
    int expectedHeight = measure("Courier", 10, "Wy").cy;
    EXPECT_EQ(vx, 15);  // 5 + offset 10, centred
    EXPECT_EQ(vw, 375); // min(400 - 5 - 5 - 10, 400 - 15 - 10)
    EXPECT_EQ(vh, expectedHeight);
    EXPECT_EQ(vy, -10 + 120 - expectedHeight);
    int lx, ly, lw, lh;
    f->layoutRect(lx, ly, lw, lh);
    EXPECT_EQ(lw, 1); // no label
}

TEST_F(LayoutTest, LongLabelIsCutInsideTheBorder) {
    TextField* t = addLabel(300, 100, "A label far wider than the field it stands in", AlignLeft | AlignTop);
    int x, y, w, h;
    t->layoutRect(x, y, w, h);
    EXPECT_TRUE(t->isLaidOut());
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(w, 300 - 10 - 2 - 2); // ends 2 tenths inside the border
    EXPECT_EQ(h, measure("Arial", 8, "A").cy);

    // Centred and middle: the box is centred on the field, offsets added.
    TextField* c = addLabel(1000, 300, "Mid");
    Size e = measure("Arial", 8, "Mid");
    c->layoutRect(x, y, w, h);
    EXPECT_EQ(x, (1000 - e.cx) / 2 + 10);
    EXPECT_EQ(y, (300 - e.cy) / 2);
    EXPECT_EQ(w, e.cx);
}

TEST_F(LayoutTest, ValueBesideALabelOnTheRight) {
    auto* f = new DataField();
    f->setRect(0, 0, 1000, 120);
    f->TextField::setText("Depth");
    f->setLabelAlign(AlignRight | AlignTop);
    f->setLabelOffset(0, 0);
    f->setValueAlign(AlignCentre | AlignTop);
    f->setValueOffset(10, 0);
    form->addField(f, true);
    int lx, ly, lw, lh, vx, vy, vw, vh;
    f->layoutRect(lx, ly, lw, lh);
    f->valueBox(vx, vy, vw, vh);
    EXPECT_EQ(lx + lw, 1000 - 2 - 2); // cut inside the border
    EXPECT_EQ(vx, 15);
    EXPECT_EQ(vx + vw, lx - 10); // ends 10 tenths before the label
}

TEST_F(LayoutTest, ZoomScalesRectanglesBeforeTheDevice) {
    form->setZoom(2, 1);
    int x = 10, y = 10, w = 5, h = 5;
    form->rectToDevice(x, y, w, h);
    EXPECT_EQ(x, 20);
    EXPECT_EQ(y, 20);
    EXPECT_EQ(w, 10);
    EXPECT_EQ(h, 10);
    EXPECT_EQ(form->lengthToDevice(7), 14);
    form->setZoom(1, 0); // nothing to divide by: no zoom
    EXPECT_EQ(form->zoom(33), 33);
    // A zoomed label box is kept in the form's own units.
    form->setZoom(2, 1);
    TextField* t = addLabel(1000, 200, "Zoomed", AlignLeft | AlignTop);
    int lx, ly, lw, lh;
    t->layoutRect(lx, ly, lw, lh);
    Size e = measure("Arial", 16, "Zoomed");
    EXPECT_NEAR(lw, e.cx / 2, 1);
}
