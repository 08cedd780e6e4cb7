// The control classes. Each has a constructor over the control of that id of
// a dialog (made from a resource) and one that makes the control in code
// with a place in its parent (pixels or fractions of the parent's client
// area). Programs changing a control do not notify; a person (or the
// playback) changing it does.
#pragma once

#include "platform/views/control.h"

#include <functional>
#include <string>
#include <vector>

class QAbstractButton;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QScrollBar;
class WindowFrame;

class Button : public Control {
public:
    using Control::Control;
    // As a person's click: the state changes as the style says, then the
    // owner is notified.
    bool press();

protected:
    Button() = default;
    QAbstractButton* button() const;
};

class PushButton : public Button {
public:
    PushButton(Window* parent, int id);
    PushButton(Window* parent, int id, const std::string& text, const WindowPlace& place,
               unsigned style = BS_PUSHBUTTON);
    // Drawn as the dialog's default button.
    void setDefault(bool on);
    // Shown pushed in (a tool button that stays down).
    void setState(bool pushed);
    bool state() const;
};

class CheckBox : public Button {
public:
    CheckBox(Window* parent, int id);
    CheckBox(Window* parent, int id, const std::string& text, const WindowPlace& place,
             unsigned style = BS_AUTOCHECKBOX);
    // 0 unchecked, 1 checked, 2 indeterminate (three-state boxes).
    void check(int state = 1);
    int isChecked() const;
};

class RadioButton : public Button {
public:
    RadioButton(Window* parent, int id);
    RadioButton(Window* parent, int id, const std::string& text, const WindowPlace& place,
                unsigned style = BS_AUTORADIOBUTTON);
    void check(bool on = true);
    bool isChecked() const;
};

// A framed group with a title whose radio buttons (made with the group as
// their parent, placed in fractions of the group) exclude each other. Their
// notifications go on to the group's owner.
class ExclusiveGroup : public Control {
public:
    ExclusiveGroup(Window* parent, int id, const std::string& text, const WindowPlace& place,
                   unsigned style = 0);
    // The id of the checked radio button, 0 when none is.
    int selected() const;
    void select(int id);
    int command(int id, int notification) override;
};

// A static text.
class TextBox : public Control {
public:
    TextBox(Window* parent, int id);
    TextBox(Window* parent, int id, const std::string& text, const WindowPlace& place, unsigned style = SS_LEFT);
};

class EditLine : public Control {
public:
    EditLine(Window* parent, int id);
    EditLine(Window* parent, int id, const std::string& text, const WindowPlace& place,
             unsigned style = WS_BORDER | ES_AUTOHSCROLL);
    // At most n characters (0: no limit of its own).
    void limitText(int n);
    int textLimit() const;
    void selectAll();
    // As EM_SETSEL: characters start to end (end −1: to the end; start −1:
    // no selection).
    void setSelection(int start, int end);
    void selection(int& start, int& end) const;
    void setReadOnly(bool on);
    bool isModified() const;
    void setModified(bool on);

protected:
    EditLine() = default;
    QLineEdit* edit() const;
};

// A multi-line edit; its text has CR LF between lines.
class EditBox : public Control {
public:
    EditBox(Window* parent, int id);
    EditBox(Window* parent, int id, const std::string& text, const WindowPlace& place,
            unsigned style = WS_BORDER | ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL);
    void limitText(int n);
    void selectAll();
    void setSelection(int start, int end);
    void setReadOnly(bool on);
    int lineCount() const;

private:
    QPlainTextEdit* edit() const;
    int limit_ = 0;
};

class ListBox : public Control {
public:
    ListBox(Window* parent, int id);
    // A title with WS_CAPTION gives the list a caption bar.
    ListBox(Window* parent, int id, const WindowPlace& place, unsigned style = WS_BORDER | WS_VSCROLL | LBS_NOTIFY,
            const std::string& title = "");

    // Adds a line (in its sorted place when the style sorts); its index.
    int addString(const std::string& text);
    // Adds the lines, as many addString, in one change of the list; true
    // when they went to the end in their order (a list that does not sort).
    bool addStrings(const std::vector<std::string>& texts);
    // Inserts before index (−1: at the end); the index, or −1.
    int insertString(int index, const std::string& text);
    // Removes the line; the number of lines left, or −1.
    int deleteString(int index);
    void clear();
    int count() const;
    std::string text(int index) const;
    // The selected line (the caret line of a multiple selection), −1 for none.
    int selected() const;
    // Selects the line (−1: none); the index, or −1 when out of range.
    int select(int index);
    // The first line from after `after` on (wrapping round) that begins with
    // the text, case ignored; −1 when none. `after` −1 searches from the top.
    int findString(const std::string& prefix, int after = -1) const;
    // The same for whole lines.
    int findStringExact(const std::string& text, int after = -1) const;
    // findString, then select that line; its index or −1.
    int selectString(const std::string& prefix, int after = -1);
    int topIndex() const;
    void setTopIndex(int index);
    // Turns painting off and on again around long changes.
    void setRedraw(bool on);
    // Counts the changes of the lines (added, inserted, deleted, cleared),
    // so that a caller can tell whether what it learnt of them still holds.
    int contentChanges() const;

protected:
    ListBox() = default;
    QListWidget* list() const;
    void noteContentChange();

private:
    int contentChanges_ = 0;
    int sorted_ = -1; // LBS_SORT, once read
};

class MultiListBox : public ListBox {
public:
    MultiListBox(Window* parent, int id);
    MultiListBox(Window* parent, int id, const WindowPlace& place,
                 unsigned style = WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_MULTIPLESEL, const std::string& title = "");
    bool isSelected(int index) const;
    // index −1: every line.
    void setSelected(int index, bool on);
    int selectedCount() const;
    std::vector<int> selectedIndexes() const;
};

class ComboBox : public Control {
public:
    ComboBox(Window* parent, int id);
    ComboBox(Window* parent, int id, const WindowPlace& place, unsigned style = CBS_DROPDOWN | WS_VSCROLL);

    int addString(const std::string& text);
    int insertString(int index, const std::string& text);
    int deleteString(int index);
    void clear();
    int count() const;
    std::string text(int index) const;
    int selected() const;
    int select(int index);
    int findString(const std::string& prefix, int after = -1) const;
    int findStringExact(const std::string& text, int after = -1) const;
    int selectString(const std::string& prefix, int after = -1);
    // The text of the edit field (of the selected line for a drop-down list).
    std::string editText() const { return text(); }
    void setEditText(const std::string& text) { setText(text); }
    using Control::setText;
    using Control::text;
    void limitText(int n);
    void showDropDown(bool on);

private:
    QComboBox* combo() const;
};

// A scroll bar control, or one of a view's own scroll bars. The handler
// hears the new position whenever the user moves the bar (arrows move it by
// the line step, the track by the page step).
class ScrollBar : public Control {
public:
    ScrollBar(Window* parent, int id);
    ScrollBar(Window* parent, int id, const WindowPlace& place, unsigned style = SBS_HORZ);
    // A view's own bar (the view's frame holds the widget).
    ScrollBar(Window* view, QScrollBar* bar);

    // A view's own bar hides itself when the range is empty (min = max).
    void setRange(int minimum, int maximum);
    int minimum() const;
    int maximum() const;
    void setPosition(int position);
    int position() const;
    void setSteps(int line, int page);
    int lineStep() const;
    int pageStep() const;
    void setScrollHandler(std::function<void(int position)> handler) { scrollHandler_ = std::move(handler); }
    void show() override;
    void hide() override;
    bool isVisible() const override;

private:
    QScrollBar* bar() const;
    void connectBar(QScrollBar* bar);
    // A view's own bar is shown and hidden by the view's frame.
    WindowFrame* holdingFrame() const;
    void setShownInFrame(bool shown);
    std::function<void(int)> scrollHandler_;
    bool windowBar_ = false;
};
