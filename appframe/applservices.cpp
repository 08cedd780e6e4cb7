// What the application base offers the data programs around their views,
// menus and dialogs: the list of child windows with the active one marked
// in its title, menu items by command number, the unit picker and the
// named-object pickers with the application as parent.
#include "appframe/obapplview.h"

#include "objbase/dbase.h"
#include "objbase/objref.h"
#include "objbase/ui/datasel.h"
#include "objbase/unitsys.h"
#include "platform/core/strformat.h"
#include "platform/core/userio.h"
#include "platform/views/stdboxes.h"

#include <string>
#include <vector>

namespace {

constexpr const char* kActiveMark = "** ";
// What the marked title keeps of the window's own title.
constexpr size_t kMarkedTitleLength = 250;
constexpr int kMaxUnits = 200;

std::string trimmedUnit(const char* name) {
    std::string s = name ? name : "";
    const size_t b = s.find_first_not_of(' ');
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

} // namespace

// ------------------------------------------------------------ child windows

int OBApplView::childWindowCount() const {
    int n = 0;
    while (n < kMaxChildren && children[static_cast<size_t>(n)]) ++n;
    return n;
}

Window* OBApplView::childWindowAt(int position) const {
    return position >= 0 && position < childWindowCount() ? children[static_cast<size_t>(position)].get() : nullptr;
}

int OBApplView::addChildWindow(Window* window) {
    // Views the user has closed (hidden) go first.
    size_t kept = 0;
    for (size_t i = 0; i < children.size() && children[i]; ++i) {
        if (!children[i]->isVisible()) {
            if (children[i].get() == activeChild_) activeChild_ = nullptr;
            children[i].reset();
            continue;
        }
        if (kept != i) children[kept] = std::move(children[i]);
        ++kept;
    }
    if (!window) return 1;
    if (kept >= children.size()) {
        // The list never grows past its size: the new view is not shown
        // rather than one the user still has open being closed behind his back.
        window->hide();
        delete window;
        messageBox(formatText("At most %d windows can be open at a time.\nClose one of them first.", kMaxChildren));
        return 0;
    }
    children[kept].reset(window);
    activateChildWindow(window);
    window->bringToTop();
    return 1;
}

int OBApplView::removeChildWindow(Window* window) {
    if (!window) return 0;
    size_t at = children.size();
    for (size_t i = 0; i < children.size() && children[i]; ++i)
        if (children[i].get() == window) at = i;
    if (at == children.size()) return 0;
    std::unique_ptr<Window> taken = std::move(children[at]);
    for (size_t i = at; i + 1 < children.size(); ++i) children[i] = std::move(children[i + 1]);
    const bool wasActive = window == activeChild_;
    if (wasActive) activeChild_ = nullptr;
    if (window->parent() == this) {
        if (auto* tools = dynamic_cast<ZoomToolHolder*>(window)) tools->hideZoomTool();
        window->hide();
        taken.reset();
    } else {
        // Not one of this window's children: its owner keeps it.
        (void)taken.release();
    }
    if (wasActive) {
        const int n = childWindowCount();
        if (n > 0) activateChildWindow(children[static_cast<size_t>(n - 1)].get());
    }
    return 1;
}

void OBApplView::setActiveTitle(Window* window) {
    activeChild_ = window;
    if (!window) {
        activeChildTitle_.clear();
        return;
    }
    activeChildTitle_ = window->title();
    window->setTitle(kActiveMark + activeChildTitle_.substr(0, kMarkedTitleLength));
}

void OBApplView::activateChildWindow(Window* window) {
    if (window && (!window->isVisible() || window == activeChild_)) return;
    if (activeChild_ && Window::isAlive(activeChild_)) {
        // The title it had before it was marked, exactly.
        activeChild_->setTitle(activeChildTitle_);
        if (auto* tools = dynamic_cast<ZoomToolHolder*>(activeChild_)) tools->hideZoomTool();
    }
    setActiveTitle(window);
    if (!window) return;
    if (auto* tools = dynamic_cast<ZoomToolHolder*>(window)) tools->showZoomTool();
    window->bringToTop();
}

// ------------------------------------------------------------------ menus

void OBApplView::enableMenuItem(int command, int enable) {
    const int* table = menuCommands();
    if (!table) return;
    int at = -1;
    for (int i = 0; table[i] >= 1; ++i)
        if (table[i] == command) {
            at = i;
            break;
        }
    if (at < 0) {
        messageBox(formatText("item %d not found", command));
        return;
    }
    if (Menu* m = menu()) m->enableItem(at, enable ? MF_ENABLED : MF_GRAYED | MF_DISABLED);
}

void OBApplView::enableMenuItems(const int* commands, int enable) {
    if (!commands) return;
    for (const int* c = commands; *c; ++c) enableMenuItem(*c, enable);
}

// ------------------------------------------------------------------ units

int OBApplView::selectUnit(const char* title, const char* dimensionName, std::string& unitName, UnitEntry* entry,
                           Window* parent) {
    const UnitEntry* units[kMaxUnits + 1] = {};
    int n = 0;
    if (currentUnits && dimensionName) {
        const int dimension = currentUnits->dimensionIndex(dimensionName);
        n = currentUnits->listUnits(dimension, units, nullptr, kMaxUnits);
        if (n > kMaxUnits) n = kMaxUnits;
    }
    if (n <= 0) {
        messageBox(formatText("There are no units of %s", trimmedUnit(dimensionName).c_str()));
        return 0;
    }
    std::vector<std::string> names;
    int initial = 0;
    for (int i = 0; i < n && units[i]; ++i) {
        names.push_back(trimmedUnit(units[i]->name));
        if (names.back() == trimmedUnit(unitName.c_str())) initial = i;
    }
    ListSelect pick(parent ? parent : this, title ? title : "", names, initial);
    if (!pick.ok() || pick.index() < 0 || pick.index() >= static_cast<int>(names.size())) return 0;
    unitName = names[static_cast<size_t>(pick.index())];
    if (entry) *entry = *units[pick.index()];
    return 1;
}

int OBApplView::selectGroupUnit(const char* dimensionName, std::string& unitName, UnitEntry* entry,
                                Window* parent) {
    return selectUnit(trimmedUnit(dimensionName).c_str(), dimensionName, unitName, entry, parent);
}

// ---------------------------------------------------------------- pickers

int32_t OBApplView::pickObjectName(const char* title, const char* prompt, const int16_t* kinds, char* name,
                                   int nameSize) {
    return selectObjectIn(title, prompt, kinds, name, nameSize, this);
}

int32_t OBApplView::pickObjectOfKind(const char* title, const char* prompt, int kind, char* name, int nameSize) {
    return selectObjectOfKind(title, prompt, kind, name, nameSize, this);
}

int OBApplView::pickSaveName(const char* title, const char* prompt, char* name, int length, const ObjRef& object) {
    const int16_t kinds[] = {static_cast<int16_t>(object.kind()), 0};
    return saveObjectIn(title, prompt, name, length, kinds, object, this);
}

int OBApplView::pickSaveNameEx(const char* title, const char* prompt, char* name, int length, const int16_t* kinds,
                               const ObjRef& object) {
    return saveObjectIn(title, prompt, name, length, kinds, object, this);
}
