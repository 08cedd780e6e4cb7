// The table editor of a series driven by keys offscreen: the layout from
// the working copy, each cell check with its box, Tab past the last cell,
// the commit (blank rows left out, blank time 12:00, blank value no value,
// values left as shown kept exactly) and its refusals.
#include "editor_keys.h"

#include "krono/seriestable.h"
#include "objbase/format.h"
#include "platform/core/classregistry.h"
#include "platform/views/appview.h"

#include <gtest/gtest.h>

class SeriesEditTest : public SeriesTest, public EditorKeys {
protected:
    void SetUp() override {
        SeriesTest::SetUp();
        app = std::make_unique<AppView>("Krono");
        app->show();
        series->setWindow(dt(1990, 1, 1), dt(2010, 12, 31, 23, 59));
        series->filterWorkingInterval(
            2, {{1.23456f, -1.0f}, {0.0f, 2.5f}}, {dt(1995, 3, 7, 14, 5), dt(1995, 6, 1, 8, 0)});
        formats.push_back(std::make_unique<ForNum>("Ca", 8, NumberFixed, 2));
        formats.push_back(std::make_unique<ForNum>("Mg", 6, NumberFixed, 1));
        open();
    }
    void TearDown() override {
        table.reset();
        source.reset();
        app.reset();
        settle();
        SeriesTest::TearDown();
    }
    void open() {
        table.reset();
        source = std::make_unique<SeriesTable>(
            series.get(), std::vector<Format*>{formats[0].get(), formats[1].get()}, false);
        table = std::make_unique<GenTableEdit>("W-1 Chemical Constituents", source.get(), app.get());
        editor = table.get();
        editor->show();
        settle();
        ASSERT_EQ(editor->setCurrentCell(0, 1), 1);
        settle();
    }

    BoxCatcher boxes;
    std::unique_ptr<AppView> app;
    std::vector<std::unique_ptr<ForNum>> formats;
    std::unique_ptr<SeriesTable> source;
    std::unique_ptr<GenTableEdit> table;
};

TEST_F(SeriesEditTest, TheGridShowsTheWorkingCopy) {
    GenTableEdit& e = *editor;
    EXPECT_EQ(e.columnCount(), 6);
    EXPECT_EQ(e.rowCount(), 3);
    EXPECT_EQ(e.fixedRows(), 1);
    EXPECT_EQ(e.title(), "W-1 Chemical Constituents");
    const std::vector<std::string> heads = {" Year ", " Month ", " Day ", " hh:mm ", "Ca", "Mg"};
    const std::vector<std::string> first = {"1995", "3", "7", "14:05", "1.23", "0"};
    const std::vector<std::string> second = {"1995", "6", "1", "08:00", "", "2.5"};
    for (int c = 0; c < 6; ++c) {
        auto* header = dynamic_cast<TabHeader*>(e.cell(c, 0));
        ASSERT_NE(header, nullptr);
        EXPECT_EQ(header->text(), heads[static_cast<size_t>(c)]);
        EXPECT_EQ(text(c, 1), first[static_cast<size_t>(c)]) << c;
        EXPECT_EQ(text(c, 2), second[static_cast<size_t>(c)]) << c;
        auto* cell = dynamic_cast<TabEditLine*>(e.cell(c, 1));
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->alignment(), TabAlignRight);
        EXPECT_EQ(cell->borders(), TabSolidAll);
        EXPECT_EQ(cell->font(), e.cellFont());
    }
    const int widths[] = {5, 3, 3, 6, 10, 8};
    for (int c = 0; c < 6; ++c)
        EXPECT_EQ(dynamic_cast<TabText*>(e.cell(c, 1))->width(), widths[c]) << c;
    EXPECT_EQ(current(), (Position{0, 1}));
    EXPECT_NE(ClassRegistry::instance().find("GenTableEdit"), nullptr);
    EXPECT_TRUE(ClassRegistry::instance().isKindOf("GenTableEdit", "ObjectTable"));
    // A series without samples starts with one empty row.
    series->filterWorkingInterval(0, {}, {});
    open();
    EXPECT_EQ(editor->rowCount(), 2);
    EXPECT_EQ(text(0, 1), "");
}

TEST_F(SeriesEditTest, EachCellCheckWithItsBox) {
    struct Case {
        int column;
        const char* typed;
        const char* message; // null: accepted without a box
    } cases[] = {
        {0, "abc", "Invalid Data Format"},
        {0, "1850", "Invalid Value!"},
        {0, "-5", "Invalid Value!"},
        {0, "", "Invalid Value!"},
        {0, "95", nullptr},
        {0, "2000", nullptr},
        {1, "x", "Invalid Data Format"},
        {1, "13", "Invalid Value!"},
        {1, "0", "Invalid Value!"},
        {2, "32", "Invalid Value!"},
        {2, "1.5x", "Invalid Data Format"},
        {3, "12x", "Invalid Data Format"},
        {3, "12:3x", "Invalid Data Format (min)"},
        {3, "25", "Invalid Value!"},
        {3, "24:01", "Invalid Value!"},
        {3, "24:00", "Invalid Value!"},
        {3, "12:60", "Invalid Value!"},
        {3, "", nullptr},
        {3, "7:5", nullptr},
        {4, "-1", "Invalid Value!"},
        {4, "1,5", "Invalid Data Format"},
        {4, "1e39", "Invalid Value!"},
        {4, "", nullptr},
        {4, "0", nullptr},
        {5, "2.75", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.column) + " '" + c.typed + "'");
        boxes.texts.clear();
        boxes.beeps = 0;
        enter(c.column, 1, c.typed);
        if (c.message) {
            EXPECT_EQ(boxes.texts, std::vector<std::string>{std::string(c.message) + "\n'" + c.typed + "'"});
            EXPECT_EQ(boxes.beeps, 1);
        } else {
            EXPECT_EQ(boxes.texts, std::vector<std::string>{});
            EXPECT_EQ(boxes.beeps, 0);
        }
        // The cell keeps what was typed, and Tab moved on.
        EXPECT_EQ(text(c.column, 1), c.typed);
        EXPECT_EQ(current(), (c.column < 5 ? Position{c.column + 1, 1} : Position{0, 2}));
        // Back as it was, for the next case.
        enter(c.column, 1, editor->source()->cellText(c.column, 0));
    }
}

TEST_F(SeriesEditTest, TheTimeCellChecksItsRowsWholeDate) {
    struct Case {
        int year, month, day;
        const char* time;
        const char* message;
    } cases[] = {
        {1995, 4, 31, "12:00", "Invalid Value!"},                 // 31 April
        {1997, 2, 29, "", "Invalid Value!"},                      // a common year
        {1996, 2, 29, "", nullptr},
        {1989, 12, 31, "23:59", "Date out of working time interval"},
        {2011, 1, 1, "00:00", "Date out of working time interval"},
        {2010, 12, 31, "23:59", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        enter(0, 2, std::to_string(c.year));
        enter(1, 2, std::to_string(c.month));
        enter(2, 2, std::to_string(c.day));
        // Another row's cells checked last must not stand in for this row's.
        enter(0, 1, "1995");
        enter(1, 1, "3");
        enter(2, 1, "7");
        boxes.texts.clear();
        ASSERT_EQ(editor->setCurrentCell(3, 2), 1);
        settle();
        type(c.time);
        press(Qt::Key_Tab);
        const std::vector<std::string> expected =
            c.message ? std::vector<std::string>{std::string(c.message) + "\n'" + c.time + "'"}
                      : std::vector<std::string>{};
        EXPECT_EQ(boxes.texts, expected);
    }
}

TEST_F(SeriesEditTest, TabPastTheLastCellAppendsARow) {
    press(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(current(), (Position{5, 2}));
    press(Qt::Key_Tab);
    EXPECT_EQ(editor->rowCount(), 4);
    EXPECT_EQ(current(), (Position{0, 3}));
    for (int c = 0; c < 6; ++c) {
        auto* cell = dynamic_cast<TabEditLine*>(editor->cell(c, 3));
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(text(c, 3), "");
        EXPECT_EQ(cell->width(), dynamic_cast<TabText*>(editor->cell(c, 1))->width());
        EXPECT_EQ(cell->alignment(), TabAlignRight);
        EXPECT_EQ(cell->borders(), TabSolidAll);
    }
    // Tabbing through the empty row says nothing and appends the next one.
    for (int c = 0; c < 6; ++c)
        press(Qt::Key_Tab);
    EXPECT_EQ(editor->rowCount(), 5);
    EXPECT_EQ(current(), (Position{0, 4}));
    EXPECT_EQ(boxes.texts, std::vector<std::string>{});
    // Enter does the same; Ctrl+I inserts a filled row before the current one.
    press(Qt::Key_End, Qt::ControlModifier);
    press(Qt::Key_Return);
    EXPECT_EQ(editor->rowCount(), 6);
    press(Qt::Key_I, Qt::ControlModifier);
    EXPECT_EQ(editor->rowCount(), 7);
    EXPECT_NE(dynamic_cast<TabEditLine*>(editor->cell(5, 5)), nullptr);
    // The appended blank rows are left out of the commit.
    EXPECT_EQ(editor->commit(), 1);
    EXPECT_EQ(source->rowCount(), 2);
    EXPECT_EQ(boxes.texts, std::vector<std::string>{});
}

TEST_F(SeriesEditTest, TheWindowFollowsItsRowsDownToTheOwnersBottom) {
    const int shown = editor->rect().height;
    press(Qt::Key_End, Qt::ControlModifier);
    press(Qt::Key_Tab);
    const int grown = editor->rect().height;
    EXPECT_GT(grown, shown);
    press(Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(editor->rowCount(), 3);
    EXPECT_EQ(editor->rect().height, shown);
    // Rows past the owner's client area are reached by scrolling.
    for (int i = 0; i < 60; ++i)
        press(Qt::Key_I, Qt::ControlModifier);
    EXPECT_EQ(editor->rowCount(), 63);
    EXPECT_EQ(editor->rect().y + editor->rect().height, app->clientHeight());
    app->move(app->rect().x, app->rect().y, app->rect().width, app->rect().height + 100);
    settle();
    EXPECT_EQ(editor->rect().y + editor->rect().height, app->clientHeight());
}

TEST_F(SeriesEditTest, TheCommitTakesEveryRow) {
    press(Qt::Key_End, Qt::ControlModifier);
    press(Qt::Key_Tab);
    type("95");
    press(Qt::Key_Tab);
    type("12");
    press(Qt::Key_Tab);
    type("24");
    press(Qt::Key_Tab);
    press(Qt::Key_Tab); // blank time: 12:00
    press(Qt::Key_Tab); // blank value: no value
    type("0");          // 0 is a value
    // The second row's Mg typed anew, its Ca left as shown.
    enter(5, 2, "3.25");
    ASSERT_EQ(editor->commit(), 1);
    EXPECT_EQ(boxes.texts, std::vector<std::string>{});
    ASSERT_EQ(source->rowCount(), 3);
    EXPECT_EQ(source->dates(), (std::vector<DateTime>{dt(1995, 3, 7, 14, 5), dt(1995, 6, 1, 8, 0),
                                                      dt(1995, 12, 24, 12, 0)}));
    // 1.23456 shows as 1.23 and goes back as it was, not rounded.
    EXPECT_EQ(source->values()[0], (std::vector<float>{1.23456f, -1.0f, -1.0f}));
    EXPECT_EQ(source->values()[1], (std::vector<float>{0.0f, 3.25f, 0.0f}));
    EXPECT_EQ(SeriesTable::pendingDate(), dt(1995, 12, 24, 12, 0));

    // Into the working copy and back into a new editor.
    series->filterWorkingInterval(source->rowCount(), source->values(), source->dates());
    open();
    EXPECT_EQ(text(3, 3), "12:00");
    EXPECT_EQ(text(4, 3), "");
    EXPECT_EQ(text(5, 3), "0");
}

TEST_F(SeriesEditTest, TheRowsShownOutlastOtherLoadsOfTheSeries) {
    // A drawing or an interpolation loads other wells and windows into the
    // series while the editor is open.
    series->setWindow(dt(2000, 1, 1), dt(2000, 1, 2));
    series->filterWorkingInterval(1, {{9.0f}, {9.0f}}, {dt(2000, 1, 1, 12, 0)});
    ASSERT_EQ(editor->commit(), 1);
    EXPECT_EQ(boxes.texts, std::vector<std::string>{});
    EXPECT_EQ(source->dates(), (std::vector<DateTime>{dt(1995, 3, 7, 14, 5), dt(1995, 6, 1, 8, 0)}));
    EXPECT_EQ(source->values()[0], (std::vector<float>{1.23456f, -1.0f}));
    EXPECT_EQ(source->values()[1], (std::vector<float>{0.0f, 2.5f}));
}

TEST_F(SeriesEditTest, TheCommitRefusesABadCellOrTwoEqualDates) {
    // A bad cell: its box, and it becomes current.
    enter(1, 2, "13");
    boxes.texts.clear();
    boxes.beeps = 0;
    editor->setCurrentCell(0, 1);
    EXPECT_EQ(editor->commit(), 0);
    EXPECT_EQ(boxes.texts, std::vector<std::string>{"Invalid Value!"});
    EXPECT_EQ(boxes.beeps, 1);
    EXPECT_EQ(current(), (Position{1, 2}));
    enter(1, 2, "3");
    // The second row now has the first one's date and time.
    enter(2, 2, "7");
    enter(3, 2, "14:05");
    boxes.texts.clear();
    boxes.beeps = 0;
    EXPECT_EQ(editor->commit(), 0);
    EXPECT_EQ(boxes.texts, std::vector<std::string>{"Invalid date/time order !"});
    EXPECT_EQ(boxes.beeps, 1);
    EXPECT_EQ(current(), (Position{0, 2}));
    // Blank rows between do not hide the order of the rows kept.
    press(Qt::Key_I, Qt::ControlModifier);
    EXPECT_EQ(editor->rowCount(), 4);
    boxes.texts.clear();
    EXPECT_EQ(editor->commit(), 0);
    EXPECT_EQ(current(), (Position{0, 3}));
    enter(3, 3, "14:06");
    EXPECT_EQ(editor->commit(), 1);
}

TEST_F(SeriesEditTest, TheCommitRefusesDatesTheCalendarLacks) {
    struct Case {
        const char *year, *month, *day, *time;
        DateTime stored; // year 0: refused at the time cell
    } cases[] = {
        {"1995", "4", "31", "", {}},
        {"1997", "2", "29", "08:00", {}},
        {"1995", "12", "31", "24:00", {}},
        {"00", "2", "29", "", dt(2000, 2, 29, 12, 0)},
        {"05", "4", "30", "23:59", dt(2005, 4, 30, 23, 59)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.year) + "-" + c.month + "-" + c.day + " " + c.time);
        enter(0, 2, c.year);
        enter(1, 2, c.month);
        enter(2, 2, c.day);
        enter(3, 2, c.time);
        boxes.texts.clear();
        editor->setCurrentCell(0, 1);
        if (c.stored.year == 0) {
            EXPECT_EQ(editor->commit(), 0);
            EXPECT_EQ(boxes.texts, std::vector<std::string>{"Invalid Value!"});
            EXPECT_EQ(current(), (Position{3, 2}));
        } else {
            EXPECT_EQ(editor->commit(), 1);
            EXPECT_EQ(source->dates()[1], c.stored);
        }
    }
}

TEST_F(SeriesEditTest, ACommitOfBlankRowsOnlyEmptiesTheWindow) {
    for (int r = 1; r <= 2; ++r)
        for (int c = 0; c < 6; ++c)
            enter(c, r, "");
    boxes.texts.clear();
    EXPECT_EQ(editor->commit(), 1);
    EXPECT_EQ(source->rowCount(), 0);
    EXPECT_EQ(boxes.texts, std::vector<std::string>{});
}

TEST_F(SeriesEditTest, PictureOfTheEditor) {
    press(Qt::Key_End, Qt::ControlModifier);
    press(Qt::Key_Tab);
    type("96");
    QImage shot = app->widget()->grab().toImage();
    ASSERT_TRUE(shot.save(QString::fromStdString(binaryDir() + "/tests/krono/seriesedit.png")));
}
