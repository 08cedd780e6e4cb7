// Dialogs: made from a dialog resource (a C++ table next to the code that
// uses it: name, caption, rectangle and font, and each control's class, id,
// text, rectangle and style, all in dialog units) or laid out in code with
// the same control classes. A modal dialog runs inside its constructor: the
// constructor builds its controls and calls runModal() last, and the caller
// reads the results from the object. Under playback the script drives the
// dialog through its controls by id.
#pragma once

#include "platform/core/userio.h"
#include "platform/views/control.h"

#include <QFont>
#include <QPointer>

#include <memory>
#include <span>
#include <string>

struct DialogItem {
    ControlClass cls;
    int id;
    const char* text;
    int x, y, width, height; // dialog units
    unsigned style;          // WS_ and the control class's styles
};

struct DialogResource {
    const char* name;    // "PR_STAT"; compared without regard to case
    const char* caption; // may be empty
    int x, y, width, height; // dialog units; x, y from the owner's client area
    unsigned style;      // WS_CAPTION gives a caption bar, WS_BORDER a border
    const char* fontFace; // null: the system font
    int fontSize;        // points
    std::span<const DialogItem> items;
};

// Dialog resources are found by name; each table registers itself:
//   const DialogItem prStatItems[] = {{CTL_STATIC, 100, "Text", 3, 3, 160, 41, SS_GRAYRECT}, ...};
//   const DialogResource PR_STAT = {"PR_STAT", "", 138, 60, 165, 47, WS_POPUP | WS_BORDER,
//                                   "MS Sans Serif", 10, prStatItems};
//   VEK_DIALOG_RESOURCE(PR_STAT);
void registerDialogResource(const DialogResource& resource);
const DialogResource* findDialogResource(const std::string& name);
#define VEK_DIALOG_RESOURCE(resource) \
    static const bool vekDialogResource_##resource = (registerDialogResource(resource), true)

// The font of a dialog: the face ("MS Sans Serif" and the other dialog faces
// become the default sans-serif face) at the size in points. An empty face
// is the system font.
QFont dialogFont(const std::string& face, int size);
// Average character width and height of a font, as dialog units are
// measured: x is (width of "A".."Z" "a".."z" / 26 + 1) / 2, y the height.
struct DialogBaseUnits {
    int x = 0;
    int y = 0;
};
DialogBaseUnits dialogBaseUnits(const QFont& font);
// The system font's base units, for dialogs laid out in code.
DialogBaseUnits systemBaseUnits();
// Dialog units to pixels: x × base x / 4, y × base y / 8, rounded.
WindowRect dialogUnitsToPixels(const DialogBaseUnits& base, int x, int y, int width, int height);

class Dialog : public Window {
public:
    // From the named resource; without such a resource the dialog has no
    // window (isValid() false) and runModal() returns -1.
    Dialog(const std::string& resourceName, Window* owner);
    Dialog(const DialogResource& resource, Window* owner);
    // Laid out in code: position (from the owner's client area) and client
    // size in dialog units of the system font.
    Dialog(Window* owner, int x, int y, int width, int height, const std::string& caption,
           unsigned style = WS_POPUP | WS_CAPTION | WS_SYSMENU);
    ~Dialog() override;

    const std::string& resourceName() const { return resourceName_; }
    DialogBaseUnits baseUnits() const { return base_; }
    // A place in dialog units, for controls made in code.
    WindowPlace unitsPlace(int x, int y, int width, int height) const;

    // Runs the dialog modally and returns its end code (-1 when it has no
    // window). Derived constructors call it when their controls are ready.
    int runModal();
    // Shows the dialog beside its owner and returns at once.
    void showModeless();
    // Ends the dialog with the code (it is hidden, runModal returns).
    void end(int code);
    bool isOpen() const;
    int endCode() const { return code_; }

    // The controls of the dialog by id.
    QWidget* item(int id) const;
    std::string itemText(int id) const;
    void setItemText(int id, const std::string& text);
    int itemInt(int id, bool* ok = nullptr) const;
    void setItemInt(int id, int value);
    // 0 unchecked, 1 checked, 2 indeterminate.
    int checkState(int id) const;
    void checkItem(int id, int state);
    // Checks the radio button id and unchecks the others from first to last.
    void checkRadio(int first, int last, int id);
    void enableItem(int id, bool on);
    void setItemFocus(int id);
    // The id of the control that has the focus; 0 for none.
    int focusId() const;
    void setDefaultId(int id);
    int defaultId() const { return defaultId_; }

    // OK and Cancel (IDOK, IDCANCEL) end the dialog with their id.
    int command(int id, int notification) override;
    // Enter: a push button with the focus is pressed; otherwise the default
    // button (IDOK when there is none).
    virtual int defaultAction();
    // Esc and the close box: IDCANCEL.
    virtual int cancelAction();
    int closeRequest() override;

    // The scripted user drives the dialog through this.
    DialogDriver& driver();
    // Keys in a control widget of the dialog go to the dialog's keyDown,
    // then Tab, Enter and Esc do their dialog work.
    void adoptControlWidget(QWidget* widget);

protected:
    bool keyEvent(QEvent* event) override;

private:
    class Driver;
    class Keys;
    friend class Driver;
    friend class Keys;
    void build(const DialogResource& resource, Window* owner);
    void buildEmpty(Window* owner, int x, int y, int width, int height, const std::string& caption,
                    unsigned style, const QFont& font);
    bool dialogKey(QWidget* widget, int code);
    bool pressItem(int id);
    void ensureShown();

    std::string resourceName_;
    DialogBaseUnits base_;
    std::unique_ptr<Driver> driver_;
    QPointer<QObject> keys_; // a Keys, which lives with the dialog's widget
    int code_ = 0;
    int defaultId_ = 0;
    bool open_ = false;
    bool running_ = false; // inside exec()
};
