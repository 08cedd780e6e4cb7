// Report forms: the working copy and the name it was found under (in a
// directory too), the fills from the record, a list of wells, the working
// set and the group, printing into a PDF file, the printer setup and the
// drawing fields a program prints into.
#include "frame_fixture.h"

#include "dataprog/reportform.h"
#include "forms/datacolumn.h"
#include "forms/textfield.h"
#include "graphics/drawfield.h"
#include "objbase/objcopy.h"
#include "objbase/obseq.h"
#include "../objbase/livekind.h"
#include "objbase/perskind.h"
#include "objbase/txtlst.h"
#include "platform/core/profile.h"
#include "platform/views/pdfpages.h"

#include <cstdio>
#include <fstream>

namespace {

const char* const kTableForm = "TableForm.MasterData.Coordinates";
const char* const kRecordForm = "RecordForm.MasterData.Standard";

std::string treeDialog(const std::string& body) { return "dialog TreeSelDlg\n" + body + "end\n"; }

class ReportFormTest : public FrameTest {
protected:
    std::vector<std::string> column(const char* name) { return reportColumn(*editor, name); }
    std::string dataText(const char* name) { return reportDataText(*editor, name); }
    // The objects of the data base, found by their descriptors.
    static int liveObjects() {
        int n = 0;
        for (int32_t r = 1; r < 8192; ++r)
            if (liveKindOf(*currentDataBase, r) > 0) ++n;
        return n;
    }
    // A new copy of the stored form of that name.
    static ObjRef copyObjectOf(const char* name) {
        ObjRef source(lookupObject(name));
        return copyObject(source);
    }
    void printTo(const std::string& pdf) {
        ASSERT_TRUE(profileWriteString("windows", "Device", "PDF," + pdf, "WIN.INI"));
    }
    // Marks of the wells in key order as digits.
    void setMarks(const std::string& digits) {
        std::string bytes;
        for (char c : digits) bytes += static_cast<char>(c - '0');
        index().writeMarks(bytes);
    }
    // The sample wells and more, N-001 to N-0nn, up to count wells.
    void importWells(int count) {
        importWells();
        const std::string more = folder.file("more.mas");
        std::ofstream out(more, std::ios::binary);
        out << "<Well Ident> <Location> <X> <Y> \n";
        for (int i = 1; i <= count - 12; ++i) {
            char line[80];
            std::snprintf(line, sizeof line, "N-%03d Added %d.00 %d.00 \n", i, 1000 + i, 2000 + i);
            out << line;
        }
        out.close();
        ASSERT_EQ(file().importStdAscii(more.c_str()), count - 12);
        file().first();
        file().loadRecord();
        file().showRecord();
        settle();
    }
    using FrameTest::importWells;
};

} // namespace

// The report form is a copy of the stored one: filling it leaves the stored
// form alone, and the copy goes with it.
TEST_F(ReportFormTest, TheReportFormIsAWorkingCopyUnderItsFullName) {
    open();
    importWells();
    const int32_t stored = lookupObject(kRecordForm);
    const int before = Form(stored).count();
    const std::string bytesBefore = dump();
    const int objectsBefore = liveObjects();
    Form* form = editor->setReportForm(kRecordForm);
    ASSERT_NE(form, nullptr);
    EXPECT_NE(form->ref, stored);
    EXPECT_EQ(form->count(), before);
    EXPECT_EQ(editor->reportFormName(), kRecordForm);
    ASSERT_EQ(editor->fillReportFromRecord(), 1);
    EXPECT_EQ(dataText("Well Ident"), "W-01");
    EXPECT_EQ(dataText("Location"), "Pump station north");
    EXPECT_EQ(dataText("X"), "1250.00");
    editor->setReportField("Remark", "checked");
    EXPECT_EQ(dataText("Remark"), "checked");
    // Another form replaces it; with none the copies are gone, and what is
    // stored is as it was.
    ASSERT_NE(editor->setReportForm(kTableForm), nullptr);
    EXPECT_EQ(editor->reportFormName(), kTableForm);
    EXPECT_GT(liveObjects(), objectsBefore);
    editor->setReportForm("NoSuchForm");
    EXPECT_EQ(editor->reportForm(), nullptr);
    EXPECT_EQ(editor->reportFormName(), "");
    EXPECT_EQ(liveObjects(), objectsBefore);
    EXPECT_EQ(dump(), bytesBefore);
}

// A directory lets the user pick a form anywhere below it in one pick; a
// directory picked opens the dialog on it.
TEST_F(ReportFormTest, ADirectoryNameOpensTheTreeAndTakesTheFullDottedName) {
    open();
    {
        ObjRef form = copyObjectOf(kRecordForm);
        ASSERT_EQ(saveObjectAs("RecordForm.MasterData.Sub.Deep", form), 1);
    }
    struct Case {
        std::string script;
        std::string resolved; // empty: none
    } cases[] = {
        {treeDialog("select 102 \"      Deep\"\npress 1\n"), "RecordForm.MasterData.Sub.Deep"},
        {treeDialog("select 102 \"Standard\"\npress 1\n"), kRecordForm},
        {treeDialog("select 102 \"Sub\"\npress 1\n") + treeDialog("select 102 \"Deep\"\npress 1\n"),
         "RecordForm.MasterData.Sub.Deep"},
        {treeDialog("select 102 \"Sub\"\npress 1\n") + treeDialog("press 2\n"), ""},
        {treeDialog("press 2\n"), ""},
        {treeDialog("set 101 \"Missing\"\npress 1\n"), ""},
    };
    for (const Case& c : cases) {
        answers(c.script);
        Form* form = editor->setReportForm("RecordForm.MasterData");
        EXPECT_EQ(form != nullptr, !c.resolved.empty()) << c.script;
        EXPECT_EQ(editor->reportFormName(), c.resolved) << c.script;
        EXPECT_TRUE(session->finished()) << c.script;
        EXPECT_EQ(session->transcript().front(), "dialog \"TreeSelDlg\"");
    }
}

// A name over 100 characters is refused, never cut to a shorter one.
TEST_F(ReportFormTest, AFormNameLongerThan100CharactersIsRefused) {
    open();
    // "Reports.", 60 characters and a point: 69 before the form's own name.
    const std::string deep(60, 'd'), longer(31, 'f');
    for (const std::string& name : {longer, longer + "x"}) {
        {
            // A directory of its own stored into another: a path no single
            // store could make.
            OBaseTree inner;
            ASSERT_EQ(saveObjectAs(("Reports." + deep).c_str(), inner), 1);
            ObjRef form = copyObjectOf(kRecordForm);
            ASSERT_EQ(inner.store(name.c_str(), &form), 1);
        }
        const std::string full = "Reports." + deep + "." + name;
        answers(full.size() > 100 ? "expect \"Can't use the form \\\"" + full +
                                        "\\\"\\nThe name is longer than 100 characters.\"\n"
                                  : "");
        Form* got = editor->setReportForm(full.c_str());
        EXPECT_EQ(got != nullptr, full.size() <= 100) << full.size();
        EXPECT_EQ(editor->reportFormName(), full.size() <= 100 ? full : "");
        EXPECT_TRUE(session->finished());
        removeObject(("Reports." + deep).c_str());
    }
}

TEST_F(ReportFormTest, RowsOfTheListedWellsInTheirOrderAndBackOnTheWellShown) {
    open();
    importWells();
    ASSERT_NE(editor->setReportForm(kTableForm), nullptr);
    pick("W-05");
    enter("Location", "Edited before the report");
    const char* ids[] = {"W-03", "W-99", "W-01", nullptr};
    ASSERT_EQ(editor->fillReportRows(ids), 1);
    EXPECT_EQ(column("Well Ident"), (std::vector<std::string>{"W-03", "W-01"}));
    EXPECT_EQ(column("X"), (std::vector<std::string>{"1580.00", "1250.00"}));
    // Back on the well shown, its edit stored first; the same rows again
    // replace those of the first fill.
    EXPECT_EQ(key(), "W-05");
    EXPECT_EQ(shown("Location"), "Edited before the report");
    ASSERT_EQ(editor->fillReportRows(ids), 1);
    EXPECT_EQ(column("Well Ident"), (std::vector<std::string>{"W-03", "W-01"}));
    // Storing the record writes that well's own values.
    enter("Location", "Stored after the report");
    ASSERT_EQ(editor->storeShownRecord(), 1);
    char text[64] = {};
    ASSERT_EQ(file().getValue("W-05", "Location", text, sizeof text), 1);
    EXPECT_EQ(trim(text), "Stored after the report");
    ASSERT_EQ(file().getValue("W-03", "Location", text, sizeof text), 1);
    EXPECT_EQ(trim(text), "Pump station south");
    // Nothing without a list or a report form.
    EXPECT_EQ(editor->fillReportRows(nullptr), 0);
    editor->setReportForm("NoSuchForm");
    EXPECT_EQ(editor->fillReportRows(ids), 0);
}

// A store that is refused fills nothing: the cursor stays to mend it.
TEST_F(ReportFormTest, ARefusedStoreFillsNothing) {
    open();
    importWells();
    ASSERT_NE(editor->setReportForm(kTableForm), nullptr);
    answers("");
    enter("X", "abc");
    const char* ids[] = {"W-03", nullptr};
    EXPECT_EQ(editor->fillReportRows(ids), 0);
    EXPECT_EQ(column("Well Ident"), std::vector<std::string>{});
    EXPECT_EQ(editor->fillReportFromWorkingSet(), 0);
    ASSERT_NE(editor->setReportForm(kRecordForm), nullptr);
    EXPECT_EQ(editor->fillReportFromRecord(), 0);
    EXPECT_EQ(dataText("Well Ident"), "");
    EXPECT_EQ(key(), "W-01");
}

TEST_F(ReportFormTest, WorkingSetAndGroupRowsInKeyOrder) {
    open();
    importWells();
    ASSERT_NE(editor->setReportForm(kTableForm), nullptr);
    // The well shown is stored first, which keeps it in the working set.
    pick("W-03");
    setMarks("011200000021");
    ASSERT_EQ(editor->fillReportFromWorkingSet(), 1);
    EXPECT_EQ(column("Well Ident"), (std::vector<std::string>{"W-02", "W-03", "W-04", "W-11", "W-12"}));
    ASSERT_EQ(editor->fillReportFromGroup(), 1);
    EXPECT_EQ(column("Well Ident"), (std::vector<std::string>{"W-04", "W-11"}));
    EXPECT_EQ(key(), "W-03");
}

// An empty selection runs its selection first; cancelled, nothing is filled.
TEST_F(ReportFormTest, AnEmptySelectionIsAskedForFirst) {
    open();
    importWells();
    ASSERT_NE(editor->setReportForm(kTableForm), nullptr);
    pick("W-02");
    setMarks("111111111111");
    answers("dialog D_G_INDEX_SEL2\npress 105\nend\n");
    EXPECT_EQ(editor->fillReportFromGroup(), 0);
    EXPECT_EQ(column("Well Ident"), std::vector<std::string>{});
    EXPECT_EQ(key(), "W-02");
    answers("dialog D_G_INDEX_SEL2\nselect 100 \"W-09\"\nselect 100 \"W-10\"\npress 104\nend\n");
    ASSERT_EQ(editor->fillReportFromGroup(), 1);
    EXPECT_EQ(column("Well Ident"), (std::vector<std::string>{"W-09", "W-10"}));
    // An empty working set shows no well.
    setMarks("000000000000");
    file().clearRecord();
    file().showRecord();
    answers("dialog D_G_INDEX_SEL2\npress 105\nend\n");
    EXPECT_EQ(editor->fillReportFromWorkingSet(), 0);
    EXPECT_TRUE(session->finished());
}

// A table report of 80 wells on the installed table form: 37 rows a page.
TEST_F(ReportFormTest, ATableReportPrintsItsRowsPageByPageIntoThePdfFile) {
    open();
    importWells(80);
    const std::string pdf = folder.file("table.pdf");
    printTo(pdf);
    ASSERT_NE(editor->setReportForm(kTableForm), nullptr);
    ASSERT_EQ(editor->fillReportFromWorkingSet(), 1);
    EXPECT_EQ(editor->printReport(), 0);
    EXPECT_EQ(pdfPages(pdf).size(), 3u);
    // Kept in the build folder to be looked at.
    writeFile("table_report.pdf", readFile(pdf));
    const std::string text = pdfText(pdf);
    ASSERT_FALSE(text.empty()) << "pdftotext (poppler-utils) is missing";
    size_t at = 0;
    // Each well once, in key order, and the header on every page.
    for (const char* id : {"N-001", "N-037", "N-038", "N-068", "W-01", "W-06", "W-07", "W-12"}) {
        const size_t next = text.find(id, at);
        EXPECT_NE(next, std::string::npos) << id;
        at = next == std::string::npos ? at : next;
    }
    EXPECT_EQ(text.find("W-01", text.find("W-01") + 1), std::string::npos);
    int pages = 0, headers = 0;
    for (size_t p = 0; (p = text.find('\f', p)) != std::string::npos; ++p) ++pages;
    for (size_t p = 0; (p = text.find("Well Coordinates", p)) != std::string::npos; ++p) ++headers;
    EXPECT_EQ(pages, 3);
    EXPECT_EQ(headers, 3);
    // The 37th row closes the first page, the 38th opens the second, and
    // so on.
    const size_t firstBreak = text.find('\f'), secondBreak = text.find('\f', firstBreak + 1);
    EXPECT_LT(text.find("N-037"), firstBreak);
    EXPECT_GT(text.find("N-038"), firstBreak);
    EXPECT_LT(text.find("W-06"), secondBreak);
    EXPECT_GT(text.find("W-07"), secondBreak);
    // The stored form keeps no values.
    Form stored(lookupObject(kTableForm));
    auto* ident = static_cast<DataColumn*>(stored.findField("Well Ident"));
    ASSERT_NE(ident, nullptr);
    EXPECT_EQ(ident->valueCount(), 0);
}

TEST_F(ReportFormTest, PrinterSetupWritesTheDeviceChosen) {
    open();
    ASSERT_NE(editor->setReportForm(kRecordForm), nullptr);
    const std::string pdf = folder.file("setup.pdf");
    answers("printer \"PDF," + pdf + "\"\n");
    editor->printerSetup();
    EXPECT_EQ(profileReadString("windows", "Device", "", "WIN.INI"), "PDF," + pdf);
    answers("printer -\n");
    editor->printerSetup();
    EXPECT_EQ(profileReadString("windows", "Device", "", "WIN.INI"), "PDF," + pdf);
    EXPECT_TRUE(session->finished());
}

// Two drawing fields of one name: each found in turn with its size, then
// none; other fields of the name are passed over.
TEST_F(ReportFormTest, DrawingFieldsOfANameAreFoundOneAfterTheOther) {
    open();
    {
        Form form;
        auto add = [&](Field* f, const char* name, int x, int w, int h) {
            f->setName(name);
            f->setRect(x, 100, w, h);
            form.addField(f, true);
        };
        add(new DataField(), "Piper", 100, 300, 100);
        add(new DrawField(), "Piper", 100, 800, 600);
        add(new TextField(), "Title", 100, 1000, 100);
        add(new DrawField(), "Piper  ", 1000, 900, 700);
        add(new DrawField(), "Stiff", 100, 500, 400);
        form.store();
        ASSERT_EQ(saveObjectAs("RecordForm.Diagrams", form), 1);
    }
    int start = 0, width = -1, height = -1;
    EXPECT_EQ(findFormFieldRect("Piper", start, width, height, editor.get()), nullptr) << "no report form yet";
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
    ASSERT_NE(editor->setReportForm("RecordForm.Diagrams"), nullptr);
    Form* form = editor->reportForm();
    DrawField* first = findFormFieldRect("Piper", start, width, height, editor.get());
    EXPECT_EQ(first, form->fieldAt(1));
    EXPECT_EQ(start, 2);
    EXPECT_EQ(width, 800);
    EXPECT_EQ(height, 600);
    DrawField* second = findFormFieldRect("Piper", start, width, height, editor.get());
    EXPECT_EQ(second, form->fieldAt(3));
    EXPECT_EQ(start, 4);
    EXPECT_EQ(width, 900);
    EXPECT_EQ(height, 700);
    EXPECT_EQ(findFormFieldRect("Piper", start, width, height, editor.get()), nullptr);
    EXPECT_EQ(start, 4);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
    start = -3;
    EXPECT_EQ(findFormFieldRect("Stiff", start, width, height, editor.get()), form->fieldAt(4));
    EXPECT_EQ(findFormFieldRect("Title", start = 0, width, height, editor.get()), nullptr);
}
