// Printing page by page: data columns continue on further pages and in
// further columns of their name, every other field on every page; pages
// into a PDF file, and a word when there is no printer at all.
#include "forms_fixture.h"
#include "imagepages.h"
#include "objbase/directory_fixture.h"

#include "forms/datacolumn.h"
#include "forms/datafield.h"
#include "forms/formport.h"
#include "forms/textfield.h"
#include "platform/core/profile.h"
#include "platform/views/imagecheck.h"
#include "platform/views/pdfpages.h"
#include "platform/views/printer.h"

#include <QPrinterInfo>

#include <deque>
#include <filesystem>

namespace {

// The report: a title, a data field and columns of values 300 wide and
// 500 high (7 rows of 60 under a header of 80).
struct Report {
    Form form;
    DataColumn* column(const char* name, int x) {
        auto* c = new DataColumn();
        c->setName(name);
        c->TextField::setText(name);
        c->setRect(x, 400, 300, 500);
        c->setRowHeight(60);
        form.addField(c, true);
        return c;
    }
    Report() {
        auto* title = new TextField();
        title->setRect(100, 50, 1000, 100);
        title->setText("Depth report");
        form.addField(title, true);
        auto* ident = new DataField();
        ident->setName("Ident");
        ident->TextField::setText("Well");
        ident->setRect(100, 200, 500, 120);
        form.addField(ident, true);
        form.setDataText("Ident", "W-12");
    }
};

// Ink width in each of the 7 rows of a column at x, 0 for an empty row.
std::vector<int> rowWidths(const QImage& page, int x) {
    std::vector<int> w;
    for (int i = 0; i < 7; ++i) {
        int top = 400 + 80 + 5 + i * 60;
        // The band above the column's bottom border, which the last row reaches.
        auto box = inkBox(page.copy(x + 10, top + 2, 280, 50));
        w.push_back(box ? box->width() : 0);
    }
    return w;
}

bool hasInk(const QImage& page, int x, int y, int w, int h) { return inkBox(page.copy(x, y, w, h)).has_value(); }

// The values of a column: value i is as many characters long as group(i).
void fill(Form& form, const char* name, int count, int (*group)(int)) {
    for (int i = 0; i < count; ++i)
        form.addColumnValue(name, std::string(static_cast<size_t>(group(i)), 'X').c_str());
}

} // namespace

TEST_F(FormsTest, ColumnContinuesOnFurtherPages) {
    Report report;
    DataColumn* depth = report.column("Depth", 100);
    EXPECT_EQ(depth->rowsPerPage(), 7);
    // Rows 0-6 one character, 7-13 two, 14 three.
    fill(report.form, "Depth", 15, [](int i) { return i / 7 + 1; });
    ImagePages pages;
    EXPECT_EQ(report.form.print(pages), 3);
    ASSERT_EQ(pages.images.size(), 3u);
    EXPECT_EQ(pages.ended, 3);
    for (size_t p = 0; p < 3; ++p)
        pages.images[p].save(QString::fromStdString(workFile("page" + std::to_string(p + 1) + ".png")));

    std::vector<int> first = rowWidths(pages.images[0], 100), second = rowWidths(pages.images[1], 100),
                     third = rowWidths(pages.images[2], 100);
    for (int i = 0; i < 7; ++i) {
        EXPECT_GT(first[static_cast<size_t>(i)], 0) << i;
        EXPECT_GT(second[static_cast<size_t>(i)], first[static_cast<size_t>(i)] * 3 / 2) << i;
    }
    EXPECT_GT(third[0], second[0] * 5 / 4);
    for (int i = 1; i < 7; ++i)
        EXPECT_EQ(third[static_cast<size_t>(i)], 0) << i;
    // The other fields on every page: title, label and value of the data field.
    for (const QImage& page : pages.images) {
        EXPECT_TRUE(hasInk(page, 110, 60, 980, 80));
        EXPECT_TRUE(hasInk(page, 110, 205, 480, 40));
        EXPECT_TRUE(hasInk(page, 110, 260, 480, 55));
        EXPECT_TRUE(hasInk(page, 110, 405, 280, 70)); // the column's header
    }
    // Afterwards the columns start at their first value and no port is left.
    EXPECT_EQ(depth->startRow(), 0);
    EXPECT_EQ(report.form.port(), nullptr);
    EXPECT_FALSE(report.form.portInstalled());
}

TEST_F(FormsTest, ColumnsOfOneNameContinueEachOther) {
    Report report;
    DataColumn* left = report.column("Depth", 100);
    DataColumn* right = report.column("Depth", 500);
    // 28 values in four groups of 7: two columns by two pages.
    fill(report.form, "Depth", 28, [](int i) { return i / 7 + 1; });
    EXPECT_EQ(left->valueCount(), 28);
    EXPECT_EQ(right->valueCount(), 0);
    ImagePages pages;
    EXPECT_EQ(report.form.print(pages), 2);
    ASSERT_EQ(pages.images.size(), 2u);
    int widths[4];
    int k = 0;
    for (const QImage& page : pages.images)
        for (int x : {100, 500}) {
            std::vector<int> w = rowWidths(page, x);
            for (int i = 1; i < 7; ++i)
                EXPECT_EQ(w[static_cast<size_t>(i)], w[0]) << "page part " << k;
            widths[k++] = w[0];
        }
    for (int i = 1; i < 4; ++i)
        EXPECT_GT(widths[i], widths[i - 1]) << i; // values 0-6, 7-13, 14-20, 21-27
    // The right column's own (empty) list is back, and so are the start rows.
    EXPECT_EQ(right->valueCount(), 0);
    EXPECT_EQ(left->valueCount(), 28);
    EXPECT_EQ(left->startRow(), 0);
    EXPECT_EQ(right->startRow(), 0);
}

TEST_F(FormsTest, ColumnsWithoutRowsStillEndThePrint) {
    Report report;
    DataColumn* low = report.column("Low", 100);
    low->setRect(100, 400, 300, 100); // no row fits under the header
    low->setRowHeight(60);
    EXPECT_EQ(low->rowsPerPage(), 0);
    fill(report.form, "Low", 5, [](int) { return 1; });
    // A row height of 0 (as a form file may give) is fitted to the font.
    DataColumn* fitted = report.column("Fitted", 500);
    fitted->setRowHeight(0);
    fill(report.form, "Fitted", 15, [](int) { return 1; });
    ImagePages pages;
    EXPECT_EQ(report.form.print(pages), 2); // 12 rows of 35 on the first page, 3 on the next
    EXPECT_EQ(fitted->rowHeight(), 35);
    EXPECT_EQ(fitted->rowsPerPage(), 12);
}

TEST_F(FormsTest, PrintedIntoAPdfFilePageByPage) {
    TempWindowsDir windows;
    const std::string pdf = dir.file("report.pdf");
    profileWriteString("windows", "Device", "PDF," + pdf, "WIN.INI");
    Report report;
    report.column("Depth", 100);
    fill(report.form, "Depth", 15, [](int) { return 2; });
    ScriptedSession quiet("");
    EXPECT_EQ(report.form.print(), 3);
    std::vector<PdfPage> pages = pdfPages(pdf);
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_NEAR(pages[0].width, 595, 1); // A4 until the printer setup says otherwise
    EXPECT_NEAR(pages[0].height, 842, 1);
    EXPECT_TRUE(quiet.transcript().empty());
}

TEST_F(FormsTest, WithoutAnyPrinterPrintingSaysWhereThePrintWent) {
    if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "a system printer is installed";
    TempWindowsDir windows;
    TempDir folder;
    InFolder in(folder.path());
    ASSERT_TRUE(in.ok());
    const std::string file = std::filesystem::current_path().append("print.pdf").string();
    // Said once for the whole print, not once a page.
    ScriptedSession session("expect \"No printer is installed. The print goes to the file\\n" + file + "\"\n");
    Report report;
    report.column("Depth", 100);
    fill(report.form, "Depth", 10, [](int) { return 1; });
    EXPECT_EQ(report.form.print(), 2);
    EXPECT_TRUE(session.finished());
    EXPECT_EQ(pdfPages(file).size(), 2u);
}
