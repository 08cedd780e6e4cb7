// The entry window driven by key and mouse events offscreen: moving
// between fields, committing values, the entry hooks and the codes the
// owner hears.
#include "forms_fixture.h"

#include "forms/datacolumn.h"
#include "forms/datafield.h"
#include "forms/dazuruln.h"
#include "forms/editwin.h"
#include "forms/formport.h"
#include "forms/textfield.h"
#include "platform/core/classregistry.h"
#include "platform/views/appview.h"
#include "platform/views/imagecheck.h"
#include "platform/views/keycodes.h"
#include "support/qtevents.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>

namespace {

void settle() {
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

DataField* dataAt(Form& form, const char* name, int x, int y, int w, int h, bool protect = false) {
    auto* f = new DataField();
    f->setName(name);
    f->TextField::setText(name);
    f->setRect(x, y, w, h);
    f->setProtected(protect);
    form.addField(f, true);
    return f;
}

struct Owner {
    std::vector<int> codes;
    static void hear(void* owner, int32_t code) { static_cast<Owner*>(owner)->codes.push_back(code); }
};

// A form of data fields (one protected), a data column and a text field,
// shown in an entry window over the main window.
class EditWinTest : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        a = dataAt(form, "A", 100, 100, 600, 120);
        b = dataAt(form, "B", 800, 100, 600, 120, true);
        c = dataAt(form, "C", 100, 300, 600, 120);
        col = new DataColumn();
        col->setName("Col");
        col->setRect(800, 300, 600, 500);
        form.addField(col, true);
        d = dataAt(form, "D", 100, 500, 600, 120);
        auto* t = new TextField();
        t->setName("T");
        t->setRect(100, 900, 600, 100);
        t->setText("Remarks");
        form.addField(t, true);
        app = std::make_unique<AppView>("Entry");
        app->show();
        win = std::make_unique<EditWin>(&form, app.get());
        win->setOwner(&owner, &Owner::hear);
        settle();
    }
    void TearDown() override {
        win.reset();
        app.reset();
        settle();
        FormsTest::TearDown();
    }

    QWidget* line() { return win->editLine() ? win->editLine()->clientWidget() : nullptr; }
    // A key pressed in the edit line (or the window when there is none).
    void press(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QWidget* target = line() && line()->isVisible() ? line() : win->clientWidget();
        QKeyEvent e(QEvent::KeyPress, key, mods);
        QCoreApplication::sendEvent(target, &e);
        settle();
    }
    void click(Field* f) {
        int x, y, w, h;
        ASSERT_TRUE(f->deviceRect(x, y, w, h));
        leftClick(win->clientWidget(), QPointF(x + w / 2, y + h / 2));
        settle();
    }
    std::string lineText() { return win->editLine() ? win->editLine()->text() : "(none)"; }

    Form form;
    DataField *a = nullptr, *b = nullptr, *c = nullptr, *d = nullptr;
    DataColumn* col = nullptr;
    std::unique_ptr<AppView> app;
    std::unique_ptr<EditWin> win;
    Owner owner;
};

} // namespace

TEST_F(EditWinTest, SetUpCollectsTheEditableFields) {
    ASSERT_EQ(win->editableCount(), 5); // data fields and the column, protected or not
    EXPECT_EQ(win->editableAt(0), a);
    EXPECT_EQ(win->editableAt(1), b);
    EXPECT_EQ(win->editableAt(3), col);
    EXPECT_EQ(win->currentIndex(), -1);
    EXPECT_EQ(win->currentField(), nullptr);
    EXPECT_EQ(win->editLine(), nullptr);
    int l, t, r, bo;
    win->formBox(l, t, r, bo);
    EXPECT_EQ(std::vector<int>({l, t, r, bo}), std::vector<int>({100, 100, 1400, 1000}));
    EXPECT_TRUE(a->isValueLaidOut());
    ASSERT_NE(win->verticalScrollBar(), nullptr);
    EXPECT_EQ(win->verticalScrollBar()->lineStep(), (1000 - 100 + 1) / 16 + 1);
    EXPECT_EQ(win->verticalScrollBar()->pageStep(), 4 * win->verticalScrollBar()->lineStep());
    EXPECT_NE(ClassRegistry::instance().find("EditWin"), nullptr);
    EXPECT_NE(ClassRegistry::instance().find("DazuRULN"), nullptr);
}

TEST_F(EditWinTest, TabAndShiftTabPassProtectedFieldsAndColumns) {
    win->gotoIndex(0);
    ASSERT_EQ(win->currentField(), a);
    ASSERT_NE(line(), nullptr);
    press(Qt::Key_Tab);
    EXPECT_EQ(win->currentField(), c); // B is protected
    press(Qt::Key_Return);
    EXPECT_EQ(win->currentField(), d); // the column is no data field
    press(Qt::Key_Tab);
    // Past the last: no field current, edit line hidden, owner told 4.
    EXPECT_EQ(win->currentIndex(), -1);
    EXPECT_EQ(win->currentField(), nullptr);
    EXPECT_FALSE(line()->isVisible());
    EXPECT_EQ(owner.codes, std::vector<int>({EditWinPastLast}));

    win->gotoIndex(4);
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(win->currentField(), c);
    press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(win->currentField(), a);
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(win->currentIndex(), -1);
    EXPECT_EQ(owner.codes, std::vector<int>({EditWinPastLast, EditWinBeforeFirst}));
}

TEST_F(EditWinTest, ArrowsGoToTheFieldAboveAndBelow) {
    win->gotoIndex(0);
    press(Qt::Key_Down);
    EXPECT_EQ(win->currentField(), c);
    press(Qt::Key_Down);
    EXPECT_EQ(win->currentField(), d);
    press(Qt::Key_Up);
    EXPECT_EQ(win->currentField(), c);
    press(Qt::Key_Up);
    EXPECT_EQ(win->currentField(), a);
    press(Qt::Key_Up);
    EXPECT_EQ(win->currentIndex(), -1);
    win->gotoIndex(4);
    press(Qt::Key_Down); // below D only the text field
    EXPECT_EQ(win->currentIndex(), -1);
    EXPECT_EQ(owner.codes, std::vector<int>({EditWinBeforeFirst, EditWinPastLast}));
}

TEST_F(EditWinTest, PageKeysCommitSelectTheFirstAndTellTheOwner) {
    struct Case {
        int key;
        Qt::KeyboardModifiers mods;
        int code;
    } cases[] = {
        {Qt::Key_PageUp, Qt::NoModifier, EditWinPageUp},
        {Qt::Key_PageDown, Qt::NoModifier, EditWinPageDown},
        {Qt::Key_Home, Qt::ControlModifier, EditWinCtrlHome},
        {Qt::Key_End, Qt::ControlModifier, EditWinCtrlEnd},
    };
    for (const Case& k : cases) {
        owner.codes.clear();
        win->gotoIndex(2);
        static_cast<QLineEdit*>(line())->setText(QString::number(k.code));
        press(k.key, k.mods);
        EXPECT_EQ(owner.codes, std::vector<int>({k.code}));
        EXPECT_EQ(win->currentField(), a);
        EXPECT_EQ(std::string(c->value()), std::to_string(k.code));
    }
    // Keys outside the table are the edit line's.
    EXPECT_EQ(win->keyDown('A'), 0);
    EXPECT_EQ(win->keyDown(VK_HOME), 0);
}

TEST_F(EditWinTest, TypedValuesAreCommittedAndHooksAsked) {
    struct Hooks {
        int accept = 1;
        std::vector<std::string> asked, changed;
        static int validate(void* t, DataField* f) {
            auto* h = static_cast<Hooks*>(t);
            h->asked.push_back(f->value());
            return h->accept;
        }
        static void change(void* t, DataField* f) { static_cast<Hooks*>(t)->changed.push_back(f->value()); }
    } hooks;
    a->setCallbacks(&hooks, &Hooks::change, &Hooks::validate);
    a->setText("12.5   ");
    win->gotoIndex(0);
    EXPECT_EQ(lineText(), "12.5"); // trailing blanks left out
    int s, e;
    win->editLine()->selection(s, e);
    EXPECT_EQ(std::vector<int>({s, e}), std::vector<int>({0, 4})); // selected whole

    static_cast<QLineEdit*>(line())->setText("bad");
    hooks.accept = 0;
    ScriptedSession session("");
    press(Qt::Key_PageUp);
    // Refused: a beep, still on A with the text, the owner not told.
    EXPECT_EQ(session.transcript(), std::vector<std::string>({"beep"}));
    EXPECT_EQ(win->currentField(), a);
    EXPECT_EQ(lineText(), "bad");
    EXPECT_TRUE(line()->isVisible());
    EXPECT_STREQ(a->value(), "bad");
    EXPECT_TRUE(owner.codes.empty());
    EXPECT_TRUE(hooks.changed.empty());

    hooks.accept = 1;
    static_cast<QLineEdit*>(line())->setText("42");
    press(Qt::Key_Tab);
    EXPECT_STREQ(a->value(), "42");
    EXPECT_EQ(hooks.asked, std::vector<std::string>({"bad", "42"}));
    EXPECT_EQ(hooks.changed, std::vector<std::string>({"42"}));
    EXPECT_EQ(win->currentField(), c);

    // One character is not selected when the line opens.
    d->setText("7");
    win->gotoField(d);
    win->editLine()->selection(s, e);
    EXPECT_EQ(s, e);
}

TEST_F(EditWinTest, AFieldPickedWithTheMouseKeepsWhatWasTyped) {
    win->gotoIndex(0);
    static_cast<QLineEdit*>(line())->setText("typed");
    click(c);
    EXPECT_EQ(win->currentField(), c);
    EXPECT_STREQ(a->value(), "typed");
    // The mouse may pick protected fields and columns.
    click(b);
    EXPECT_EQ(win->currentField(), b);
    click(col);
    EXPECT_EQ(win->currentField(), col);
    // Outside every field nothing happens.
    EXPECT_EQ(win->mouseDown(2, 2, 0), 0);
    EXPECT_EQ(win->currentField(), col);
}

TEST_F(EditWinTest, EditLineLiesOverTheValueAndTheFormIsPainted) {
    a->setText("W-12");
    win->gotoIndex(0);
    int x, y, w, h;
    ASSERT_TRUE(a->valueRect(x, y, w, h));
    WindowRect r = win->editLine()->rect();
    EXPECT_EQ(r.x, x);
    EXPECT_EQ(r.y, y - 1);
    EXPECT_EQ(r.width, w);
    EXPECT_EQ(r.height, h + 2);
    QImage shot = win->clientWidget()->grab().toImage();
    ASSERT_TRUE(shot.save(QString::fromStdString(workFile("editwin.png"))));
    int fx, fy, fw, fh;
    c->deviceRect(fx, fy, fw, fh);
    // C's border and label are on the window.
    EXPECT_TRUE(inkBox(shot.copy(fx - 2, fy - 2, fw + 4, fh + 4)).has_value());
}

TEST_F(EditWinTest, FocusStartsAtTheFirstFieldOrSaysThereIsNone) {
    win->onSetFocus();
    EXPECT_EQ(win->currentField(), a);
    Form empty;
    auto* t = new TextField();
    t->setRect(0, 0, 100, 100);
    empty.addField(t, true);
    EditWin none(&empty, app.get(), 0, 0, 200, 200);
    Owner heard;
    none.setOwner(&heard, &Owner::hear);
    none.onSetFocus();
    EXPECT_EQ(heard.codes, std::vector<int>({EditWinPastLast}));
    EXPECT_EQ(none.onEnter(), 1);
}

TEST_F(FormsTest, ScrollStepsAndAFieldScrolledIntoView) {
    Form form;
    auto* top = new DataField();
    top->setRect(0, 0, 300, 100);
    auto* far = new DataField();
    far->setRect(3000, 1499, 300, 100); // the fields span 0 to 1599
    auto* wide = new DataField();
    wide->setRect(100, 200, 3000, 100); // wider than the window
    form.addField(top, true);
    form.addField(far, true);
    form.addField(wide, true);
    AppView app("Scroll");
    app.show();
    EditWin win(&form, &app, 0, 0, 300, 200);
    settle();
    ScrollBar* v = win.verticalScrollBar();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->lineStep(), 101);
    EXPECT_EQ(v->pageStep(), 404);
    EXPECT_EQ(v->minimum(), 0);
    EXPECT_EQ(v->maximum(), 1599);
    EXPECT_TRUE(v->isVisible());

    win.gotoIndex(1);
    // The far field is scrolled so that it lies in the window.
    EXPECT_LT(form.originX(), 0);
    int x, y, w, h;
    far->deviceRect(x, y, w, h);
    EXPECT_GE(x, 0);
    EXPECT_LE(x + w, win.clientWidth() + 1);
    EXPECT_EQ(win.horizontalScrollBar()->position(), -form.originX());
    // Of a field wider than the window the left edge shows.
    win.gotoIndex(2);
    wide->deviceRect(x, y, w, h);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(form.originX(), -100);
    win.gotoIndex(0);
    EXPECT_EQ(form.originX(), 0);
    EXPECT_EQ(form.originY(), 0);

    // The user pages down: the current field comes back into view at once.
    QScrollBar* bar = nullptr;
    for (QScrollBar* b : win.widget()->findChildren<QScrollBar*>())
        if (b->orientation() == Qt::Vertical) bar = b;
    ASSERT_NE(bar, nullptr);
    win.stopEditing();
    Field* current = win.currentField();
    win.gotoIndex(-1); // without a current field the form just scrolls
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    settle();
    EXPECT_EQ(form.originY(), -404);
    win.gotoField(current);
    EXPECT_EQ(form.originY(), 0);
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    settle();
    EXPECT_EQ(form.originY(), 0);
    EXPECT_EQ(v->position(), 0);
    EXPECT_EQ(win.currentField(), top);
}
