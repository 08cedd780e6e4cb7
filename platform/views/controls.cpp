/*
 * Wraps Qt widgets in the program's own control classes, which keep little state themselves and
 * read or change the widget directly. A constructor either binds to a dialog's control by id or
 * calls create(); later calls fetch the widget through clientWidget() and a qobject_cast, so a
 * missing or differently typed widget mostly gives a neutral result such as 0, -1 or an empty
 * string. List, combo and scroll bar changes made by the program run under a QSignalBlocker, which
 * keeps them apart from the user's changes. Searching and sorted insertion are shared by lists and
 * combo boxes through the helpers at the top.
 */
#include "platform/views/controls.h"

#include "platform/views/windowframe.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextBlock>

namespace {

// Linear search for the first line greater than the text, case ignored. Equal lines are passed
// over, so a duplicate goes after those already there: "b" into "a", "B", "c" gives 2. The result
// is meaningful only if the lines are already in this order.
int insertSorted(const QStringList& items, const QString& text) {
    int i = 0;
    while (i < items.size() && items[i].compare(text, Qt::CaseInsensitive) <= 0) ++i;
    return i;
}

// The line at after is tested last, so repeated calls step through the matches and a single match
// finds itself again. With 5 lines and after 3 the order is 4, 0, 1, 2, 3. An after outside -1 to
// n - 1 starts at the top.
int findIn(const QStringList& items, const QString& text, int after, bool whole) {
    int n = static_cast<int>(items.size());
    if (n == 0) return -1;
    int start = (after < -1 || after >= n) ? 0 : after + 1;
    for (int k = 0; k < n; ++k) {
        // When after is the last line, start equals n; the remainder turns it into 0.
        int i = (start + k) % n;
        bool hit = whole ? items[i].compare(text, Qt::CaseInsensitive) == 0
                         : items[i].startsWith(text, Qt::CaseInsensitive);
        if (hit) return i;
    }
    return -1;
}

} // namespace

bool Button::press() { return clickControlWidget(clientWidget()); }

QAbstractButton* Button::button() const { return qobject_cast<QAbstractButton*>(clientWidget()); }

PushButton::PushButton(Window* parent, int id) : Button(parent, id) {}

PushButton::PushButton(Window* parent, int id, const std::string& text, const WindowPlace& place, unsigned style) {
    // WS_TABSTOP is added to whatever style the caller gives, so a custom style cannot drop it by
    // accident. The other controls that take input are created the same way; static text, groups
    // and scroll bars are not.
    create(CTL_BUTTON, parent, id, text, place, style | WS_TABSTOP);
}

void PushButton::setDefault(bool on) {
    if (auto* b = qobject_cast<QPushButton*>(clientWidget())) b->setDefault(on);
}

void PushButton::setState(bool pushed) {
    if (auto* b = button()) b->setDown(pushed);
}

// Reads Qt's down state, not its checked state, so it is also true while the user holds the button
// pressed.
bool PushButton::state() const { return button() && button()->isDown(); }

CheckBox::CheckBox(Window* parent, int id) : Button(parent, id) {}

CheckBox::CheckBox(Window* parent, int id, const std::string& text, const WindowPlace& place, unsigned style) {
    create(CTL_BUTTON, parent, id, text, place, style | WS_TABSTOP);
}

void CheckBox::check(int state) {
    if (auto* c = qobject_cast<QCheckBox*>(clientWidget())) setControlWidgetCheck(c, state);
}

int CheckBox::isChecked() const {
    auto* c = qobject_cast<QCheckBox*>(clientWidget());
    return c ? controlWidgetCheck(c) : 0;
}

RadioButton::RadioButton(Window* parent, int id) : Button(parent, id) {}

RadioButton::RadioButton(Window* parent, int id, const std::string& text, const WindowPlace& place,
                         unsigned style) {
    create(CTL_BUTTON, parent, id, text, place, style | WS_TABSTOP);
}

void RadioButton::check(bool on) {
    if (auto* b = button()) b->setChecked(on);
}

bool RadioButton::isChecked() const { return button() && button()->isChecked(); }

ExclusiveGroup::ExclusiveGroup(Window* parent, int id, const std::string& text, const WindowPlace& place,
                               unsigned style) {
    // The button type is one value held in the masked bits, not a set of separate flags. The old
    // type has to be cleared first, or the OR would mix two types into a third.
    create(CTL_BUTTON, parent, id, text, place, (style & ~BS_TYPEMASK) | BS_GROUPBOX);
}

int ExclusiveGroup::selected() const {
    if (!clientWidget()) return 0;
    // children() gives direct children only, so a radio button inside another widget of the group
    // is not seen. The same holds for select().
    for (QObject* o : clientWidget()->children()) {
        auto* r = qobject_cast<QRadioButton*>(o);
        if (r && r->isChecked()) return controlWidgetId(r);
    }
    return 0;
}

void ExclusiveGroup::select(int id) {
    if (!clientWidget()) return;
    for (QObject* o : clientWidget()->children()) {
        if (auto* r = qobject_cast<QRadioButton*>(o)) r->setChecked(controlWidgetId(r) == id);
    }
}

// The radio buttons have the group as their parent, so their commands arrive here first. They are
// handed on with id and notification unchanged; a group without a parent answers 0.
int ExclusiveGroup::command(int id, int notification) {
    return parent() ? parent()->command(id, notification) : 0;
}

TextBox::TextBox(Window* parent, int id) : Control(parent, id) {}

TextBox::TextBox(Window* parent, int id, const std::string& text, const WindowPlace& place, unsigned style) {
    create(CTL_STATIC, parent, id, text, place, style);
}

EditLine::EditLine(Window* parent, int id) : Control(parent, id) {}

EditLine::EditLine(Window* parent, int id, const std::string& text, const WindowPlace& place, unsigned style) {
    // edit() casts to QLineEdit while EditBox expects a QPlainTextEdit, so the multi-line flag is
    // removed here and forced on there, whatever the caller passes.
    create(CTL_EDIT, parent, id, text, place, (style & ~ES_MULTILINE) | WS_TABSTOP);
}

QLineEdit* EditLine::edit() const { return qobject_cast<QLineEdit*>(clientWidget()); }

void EditLine::limitText(int n) {
    // 32767 is QLineEdit's own default maximum, so 0 or a negative n puts the field back to that;
    // textLimit() then returns 32767, not 0.
    if (auto* e = edit()) e->setMaxLength(n > 0 ? n : 32767);
}

int EditLine::textLimit() const { return edit() ? edit()->maxLength() : 0; }

void EditLine::selectAll() {
    if (auto* e = edit()) e->selectAll();
}

void EditLine::setSelection(int start, int end) {
    auto* e = edit();
    if (!e) return;
    int len = static_cast<int>(e->text().size());
    if (start < 0) {
        e->deselect();
        return;
    }
    // Both ends are clamped to the text before Qt sees them. With "hello", start 2 and end -1
    // become start 2 and end 5.
    if (end < 0 || end > len) end = len;
    if (start > len) start = len;
    // Qt takes a start and a length, not two positions: 2 to 5 is passed as 2 and 3. A start
    // behind the end gives a negative length, which Qt selects backwards, leaving the cursor at
    // the lower position.
    e->setSelection(start, end - start);
}

void EditLine::selection(int& start, int& end) const {
    start = end = 0;
    auto* e = edit();
    if (!e) return;
    if (e->hasSelectedText()) {
        start = e->selectionStart();
        end = start + static_cast<int>(e->selectedText().size());
    } else {
        // With nothing selected both values are the cursor position, so start == end means an
        // empty selection and still tells where the cursor is.
        start = end = e->cursorPosition();
    }
}

void EditLine::setReadOnly(bool on) {
    if (auto* e = edit()) e->setReadOnly(on);
}

bool EditLine::isModified() const { return edit() && edit()->isModified(); }

void EditLine::setModified(bool on) {
    if (auto* e = edit()) e->setModified(on);
}

EditBox::EditBox(Window* parent, int id) : Control(parent, id) {}

EditBox::EditBox(Window* parent, int id, const std::string& text, const WindowPlace& place, unsigned style) {
    create(CTL_EDIT, parent, id, text, place, style | ES_MULTILINE | WS_TABSTOP);
    if (auto* e = edit()) {
        QObject::connect(e, &QPlainTextEdit::textChanged, e, [this, e] {
            // The limit is read at each text change, so it may be set after construction; 0 or
            // less means none. A line break counts as one character, because toPlainText() puts a
            // single newline between lines.
            if (limit_ > 0 && e->toPlainText().size() > limit_) {
                // setPlainText() emits textChanged itself; unblocked, it would enter this handler
                // again.
                QSignalBlocker quiet(e);
                e->setPlainText(e->toPlainText().left(limit_));
                // setPlainText() puts the cursor at the start, so it is moved behind the last
                // character kept to let typing go on there.
                e->moveCursor(QTextCursor::End);
            }
        });
    }
}

QPlainTextEdit* EditBox::edit() const { return qobject_cast<QPlainTextEdit*>(clientWidget()); }

void EditBox::limitText(int n) { limit_ = n; }

void EditBox::selectAll() {
    if (auto* e = edit()) e->selectAll();
}

void EditBox::setSelection(int start, int end) {
    auto* e = edit();
    if (!e) return;
    QTextCursor c = e->textCursor();
    int len = static_cast<int>(e->toPlainText().size());
    if (start < 0) {
        // Only the selection goes; the cursor stays where it is.
        c.clearSelection();
    } else {
        if (end < 0 || end > len) end = len;
        c.setPosition(std::min(start, len));
        // The first setPosition() places the anchor and the cursor together, and this one moves
        // the cursor alone. Without KeepAnchor the anchor would follow and nothing would be
        // selected.
        c.setPosition(end, QTextCursor::KeepAnchor);
    }
    e->setTextCursor(c);
}

void EditBox::setReadOnly(bool on) {
    if (auto* e = edit()) e->setReadOnly(on);
}

// Counts the document's blocks, that is lines ended by a line break. A long line wrapped on the
// screen is still one, and an empty document has one block.
int EditBox::lineCount() const { return edit() ? edit()->document()->blockCount() : 0; }

ListBox::ListBox(Window* parent, int id) : Control(parent, id) {}

ListBox::ListBox(Window* parent, int id, const WindowPlace& place, unsigned style, const std::string& title) {
    create(CTL_LISTBOX, parent, id, "", place, style | WS_TABSTOP);
    if (!title.empty()) setTitle(title);
}

QListWidget* ListBox::list() const { return qobject_cast<QListWidget*>(clientWidget()); }

int ListBox::addString(const std::string& text) {
    auto* l = list();
    if (!l) return -1;
    // The style is read once: long lists are filled line by line.
    if (sorted_ < 0) sorted_ = (controlWidgetStyle(l) & LBS_SORT) ? 1 : 0;
    // The unsorted case passes count(), which insertString() accepts as the place behind the last
    // line.
    int at = sorted_ ? insertSorted(controlWidgetLines(l), toQt(text)) : l->count();
    return insertString(at, text);
}

// False means that the caller cannot derive the new indexes: either there is no list or the lines
// were sorted in. The sorted way counts one content change per line, the other way one for the
// whole batch, even an empty one.
bool ListBox::addStrings(const std::vector<std::string>& texts) {
    auto* l = list();
    if (!l) return false;
    if (sorted_ < 0) sorted_ = (controlWidgetStyle(l) & LBS_SORT) ? 1 : 0;
    if (sorted_) {
        for (const std::string& t : texts) addString(t);
        return false;
    }
    QStringList lines;
    lines.reserve(static_cast<qsizetype>(texts.size()));
    for (const std::string& t : texts) lines.append(toQt(t));
    QSignalBlocker quiet(l);
    l->addItems(lines);
    noteContentChange();
    return true;
}

int ListBox::insertString(int index, const std::string& text) {
    auto* l = list();
    // An index equal to count() is allowed and appends; with 3 lines, 3 is valid and 4 is refused.
    // A negative index is replaced by count() afterwards, so the returned index is the real place
    // of the line.
    if (!l || index > l->count()) return -1;
    if (index < 0) index = l->count();
    // The block silences the widget's own signals only. The model behind it is a separate object,
    // so the view still learns of the new row.
    QSignalBlocker quiet(l);
    l->insertItem(index, toQt(text));
    noteContentChange();
    return index;
}

int ListBox::deleteString(int index) {
    auto* l = list();
    if (!l || index < 0 || index >= l->count()) return -1;
    QSignalBlocker quiet(l);
    // takeItem() removes the item from the list and passes its ownership to the caller, so it has
    // to be deleted here.
    delete l->takeItem(index);
    noteContentChange();
    return l->count();
}

void ListBox::clear() {
    if (auto* l = list()) {
        QSignalBlocker quiet(l);
        l->clear();
        noteContentChange();
    }
}

int ListBox::contentChanges() const { return contentChanges_; }

// The counter only goes up. A caller keeps the value and compares it later; methods that change
// the lines must call this, or such a caller would go on using outdated indexes.
void ListBox::noteContentChange() { ++contentChanges_; }

int ListBox::count() const { return list() ? list()->count() : 0; }

std::string ListBox::text(int index) const {
    auto* l = list();
    if (!l || index < 0 || index >= l->count()) return {};
    return fromQt(l->item(index)->text());
}

int ListBox::selected() const {
    auto* l = list();
    if (!l) return -1;
    int row = l->currentRow();
    if (row < 0) return -1;
    // Qt can have a current row that is not selected. In single selection that counts as no
    // selection, while in the multiple modes the caret row is returned whether it is selected or
    // not.
    if (l->selectionMode() == QAbstractItemView::SingleSelection && !l->item(row)->isSelected()) return -1;
    return row;
}

namespace {

// Does the selecting for both the direct and the queued way of select(). The index is checked
// here, when the selection is really made, because lines may have gone since a queued call was
// posted.
int selectRow(QListWidget* l, int index) {
    QSignalBlocker quiet(l);
    if (index < 0 || index >= l->count()) {
        l->clearSelection();
        l->setCurrentRow(-1);
        l->viewport()->update();
        return -1;
    }
    // In the multiple modes Select adds the line to those already selected; in single selection
    // the new current row replaces the old one.
    if (l->selectionMode() == QAbstractItemView::SingleSelection) l->setCurrentRow(index);
    else l->setCurrentRow(index, QItemSelectionModel::Select);
    // The view repaints the lines whose selection changed, and what a
    // scroll uncovers; the rest of the list stays as it was drawn.
    l->scrollToItem(l->item(index));
    return index;
}

} // namespace

int ListBox::select(int index) {
    auto* l = list();
    if (!l) return -1;
    if (l->property(kNotifyingProperty).toBool()) {
        // Set in answer to the user's own change: Qt's view is still in the
        // middle of the key or click, and would leave the line current but
        // unselected. The selection follows once it is done.
        QPointer<QListWidget> later(l);
        QMetaObject::invokeMethod(
            l,
            [later, index] {
                // The QPointer turns null when the widget is destroyed, so a late call does not
                // touch a dead list.
                if (later) selectRow(later, index);
            },
            Qt::QueuedConnection);
        // The answer is given before the selection moves: until the event loop runs the queued
        // call, selected() can still return the old line.
        return index >= 0 && index < l->count() ? index : -1;
    }
    return selectRow(l, index);
}

int ListBox::findString(const std::string& prefix, int after) const {
    return findIn(controlWidgetLines(list()), toQt(prefix), after, false);
}

int ListBox::findStringExact(const std::string& text, int after) const {
    return findIn(controlWidgetLines(list()), toQt(text), after, true);
}

int ListBox::selectString(const std::string& prefix, int after) {
    int i = findString(prefix, after);
    // A failed search leaves the previous selection alone. Passing the -1 on to select() would
    // clear it.
    if (i >= 0) select(i);
    return i;
}

int ListBox::topIndex() const {
    auto* l = list();
    if (!l || l->count() == 0) return 0;
    // itemAt() takes viewport coordinates, so a point just inside the top left corner hits the
    // first visible line, even one that is partly scrolled off.
    QListWidgetItem* item = l->itemAt(2, 2);
    return item ? l->row(item) : 0;
}

void ListBox::setTopIndex(int index) {
    auto* l = list();
    if (!l || index < 0 || index >= l->count()) return;
    // Near the end of the list the scroll range runs out, so the line may come to rest below the
    // top and topIndex() then gives a smaller index.
    l->scrollToItem(l->item(index), QAbstractItemView::PositionAtTop);
}

void ListBox::setRedraw(bool on) {
    auto* l = list();
    if (!l) return;
    // Calls do not nest: one call with true ends any number of calls with false.
    l->setUpdatesEnabled(on);
    if (on) l->viewport()->update();
}

MultiListBox::MultiListBox(Window* parent, int id) : ListBox(parent, id) {}

MultiListBox::MultiListBox(Window* parent, int id, const WindowPlace& place, unsigned style,
                           const std::string& title) {
    // Without either flag the style would describe a single selection list, so LBS_MULTIPLESEL is
    // added. A caller's LBS_EXTENDEDSEL is kept as it is.
    if (!(style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL))) style |= LBS_MULTIPLESEL;
    create(CTL_LISTBOX, parent, id, "", place, style | WS_TABSTOP);
    if (!title.empty()) setTitle(title);
}

bool MultiListBox::isSelected(int index) const {
    auto* l = list();
    return l && index >= 0 && index < l->count() && l->item(index)->isSelected();
}

void MultiListBox::setSelected(int index, bool on) {
    auto* l = list();
    if (!l) return;
    QSignalBlocker quiet(l);
    // An index past the end matches no line and changes nothing. Lines other than the given one
    // keep their state.
    for (int i = 0; i < l->count(); ++i)
        if (index < 0 || i == index) l->item(i)->setSelected(on);
    l->viewport()->update();
}

int MultiListBox::selectedCount() const { return list() ? static_cast<int>(list()->selectedItems().size()) : 0; }

std::vector<int> MultiListBox::selectedIndexes() const {
    std::vector<int> out;
    auto* l = list();
    if (!l) return out;
    // Goes through the rows instead of selectedItems(), so the indexes come out in ascending
    // order.
    for (int i = 0; i < l->count(); ++i)
        if (l->item(i)->isSelected()) out.push_back(i);
    return out;
}

ComboBox::ComboBox(Window* parent, int id) : Control(parent, id) {}

ComboBox::ComboBox(Window* parent, int id, const WindowPlace& place, unsigned style) {
    create(CTL_COMBOBOX, parent, id, "", place, style | WS_TABSTOP);
}

QComboBox* ComboBox::combo() const { return qobject_cast<QComboBox*>(clientWidget()); }

int ComboBox::addString(const std::string& text) {
    auto* c = combo();
    if (!c) return -1;
    int at = (controlWidgetStyle(c) & CBS_SORT) ? insertSorted(controlWidgetLines(c), toQt(text))
                                                : c->count();
    return insertString(at, text);
}

int ComboBox::insertString(int index, const std::string& text) {
    auto* c = combo();
    if (!c || index > c->count()) return -1;
    if (index < 0) index = c->count();
    QSignalBlocker quiet(c);
    // Qt makes the first line added to an empty box current and copies its text into the edit
    // field. Text and index are therefore saved before the insertion and put back after it. A line
    // that was already current stays so, though its index grows by one when the new line goes in
    // before it.
    QString edit = c->isEditable() ? c->currentText() : QString();
    int current = c->currentIndex();
    c->insertItem(index, toQt(text));
    // New lines leave the selection and the edit field as they were.
    if (current < 0) c->setCurrentIndex(-1);
    if (c->isEditable()) c->setEditText(edit);
    return index;
}

int ComboBox::deleteString(int index) {
    auto* c = combo();
    if (!c || index < 0 || index >= c->count()) return -1;
    QSignalBlocker quiet(c);
    c->removeItem(index);
    return c->count();
}

void ComboBox::clear() {
    if (auto* c = combo()) {
        QSignalBlocker quiet(c);
        c->clear();
        if (c->isEditable()) c->setEditText("");
    }
}

int ComboBox::count() const { return combo() ? combo()->count() : 0; }

std::string ComboBox::text(int index) const {
    auto* c = combo();
    if (!c || index < 0 || index >= c->count()) return {};
    return fromQt(c->itemText(index));
}

int ComboBox::selected() const { return combo() ? combo()->currentIndex() : -1; }

int ComboBox::select(int index) {
    auto* c = combo();
    if (!c) return -1;
    QSignalBlocker quiet(c);
    // An index out of range removes the selection and also empties the edit field, so text typed
    // there is lost.
    if (index < 0 || index >= c->count()) {
        c->setCurrentIndex(-1);
        if (c->isEditable()) c->setEditText("");
        return -1;
    }
    c->setCurrentIndex(index);
    return index;
}

int ComboBox::findString(const std::string& prefix, int after) const {
    return findIn(controlWidgetLines(combo()), toQt(prefix), after, false);
}

int ComboBox::findStringExact(const std::string& text, int after) const {
    return findIn(controlWidgetLines(combo()), toQt(text), after, true);
}

int ComboBox::selectString(const std::string& prefix, int after) {
    int i = findString(prefix, after);
    if (i >= 0) select(i);
    return i;
}

void ComboBox::limitText(int n) {
    // A box that is not editable has no line edit, so the limit has no effect on it.
    if (auto* c = combo(); c && c->lineEdit()) c->lineEdit()->setMaxLength(n > 0 ? n : 32767);
}

void ComboBox::showDropDown(bool on) {
    if (auto* c = combo()) {
        if (on) c->showPopup();
        else c->hidePopup();
    }
}

ScrollBar::ScrollBar(Window* parent, int id) : Control(parent, id) { connectBar(bar()); }

ScrollBar::ScrollBar(Window* parent, int id, const WindowPlace& place, unsigned style) {
    create(CTL_SCROLLBAR, parent, id, "", place, style);
    connectBar(bar());
}

// windowBar_ is set before the body runs and attach() comes first, because setShownInFrame() finds
// the frame through both. The bar starts with an empty range and hidden, until setRange() gives it
// something to scroll.
ScrollBar::ScrollBar(Window* view, QScrollBar* bar) : windowBar_(true) {
    attach(bar, view, {}, 0, "", false);
    bar->setRange(0, 0);
    setShownInFrame(false);
    connectBar(bar);
}

QScrollBar* ScrollBar::bar() const { return qobject_cast<QScrollBar*>(clientWidget()); }

WindowFrame* ScrollBar::holdingFrame() const {
    QScrollBar* b = bar();
    // Null for a bar that is a control of its own or whose parent widget is not a WindowFrame;
    // setShownInFrame() then does nothing.
    return windowBar_ && b ? qobject_cast<WindowFrame*>(b->parentWidget()) : nullptr;
}

void ScrollBar::setShownInFrame(bool shown) {
    if (WindowFrame* f = holdingFrame()) f->setScrollBarShown(bar()->orientation(), shown);
}

void ScrollBar::connectBar(QScrollBar* b) {
    if (!b) return;
    QObject::connect(b, &QScrollBar::valueChanged, b, [this](int v) {
        if (!scrollHandler_) return;
        WindowEventScope scope;
        // Called through a copy, since the handler may itself call setScrollHandler(), which would
        // destroy the function while it is running.
        auto h = scrollHandler_;
        h(v);
    });
}

void ScrollBar::setRange(int minimum, int maximum) {
    auto* b = bar();
    if (!b) return;
    QSignalBlocker quiet(b);
    // A maximum below the minimum is raised to it, so 10 and 3 give the empty range 10 to 10. Qt
    // pulls the position into the new range without the handler hearing of it: at 80, a range of 0
    // to 50 leaves it at 50.
    b->setRange(minimum, std::max(minimum, maximum));
    setShownInFrame(maximum > minimum);
}

int ScrollBar::minimum() const { return bar() ? bar()->minimum() : 0; }

int ScrollBar::maximum() const { return bar() ? bar()->maximum() : 0; }

void ScrollBar::setPosition(int position) {
    if (auto* b = bar()) {
        QSignalBlocker quiet(b);
        // Qt clamps the value to the current range, so a larger range has to be set before a
        // position that needs it.
        b->setValue(position);
    }
}

int ScrollBar::position() const { return bar() ? bar()->value() : 0; }

void ScrollBar::setSteps(int line, int page) {
    if (auto* b = bar()) {
        // Steps below 1 are raised to 1, as a step of 0 would leave the arrows or the track
        // without effect.
        b->setSingleStep(std::max(1, line));
        b->setPageStep(std::max(1, page));
    }
}

int ScrollBar::lineStep() const { return bar() ? bar()->singleStep() : 0; }

int ScrollBar::pageStep() const { return bar() ? bar()->pageStep() : 0; }

void ScrollBar::show() {
    if (!bar()) return;
    // For a view's own bar this lasts until the next setRange(), which decides anew from the
    // range.
    if (windowBar_) setShownInFrame(true);
    else Control::show();
}

void ScrollBar::hide() {
    if (!bar()) return;
    if (windowBar_) setShownInFrame(false);
    else Control::hide();
}

bool ScrollBar::isVisible() const {
    if (!bar()) return false;
    if (windowBar_) {
        WindowFrame* f = holdingFrame();
        // Asks the frame for the state it keeps for this orientation, not the widget.
        return f && f->scrollBarShown(bar()->orientation());
    }
    return Control::isVisible();
}
