// Forms drawn into pictures: backgrounds, labels, values, borders and
// shadows where the field rectangles put them.
#include "forms_fixture.h"

#include "forms/datacolumn.h"
#include "forms/datafield.h"
#include "forms/formport.h"
#include "forms/textfield.h"
#include "objbase/txtlst.h"
#include "platform/views/imagecheck.h"

namespace {

constexpr ColorRef kRed = rgb(255, 0, 0);
constexpr ColorRef kYellow = rgb(255, 255, 0);
constexpr ColorRef kBlue = rgb(0, 0, 255);
constexpr ColorRef kWhite = rgb(255, 255, 255);
constexpr ColorRef kGrey = rgb(128, 128, 128);

// The part of the image inside x0..x1, y0..y1 (both excluded ends).
QImage part(const QImage& image, int x0, int y0, int x1, int y1) { return image.copy(x0, y0, x1 - x0, y1 - y0); }

} // namespace

// At 254 dots per inch one pixel is a tenth of a millimetre: device and
// form coordinates are the same numbers.
TEST_F(FormsTest, FormDrawnIntoAPicture) {
    QImage image = whiteImage(1600, 800);
    ImagePort display(image, 254);
    Form form;

    auto* title = new TextField();
    title->setName("Title");
    title->setRect(100, 100, 800, 200);
    title->setBorder(4, 1, 1, 1, 1, 15, 15);
    title->setPenColor(kRed);
    title->setBackgroundColor(kYellow);
    title->setText("Wells");
    title->setFont("Arial", 20, 1, 0, 0, 0);
    form.addField(title, true);

    auto* depth = new DataField();
    depth->setName("Depth");
    depth->setRect(100, 400, 800, 150);
    depth->TextField::setText("Depth");
    depth->setText("12.5");
    form.addField(depth, true);

    auto* frameless = new TextField();
    frameless->setRect(1000, 100, 400, 200);
    frameless->setBorder(0, 1, 1, 1, 1, 0, 0);
    frameless->setBackgroundColor(kBlue);
    form.addField(frameless, true);

    auto* blank = new TextField();
    blank->setRect(1000, 400, 400, 150);
    blank->setBorder(0, 1, 1, 1, 1, 0, 0);
    blank->setText("    ");
    form.addField(blank, true);

    auto* wide = new DataField();
    wide->setRect(1000, 600, 300, 100);
    wide->setBorder(0, 0, 0, 0, 0, 0, 0);
    wide->setValueAlign(AlignRight | AlignBottom);
    wide->setText("WWWWWWWWWWWWWWWWWWWWWW");
    form.addField(wide, true);

    form.openPortOn(&display);
    EXPECT_EQ(form.isOnScreen(), 0);
    form.draw();
    form.closePort();
    ASSERT_TRUE(image.save(QString::fromStdString(workFile("form.png"))));

    // Background inside, label in the middle.
    EXPECT_EQ(pixelAt(image, 120, 280), kYellow);
    auto label = boxOf(part(image, 110, 110, 890, 290), [](ColorRef c) { return c != kYellow; });
    ASSERT_TRUE(label);
    EXPECT_NEAR((label->left + label->right) / 2 + 110, 500 + 10 / 2, 20); // centred, offset 10
    EXPECT_NEAR((label->top + label->bottom) / 2 + 110, 200, 15);
    // Border: pen 4 wide, drawn half a pen outside on the left and top.
    EXPECT_EQ(pixelAt(image, 98, 200), kRed);
    EXPECT_EQ(pixelAt(image, 500, 98), kRed);
    EXPECT_EQ(pixelAt(image, 898, 200), kRed);
    EXPECT_EQ(pixelAt(image, 500, 298), kRed);
    // The shadow: a strip right of the field and one below it, 15 down and right.
    EXPECT_EQ(pixelAt(image, 907, 250), kRed);
    EXPECT_EQ(pixelAt(image, 500, 307), kRed);
    EXPECT_EQ(pixelAt(image, 907, 108), kWhite);
    EXPECT_EQ(pixelAt(image, 108, 307), kWhite);
    EXPECT_EQ(boxOfColour(part(image, 895, 100, 930, 330), kRed)->bottom + 100, 315);

    // Without a border width there is no border, whatever the sides.
    EXPECT_EQ(pixelAt(image, 1000, 200), kBlue);
    EXPECT_EQ(pixelAt(image, 996, 200), kWhite);
    EXPECT_EQ(pixelAt(image, 1200, 96), kWhite);
    // A label of blanks draws nothing.
    EXPECT_FALSE(inkBox(part(image, 1000, 400, 1401, 551)));

    // The value in its box: left of the label's end, above the bottom edge.
    int vx, vy, vw, vh;
    depth->valueRect(vx, vy, vw, vh);
    auto value = inkBox(part(image, vx, vy, vx + vw + 2, vy + vh + 2));
    ASSERT_TRUE(value);
    EXPECT_GT(value->width(), 40);

    // A right-aligned value wider than its box starts at the margin.
    wide->valueRect(vx, vy, vw, vh);
    auto start = inkBox(part(image, 1000, 600, 1300, 700));
    ASSERT_TRUE(start);
    EXPECT_GE(start->left + 1000, vx + 5);
    EXPECT_LE(start->left + 1000, vx + 5 + 4);
}

TEST_F(FormsTest, PaperKeepsWhiteBackgrounds) {
    QImage image = whiteImage(400, 300);
    image.fill(QColor(128, 128, 128));
    ImagePort display(image, 254);
    Form form;
    auto* white = new TextField();
    white->setRect(10, 10, 150, 100);
    white->setBorder(0, 0, 0, 0, 0, 0, 0);
    auto* coloured = new TextField();
    coloured->setRect(200, 10, 150, 100);
    coloured->setBorder(0, 0, 0, 0, 0, 0, 0);
    coloured->setBackgroundColor(kBlue);
    form.addField(white, true);
    form.addField(coloured, true);
    form.openPortOn(&display);
    form.draw();
    form.closePort();
    EXPECT_EQ(pixelAt(image, 80, 60), kGrey);
    EXPECT_EQ(pixelAt(image, 270, 60), kBlue);
}

TEST_F(FormsTest, ColumnDrawsAHeaderAndItsRows) {
    QImage image = whiteImage(600, 800);
    ImagePort display(image, 254);
    Form form;
    auto* c = new DataColumn();
    c->setRect(50, 50, 300, 500);
    EXPECT_EQ(c->rowsPerPage(), 7); // (500 - 80) / 60
    c->TextField::setText("Depth");
    // Common leading blanks go and so does the right margin.
    for (const char* v : {"  12", "   3", "  1.5  "})
        c->addValue(v);
    form.addField(c, true);
    form.openPortOn(&display);
    form.draw();
    form.closePort();
    image.save(QString::fromStdString(workFile("column.png")));
    EXPECT_STREQ(c->values()->at(0), "12");
    EXPECT_STREQ(c->values()->at(1), " 3");
    EXPECT_STREQ(c->values()->at(2), "1.5");
    // The header row and three value rows have ink; the rest none.
    auto rowInk = [&](int top, int height) { return inkBox(part(image, 60, top + 2, 340, top + height - 10)).has_value(); };
    EXPECT_TRUE(rowInk(50, 80));
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(rowInk(50 + 80 + 5 + i * 60, 60), i < 3) << "row " << i;
    // The column is restored after drawing.
    EXPECT_EQ(c->y(), 50);
    EXPECT_EQ(c->height(), 500);
    EXPECT_STREQ(c->label(), "Depth");
    EXPECT_EQ(c->borderSides(), 15);
}
