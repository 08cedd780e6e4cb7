// The cells of the table grid on their own: texts and their widths, what
// getText copies, the header styling, the sizes the grid takes from the
// cells, and what they draw (borders, background and text placement).
#include "dataprog/tabcells.h"

#include "forms/formport.h"
#include "platform/core/classregistry.h"
#include "platform/views/imagecheck.h"
#include "platform/views/window.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

constexpr ColorRef kWhite = rgb(255, 255, 255);
constexpr ColorRef kBlack = rgb(0, 0, 0);

// A form port opened on a white picture.
struct Page {
    Page(int w, int h) : image(whiteImage(w, h)), display(image, 96), port(&display) {
        port.open();
    }
    QImage image;
    ImagePort display;
    FormPort port;
};

// The black pixels of a row (or column) of the picture between two points.
std::string inkAlongRow(const QImage& image, int y, int x1, int x2) {
    std::string s;
    for (int x = x1; x <= x2; ++x)
        s += pixelAt(image, x, y) == kBlack ? '#' : '.';
    return s;
}

std::string inkAlongColumn(const QImage& image, int x, int y1, int y2) {
    std::string s;
    for (int y = y1; y <= y2; ++y)
        s += pixelAt(image, x, y) == kBlack ? '#' : '.';
    return s;
}

} // namespace

TEST(TabCells, ConstructorsAndTheClassRegistry) {
    TabObj plain;
    EXPECT_EQ(plain.owner(), nullptr);
    EXPECT_EQ(plain.column(), 0);
    EXPECT_EQ(plain.row(), 0);
    EXPECT_EQ(plain.background(), 0x00FFFFFFu);
    EXPECT_EQ(plain.borders(), 0xF0);
    EXPECT_EQ(plain.canActivate(), 0);
    EXPECT_EQ(plain.activate(), 0);
    EXPECT_EQ(plain.deactivate(), 1);

    TabText named("Depth", TabAlignRight);
    EXPECT_EQ(named.text(), "Depth");
    EXPECT_EQ(named.width(), 5);
    EXPECT_EQ(named.alignment(), TabAlignRight);
    EXPECT_EQ(named.font(), nullptr);
    EXPECT_EQ(named.textColor(), 0u);
    EXPECT_EQ(named.canActivate(), 0);
    EXPECT_EQ(named.activate(), 1);

    // Room for 8 characters, an empty text.
    TabText room(8);
    EXPECT_TRUE(room.hasText());
    EXPECT_EQ(room.text(), "");
    EXPECT_EQ(room.width(), 8);
    TabText none(static_cast<const char*>(nullptr));
    EXPECT_FALSE(none.hasText());

    TabEditLine edit(10, TabAlignRight);
    EXPECT_EQ(edit.canActivate(), 1);
    EXPECT_EQ(edit.editor(), nullptr);
    // Without a table an edit cell becomes current without an edit line.
    EXPECT_EQ(edit.activate(), 1);
    EXPECT_EQ(edit.editor(), nullptr);
    EXPECT_EQ(edit.deactivate(), 1);

    ClassRegistry& reg = ClassRegistry::instance();
    EXPECT_TRUE(reg.isKindOf("TabEditLine", "TabObj"));
    EXPECT_TRUE(reg.isKindOf("TabHeader", "TabText"));
    EXPECT_EQ(reg.find("TabObj")->base, "Object");
    auto* made = static_cast<TabObj*>(reg.create("TabEditLine"));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->canActivate(), 1);
    delete made;
}

TEST(TabCells, HeadersAreStyledAndAlwaysCentred) {
    TabHeader byText("Unit", TabAlignRight);
    TabHeader byWidth(12, TabAlignLeft);
    TabHeader plain;
    for (TabHeader* h : {&byText, &byWidth, &plain}) {
        EXPECT_EQ(h->borders(), 0x0F);
        EXPECT_EQ(h->background(), systemColor(COLOR_BTNFACE));
        EXPECT_EQ(h->textColor(), systemColor(COLOR_BTNTEXT));
        EXPECT_EQ(h->alignment(), TabAlignCentre);
        EXPECT_EQ(h->canActivate(), 0);
    }
    EXPECT_EQ(byText.text(), "Unit");
    EXPECT_EQ(byWidth.width(), 12);
}

TEST(TabCells, SetTextStripsTrailingBlanksAndGrowsTheWidth) {
    struct Case {
        const char* given;
        std::optional<std::string> kept; // none: the cell has no text
        int width;                       // from a width of 3
    } cases[] = {
        {"1234   ", "1234", 7},                      // the width grew before the blanks went
        {"ab", "ab", 3},        {"  x  ", "  x", 5}, // leading blanks stay
        {"    ", " ", 4},                            // blanks keep one
        {" ", "", 3},                                // a single blank becomes empty
        {"", std::nullopt, 3},  {nullptr, std::nullopt, 3},
    };
    for (const Case& c : cases) {
        TabText t(3);
        t.setText(c.given);
        SCOPED_TRACE(c.given ? c.given : "(null)");
        EXPECT_EQ(t.hasText(), c.kept.has_value());
        if (c.kept) {
            EXPECT_EQ(t.text(), *c.kept);
        }
        EXPECT_EQ(t.width(), c.width);
    }
    // An edit cell alike.
    TabEditLine e(2);
    e.setText("12.5   ");
    EXPECT_EQ(e.text(), "12.5");
    EXPECT_EQ(e.width(), 7);
}

TEST(TabCells, GetTextCopiesWhatFitsWithItsTerminator) {
    struct Case {
        int length;
        int answer;
        std::string copied;
    } cases[] = {
        {0, 0, "untouched"}, {1, 1, ""},      {3, 3, "De"},
        {5, 5, "Dept"},      {6, 6, "Depth"}, // the text's length + 1 keeps every character
        {250, 6, "Depth"},
    };
    TabText t("Depth");
    for (const Case& c : cases) {
        char buffer[260] = "untouched";
        SCOPED_TRACE(c.length);
        EXPECT_EQ(t.getText(buffer, c.length), c.answer);
        EXPECT_EQ(std::string(buffer), c.copied);
    }
    // Without text: 0 and the empty text; an empty text answers 1.
    TabText none(static_cast<const char*>(nullptr));
    char buffer[8] = "x";
    EXPECT_EQ(none.getText(buffer, 8), 0);
    EXPECT_STREQ(buffer, "");
    TabText empty(4);
    EXPECT_EQ(empty.getText(buffer, 8), 1);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(t.getText(nullptr, 8), 0);
}

TEST(TabCells, SizesTheGridTakesFromTheCells) {
    Page page(200, 50);
    FormPort& port = page.port;
    TabObj plain;
    EXPECT_EQ(plain.contentSize(port), (Size{0, 0}));
    EXPECT_EQ(plain.preferredSize(port), (Size{0, 0}));

    port.setFont(Font());
    Size w5 = port.textExtent("WWWWW"), w1 = port.textExtent("W"), ab = port.textExtent("ab");
    ASSERT_GT(w5.cx, w1.cx);
    TabText text("ab");
    EXPECT_EQ(text.contentSize(port), (Size{ab.cx + 4, ab.cy + 4}));
    EXPECT_EQ(text.preferredSize(port), text.contentSize(port));
    // An empty text measures its width in letters W, at least one.
    TabText room(5);
    EXPECT_EQ(room.contentSize(port), (Size{w5.cx + 4, w5.cy + 4}));
    TabText nothing(0);
    EXPECT_EQ(nothing.contentSize(port), (Size{w1.cx + 4, w1.cy + 4}));

    // An edit cell keeps room for its width in characters whatever it shows.
    TabEditLine edit(5);
    edit.setText("ab");
    EXPECT_EQ(edit.contentSize(port), (Size{ab.cx + 4, ab.cy + 4}));
    EXPECT_EQ(edit.preferredSize(port), (Size{w5.cx + 4, w5.cy + 4}));
    TabEditLine emptyEdit(5);
    EXPECT_EQ(emptyEdit.preferredSize(port), (Size{w5.cx + 4, w5.cy + 4}));

    // The cell's own font is measured.
    Font big("Arial", 24);
    TabText large("ab");
    large.setFont(&big);
    EXPECT_GT(large.contentSize(port).cy, text.contentSize(port).cy);
}

TEST(TabCells, BordersSolidAndDottedLeaveTheOuterEdgesOut) {
    // Solid on all four sides, inside the picture.
    Page solid(40, 30);
    TabObj box;
    box.setBorders(TabSolidAll);
    box.draw(solid.port, 5, 5, 25, 20);
    EXPECT_EQ(inkAlongColumn(solid.image, 5, 5, 19), std::string(15, '#'));
    EXPECT_EQ(inkAlongRow(solid.image, 5, 5, 24), std::string(20, '#'));
    EXPECT_EQ(inkAlongColumn(solid.image, 25, 5, 19), std::string(15, '#'));
    EXPECT_EQ(inkAlongRow(solid.image, 20, 6, 24), std::string(19, '#'));
    // Inside: the window's own white.
    EXPECT_FALSE(inkBox(solid.image.copy(6, 6, 19, 14)).has_value());

    // Dotted (the default): every side broken, none solid.
    Page dotted(40, 30);
    TabObj cell;
    cell.draw(dotted.port, 5, 5, 25, 20);
    std::string top = inkAlongRow(dotted.image, 5, 5, 24),
                right = inkAlongColumn(dotted.image, 25, 5, 19);
    EXPECT_NE(top.find('#'), std::string::npos);
    EXPECT_NE(top.find('.'), std::string::npos);
    EXPECT_NE(right.find('#'), std::string::npos);
    EXPECT_NE(right.find('.'), std::string::npos);

    // A cell at the table's top left corner draws no left or top edge.
    Page corner(40, 30);
    box.draw(corner.port, 0, 0, 20, 15);
    EXPECT_EQ(inkAlongColumn(corner.image, 0, 1, 13), std::string(13, '.'));
    EXPECT_EQ(inkAlongRow(corner.image, 0, 1, 18), std::string(18, '.'));
    EXPECT_EQ(inkAlongColumn(corner.image, 20, 0, 14), std::string(15, '#'));
    EXPECT_EQ(inkAlongRow(corner.image, 15, 1, 19), std::string(19, '#'));

    // One side only: the bottom.
    Page one(40, 30);
    TabObj bottom;
    bottom.setBorders(TabSolidBottom);
    bottom.draw(one.port, 5, 5, 25, 20);
    auto ink = inkBox(one.image);
    ASSERT_TRUE(ink.has_value());
    EXPECT_EQ(ink->top, 20);
    EXPECT_EQ(ink->bottom, 21);
    EXPECT_EQ(ink->right - ink->left, 20);
    // The port's pen and brush are what they were.
    EXPECT_EQ(one.port.pen(), Pen());
    EXPECT_EQ(one.port.brush(), Brush());
}

TEST(TabCells, BackgroundAndTextPlacement) {
    Page page(300, 40);
    TabHeader head("Unit", TabAlignLeft);
    head.draw(page.port, 10, 5, 110, 30);
    // The button face fills the cell; the text lies in its middle.
    EXPECT_EQ(pixelAt(page.image, 12, 8), systemColor(COLOR_BTNFACE));
    EXPECT_EQ(pixelAt(page.image, 10, 5), kBlack);
    auto text = boxOf(page.image.copy(11, 6, 99, 24),
                      [](ColorRef c) { return c == systemColor(COLOR_BTNTEXT); });
    ASSERT_TRUE(text.has_value());
    int centre = 11 + (text->left + text->right) / 2;
    EXPECT_NEAR(centre, 60, 3);

    // Left: from 2 pixels in; right: the text's box (its extent + 4) ends
    // 2 pixels in.
    struct Case {
        int alignment;
    } cases[] = {{TabAlignLeft}, {TabAlignRight}};
    for (const Case& c : cases) {
        Page p(300, 40);
        TabText t("88", c.alignment);
        t.setBorders(0);
        t.draw(p.port, 100, 5, 200, 30);
        auto ink = inkBox(p.image);
        ASSERT_TRUE(ink.has_value());
        if (c.alignment == TabAlignLeft) {
            EXPECT_GE(ink->left, 102);
            EXPECT_LE(ink->left, 104);
        } else {
            EXPECT_LE(ink->right, 194);
            EXPECT_GE(ink->right, 191);
        }
        // Vertically: (y2 - y1 - h) / 2 + y1 + 2 is the top of the text cell.
        p.port.setFont(Font());
        Size s = t.contentSize(p.port);
        int top = (30 - 5 - s.cy) / 2 + 5 + 2;
        EXPECT_GE(ink->top, top);
        EXPECT_LE(ink->bottom, top + s.cy - 4 + 1);
    }

    // A cell without text, or one too small, draws no text.
    Page blank(100, 40);
    TabText none(static_cast<const char*>(nullptr));
    none.setBorders(0);
    none.draw(blank.port, 0, 0, 90, 30);
    TabText squeezed("88");
    squeezed.draw(blank.port, 40, 10, 40, 30);
    EXPECT_FALSE(inkBox(blank.image).has_value());
}
