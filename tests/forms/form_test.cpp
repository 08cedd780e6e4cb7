// Forms: their stored field list, field order, neighbours for the cursor,
// values by name and the binding of drawings.
#include "forms_fixture.h"

#include "forms/datacolumn.h"
#include "forms/datafield.h"
#include "forms/fieldclass.h"
#include "forms/textfield.h"
#include "objbase/namedobj.h"
#include "objbase/txtlst.h"

namespace {

TextField* textAt(int x, int y, int w, int h, const char* name = nullptr) {
    auto* f = new TextField();
    f->setRect(x, y, w, h);
    if (name) f->setName(name);
    return f;
}

std::vector<std::string> names(const Form& form) {
    std::vector<std::string> n;
    for (int i = 0; i < form.count(); ++i)
        n.push_back(form.fieldAt(i)->name() ? form.fieldAt(i)->name() : "-");
    return n;
}

} // namespace

TEST_F(FormsTest, SortingPutsFieldsTopToBottomLeftToRight) {
    struct Rect {
        const char* name;
        int x, y, w, h;
    };
    struct Case {
        const char* what;
        std::vector<Rect> fields;
        std::vector<std::string> sorted;
    } cases[] = {
        {"right neighbour listed first", {{"B", 100, 0, 50, 20}, {"A", 0, 0, 50, 20}}, {"A", "B"}},
        {"right neighbour listed second", {{"A", 0, 0, 50, 20}, {"B", 100, 0, 50, 20}}, {"A", "B"}},
        {"a frame goes before what it holds",
         {{"in1", 20, 20, 50, 20}, {"frame", 10, 10, 300, 200}, {"in2", 100, 20, 50, 20}},
         {"frame", "in1", "in2"}},
        {"equal rectangles keep their order", {{"first", 5, 5, 40, 40}, {"second", 5, 5, 40, 40}}, {"first", "second"}},
        {"rows before columns",
         {{"low", 0, 200, 50, 20}, {"topRight", 300, 0, 50, 20}, {"topLeft", 0, 5, 50, 20}},
         {"topLeft", "topRight", "low"}},
    };
    for (const Case& c : cases) {
        Form form;
        for (const Rect& r : c.fields)
            form.addField(textAt(r.x, r.y, r.w, r.h, r.name), true);
        form.markUnchanged();
        form.sortFields();
        EXPECT_EQ(names(form), c.sorted) << c.what;
        EXPECT_TRUE(form.isChanged()) << c.what;
    }
}

TEST_F(FormsTest, NeighboursForTheCursor) {
    Form form;
    Field* from = textAt(0, 100, 100, 50, "from");
    form.addField(from, true);
    Field* near = textAt(0, 145, 100, 20, "near"); // top = bottom - 5: accepted
    Field* close = textAt(200, 144, 100, 20, "close"); // one above: rejected
    form.addField(near, true);
    form.addField(close, true);
    EXPECT_EQ(form.fieldBelow(from), near);
    EXPECT_EQ(from->belowInForm(), near);
    form.removeField(near);
    EXPECT_EQ(near->form(), nullptr);
    EXPECT_EQ(form.fieldBelow(from), nullptr);
    delete near;

    // The best score wins: distance down plus misalignment.
    Field* straight = textAt(0, 300, 100, 20, "straight");
    Field* aside = textAt(400, 250, 100, 20, "aside");
    form.addField(aside, true);
    form.addField(straight, true);
    EXPECT_EQ(fieldMisalignment(*from, *aside), 200);
    EXPECT_EQ(form.fieldBelow(from), straight); // 200 + 0 against 150 + 200
    EXPECT_EQ(form.fieldAbove(straight), from); // 200 + 0 beats aside (50 + 200)
    EXPECT_EQ(form.fieldAbove(from), nullptr);
    EXPECT_EQ(form.prevField(from), nullptr);
    EXPECT_EQ(form.nextField(from), close);
    EXPECT_EQ(form.nextField(straight), nullptr);
    Field stray;
    EXPECT_EQ(form.fieldBelow(&stray), nullptr);

    TextField a, b;
    a.setRect(0, 100, 100, 10);
    b.setRect(10, 100, 80, 10);
    EXPECT_EQ(fieldMisalignment(a, b), 5); // (10 + 10) / 4
}

TEST_F(FormsTest, BoundingBoxAndExtent) {
    Form form;
    int x, y, w, h;
    form.boundingBox(x, y, w, h);
    EXPECT_EQ(std::vector<int>({x, y, w, h}), std::vector<int>({0, 0, 0, 0}));
    form.addField(textAt(100, 50, 200, 30), true);
    EXPECT_EQ(form.width(), 200);
    EXPECT_EQ(form.height(), 30);
    form.addField(textAt(20, 400, 50, 60), true);
    form.boundingBox(x, y, w, h);
    EXPECT_EQ(std::vector<int>({x, y, w, h}), std::vector<int>({20, 50, 280, 410}));
    EXPECT_EQ(form.width(), 280);
    EXPECT_EQ(form.height(), 410);
}

TEST_F(FormsTest, ValuesByName) {
    Form form;
    auto* data = new DataField();
    data->setName("Ident");
    auto* column = new DataColumn();
    column->setName("Depth");
    form.addField(data, true);
    form.addField(column, true);
    form.addField(textAt(0, 0, 10, 10, "Title"), true);

    form.setDataText("Ident   ", "  W-12 \t");
    EXPECT_STREQ(data->value(), "W-12");
    form.setDataText("Ident", nullptr);
    EXPECT_STREQ(data->value(), " ");
    // A report line holds 100 characters.
    form.setDataText("Ident", std::string(150, 'x').c_str());
    EXPECT_EQ(std::string(data->value()), std::string(100, 'x'));
    form.setDataText("Depth", "no column value");
    form.setDataText("Nobody", "nothing");
    EXPECT_EQ(column->valueCount(), 0);

    form.addColumnValue("Depth", "12.5");
    form.addColumnValue("Depth", "13");
    form.addColumnValue("Ident", "not a column");
    form.addColumnValue("Title", "not a column");
    ASSERT_EQ(column->valueCount(), 2);
    EXPECT_STREQ(column->values()->at(1), "13");
    EXPECT_EQ(form.findField("Nobody"), nullptr);
    EXPECT_EQ(form.findField("Title"), form.fieldAt(2));
}

TEST_F(FormsTest, StoredFormLoadsItsFieldsByKind) {
    int32_t list = 0;
    {
        Form form;
        EXPECT_EQ(form.kind(), KindForm);
        EXPECT_TRUE(form.isChanged());
        auto* t = textAt(0, 0, 100, 50, "Title");
        t->setText("Wells");
        form.addField(t, true);
        auto* d = new DataField();
        d->setName("Ident");
        form.addField(d, true);
        auto* draw = new StoredDrawField();
        draw->setName("Profile");
        form.addField(draw, true);
        auto* c = new DataColumn();
        c->setName("Depth");
        c->addValue("1");
        form.addField(c, true);
        form.store();
        // A stray object in the list is passed over when loading.
        ObSeqObj fields(form.refAt(0));
        ObSeqChar stray;
        fields.setAt(4, &stray);
        ASSERT_EQ(saveObjectAs("EntryForm.Test", form), 1);
        list = form.refAt(0);
    }
    int32_t ref = lookupObject("EntryForm.Test");
    ASSERT_NE(ref, 0);
    {
        Form form(ref);
        EXPECT_FALSE(form.isChanged());
        ASSERT_EQ(form.count(), 4);
        std::vector<int> types;
        for (int i = 0; i < form.count(); ++i)
            types.push_back(form.fieldAt(i)->type());
        EXPECT_EQ(types, std::vector<int>({FieldText, FieldData, FieldDraw, FieldColumn}));
        EXPECT_EQ(names(form), std::vector<std::string>({"Title", "Ident", "Profile", "Depth"}));
        EXPECT_STREQ(static_cast<TextField*>(form.fieldAt(0))->label(), "Wells");
        EXPECT_EQ(static_cast<DataColumn*>(form.fieldAt(3))->valueCount(), 1);
        EXPECT_EQ(form.fieldAt(1)->form(), &form);
        EXPECT_EQ(form.refAt(0), list);
    }
    // Destroyed without changes: the list was not stored again.
    Form again(ref);
    EXPECT_EQ(again.refAt(0), list);
    EXPECT_EQ(again.count(), 4);
}

TEST_F(FormsTest, DrawingFieldsAreBoundByName) {
    Form form;
    auto* bound = new StoredDrawField();
    bound->setName("Profile.W1");
    auto* viaSystem = new StoredDrawField();
    viaSystem->setName("Map");
    auto* unbound = new StoredDrawField();
    unbound->setName("Nothing");
    auto* text = textAt(0, 0, 10, 10, "Profile.W1");
    form.addField(bound, true);
    form.addField(viaSystem, true);
    form.addField(unbound, true);
    form.addField(text, true);

    ObSeqObj drawing(KindDrawing, 8);
    ASSERT_EQ(saveObjectAs("Profile.W1", drawing), 1);
    ObSeqObj system(KindXYCoordSystem, 8);
    ObSeqObj systemDrawing(KindDrawing, 8);
    system.setAt(1, &systemDrawing);
    ASSERT_EQ(saveObjectAs("Map", system), 1);

    form.bindDrawings();
    EXPECT_EQ(bound->drawingRef(), drawing.ref);
    EXPECT_EQ(viaSystem->drawingRef(), systemDrawing.ref);
    EXPECT_EQ(unbound->drawingRef(), 0);

    // The binding is stored with the field and kept when it is stored again.
    bound->store();
    StoredDrawField back(bound->ref);
    EXPECT_EQ(back.drawingRef(), drawing.ref);
    back.setName("Renamed");
    back.store();
    EXPECT_EQ(back.drawingRef(), drawing.ref);
}

TEST_F(FormsTest, AnotherDrawingFieldClassTakesTypeThree) {
    static int made = 0, bound = 0;
    FieldClass own;
    own.type = FieldDraw;
    own.kind = KindDrawField;
    own.create = []() -> Field* {
        ++made;
        return new StoredDrawField();
    };
    own.open = [](int32_t r) -> Field* { return new StoredDrawField(r); };
    own.bindDrawing = [](Field*, int32_t) { ++bound; };
    const FieldClass before = *fieldClassOfType(FieldDraw);
    registerFieldClass(own);
    std::unique_ptr<Field> f(createField(FieldDraw));
    EXPECT_EQ(made, 1);
    Form form;
    f->setName("Drawn");
    form.addField(f.release(), true);
    ObSeqObj drawing(KindDrawing, 8);
    ASSERT_EQ(saveObjectAs("Drawn", drawing), 1);
    form.bindDrawings();
    EXPECT_EQ(bound, 1);
    registerFieldClass(before);
    EXPECT_EQ(createField(99), nullptr);
}
