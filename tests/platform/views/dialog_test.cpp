#include "platform/views/port.h"

#include "testapps.h"

#include "platform/views/controls.h"
#include "platform/views/dialog.h"
#include "support/testsupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>

#include <gtest/gtest.h>

namespace {

const DialogItem testItems[] = {
    {CTL_STATIC, 100, "&Name:", 4, 6, 30, 8, SS_RIGHT},
    {CTL_EDIT, 101, "", 38, 4, 90, 12, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
    {CTL_BUTTON, 102, "&Bold", 38, 20, 60, 12, BS_AUTOCHECKBOX | WS_TABSTOP},
    {CTL_BUTTON, 103, "Depth", 38, 34, 40, 12, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP},
    {CTL_BUTTON, 104, "Level", 80, 34, 40, 12, BS_AUTORADIOBUTTON},
    {CTL_BUTTON, 108, "Elsewhere", 122, 34, 40, 12, BS_AUTORADIOBUTTON | WS_GROUP},
    {CTL_LISTBOX, 105, "", 38, 48, 90, 40, WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_SORT | WS_TABSTOP},
    {CTL_COMBOBOX, 106, "", 38, 92, 90, 60, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP},
    {CTL_BUTTON, 107, "&More", 132, 4, 40, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {CTL_BUTTON, IDOK, "OK", 132, 22, 40, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {CTL_BUTTON, IDCANCEL, "Cancel", 132, 40, 40, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {CTL_EDIT, 109, "", 4, 110, 120, 30, WS_BORDER | ES_MULTILINE | ES_WANTRETURN | WS_VSCROLL | WS_TABSTOP},
    {CTL_BUTTON, 110, "Off", 132, 58, 40, 14, BS_PUSHBUTTON | WS_DISABLED},
};
const DialogResource D_TEST = {"D_TEST", "Test Dialog", 10, 10, 180, 150, WS_POPUP | WS_CAPTION | WS_SYSMENU,
                               "MS Sans Serif", 8, testItems};
VEK_DIALOG_RESOURCE(D_TEST);

struct Event {
    int id;
    int notification;
    bool operator==(const Event&) const = default;
};

class TestDialog : public Dialog {
public:
    TestDialog(Window* owner, bool modal) : Dialog("d_test", owner), name(this, 101), wells(this, 105), units(this, 106) {
        name.limitText(8);
        for (const char* w : {"W-3", "W-12", "W-1"}) wells.addString(w);
        for (const char* u : {"m", "ft", "cm"}) units.addString(u);
        setItemFocus(101);
        if (modal) runModal();
    }
    int command(int id, int notification) override {
        events.push_back({id, notification});
        if (id == 107 && notification == NotifyClicked) {
            moreAnswer = messageBox("More?", "More", MB_YESNO);
            return 1;
        }
        if (id == IDOK && notification == NotifyClicked) {
            chosenName = name.text();
            chosenWell = wells.text(wells.selected());
            chosenUnit = units.selected();
        }
        return Dialog::command(id, notification);
    }
    bool saw(std::initializer_list<Event> wanted) const {
        auto it = events.begin();
        for (const Event& e : wanted) {
            it = std::find(it, events.end(), e);
            if (it == events.end()) return false;
            ++it;
        }
        return true;
    }

    EditLine name;
    ListBox wells;
    ComboBox units;
    std::vector<Event> events;
    int moreAnswer = 0;
    std::string chosenName, chosenWell;
    int chosenUnit = -1;
};

void sendKey(QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QCoreApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    QCoreApplication::sendEvent(w, &release);
}

// Collects the failures of a script that is meant to fail.
struct FailingSession {
    explicit FailingSession(const std::string& script) : s(script) {
        s.user().setFailHandler([this](const std::string& why) { failures.push_back(why); });
    }
    ScriptedSession s;
    std::vector<std::string> failures;
};

} // namespace

TEST(Dialogs, ResourceDialogRunsModallyDrivenByTheScript) {
    TestApp app;
    app.show();
    ScriptedSession s(R"(
dialog D_TEST
  set 101 "Well-12345"
  check 102 1
  check 104 1
  check 108 1
  select 105 "W-12"
  select 106 1
  press 107
  yes
  press 1
end
)");
    TestDialog d(&app, true);
    EXPECT_EQ(d.endCode(), IDOK);
    EXPECT_FALSE(d.isOpen());
    EXPECT_FALSE(d.isVisible());
    // Typed text stops at the length limit.
    EXPECT_EQ(d.chosenName, "Well-123");
    EXPECT_EQ(d.checkState(102), 1);
    // A radio button unchecks the others of its group, not those of the next.
    EXPECT_EQ(d.checkState(103), 0);
    EXPECT_EQ(d.checkState(104), 1);
    EXPECT_EQ(d.checkState(108), 1);
    EXPECT_EQ(d.chosenWell, "W-12");
    EXPECT_EQ(d.wells.text(0), "W-1"); // the list sorts
    EXPECT_EQ(d.chosenUnit, 1);
    EXPECT_EQ(d.moreAnswer, IDYES);
    EXPECT_TRUE(d.saw({{101, NotifySetFocus},
                       {101, NotifyChange},
                       {101, NotifyKillFocus},
                       {102, NotifySetFocus},
                       {102, NotifyClicked},
                       {104, NotifyClicked},
                       {105, NotifySelChange},
                       {106, NotifySelChange},
                       {107, NotifyClicked},
                       {IDOK, NotifyClicked},
                       {IDOK, NotifyKillFocus}}));
    // The focus went back to the owner as the dialog ended.
    EXPECT_EQ(Window::focusWindow(), &app);
    EXPECT_TRUE(s.finished());
    EXPECT_TRUE(s.failures().empty());
    EXPECT_EQ(s.transcript().front(), "dialog \"D_TEST\"");
}

TEST(Dialogs, ScriptMistakesInADialogFail) {
    struct Case {
        const char* script;
        const char* failure;
    } cases[] = {
        {"dialog D_TEST\n  press 110\nend\n", "cannot do line 2"},        // greyed button
        {"dialog D_TEST\n  set 100 \"x\"\nend\n", "cannot do line 2"},    // a static text
        {"dialog D_TEST\n  select 105 7\nend\n", "cannot do line 2"},     // no such line
        {"dialog D_TEST\n  select 105 \"W-9\"\nend\n", "cannot do line 2"},
        {"dialog D_TEST\n  check 103 0\n  press 2\nend\n", ""},          // already unchecked: fine
        {"dialog D_TEST\n  press 999\nend\n", "cannot do line 2"},
        {"dialog \"Test Dialog\"\n  press 2\nend\n", ""},                 // by caption
        {"dialog D_OTHER\nend\n", "but the script has line 1"},
    };
    for (const auto& c : cases) {
        FailingSession f(c.script);
        TestDialog d(nullptr, true);
        if (*c.failure) {
            ASSERT_FALSE(f.failures.empty()) << c.script;
            EXPECT_NE(f.failures.front().find(c.failure), std::string::npos) << f.failures.front();
        } else {
            EXPECT_TRUE(f.failures.empty()) << c.script << (f.failures.empty() ? "" : f.failures.front());
        }
    }
}

TEST(Dialogs, PressingAListDoubleClicksItsLine) {
    ScriptedSession s("dialog D_TEST\n  select 105 0\n  press 105\n  press 2\nend\n");
    TestDialog d(nullptr, true);
    EXPECT_TRUE(d.saw({{105, NotifySelChange}, {105, NotifyDoubleClick}, {IDCANCEL, NotifyClicked}}));
    EXPECT_EQ(d.endCode(), IDCANCEL);
    FailingSession f("dialog D_TEST\n  press 105\n  press 2\nend\n");
    TestDialog none(nullptr, true);
    EXPECT_FALSE(f.failures.empty()); // nothing selected to double-click
}

TEST(Dialogs, UnitsConvertWithTheDialogFontsCharacterSize) {
    DialogBaseUnits base = dialogBaseUnits(dialogFont("MS Sans Serif", 8));
    ASSERT_GT(base.x, 0);
    ASSERT_GT(base.y, 0);
    TestDialog d(nullptr, false);
    EXPECT_EQ(d.baseUnits().x, base.x);
    WindowRect client = dialogUnitsToPixels(base, 10, 10, 180, 150);
    EXPECT_EQ(d.clientWidth(), client.width);
    EXPECT_EQ(d.clientHeight(), client.height);
    WindowRect edit = dialogUnitsToPixels(base, 38, 4, 90, 12);
    QRect g = d.item(101)->geometry();
    EXPECT_EQ((WindowRect{g.x(), g.y(), g.width(), g.height()}), edit);
    // A combo box's table height holds its drop-down list too.
    EXPECT_EQ(d.item(106)->height(), d.item(106)->sizeHint().height());

    struct Case {
        DialogBaseUnits base;
        int x, y, w, h;
        WindowRect px;
    } cases[] = {
        {{6, 13}, 4, 8, 40, 16, {6, 13, 60, 26}},
        {{7, 16}, 138, 60, 165, 47, {242, 120, 289, 94}},
        {{8, 16}, 150, 175, 3, 1, {300, 350, 6, 2}},
    };
    for (const auto& c : cases) EXPECT_EQ(dialogUnitsToPixels(c.base, c.x, c.y, c.w, c.h), c.px);
}

TEST(Dialogs, EnterPressesTheDefaultOrTheFocusedButton) {
    {
        TestDialog d(nullptr, false);
        d.showModeless();
        EXPECT_EQ(d.defaultId(), IDOK);
        sendKey(d.item(101), Qt::Key_Return);
        EXPECT_EQ(d.endCode(), IDOK);
        EXPECT_FALSE(d.isOpen());
    }
    {
        TestDialog d(nullptr, false);
        d.showModeless();
        d.setItemFocus(IDCANCEL);
        EXPECT_EQ(d.focusId(), IDCANCEL);
        sendKey(d.item(IDCANCEL), Qt::Key_Return);
        EXPECT_EQ(d.endCode(), IDCANCEL);
    }
    {
        TestDialog d(nullptr, false);
        d.showModeless();
        sendKey(d.item(105), Qt::Key_Escape);
        EXPECT_EQ(d.endCode(), IDCANCEL);
    }
    {
        // A multi-line edit that wants Enter keeps it.
        TestDialog d(nullptr, false);
        d.showModeless();
        d.setItemFocus(109);
        sendKey(d.item(109), Qt::Key_A, Qt::NoModifier, "a");
        sendKey(d.item(109), Qt::Key_Return, Qt::NoModifier, "\r");
        EXPECT_TRUE(d.isOpen());
        EXPECT_EQ(d.itemText(109), "a\r\n");
    }
}

TEST(Dialogs, DefaultActionAndTabCanBeTheDialogs) {
    // As the name selection dialog does: Enter cancels while Cancel has the focus.
    class PickDialog : public TestDialog {
    public:
        PickDialog() : TestDialog(nullptr, false) {}
        int defaultAction() override {
            ++enters;
            end(focusId() == IDCANCEL ? IDCANCEL : IDOK);
            return 1;
        }
        int enters = 0;
    };
    PickDialog d;
    d.showModeless();
    sendKey(d.item(101), Qt::Key_Tab);
    EXPECT_EQ(d.focusId(), 102);
    EXPECT_TRUE(d.saw({{101, NotifyKillFocus}}));
    sendKey(d.item(102), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(d.focusId(), 101);
    sendKey(d.item(101), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(d.enters, 1);
    EXPECT_EQ(d.endCode(), IDOK);
}

TEST(Dialogs, LaidOutInCodeByFractions) {
    class FieldDialog : public Dialog {
    public:
        FieldDialog()
            : Dialog(nullptr, 64, 11, 140, 140, "New Field"),
              name(this, 10, " ", WindowPlace::fractions(0.4, 0.0286, 0.5538, 0.1)),
              type(this, 11, "Type", WindowPlace::fractions(0.0615, 0.2429, 0.8923, 0.6143)),
              ident(&type, 12, "Well Ident", WindowPlace::fractions(0.069, 0.1163, 0.8448, 0.1395)),
              character(&type, 13, "Character", WindowPlace::fractions(0.069, 0.2326, 0.8448, 0.1395)),
              ok(this, IDOK, "&OK", WindowPlace::fractions(0.2, 0.8857, 0.2923, 0.0857)),
              cancel(this, IDCANCEL, "&Cancel", WindowPlace::fractions(0.5231, 0.8857, 0.2923, 0.0857)) {
            ident.check();
            runModal();
        }
        int command(int id, int notification) override {
            if (notification == NotifyClicked) clicked.push_back(id);
            if (id == IDOK && notification == NotifyClicked) picked = type.selected();
            return Dialog::command(id, notification);
        }
        EditLine name;
        ExclusiveGroup type;
        RadioButton ident, character;
        PushButton ok, cancel;
        std::vector<int> clicked;
        int picked = 0;
    };
    ScriptedSession s("dialog \"New Field\"\n  set 10 \"Depth\"\n  check 13 1\n  press 1\nend\n");
    FieldDialog d;
    WindowRect client = dialogUnitsToPixels(systemBaseUnits(), 64, 11, 140, 140);
    EXPECT_EQ(d.clientWidth(), client.width);
    EXPECT_EQ(d.name.rect(), WindowPlace::fractions(0.4, 0.0286, 0.5538, 0.1).in(client.width, client.height));
    EXPECT_EQ(d.character.rect(),
              WindowPlace::fractions(0.069, 0.2326, 0.8448, 0.1395).in(d.type.clientWidth(), d.type.clientHeight()));
    EXPECT_EQ(d.name.text(), "Depth");
    EXPECT_EQ(d.picked, 13);
    EXPECT_FALSE(d.ident.isChecked());
    EXPECT_EQ(d.clicked, (std::vector<int>{13, IDOK}));
    EXPECT_TRUE(s.failures().empty());
}

TEST(Dialogs, ItemsByIdForThePrograms) {
    TestDialog d(nullptr, false);
    d.setItemInt(101, -42);
    bool ok = false;
    EXPECT_EQ(d.itemInt(101, &ok), -42);
    EXPECT_TRUE(ok);
    d.setItemText(101, "12x");
    d.itemInt(101, &ok);
    EXPECT_FALSE(ok);
    d.checkRadio(103, 104, 104);
    EXPECT_EQ(d.checkState(103), 0);
    EXPECT_EQ(d.checkState(104), 1);
    d.checkRadio(103, 104, 103);
    EXPECT_EQ(d.checkState(104), 0);
    d.checkItem(102, 1);
    EXPECT_EQ(d.checkState(102), 1);
    d.enableItem(107, false);
    EXPECT_FALSE(d.item(107)->isEnabled());
    EXPECT_EQ(d.itemText(100), "&Name:");
    d.setDefaultId(107);
    EXPECT_EQ(d.defaultId(), 107);
}

TEST(Dialogs, OutliveTheirOwnerSafely) {
    auto* app = new TestApp();
    TestDialog d(app, false);
    d.showModeless();
    delete app; // takes the dialog's window with it
    EXPECT_FALSE(d.isValid());
    EXPECT_EQ(d.item(101), nullptr);
    d.setItemText(101, "gone");
    d.end(IDOK);
    EXPECT_EQ(d.endCode(), IDOK);
}

TEST(Dialogs, WithoutTheResourceThereIsNoWindow) {
    Dialog d("NO_SUCH_DIALOG", nullptr);
    EXPECT_FALSE(d.isValid());
    EXPECT_EQ(d.runModal(), -1);
    EXPECT_EQ(findDialogResource("d_Test"), &D_TEST);
}

TEST(Controls, ListBoxSearchSelectionAndRedraw) {
    TestApp app;
    ListBox list(&app, 1, WindowPlace::pixels(0, 0, 100, 100));
    for (const char* t : {"Alpha", "beta", "Beta2", "gamma"}) list.addString(t);
    struct Case {
        const char* text;
        int after;
        bool exact;
        int found;
    } cases[] = {
        {"be", -1, false, 1}, {"BE", 1, false, 2}, {"be", 2, false, 1}, // wraps round
        {"x", -1, false, -1}, {"beta", -1, true, 1}, {"BETA2", 0, true, 2},
        {"bet", -1, true, -1}, {"", -1, false, 0},
    };
    for (const auto& c : cases) {
        int got = c.exact ? list.findStringExact(c.text, c.after) : list.findString(c.text, c.after);
        EXPECT_EQ(got, c.found) << c.text << " after " << c.after;
    }
    int notified = 0;
    list.setHandler([&](Control&, int) { ++notified; });
    EXPECT_EQ(list.selectString("GAM"), 3);
    EXPECT_EQ(list.selected(), 3);
    EXPECT_EQ(list.select(-1), -1);
    EXPECT_EQ(list.selected(), -1);
    EXPECT_EQ(list.select(9), -1);
    EXPECT_EQ(notified, 0); // the program's selections do not notify
    EXPECT_EQ(list.insertString(0, "first"), 0);
    EXPECT_EQ(list.text(0), "first");
    EXPECT_EQ(list.deleteString(0), 4);
    EXPECT_EQ(list.deleteString(7), -1);
    list.setRedraw(false);
    EXPECT_FALSE(list.clientWidget()->updatesEnabled());
    list.setRedraw(true);
    EXPECT_TRUE(list.clientWidget()->updatesEnabled());
    list.clear();
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(list.findString("a"), -1);

    ListBox sorted(&app, 2, WindowPlace::pixels(0, 0, 100, 100), LBS_SORT);
    for (const char* t : {"W-3", "w-2", "W-12", "W-1"}) sorted.addString(t);
    EXPECT_EQ(sorted.text(0), "W-1");
    EXPECT_EQ(sorted.text(1), "W-12");
    EXPECT_EQ(sorted.text(2), "w-2");
    EXPECT_EQ(sorted.text(3), "W-3");
}

TEST(Controls, AListMovedThroughShowsWhatAWholeRepaintShows) {
    // Each selection repaints only what it changed and what a scroll
    // uncovers: what is on the screen then must be what drawing the whole
    // list anew gives, in single and multiple selection, moving down past
    // the bottom, back up past the top, by jumps, and to no line.
    for (unsigned style : {0u, unsigned(LBS_EXTENDEDSEL)}) {
        SCOPED_TRACE(testing::Message() << "style " << style);
        TestApp app;
        app.show();
        ListBox list(&app, 1, WindowPlace::pixels(0, 0, 120, 160), WS_BORDER | WS_VSCROLL | LBS_NOTIFY | style);
        std::vector<std::string> lines;
        for (int i = 0; i < 60; ++i) lines.push_back("W-" + std::to_string(i));
        list.addStrings(lines);
        QWidget* top = list.clientWidget()->window();
        auto onScreen = [&] {
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
            const QPoint at = list.clientWidget()->mapTo(top, QPoint(0, 0));
            return QGuiApplication::primaryScreen()
                ->grabWindow(top->winId(), at.x(), at.y(), list.clientWidget()->width(),
                             list.clientWidget()->height())
                .toImage()
                .convertToFormat(QImage::Format_RGB32);
        };
        auto drawnAnew = [&] { return list.clientWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32); };
        std::vector<int> moves;
        for (int i = 0; i < 25; ++i) moves.push_back(i);
        for (int i = 24; i >= 0; --i) moves.push_back(i);
        for (int i : {40, 3, 59, -1, 30}) moves.push_back(i);
        for (int row : moves) {
            list.select(row);
            const QImage shown = onScreen();
            ASSERT_FALSE(shown.isNull());
            ASSERT_EQ(shown, drawnAnew()) << "after selecting " << row;
        }
    }
}

TEST(Controls, ASelectionMadeInAnswerToTheUsersKeyHolds) {
    // The owner refuses the move and puts the selection back, as a data
    // program does when the record shown cannot be left.
    TestApp app;
    app.show();
    ListBox list(&app, 1, WindowPlace::pixels(0, 0, 100, 100));
    for (const char* t : {"W-1", "W-2", "W-3"}) list.addString(t);
    list.select(0);
    std::vector<int> heard;
    list.setHandler([&](Control& c, int notification) {
        if (notification != NotifySelChange) return;
        heard.push_back(static_cast<ListBox&>(c).selected());
        static_cast<ListBox&>(c).select(0);
    });
    list.setFocus();
    for (int i = 0; i < 2; ++i) {
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QCoreApplication::sendEvent(list.clientWidget(), &down);
        QCoreApplication::processEvents();
        EXPECT_EQ(list.selected(), 0);
    }
    EXPECT_EQ(heard, (std::vector<int>{1, 1}));
}

TEST(Controls, MultipleSelection) {
    TestApp app;
    MultiListBox list(&app, 1, WindowPlace::pixels(0, 0, 100, 100));
    for (const char* t : {"A", "B", "C"}) list.addString(t);
    list.setSelected(1, true);
    list.setSelected(2, true);
    EXPECT_EQ(list.selectedIndexes(), (std::vector<int>{1, 2}));
    EXPECT_TRUE(list.isSelected(2));
    list.setSelected(-1, false);
    EXPECT_EQ(list.selectedCount(), 0);
    list.setSelected(-1, true);
    EXPECT_EQ(list.selectedCount(), 3);
}

TEST(Controls, EditLinesAndEditBoxes) {
    TestApp app;
    EditLine line(&app, 1, "start", WindowPlace::pixels(0, 0, 100, 20));
    EXPECT_EQ(line.text(), "start");
    line.limitText(5);
    line.setText("abcdefgh");
    EXPECT_EQ(line.text(), "abcde");
    line.selectAll();
    int a = 0, b = 0;
    line.selection(a, b);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 5);
    line.setSelection(1, 3);
    line.selection(a, b);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 3);
    line.setSelection(2, -1);
    line.selection(a, b);
    EXPECT_EQ(b, 5);
    line.limitText(0);
    line.setText("M\xFCller");
    EXPECT_EQ(static_cast<QLineEdit*>(line.clientWidget())->text(), QString::fromUtf8("Müller"));
    EXPECT_EQ(line.text(), "M\xFCller");

    EditBox box(&app, 2, "one\r\ntwo", WindowPlace::pixels(0, 30, 100, 60));
    EXPECT_EQ(box.lineCount(), 2);
    EXPECT_EQ(box.text(), "one\r\ntwo");
    box.limitText(6);
    static_cast<QPlainTextEdit*>(box.clientWidget())->insertPlainText("xyz");
    EXPECT_LE(static_cast<QPlainTextEdit*>(box.clientWidget())->toPlainText().size(), 6);
}

TEST(Controls, ComboBoxes) {
    TestApp app;
    ComboBox edit(&app, 1, WindowPlace::pixels(0, 0, 100, 20), CBS_DROPDOWN);
    edit.setEditText("mm");
    edit.addString("m");
    edit.addString("cm");
    EXPECT_EQ(edit.editText(), "mm"); // adding lines leaves the edit field
    EXPECT_EQ(edit.selected(), -1);
    EXPECT_EQ(edit.select(1), 1);
    EXPECT_EQ(edit.editText(), "cm");
    EXPECT_EQ(edit.findString("C"), 1);
    EXPECT_EQ(edit.findStringExact("M"), 0);
    edit.limitText(3);
    edit.setEditText("kilometre");
    EXPECT_EQ(edit.editText(), "kil");

    ComboBox list(&app, 2, WindowPlace::pixels(0, 30, 100, 20), CBS_DROPDOWNLIST | CBS_SORT);
    for (const char* u : {"ft", "cm", "m"}) list.addString(u);
    EXPECT_EQ(list.text(0), "cm");
    EXPECT_EQ(list.selectString("m"), 2);
    EXPECT_EQ(list.text(), "m");
    EXPECT_EQ(list.deleteString(0), 2);
    list.clear();
    EXPECT_EQ(list.count(), 0);
}

TEST(Controls, ButtonsNotifyTheirHandlerOrTheOwner) {
    class Owner : public View {
    public:
        using View::View;
        int command(int id, int notification) override {
            got.push_back({id, notification});
            return 1;
        }
        std::vector<Event> got;
    };
    TestApp app;
    Owner owner(&app, WindowPlace::pixels(0, 0, 300, 200));
    PushButton zoom(&owner, 21, "Zoom In", WindowPlace::pixels(0, 0, 80, 24));
    CheckBox manual(&owner, 22, "Manual", WindowPlace::pixels(0, 30, 80, 24), BS_CHECKBOX);
    CheckBox three(&owner, 23, "Three", WindowPlace::pixels(0, 60, 80, 24), BS_AUTO3STATE);
    int handled = 0;
    zoom.setHandler([&](Control& c, int n) { handled += c.id() == 21 && n == NotifyClicked; });
    EXPECT_TRUE(zoom.press());
    EXPECT_EQ(handled, 1);
    EXPECT_TRUE(manual.press());
    EXPECT_EQ(manual.isChecked(), 0); // checking is the owner's business
    three.press();
    three.press();
    EXPECT_EQ(three.isChecked(), 2);
    EXPECT_EQ(owner.got, (std::vector<Event>{{22, NotifyClicked}, {23, NotifyClicked}, {23, NotifyClicked}}));
    zoom.setState(true);
    EXPECT_TRUE(zoom.state());
    zoom.enable(false);
    EXPECT_FALSE(zoom.press());
}

namespace {
const DialogItem iconItems[] = {{CTL_STATIC, 100, "WARNING", 10, 6, 20, 20, SS_ICON}};
const DialogResource D_ICON = {"D_ICON", "", 10, 10, 60, 40, WS_POPUP | WS_BORDER, "MS Sans Serif", 8, iconItems};
VEK_DIALOG_RESOURCE(D_ICON);
} // namespace

TEST(Dialogs, AnIconShowsTheInstallationsPictureOfItsName) {
    TempDir installation;
    ScopedEnv vek("VEK", installation.path());
    {
        Dialog d("D_ICON", nullptr);
        auto* label = qobject_cast<QLabel*>(d.item(100));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), "WARNING") << "no picture: the name";
    }
    ASSERT_TRUE(writeFile(installation.file("warning.png"), readFile(sourceDir() + "/install/warning.png")));
    Dialog d("D_ICON", nullptr);
    auto* label = qobject_cast<QLabel*>(d.item(100));
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->text().isEmpty());
    EXPECT_FALSE(label->pixmap().isNull());
    EXPECT_EQ(label->pixmap().width(), 32);
}
