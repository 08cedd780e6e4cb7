// The installation's form files: each loads through the form-file reader
// without a message, is written back as it stands, lies in the frame the
// form editor gives its kind of form, and names only fields of the data
// classes it shows and the drawings the programs print into it.
#include "install_fixture.h"

#include "forms/datacolumn.h"
#include "forms/datafield.h"
#include "forms/field.h"
#include "forms/form.h"
#include "forms/formfile.h"
#include "forms/textfield.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

namespace {

struct ExpectedForm {
    const char* file;
    bool entry;                          // an entry form (else a report form)
    std::vector<std::string> singles;    // classes whose fields it shows singly
    std::vector<std::string> columns;    // classes whose fields it shows as columns
    std::set<std::string> drawings;      // drawing fields the programs fill
    std::set<std::string> computed = {}; // data fields the program fills itself
};

const std::vector<ExpectedForm>& expectedForms() {
    static const std::vector<ExpectedForm> forms = {
        {"piper.frm", false, {"Chemistry", "ChemistryPPM", "MasterData"}, {}, {"Piper"}},
        {"wilcox.frm", false, {"Chemistry", "ChemistryPPM", "MasterData"}, {}, {"Wilcox"}},
        {"schoell.frm", false, {"Chemistry", "ChemistryPPM", "MasterData"}, {}, {"Schoeller"}},
        {"chrecstd.frm", false, {"Chemistry", "ChemistryPPM", "MasterData"}, {}, {}},
        {"stiff.frm", false, {"Chemistry", "ChemistryPPM", "MasterData"}, {}, {"Stiff"}},
        {"ionra.frm", true, {"Chemistry", "MasterData"}, {}, {}, {"EPM"}},
        {"pumpsed.frm", true, {"PumpTests", "MasterData"}, {}, {}},
        {"pumpsep.frm", true, {"PumpTests", "MasterData"}, {}, {}},
        {"pumpsrd.frm", false, {"PumpTests", "MasterData"}, {"PTT"}, {"FitDiagram"}},
        {"pumpsrp.frm", false, {"PumpTests", "MasterData"}, {"PTT"}, {"FitDiagram"}},
        {"pumptr.frm", false, {"PumpTests", "MasterData"}, {"PTT"}, {}},
        {"pumpst.frm", false, {}, {"PumpTests", "MasterData"}, {}},
        {"quadroef.frm", true, {"StepDrawdown", "MasterData"}, {}, {}},
        {"quadrorf.frm", false, {"StepDrawdown", "MasterData"}, {}, {"Diagram"}},
        {"sievoef.frm", true, {"GrainSizeCurve", "MasterData"}, {}, {}},
        {"sievorf.frm", false, {"GrainSizeCurve", "MasterData"}, {}, {"Diagram", "SieveTable", "DiameterTable"}},
        {"mdtcoor.frm", false, {}, {"MasterData"}, {}},
        {"mdrstd.frm", false, {"MasterData"}, {}, {}},
        {"mdestd.frm", true, {"MasterData"}, {}, {}},
        {"levorafse.frm", true, {"Hydrographs", "MasterData"}, {}, {}},
        {"levorecstd.frm", false, {"Hydrographs", "MasterData"}, {"LEVOWL"}, {"Hydrograph"}},
        {"levotabstd.frm", false, {}, {"Hydrographs", "MasterData"}, {}},
        {"levomeastd.frm", true, {"Hydrographs", "MasterData"}, {"LEVOWL"}, {}},
        {"stratoestd.frm", true, {"WellLog", "MasterData"}, {}, {}},
        {"stratorstd.frm", false, {"WellLog", "MasterData"}, {}, {"WellLog"}},
        {"stratotstd.frm", false, {}, {"WellLog", "MasterData"}, {}},
        {"chwlef.frm", true, {"IonraConcDepth", "MasterData"}, {}, {}},
        {"chwlrf.frm", false, {"IonraConcDepth", "MasterData"}, {}, {"IonraWellLog"}},
        {"chwltf.frm", false, {}, {"IonraConcDepth", "MasterData"}, {}},
        {"chtsef.frm", true, {"IonraConcTime", "MasterData"}, {}, {}},
        {"chtsrf.frm", false, {"IonraConcTime", "MasterData"}, {}, {"IonraTSWLog"}},
        {"chtstf.frm", false, {}, {"IonraConcTime", "MasterData"}, {}},
    };
    return forms;
}

std::string trimmed(const char* text) {
    std::string s = text ? text : "";
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

// The blocks of a form file, one a field, each from its keyword line on
// (the further lines of a block begin with blanks or, for a column, a digit).
std::vector<std::string> blocks(const std::string& bytes) {
    std::vector<std::string> out;
    size_t p = 0;
    while (p < bytes.size()) {
        size_t end = bytes.find('\n', p);
        end = end == std::string::npos ? bytes.size() : end + 1;
        const auto c = static_cast<unsigned char>(bytes[p]);
        if (out.empty() || !(c == ' ' || std::isdigit(c))) out.emplace_back();
        out.back() += bytes.substr(p, end - p);
        p = end;
    }
    return out;
}

class InstallFormsTest : public InstallTest {
protected:
    std::set<std::string> fieldsOf(const std::vector<std::string>& classes) {
        std::set<std::string> names;
        for (const std::string& c : classes) {
            auto r = structure(c);
            if (!r) continue;
            for (const std::string& n : fieldNames(*r))
                names.insert(n);
        }
        return names;
    }
};

} // namespace

TEST_F(InstallFormsTest, EveryFormFileLoadsWithoutAMessageAndIsWrittenBackAsItStands) {
    ASSERT_EQ(expectedForms().size(), 32u);
    for (const ExpectedForm& expected : expectedForms()) {
        SCOPED_TRACE(expected.file);
        const std::string path = installPath(expected.file);
        const std::string bytes = readFile(path);
        // Lines end with CR LF, and a block follows the previous one at once.
        for (size_t p = bytes.find('\n'); p != std::string::npos; p = bytes.find('\n', p + 1))
            ASSERT_TRUE(p > 0 && bytes[p - 1] == '\r' && (p + 1 == bytes.size() || bytes[p + 1] != '\r'));
        ASSERT_EQ(bytes.back(), '\n');

        std::unique_ptr<Form> form = loadFormFile(path);
        ASSERT_TRUE(form);
        ASSERT_GT(form->count(), 1);

        std::vector<std::string> written;
        for (int i = 0; i < form->count(); ++i) {
            std::ostringstream out;
            form->fieldAt(i)->writeText(out);
            written.push_back(out.str());
        }
        std::vector<std::string> file = blocks(bytes);
        std::sort(written.begin(), written.end());
        std::sort(file.begin(), file.end());
        EXPECT_EQ(written, file);
    }
    EXPECT_TRUE(session.failures().empty());
}

TEST_F(InstallFormsTest, FormsShowTheFieldsOfTheirClassesAndTheDrawingsTheProgramsPrint) {
    for (const ExpectedForm& expected : expectedForms()) {
        SCOPED_TRACE(expected.file);
        std::unique_ptr<Form> form = loadFormFile(installPath(expected.file));
        ASSERT_TRUE(form);
        const std::set<std::string> singles = fieldsOf(expected.singles);
        const std::set<std::string> columns = fieldsOf(expected.columns);
        std::set<std::string> drawings, names;
        const DataColumn* firstColumn = nullptr;
        for (int i = 0; i < form->count(); ++i) {
            Field* f = form->fieldAt(i);
            const std::string name = trimmed(f->name());
            if (!name.empty()) {
                EXPECT_TRUE(names.insert(name).second) << "two fields named " << name;
            }
            switch (f->type()) {
            case FieldText:
                EXPECT_TRUE(name.empty()) << name;
                break;
            case FieldData:
                EXPECT_TRUE(singles.count(name) || expected.computed.count(name)) << name;
                break;
            case FieldColumn: {
                EXPECT_TRUE(columns.count(name)) << name;
                auto* c = static_cast<const DataColumn*>(f);
                EXPECT_GE(c->rowsPerPage(), 1);
                // Columns stand side by side, their rows in line.
                if (!firstColumn) firstColumn = c;
                EXPECT_EQ(c->y(), firstColumn->y());
                EXPECT_EQ(c->height(), firstColumn->height());
                EXPECT_EQ(c->headerHeight(), firstColumn->headerHeight());
                EXPECT_EQ(c->rowHeight(), firstColumn->rowHeight());
                break;
            }
            case FieldDraw:
                drawings.insert(name);
                break;
            default:
                ADD_FAILURE() << "field type " << f->type();
            }
            // Inside the frame the shell hands the form editor for the form.
            if (expected.entry) {
                EXPECT_TRUE(f->x() >= 10 && f->y() >= 10 && f->x() + f->width() <= 1310 &&
                            f->y() + f->height() <= 1310)
                    << name << " " << f->x() << "," << f->y();
            } else {
                EXPECT_TRUE(f->x() >= 100 && f->y() >= 10 && f->x() + f->width() <= 1900 &&
                            f->y() + f->height() <= 2510)
                    << name << " " << f->x() << "," << f->y();
            }
        }
        EXPECT_EQ(drawings, expected.drawings);
    }
}

// An entry form starts on the well identifier, so that the user types the
// well first; the key moves the form to that well's record.
TEST_F(InstallFormsTest, EntryFormsBeginWithTheWellIdentifier) {
    for (const ExpectedForm& expected : expectedForms()) {
        if (!expected.entry) continue;
        SCOPED_TRACE(expected.file);
        std::unique_ptr<Form> form = loadFormFile(installPath(expected.file));
        ASSERT_TRUE(form);
        const Field* first = nullptr;
        for (int i = 0; i < form->count() && !first; ++i)
            if (form->fieldAt(i)->isEditable()) first = form->fieldAt(i);
        ASSERT_TRUE(first);
        EXPECT_EQ(trimmed(first->name()), "Well Ident");
        // Every field of the entry class has its place in its standard form.
        if (expected.file == std::string("levomeastd.frm")) continue;
        for (const std::string& n : fieldsOf({expected.singles[0]})) {
            if (std::string(expected.file) == "pumpsed.frm" &&
                (n == "Aquifer Thickness" || n == "Screen Length" || n == "Screen Top" || n == "Obs. Distance"))
                continue; // the partial-penetration form shows these
            EXPECT_TRUE(form->findField(n.c_str())) << n;
        }
    }
}

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
