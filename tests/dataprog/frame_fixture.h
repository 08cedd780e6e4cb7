// A data program on the frame over a copy of the template data base the
// build makes (vek.000), with the sample wells imported when asked, and the
// means to drive its entry window and look into its data file.
#pragma once

#include "dataprog/editview.h"
#include "dataprog/fileeditor.h"
#include "dataprog/obaseefile.h"
#include "forms/datacolumn.h"
#include "forms/datafield.h"
#include "forms/field.h"
#include "forms/form.h"
#include "objbase/basedump.h"
#include "objbase/dbase.h"
#include "objbase/index.h"
#include "objbase/namedobj.h"
#include "objbase/obdict.h"
#include "objbase/objmngr.h"
#include "objbase/txtlst.h"
#include "objbase/ui/indexlistbox.h"
#include "platform/core/paths.h"
#include "support/qtevents.h"
#include "support/testsupport.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <unistd.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

inline void settle() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

// Trimmed of blanks; none for null.
inline std::string trim(const char* text) { return trimmedText(text ? text : ""); }

// The values of a data column of the program's report form, trimmed;
// "(none)" without such a column.
inline std::vector<std::string> reportColumn(const OBApplView& program, const char* name) {
    Form* form = program.reportForm();
    Field* f = form ? form->findField(name) : nullptr;
    if (!f || f->type() != FieldColumn) return {"(none)"};
    std::vector<std::string> rows;
    if (const TxtLst* values = static_cast<DataColumn*>(f)->values())
        for (int i = 0; i < values->count(); ++i) rows.push_back(trim(values->at(i)));
    return rows;
}

// The text of a data field of the report form, trimmed; "(none)" without
// one.
inline std::string reportDataText(const OBApplView& program, const char* name) {
    Field* f = program.reportForm() ? program.reportForm()->findField(name) : nullptr;
    return f && f->type() == FieldData ? trim(static_cast<DataField*>(f)->value()) : "(none)";
}

// The frame as a program derives from it; it never starts the shell.
class TestEditor : public FileEditor {
public:
    TestEditor(const char* dataBase, char** arguments) : FileEditor(dataBase, arguments) { noRestart = true; }
};

class FrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        useIndexListBoxes();
        const std::string templatePath = binaryDir() + "/share/vek/vek.000";
        ASSERT_TRUE(fileExists(templatePath)) << templatePath;
        ASSERT_TRUE(writeFile(dbPath, readFile(templatePath)));
    }
    void TearDown() override {
        editor.reset();
        settle();
        session.reset();
    }

    // The answers the next steps are given; anything else fails the test.
    void answers(const std::string& script) {
        session.reset();
        session = std::make_unique<ScriptedSession>(script);
    }
    bool beeped() const {
        for (const std::string& line : session->transcript())
            if (line == "beep") return true;
        return false;
    }

    // The frame on the data class, shown.
    void open(const char* dataClass = "MasterData") {
        char* args[] = {const_cast<char*>(dataClass), nullptr};
        editor = std::make_unique<TestEditor>(dbPath.c_str(), dataClass ? args : nullptr);
        editor->show();
        settle();
    }
    // The twelve sample wells, read straight into the data file.
    void importWells() {
        ASSERT_EQ(file().importStdAscii((sourceDir() + "/samples/wells.mas").c_str()), 12);
        file().first();
        file().loadRecord();
        file().showRecord();
        view().activateFirst(0);
        settle();
    }

    OBaseEFile& file() { return *editor->dataFile(); }
    EditView& view() { return *file().entryWindow(); }
    Index& index() { return *file().index; }
    std::string key() { return trim(file().keyText()); }
    std::string value(const char* name) {
        Format* f = file().field(name);
        return f ? trim(f->text()) : "(no field)";
    }
    std::string shown(const char* name) {
        DataField* d = file().dataField(name);
        return d ? trim(d->value()) : "(no field)";
    }
    std::string editing() {
        DataField* d = view().currentField();
        return d ? trim(d->name()) : "(none)";
    }
    int mark(const char* identifier) { return index().markAt(index().find(identifier)); }
    std::vector<std::string> listed() {
        std::vector<std::string> lines;
        auto* box = dynamic_cast<IndexListBoxExt*>(index().listBox.get());
        if (box)
            for (int i = 0; i < box->list().count(); ++i) lines.push_back(trim(box->list().text(i).c_str()));
        return lines;
    }
    ListBoxExt& list() { return dynamic_cast<IndexListBoxExt&>(*index().listBox).list(); }
    std::string listSelection() { return list().selected() < 0 ? "(none)" : trim(list().text(list().selected()).c_str()); }

    // A key pressed where the user types: the edit line, else the view.
    void press(int qtKey, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        DazuRULN* line = view().editLine();
        QWidget* target = line && line->isVisible() ? line->clientWidget() : view().clientWidget();
        QKeyEvent down(QEvent::KeyPress, qtKey, mods);
        QCoreApplication::sendEvent(target, &down);
        settle();
    }
    // Typed over the edit line's text.
    void type(const std::string& text) {
        ASSERT_TRUE(view().isEditing());
        view().editLine()->setText(text);
    }
    // The field made current, then the text typed and Tab.
    void enter(const char* name, const std::string& text) {
        view().activateField(file().dataField(name));
        type(text);
        press(Qt::Key_Tab);
    }
    void clickAt(int x, int y) {
        leftClick(view().clientWidget(), QPointF(x, y));
        settle();
    }
    // A well picked in the list box as the user picks it.
    void pick(const char* identifier) {
        ListBoxExt& box = list();
        int line = -1;
        for (int i = 0; i < box.count() && line < 0; ++i)
            if (trim(box.text(i).c_str()) == identifier) line = i;
        ASSERT_GE(line, 0) << identifier;
        box.select(line);
        index().listSelectionChanged(box.text(line).c_str());
        settle();
    }

    // A form of data fields, one below the other, stored under the name:
    // its reference, 0 when it could not be stored.
    int32_t storeForm(const char* name, std::initializer_list<const char*> fields) {
        Form form;
        for (const char* field : fields) {
            auto* d = new DataField();
            d->setName(field);
            d->setRect(100, 100 + 200 * form.count(), 800, 150);
            form.addField(d, true);
        }
        form.store();
        return saveObjectAs(name, form) == 1 ? form.ref : 0;
    }

    // The binary dump of every object of the data base.
    std::string dump() {
        char name[] = "/tmp/vek-frame-dump-XXXXXX";
        const int fd = ::mkstemp(name);
        if (fd < 0) return "?";
        ::unlink(name);
        if (currentObjects() && currentObjects()->anchor) dumpTree(fd, *currentObjects()->anchor);
        std::string bytes;
        ::lseek(fd, 0, SEEK_SET);
        char buffer[8192];
        ssize_t n;
        while ((n = ::read(fd, buffer, sizeof buffer)) > 0) bytes.append(buffer, static_cast<size_t>(n));
        ::close(fd);
        return bytes;
    }

    TempWindowsDir windows;
    ScopedEnv installation{"VEK", binaryDir() + "/share/vek"};
    TempDir folder;
    std::string dbPath = folder.file("WELLS.VEK");
    std::unique_ptr<ScriptedSession> session = std::make_unique<ScriptedSession>("");
    std::unique_ptr<TestEditor> editor;
};
