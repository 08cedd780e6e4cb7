// Controls: the child windows of dialogs and views that Qt draws (buttons,
// texts, edits, lists, combo boxes, scroll bars). A control object is made
// over a control of a dialog resource (by its id) or made in code with a
// place in its parent. What the user does with it reaches its handler, or,
// without one, its owner's command(id, notification).
#pragma once

#include "platform/views/window.h"

#include <functional>
#include <string>

// Control classes of the dialog tables.
enum ControlClass : int {
    CTL_BUTTON,    // push button, check box, radio button, group box (BS_ style)
    CTL_EDIT,      // edit line, or edit box with ES_MULTILINE
    CTL_STATIC,    // text, frame or rectangle (SS_ style)
    CTL_LISTBOX,
    CTL_COMBOBOX,
    CTL_SCROLLBAR,
};

// Control styles, with the values the dialog tables use (low word; the
// WS_ styles of window.h go in the high word).
inline constexpr unsigned BS_PUSHBUTTON = 0x0u;
inline constexpr unsigned BS_DEFPUSHBUTTON = 0x1u;
inline constexpr unsigned BS_CHECKBOX = 0x2u;
inline constexpr unsigned BS_AUTOCHECKBOX = 0x3u;
inline constexpr unsigned BS_RADIOBUTTON = 0x4u;
inline constexpr unsigned BS_3STATE = 0x5u;
inline constexpr unsigned BS_AUTO3STATE = 0x6u;
inline constexpr unsigned BS_GROUPBOX = 0x7u;
inline constexpr unsigned BS_AUTORADIOBUTTON = 0x9u;
inline constexpr unsigned BS_TYPEMASK = 0xFu;
inline constexpr unsigned BS_LEFTTEXT = 0x20u;

inline constexpr unsigned ES_LEFT = 0x0u;
inline constexpr unsigned ES_CENTER = 0x1u;
inline constexpr unsigned ES_RIGHT = 0x2u;
inline constexpr unsigned ES_MULTILINE = 0x4u;
inline constexpr unsigned ES_UPPERCASE = 0x8u;
inline constexpr unsigned ES_LOWERCASE = 0x10u;
inline constexpr unsigned ES_PASSWORD = 0x20u;
inline constexpr unsigned ES_AUTOVSCROLL = 0x40u;
inline constexpr unsigned ES_AUTOHSCROLL = 0x80u;
inline constexpr unsigned ES_NOHIDESEL = 0x100u;
inline constexpr unsigned ES_READONLY = 0x800u;
inline constexpr unsigned ES_WANTRETURN = 0x1000u;

inline constexpr unsigned SS_LEFT = 0x0u;
inline constexpr unsigned SS_CENTER = 0x1u;
inline constexpr unsigned SS_RIGHT = 0x2u;
inline constexpr unsigned SS_ICON = 0x3u;
inline constexpr unsigned SS_BLACKRECT = 0x4u;
inline constexpr unsigned SS_GRAYRECT = 0x5u;
inline constexpr unsigned SS_WHITERECT = 0x6u;
inline constexpr unsigned SS_BLACKFRAME = 0x7u;
inline constexpr unsigned SS_GRAYFRAME = 0x8u;
inline constexpr unsigned SS_WHITEFRAME = 0x9u;
inline constexpr unsigned SS_SIMPLE = 0xBu;
inline constexpr unsigned SS_LEFTNOWORDWRAP = 0xCu;
inline constexpr unsigned SS_TYPEMASK = 0x1Fu;
inline constexpr unsigned SS_NOPREFIX = 0x80u;

inline constexpr unsigned LBS_NOTIFY = 0x1u;
inline constexpr unsigned LBS_SORT = 0x2u;
inline constexpr unsigned LBS_NOREDRAW = 0x4u;
inline constexpr unsigned LBS_MULTIPLESEL = 0x8u;
inline constexpr unsigned LBS_NOINTEGRALHEIGHT = 0x100u;
inline constexpr unsigned LBS_EXTENDEDSEL = 0x800u;
inline constexpr unsigned LBS_STANDARD = 0x00A00003u;

inline constexpr unsigned CBS_SIMPLE = 0x1u;
inline constexpr unsigned CBS_DROPDOWN = 0x2u;
inline constexpr unsigned CBS_DROPDOWNLIST = 0x3u;
inline constexpr unsigned CBS_TYPEMASK = 0x3u;
inline constexpr unsigned CBS_AUTOHSCROLL = 0x40u;
inline constexpr unsigned CBS_SORT = 0x100u;

inline constexpr unsigned SBS_HORZ = 0x0u;
inline constexpr unsigned SBS_VERT = 0x1u;

class Control;
using ControlHandler = std::function<void(Control& control, int notification)>;

// The Qt widget of a control class and style, as the dialog tables and the
// control classes make them. Its user actions report to the control or the
// owner as notifications.
QWidget* createControlWidget(ControlClass cls, unsigned style, const std::string& text, int id,
                             QWidget* parent);
// The control widget of that id among the widgets of parent (searched in
// depth), or null.
QWidget* findControlWidget(QWidget* parent, int id);
int controlWidgetId(const QWidget* widget);
unsigned controlWidgetStyle(const QWidget* widget);
ControlClass controlWidgetClass(const QWidget* widget);
// A notification from a control widget: to its control object's handler,
// else to its owner window's command().
void notifyControlWidget(QWidget* widget, int notification);
// Set on a list widget while its owner hears that the user changed its
// selection.
inline constexpr const char* kNotifyingProperty = "vekNotifying";
// What a user's click on the control does (buttons: check states and
// radio groups, then the notification); false when it cannot be clicked.
bool clickControlWidget(QWidget* widget);
// The control's text in Windows-1252 and its setting, as the playback and
// the controls read and write them.
std::string controlWidgetText(const QWidget* widget);
void setControlWidgetText(QWidget* widget, const std::string& text);
// The lines of a list box or combo box widget; none for other widgets.
QStringList controlWidgetLines(const QWidget* widget);
// A button's check: 0 unchecked, 1 checked and, for check boxes, 2
// indeterminate; 0 for a widget that is no button.
int controlWidgetCheck(const QWidget* widget);
void setControlWidgetCheck(QWidget* widget, int state);
// Moves the input focus to the next (or previous) control that takes it.
void moveFocusFrom(QWidget* widget, bool forward);

class Control : public Window {
public:
    // Binds the control of that id of the parent (a dialog made from a
    // resource, or a window whose control was made in code).
    Control(Window* parent, int id);
    ~Control() override;

    void setHandler(ControlHandler handler) { handler_ = std::move(handler); }
    // Reports a notification: to the handler, else to the owner's command().
    void notify(int notification);

    std::string text() const;
    void setText(const std::string& text);

    // The layer's focus handling reports the change to the owner.
    int onSetFocus() override;
    int onKillFocus() override;
    // Tab and Shift+Tab: move the focus to the next or previous control.
    virtual void focusForward();
    virtual void focusBackward();

protected:
    Control() = default;
    // Makes a control widget of the class and style in the parent.
    void create(ControlClass cls, Window* parent, int id, const std::string& text, const WindowPlace& place,
                unsigned style);
    bool keyEvent(QEvent* event) override;

private:
    ControlHandler handler_;
};
