// The sample well field in a test data base: the master data of the
// installation's structure with the sample wells, one more well without
// depth or location, and a data file "Levels" linked to it. Helpers find
// the open dialog of a class and read or set the marks of an index.
#pragma once

#include "../objbase/datafile_fixture.h"

#include "objbase/index.h"
#include "objbase/namedobj.h"
#include "objbase/obasemfile.h"
#include "objbase/obasexfile.h"
#include "objbase/txtlst.h"
#include "platform/views/controls.h"
#include "platform/views/dialog.h"
#include "platform/views/window.h"

#include <QApplication>
#include <QWidget>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// The open dialog of that class among the program's windows; the innermost
// when they nest.
template <class D>
D* openDialogOf() {
    D* found = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = dynamic_cast<D*>(Window::ofWidget(w)); d && d->isOpen()) found = d;
    return found;
}

// Lets a test look at the dialogs of a class as they open, before the
// script drives them; everything else goes to the script.
template <class D>
class DialogProbe : public ForwardingUser {
public:
    DialogProbe(ScriptedSession& session, std::function<void(D&)> look)
        : ForwardingUser(session.user()), look_(std::move(look)) {}
    int looked = 0;

    int runDialog(DialogDriver& dialog) override {
        if (D* d = openDialogOf<D>()) {
            ++looked;
            look_(*d);
        }
        return ForwardingUser::runDialog(dialog);
    }

private:
    std::function<void(D&)> look_;
};

// Drives every dialog opened while it lives with a function of the test
// (which answers the dialog's end code); other questions go to the script.
class DrivingUser : public ForwardingUser {
public:
    DrivingUser(ScriptedSession& session, std::function<int(DialogDriver&)> drive)
        : ForwardingUser(session.user()), drive_(std::move(drive)) {}
    int driven = 0;

    int runDialog(DialogDriver& dialog) override {
        ++driven;
        return drive_(dialog);
    }

private:
    std::function<int(DialogDriver&)> drive_;
};

inline std::vector<std::string> linesOf(const ListBox& list) {
    std::vector<std::string> l;
    for (int i = 0; i < list.count(); ++i) l.push_back(list.text(i));
    return l;
}

inline std::vector<std::string> linesOf(const ComboBox& box) {
    std::vector<std::string> l;
    for (int i = 0; i < box.count(); ++i) l.push_back(box.text(i));
    return l;
}

inline bool transcriptHas(const ScriptedSession& s, const std::string& line) {
    for (const std::string& l : s.transcript())
        if (l == line) return true;
    return false;
}

inline std::string levelsStructure() {
    return fieldLine("Well Ident", "12 Well") + fieldLine("Depth", "8 Num(Dim) Fixed 2 m") +
           fieldLine("pH", "5 Num(Und) Fixed 2");
}

class WellsTest : public ::testing::Test {
protected:
    // The wells in key order: W-01 to W-12 of the samples, then W-13.
    static constexpr int kWells = 13;

    void SetUp() override {
        ScriptedSession quiet("");
        {
            std::unique_ptr<OBaseXFile> master(
                OBaseXFile::fromStructureFile((sourceDir() + "/install/master.str").c_str()));
            ASSERT_TRUE(master);
            ASSERT_EQ(saveObjectAs("MasterData", *master), 1);
        }
        {
            OBaseMFile master(lookupObject("MasterData"), "MasterData");
            ASSERT_EQ(master.importStdAscii((sourceDir() + "/samples/wells.mas").c_str()), 12);
            // A well without depth: no condition on the depth takes it.
            master.clearRecord();
            ASSERT_EQ(master.setValue("Well Ident", "W-13"), 1);
            master.storeRecord();
        }
        {
            std::istringstream in(levelsStructure());
            std::unique_ptr<OBaseXFile> levels(OBaseXFile::fromStructureText(in, "levels.str"));
            ASSERT_TRUE(levels);
            ASSERT_EQ(saveObjectAs("Levels", *levels), 1);
        }
        ASSERT_TRUE(quiet.failures().empty());
    }

    std::unique_ptr<OBaseMFile> open(const char* name = "MasterData") {
        return std::make_unique<OBaseMFile>(lookupObject(name), "MasterData");
    }

    // The marks as digits, in key order.
    static std::string marksOf(Index& index) {
        std::string s;
        for (char c : index.markBytes()) s += static_cast<char>('0' + static_cast<uint8_t>(c));
        return s;
    }
    static void setMarks(Index& index, const std::string& digits) {
        std::string bytes;
        for (char c : digits) bytes += static_cast<char>(c - '0');
        index.writeMarks(bytes);
    }

    TestInstallation install;
    TestDataBase db;
};
