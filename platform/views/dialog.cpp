/*
 * Builds dialogs from registered tables or from code, shows them, and sends keys and scripted
 * steps to their controls. The constructors go through buildEmpty, which makes the Qt window, the
 * base units and the key filter that later steps depend on; build then adds the controls. runModal
 * hands the driver to the user interface and reads the code that end() left behind. Real keys and
 * scripted presses of Enter meet in dialogKey, and from there go through defaultAction or
 * cancelAction to pressItem and command. The flags open_ and running_ tell these paths whether the
 * dialog has ended and whether a Qt event loop must be left.
 */
#include "platform/views/dialog.h"

#include "platform/views/keycodes.h"
#include "platform/views/playback.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QScrollBar>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>
#include <map>

namespace {

// A static inside the function exists from its first use, so tables that register during static
// initialisation find the map ready whatever order the source files start in. Keys are upper case;
// the values are plain pointers that the map does not own.
std::map<std::string, const DialogResource*>& resources() {
    static std::map<std::string, const DialogResource*> map;
    return map;
}

// Changes ASCII letters only, so lookups do not depend on the locale.
std::string upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// A dialog without caption may still have a border of its own.
class DialogWidget : public QDialog {
public:
    DialogWidget(QWidget* parent, bool border) : QDialog(parent), border_(border) {}

protected:
    void paintEvent(QPaintEvent*) override {
        if (!border_) return;
        QPainter p(this);
        p.setPen(palette().color(QPalette::WindowText));
        // A one pixel pen draws a rectangle one pixel wider and higher than its size, so 100 by 50
        // is drawn as 99 by 49 to keep the right and bottom lines inside the widget.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }

private:
    bool border_;
};

// Gives the top-level window around the owner, even when the owner is a child deep inside it; null
// makes a dialog without a Qt parent.
QWidget* topOf(Window* owner) {
    if (!owner || !owner->widget()) return nullptr;
    return owner->widget()->window();
}

// Visibility is asked relative to the window, so a control in a dialog not yet shown still counts
// unless it, or a parent below the window, was hidden.
bool usable(QWidget* w) { return w && w->isEnabled() && w->isVisibleTo(w->window()); }

} // namespace

// The address is kept, so the resource must outlive all lookups. A second resource with the same
// name, in whatever case, replaces the first.
void registerDialogResource(const DialogResource& resource) { resources()[upper(resource.name)] = &resource; }

const DialogResource* findDialogResource(const std::string& name) {
    auto it = resources().find(upper(name));
    return it == resources().end() ? nullptr : it->second;
}

// The face is compared in upper case, but an unlisted face goes to Qt in its own spelling.
QFont dialogFont(const std::string& face, int size) {
    std::string f = upper(face);
    QFont font;
    if (f.empty() || f == "MS SANS SERIF" || f == "MS SHELL DLG" || f == "HELV" || f == "SYSTEM") {
        font.setFamily("Sans Serif");
        font.setStyleHint(QFont::SansSerif);
    } else if (f == "ARIAL") {
        font.setFamily("Liberation Sans");
    } else if (f == "TIMES NEW ROMAN") {
        font.setFamily("Liberation Serif");
    } else if (f == "COURIER" || f == "COURIER NEW") {
        font.setFamily("Liberation Mono");
    } else {
        font.setFamily(QString::fromStdString(face));
    }
    // Without a positive size, the system font (empty face) gets 10 points and a named face 8.
    font.setPointSize(size > 0 ? size : (f.empty() ? 10 : 8));
    return font;
}

DialogBaseUnits dialogBaseUnits(const QFont& font) {
    QFontMetrics fm(font);
    // The string has 52 letters, so dividing by 26 gives twice the average width, and adding 1
    // before halving rounds it: 390 pixels give 15, then 16 / 2 = 8.
    int w = fm.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    return {(w / 26 + 1) / 2, fm.height()};
}

DialogBaseUnits systemBaseUnits() { return dialogBaseUnits(dialogFont("", 0)); }

// Position and size are rounded separately, halves away from zero. With base.x 6, x = 1 and width
// = 1 each become 2 pixels, so the right edge is at 4, while x = 2 alone gives 3: neighbouring
// items can differ by a pixel.
WindowRect dialogUnitsToPixels(const DialogBaseUnits& base, int x, int y, int width, int height) {
    auto mx = [&](int v) { return static_cast<int>(std::lround(v * base.x / 4.0)); };
    auto my = [&](int v) { return static_cast<int>(std::lround(v * base.y / 8.0)); };
    return {mx(x), my(y), mx(width), my(height)};
}

// Keys in the dialog's control widgets, after the control's own handling.
class Dialog::Keys : public QObject {
public:
    // The parent is the dialog's widget, which deletes this filter; dialog_ is a plain pointer
    // that the Dialog destructor clears.
    Keys(Dialog* dialog, QObject* parent) : QObject(parent), dialog_(dialog) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        // False lets the event travel on to the widget, as for everything but key presses and for
        // keys that come after the Dialog object is gone.
        if (!dialog_ || event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
        WindowEventScope scope;
        return dialog_->dialogKey(static_cast<QWidget*>(watched), keyCodeFromEvent(*static_cast<QKeyEvent*>(event)));
    }
    Dialog* dialog_;
};

// The dialog as the scripted user drives it: each step acts as a person
// would, moving the focus to the control first.
class Dialog::Driver : public DialogDriver {
public:
    explicit Driver(Dialog& d) : d_(d) {}
    std::string resourceName() const override { return d_.resourceName_; }
    std::string caption() const override { return d_.title(); }

    bool setText(int id, const std::string& text) override {
        // The dialog is shown before the control is looked at, because focus can really move only
        // in a visible window.
        d_.ensureShown();
        QWidget* w = d_.item(id);
        if (!usable(w)) return false;
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            if (e->isReadOnly()) return false;
            focus(w);
            e->setText(toQt(text)); // as typed: cut to the length limit
            e->selectAll();
            // QLineEdit::setText emits textChanged but not textEdited, which Qt keeps for the
            // user's typing, so it is sent by hand with the text as it was after cutting.
            emit e->textEdited(e->text());
            return true;
        }
        if (auto* e = qobject_cast<QPlainTextEdit*>(w)) {
            if (e->isReadOnly()) return false;
            focus(w);
            setControlWidgetText(w, text);
            notifyControlWidget(w, NotifyChange);
            return true;
        }
        if (auto* c = qobject_cast<QComboBox*>(w)) {
            // A combo box without an edit field can take only text that is in its list, so the
            // text is looked up there.
            if (!c->isEditable()) return selectText(id, text);
            focus(w);
            c->setEditText(toQt(text));
            notifyControlWidget(w, NotifyChange);
            return true;
        }
        return false;
    }

    bool setCheck(int id, int state) override {
        d_.ensureShown();
        auto* b = qobject_cast<QAbstractButton*>(d_.item(id));
        if (!usable(b) || !b->isCheckable()) return false;
        auto current = [b] { return controlWidgetCheck(b); };
        // Clicking a radio button cannot turn it off, so a request for 0 succeeds only when it is
        // off already.
        if (qobject_cast<QRadioButton*>(b) && state == 0) return current() == 0;
        focus(b);
        // Clicks until the wanted state appears. A three-state box has two other states, and the
        // limit of three ends the loop for a control that never gets there.
        for (int clicks = 0; clicks < 3 && current() != state; ++clicks) {
            if (!clickControlWidget(b)) return false;
            unsigned type = controlWidgetStyle(b) & BS_TYPEMASK;
            // A box that does not check itself leaves it to the program.
            if (type != BS_AUTOCHECKBOX && type != BS_AUTO3STATE && type != BS_AUTORADIOBUTTON) break;
            if (!Window::isAlive(&d_) || !d_.open_) break;
        }
        return true;
    }

    // Index -1 means no selection; other values outside the list are refused before the focus
    // moves.
    bool selectIndex(int id, int index) override {
        d_.ensureShown();
        QWidget* w = d_.item(id);
        if (!usable(w)) return false;
        if (auto* l = qobject_cast<QListWidget*>(w)) {
            if (index < -1 || index >= l->count()) return false;
            focus(w);
            {
                // Qt's signals from the list are held back while the row changes, and the program
                // then gets one explicit notification below.
                QSignalBlocker quiet(l);
                if (index < 0) {
                    l->clearSelection();
                } else if (l->selectionMode() == QAbstractItemView::SingleSelection) {
                    l->setCurrentRow(index);
                } else {
                    // With multiple selection the row is added and the rows already selected stay.
                    l->setCurrentRow(index, QItemSelectionModel::Select);
                }
                l->viewport()->update();
            }
            notifyControlWidget(w, NotifySelChange);
            return true;
        }
        if (auto* c = qobject_cast<QComboBox*>(w)) {
            if (index < -1 || index >= c->count()) return false;
            focus(w);
            {
                QSignalBlocker quiet(c);
                c->setCurrentIndex(index);
            }
            notifyControlWidget(w, NotifySelChange);
            return true;
        }
        // A scroll bar takes the number as its position, as a person moving it.
        if (auto* b = qobject_cast<QScrollBar*>(w)) {
            // QScrollBar::setValue would quietly clamp a number out of range, so it is refused
            // here first.
            if (index < b->minimum() || index > b->maximum()) return false;
            b->setValue(index);
            return true;
        }
        return false;
    }

    bool selectText(int id, const std::string& text) override {
        QWidget* w = d_.item(id);
        if (!qobject_cast<QListWidget*>(w) && !qobject_cast<QComboBox*>(w)) return false;
        QStringList items = controlWidgetLines(w);
        QString want = toQt(text);
        // The passes go from strict to loose: exact, without outer spaces, then without regard to
        // case. Each one covers the whole list before the next begins, so with the lines "ok" and
        // "OK" the text "OK" picks index 1, although the last pass alone would stop at 0. Among
        // equal lines the first wins.
        for (int pass = 0; pass < 3; ++pass) {
            for (int i = 0; i < items.size(); ++i) {
                bool same = pass == 0   ? items[i] == want
                            : pass == 1 ? items[i].trimmed() == want.trimmed()
                                        : items[i].trimmed().compare(want.trimmed(), Qt::CaseInsensitive) == 0;
                if (same) return selectIndex(id, i);
            }
        }
        return false;
    }

    bool press(int id) override {
        d_.ensureShown();
        QWidget* w = d_.item(id);
        if (!usable(w)) return false;
        if (qobject_cast<QAbstractButton*>(w)) {
            focus(w);
            return clickControlWidget(w);
        }
        // Pressing an edit line is Enter typed in it.
        if (qobject_cast<QLineEdit*>(w)) {
            focus(w);
            // Takes the same path as a typed Enter, so the dialog's keyDown sees it before the
            // default button is pressed.
            d_.dialogKey(w, VK_RETURN);
            return true;
        }
        // Pressing a list is double-clicking its selected line.
        if (auto* l = qobject_cast<QListWidget*>(w)) {
            // A double-click needs a line to land on: a current row without selection is not
            // enough.
            if (l->currentRow() < 0 || l->selectedItems().isEmpty()) return false;
            focus(w);
            notifyControlWidget(w, NotifyDoubleClick);
            return true;
        }
        return false;
    }

    bool snap(const std::string& path) override {
        d_.ensureShown();
        return saveWindowPicture(path);
    }
    bool isOpen() const override { return d_.isOpen(); }
    int execInteractive() override {
        // If the dialog has already ended, starting exec() would open a loop that no later end()
        // is due to close.
        if (!d_.open_) return d_.code_;
        auto* w = static_cast<QDialog*>(d_.widget());
        // Tells end() that it must leave this loop through done().
        d_.running_ = true;
        w->exec();
        if (Window::isAlive(&d_)) d_.running_ = false;
        return d_.code_;
    }
    int result() const override { return d_.code_; }

private:
    // The focus moves first, as a click or a Tab would move it; the windows
    // hear of it only when it really moves.
    void focus(QWidget* w) {
        w->setFocus(Qt::MouseFocusReason);
        Window::focusMoved(w);
    }
    Dialog& d_;
};

// An unknown name leaves the dialog without a widget, but the driver is made all the same, so
// driver() can be called on it. When the resource is found, build replaces the name with the
// resource's own spelling.
Dialog::Dialog(const std::string& resourceName, Window* owner) {
    resourceName_ = resourceName;
    driver_ = std::make_unique<Driver>(*this);
    if (const DialogResource* r = findDialogResource(resourceName)) build(*r, owner);
}

Dialog::Dialog(const DialogResource& resource, Window* owner) {
    driver_ = std::make_unique<Driver>(*this);
    build(resource, owner);
}

Dialog::Dialog(Window* owner, int x, int y, int width, int height, const std::string& caption, unsigned style) {
    driver_ = std::make_unique<Driver>(*this);
    buildEmpty(owner, x, y, width, height, caption, style, dialogFont("", 0));
}

Dialog::~Dialog() {
    // The filter belongs to the widget and may outlive this object, so its way back is cut. If the
    // widget went first, the QPointer is already null.
    if (keys_) static_cast<Keys*>(keys_.data())->dialog_ = nullptr;
}

void Dialog::buildEmpty(Window* owner, int x, int y, int width, int height, const std::string& caption,
                        unsigned style, const QFont& font) {
    // WS_CAPTION combines the border and dialog frame bits in the Windows interface, so both must
    // be set: WS_BORDER alone gives a frame without a caption.
    bool captioned = (style & WS_CAPTION) == WS_CAPTION;
    auto* w = new DialogWidget(topOf(owner), !captioned && (style & (WS_BORDER | WS_DLGFRAME)));
    Qt::WindowFlags flags = Qt::Dialog;
    if (!captioned) flags |= Qt::FramelessWindowHint;
    else flags |= Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    w->setWindowFlags(flags);
    w->setFont(font);
    w->setModal(false);
    // The units must be known before any conversion, here and later in build and unitsPlace.
    base_ = dialogBaseUnits(font);
    attachTopLevel(w, w, owner, style);
    setPaints(true);
    // Made before any control is adopted, since adoptControlWidget does nothing without it.
    keys_ = new Keys(this, w);
    setTitle(caption);
    WindowRect r = dialogUnitsToPixels(base_, x, y, width, height);
    int ox = 0, oy = 0;
    // The offset of the owner's client area turns the position into a screen position; without an
    // owner it counts from the screen's origin.
    if (owner && owner->clientWidget()) owner->clientToScreen(ox, oy);
    w->setGeometry(ox + r.x, oy + r.y, std::max(r.width, 1), std::max(r.height, 1));
    // The fixed size keeps the user from resizing the dialog, and the minimum of 1 covers an empty
    // rectangle.
    w->setFixedSize(std::max(r.width, 1), std::max(r.height, 1));
}

void Dialog::build(const DialogResource& res, Window* owner) {
    resourceName_ = res.name ? res.name : "";
    QFont font = res.fontFace ? dialogFont(res.fontFace, res.fontSize) : dialogFont("", 0);
    buildEmpty(owner, res.x, res.y, res.width, res.height, res.caption ? res.caption : "", res.style, font);
    QWidget* w = clientWidget();
    for (const DialogItem& item : res.items) {
        QWidget* c = createControlWidget(item.cls, item.style, item.text ? item.text : "", item.id, w);
        WindowRect r = dialogUnitsToPixels(base_, item.x, item.y, item.width, item.height);
        if (item.cls == CTL_COMBOBOX) {
            // The table's height includes the drop-down list.
            auto* combo = static_cast<QComboBox*>(c);
            int edit = combo->sizeHint().height();
            int row = std::max(1, QFontMetrics(font).height());
            // Rows are what is left below the edit line: height 100 with an edit line of 24 and
            // rows of 16 gives 76 / 16 = 4. The widget itself then keeps just the edit height.
            combo->setMaxVisibleItems(std::max(1, (r.height - edit) / row));
            r.height = edit;
        }
        c->setGeometry(r.x, r.y, r.width, r.height);
        // The first default button in the table wins; 0 stands for none found yet.
        if (item.cls == CTL_BUTTON && (item.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON && !defaultId_)
            defaultId_ = item.id;
        adoptControlWidget(c);
    }
}

// Usable once the dialog is built: without a window the base units are 0 and each result is 0 too.
WindowPlace Dialog::unitsPlace(int x, int y, int width, int height) const {
    WindowRect r = dialogUnitsToPixels(base_, x, y, width, height);
    return WindowPlace::pixels(r.x, r.y, r.width, r.height);
}

void Dialog::adoptControlWidget(QWidget* widget) {
    if (keys_ && widget) widget->installEventFilter(keys_);
}

void Dialog::ensureShown() {
    QWidget* w = widget();
    // A visible dialog is left alone, so a later scripted step does not reset its focus.
    if (!w || w->isVisible()) return;
    w->show();
    // The focus starts in the first control that takes it, unless the
    // dialog put it somewhere.
    QWidget* f = w->focusWidget();
    if (!f) {
        // The focus chain is a ring, so the walk stops when it comes back to the dialog itself.
        for (QWidget* c = w->nextInFocusChain(); c && c != w; c = c->nextInFocusChain()) {
            // Skipped are widgets of other windows, those that pass their focus on to a proxy,
            // those Tab does not reach, and disabled or hidden ones.
            if (c->window() == w && !c->focusProxy() && (c->focusPolicy() & Qt::TabFocus) && c->isEnabled() &&
                c->isVisibleTo(w)) {
                f = c;
                break;
            }
        }
    }
    if (f) {
        f->setFocus(Qt::OtherFocusReason);
        Window::focusMoved(f);
    }
}

int Dialog::runModal() {
    if (!isValid()) return -1;
    // Must be set before the interface runs, because execInteractive returns at once for a dialog
    // that is not open.
    open_ = true;
    code_ = 0;
    int r = userInterface().runDialog(driver());
    // The dialog may have been destroyed while it ran; then no member may be touched and the
    // interface's result is returned.
    if (!isAlive(this)) return r;
    // Needed also when the interface returns without end() having been called; the code is then
    // still 0.
    open_ = false;
    if (widget()) widget()->hide();
    // The owner's window is the active one again, as a window system makes
    // it (offscreen none does): the keys typed next reach its focus.
    if (Window* owner = parent(); owner && owner->widget() && owner->widget()->window()->isVisible())
        owner->widget()->window()->activateWindow();
    return code_;
}

void Dialog::showModeless() {
    if (!isValid()) return;
    open_ = true;
    widget()->show();
}

void Dialog::end(int code) {
    // Code and state are recorded before the focus moves and the window hides, so code called from
    // those steps already finds the dialog closed.
    code_ = code;
    open_ = false;
    auto* w = static_cast<QDialog*>(widget());
    if (!w) return;
    // As the dialog goes, the focus goes back to its owner, now and not
    // when the window system gets round to it.
    if (QWidget* f = Window::focusWidget(); f && f->window() == w) {
        Window* owner = parent();
        Window::focusMoved(owner && owner->clientWidget() ? owner->clientWidget() : nullptr);
    }
    // done() leaves the loop in execInteractive; a modeless or scripted dialog has no such loop
    // and is just hidden.
    if (running_) w->done(code);
    else w->hide();
}

bool Dialog::isOpen() const { return open_; }

QWidget* Dialog::item(int id) const { return findControlWidget(clientWidget(), id); }

std::string Dialog::itemText(int id) const { return controlWidgetText(item(id)); }

void Dialog::setItemText(int id, const std::string& text) { setControlWidgetText(item(id), text); }

// Accepts spaces, an optional sign, digits and spaces again. " -42 " gives -42 with ok true; "12a"
// gives 12 with ok false, and an empty text 0 with ok false.
int Dialog::itemInt(int id, bool* ok) const {
    std::string t = itemText(id);
    size_t i = 0;
    while (i < t.size() && t[i] == ' ') ++i;
    bool neg = i < t.size() && t[i] == '-';
    if (neg || (i < t.size() && t[i] == '+')) ++i;
    size_t start = i;
    // Digits are taken while the value is below 100000000, so it stays within nine digits and fits
    // an int: "1234567890" stops at 123456789, and the digit left over makes ok false.
    long v = 0;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9' && v < 100000000) v = v * 10 + (t[i++] - '0');
    while (i < t.size() && t[i] == ' ') ++i;
    if (ok) *ok = i > start && i == t.size();
    return static_cast<int>(neg ? -v : v);
}

void Dialog::setItemInt(int id, int value) { setItemText(id, std::to_string(value)); }

int Dialog::checkState(int id) const { return controlWidgetCheck(item(id)); }

void Dialog::checkItem(int id, int state) { setControlWidgetCheck(item(id), state); }

// Both ends are included, and ids without a button are passed over. setChecked does not emit Qt's
// clicked signal.
void Dialog::checkRadio(int first, int last, int id) {
    for (int i = first; i <= last; ++i)
        if (auto* b = qobject_cast<QAbstractButton*>(item(i))) b->setChecked(i == id);
}

void Dialog::enableItem(int id, bool on) {
    if (QWidget* w = item(id)) w->setEnabled(on);
}

void Dialog::setItemFocus(int id) {
    if (QWidget* w = item(id)) {
        // In a dialog not yet shown Qt only remembers the widget, and ensureShown then keeps it
        // instead of choosing the first control.
        w->setFocus(Qt::OtherFocusReason);
        Window::focusMoved(w);
    }
}

int Dialog::focusId() const {
    Window* f = Window::focusWindow();
    QWidget* w = f ? f->clientWidget() : nullptr;
    if (f == this) {
        // A control without an object of its own: the dialog's focus child.
        w = clientWidget() ? clientWidget()->focusWidget() : nullptr;
    }
    // The focus may sit in an inner part of a control, such as the edit field of a combo box, so
    // the walk goes up to the first widget that carries an id.
    for (; w && w != clientWidget(); w = w->parentWidget())
        if (w->property("vekId").isValid()) return controlWidgetId(w);
    return 0;
}

void Dialog::setDefaultId(int id) {
    // The old button loses its mark before defaultId_ changes, or it could no longer be found. The
    // new id is kept even if it names no push button.
    if (auto* old = qobject_cast<QPushButton*>(item(defaultId_))) old->setDefault(false);
    defaultId_ = id;
    if (auto* b = qobject_cast<QPushButton*>(item(id))) b->setDefault(true);
}

// Returns 1 when the command was handled. An override that does not pass OK on to this method
// keeps the dialog open.
int Dialog::command(int id, int notification) {
    if (notification == NotifyClicked && (id == IDOK || id == IDCANCEL)) {
        end(id);
        return 1;
    }
    return 0;
}

bool Dialog::pressItem(int id) {
    QWidget* w = item(id);
    // Without such a control the command is sent directly, so Enter and Esc work in dialogs that
    // have no OK or Cancel button.
    if (!w) {
        command(id, NotifyClicked);
        return true;
    }
    // A disabled or hidden button blocks the action: Enter then does nothing while OK is disabled.
    if (!usable(w)) return false;
    return clickControlWidget(w);
}

int Dialog::defaultAction() {
    int id = focusId();
    // Check boxes and radio buttons are not QPushButtons, so Enter in them goes to the default
    // button.
    if (id && qobject_cast<QPushButton*>(item(id))) {
        pressItem(id);
        return 1;
    }
    pressItem(defaultId_ ? defaultId_ : IDOK);
    return 1;
}

int Dialog::cancelAction() {
    pressItem(IDCANCEL);
    return 1;
}

int Dialog::closeRequest() { return cancelAction(); }

// The dialog's keyDown has the first say, and true means the key is used up. Shift alone does not
// stop Enter or Esc, while keys with Ctrl or Alt go on to the control.
bool Dialog::dialogKey(QWidget* widget, int code) {
    if (keyDown(code)) return true;
    // keyDown may have destroyed the dialog; the key then counts as used and nothing more is read.
    if (!isAlive(this)) return true;
    int vk = code & KEY_VIRTUAL;
    if (code & (KEY_CTRL | KEY_ALT)) return false;
    if (vk == VK_TAB) {
        moveFocusFrom(widget, !(code & KEY_SHIFT));
        return true;
    }
    if (vk == VK_RETURN) {
        // Both styles are needed for Enter to start a new line. The class is checked as well,
        // because the same bits mean other things in other controls.
        if ((controlWidgetStyle(widget) & (ES_MULTILINE | ES_WANTRETURN)) == (ES_MULTILINE | ES_WANTRETURN) &&
            controlWidgetClass(widget) == CTL_EDIT)
            return false;
        defaultAction();
        return true;
    }
    if (vk == VK_ESCAPE) {
        cancelAction();
        return true;
    }
    return false;
}

// Handles keys that reach the dialog's own widget, in the same order as dialogKey but without
// moving on Tab. Events other than key presses take the general path.
bool Dialog::keyEvent(QEvent* event) {
    if (event->type() != QEvent::KeyPress) return dispatchKey(event);
    WindowEventScope scope;
    int code = keyCodeFromEvent(*static_cast<QKeyEvent*>(event));
    if (keyDown(code)) return true;
    if (!isAlive(this)) return true;
    int vk = code & KEY_VIRTUAL;
    if (!(code & (KEY_CTRL | KEY_ALT)) && vk == VK_RETURN) {
        defaultAction();
        return true;
    }
    if (!(code & (KEY_CTRL | KEY_ALT)) && vk == VK_ESCAPE) {
        cancelAction();
        return true;
    }
    return false;
}

DialogDriver& Dialog::driver() { return *driver_; }
