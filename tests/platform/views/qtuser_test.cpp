#include "platform/views/port.h"

#include "platform/views/dialog.h"
#include "platform/views/qtuser.h"
#include "platform/views/stdboxes.h"
#include "support/testsupport.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

namespace {

// Installs the Qt user for one test.
class WithQtUser {
public:
    WithQtUser() : previous_(setUserInterface(&user_)) {}
    ~WithQtUser() { setUserInterface(previous_); }

private:
    QtUser user_;
    UserInterface* previous_;
};

// Acts on the modal window once it is up.
void whenModal(std::function<void(QWidget*)> act) {
    QTimer::singleShot(0, qApp, [act] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w) {
            ADD_FAILURE() << "no modal window";
            return;
        }
        act(w);
    });
}

const DialogItem qtItems[] = {
    {CTL_EDIT, 101, "", 4, 4, 80, 12, WS_BORDER | WS_TABSTOP},
    {CTL_BUTTON, IDOK, "OK", 4, 20, 40, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {CTL_BUTTON, IDCANCEL, "Cancel", 48, 20, 40, 14, BS_PUSHBUTTON | WS_TABSTOP},
};
const DialogResource D_QT = {"D_QT", "At the Screen", 0, 0, 92, 38, WS_POPUP | WS_CAPTION, "MS Sans Serif", 8, qtItems};
VEK_DIALOG_RESOURCE(D_QT);

} // namespace

TEST(QtUser, MasksMatchNamesOfAnyCase) {
    struct Case {
        const char* mask;
        const char* patterns;
    } cases[] = {
        {"*.VEK", "*.[vV][eE][kK]"},
        {"*.vek;*.BAK", "*.[vV][eE][kK] *.[bB][aA][kK]"},
        {"*.*", "*.*"},
        {"a1?.txt", "[aA]1?.[tT][xX][tT]"},
        {" *.FRM ; ", "*.[fF][rR][mM]"},
    };
    for (const auto& c : cases) EXPECT_EQ(caseInsensitiveMask(c.mask), c.patterns) << c.mask;
    QRegularExpression re(QRegularExpression::wildcardToRegularExpression(QString::fromStdString(caseInsensitiveMask("*.VEK"))));
    for (const char* name : {"wells.vek", "WELLS.VEK", "Wells.Vek"}) EXPECT_TRUE(re.match(name).hasMatch()) << name;
    EXPECT_FALSE(re.match("wells.txt").hasMatch());
}

TEST(QtUser, MessageBoxesByStyle) {
    WithQtUser qt;
    whenModal([](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_TRUE(box);
        EXPECT_EQ(box->text(), QString::fromUtf8("Erase existing data in\nMüller.VEK ?"));
        EXPECT_EQ(box->windowTitle(), "New VEK Data Base");
        EXPECT_EQ(box->icon(), QMessageBox::Warning);
        EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::No));
        box->button(QMessageBox::Yes)->click();
    });
    EXPECT_EQ(messageBox("Erase existing data in\nM\xFCller.VEK ?", "New VEK Data Base",
                         MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2),
              IDYES);
    whenModal([](QWidget* w) { static_cast<QMessageBox*>(w)->escapeButton()->click(); });
    EXPECT_EQ(messageBox("Retry?", "Disk", MB_RETRYCANCEL), IDCANCEL);
    whenModal([](QWidget* w) { static_cast<QMessageBox*>(w)->defaultButton()->click(); });
    YesNo no(nullptr, "Overwrite?", "Save", MB_ICONQUESTION | MB_DEFBUTTON2);
    EXPECT_FALSE(no.yes());
}

TEST(QtUser, ListsInputAndFiles) {
    WithQtUser qt;
    std::vector<std::string> items{"W-1", "W-2", "W-3"};
    whenModal([](QWidget* w) {
        auto* list = w->findChild<QListWidget*>();
        ASSERT_TRUE(list);
        EXPECT_EQ(list->currentRow(), 1);
        list->setCurrentRow(2);
        static_cast<QDialog*>(w)->accept();
    });
    ListSelect one(nullptr, "Wells", items, 1);
    EXPECT_EQ(one.index(), 2);
    EXPECT_EQ(one.text(), "W-3");

    whenModal([](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
    EXPECT_EQ(ListSelect(nullptr, "Wells", items, 0).index(), -1);

    whenModal([](QWidget* w) {
        auto* list = w->findChild<QListWidget*>();
        list->item(0)->setSelected(true);
        list->item(2)->setSelected(true);
        static_cast<QDialog*>(w)->accept();
    });
    ListSelect several(nullptr, "Wells", items, std::vector<int>{});
    EXPECT_EQ(several.chosen(), (std::vector<int>{0, 2}));

    whenModal([](QWidget* w) {
        auto* input = qobject_cast<QInputDialog*>(w);
        ASSERT_TRUE(input);
        EXPECT_EQ(input->textValue(), QString::fromUtf8("Müller"));
        input->setTextValue(QString::fromUtf8("Größe 12.5"));
        input->accept();
    });
    Input in(nullptr, "Balance", "Enter maximum cations-anions balance error [%]", "M\xFCller", 8);
    EXPECT_TRUE(in.ok());
    EXPECT_EQ(in.text(), "Gr\xF6\xDF" "e 12"); // cut to eight characters

    TempDir dir;
    ASSERT_TRUE(writeFile(dir.file("WELLS.VEK"), "x"));
    whenModal([&dir](QWidget* w) {
        auto* files = qobject_cast<QFileDialog*>(w);
        ASSERT_TRUE(files);
        EXPECT_EQ(files->windowTitle(), "Open VEK Data Base");
        EXPECT_EQ(files->nameFilters().front(), "*.VEK (*.[vV][eE][kK])");
        files->selectFile(QString::fromStdString(dir.file("WELLS.VEK")));
        static_cast<QDialog*>(files)->accept();
    });
    FileSelect f(nullptr, "*.VEK", "Open VEK Data Base", "Data Base Name", false, "", dir.path());
    EXPECT_TRUE(f.ok());
    EXPECT_EQ(f.path(), dir.file("WELLS.VEK"));
}

TEST(QtUser, ColourChoice) {
    WithQtUser qt;
    whenModal([](QWidget* w) {
        auto* colours = qobject_cast<QColorDialog*>(w);
        ASSERT_TRUE(colours);
        EXPECT_EQ(colours->currentColor(), QColor(0, 63, 127));
        colours->setCurrentColor(QColor(255, 128, 1));
        static_cast<QDialog*>(colours)->accept();
    });
    uint32_t colour = 0x007F3F00; // red 0, green 63, blue 127
    EXPECT_TRUE(userInterface().chooseColor(colour));
    EXPECT_EQ(colour, 0x000180FFu);
    whenModal([](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
    EXPECT_FALSE(userInterface().chooseColor(colour));
    EXPECT_EQ(colour, 0x000180FFu);
}

TEST(QtUser, ModalDialogsRunAtTheScreen) {
    WithQtUser qt;
    class AtTheScreen : public Dialog {
    public:
        AtTheScreen() : Dialog("D_QT", nullptr) {
            setItemText(101, "typed");
            runModal();
        }
    };
    whenModal([](QWidget* w) {
        auto* ok = qobject_cast<QPushButton*>(findControlWidget(w, IDOK));
        ASSERT_TRUE(ok);
        ok->click();
    });
    AtTheScreen d;
    EXPECT_EQ(d.endCode(), IDOK);
    EXPECT_EQ(d.itemText(101), "typed");
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}
