#include "platform/views/menu.h"

#include "platform/views/window.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {

QString menuText(const char* text) {
    // Qt shows what follows "\t" as the accelerator text, as the tables mean it.
    return toQt(text ? text : "");
}

MenuItem itemOf(const QAction* a) {
    MenuItem m;
    m.command = a->property("vekCommand").toInt();
    m.identifier = a->property("vekIdentifier").toInt();
    m.text = fromQt(a->text());
    m.enabled = a->isEnabled();
    m.checked = a->isChecked();
    return m;
}

} // namespace

std::vector<MenuItem> PopupMenu::items() const {
    std::vector<MenuItem> out;
    for (QAction* a : actions_) out.push_back(itemOf(a));
    return out;
}

Menu::Menu(QMenuBar* bar, const MenuResource& resource, const int* commands) : name_(resource.name ? resource.name : ""), bar_(bar) {
    if (commands)
        for (const int* c = commands; *c >= 1; ++c) commands_.push_back(*c);
    auto entries = resource.entries;
    size_t at = 0;
    while (at < entries.size()) {
        const MenuEntry& e = entries[at++];
        if (e.kind == MENU_END) break;
        if (e.kind == MENU_POPUP) {
            auto* p = new PopupMenu();
            p->text_ = e.text ? e.text : "";
            p->menu_ = bar->addMenu(menuText(e.text));
            QObject::connect(p->menu_, &QMenu::aboutToShow, p->menu_, [this] {
                if (opened_) {
                    WindowEventScope scope;
                    auto h = opened_;
                    h();
                }
            });
            popups_.push_back(p);
            all_.push_back(p);
            buildPopup(p, entries, at);
        } else if (e.kind == MENU_ITEM) {
            actions_.push_back(makeAction(bar->addAction(menuText(e.text)), e));
        } else if (e.kind == MENU_SEPARATOR) {
            bar->addSeparator();
        }
    }
}

void Menu::buildPopup(PopupMenu* popup, std::span<const MenuEntry> entries, size_t& at) {
    while (at < entries.size()) {
        const MenuEntry& e = entries[at++];
        switch (e.kind) {
        case MENU_END: return;
        case MENU_SEPARATOR: popup->menu_->addSeparator(); break;
        case MENU_POPUP: {
            auto* p = new PopupMenu();
            p->text_ = e.text ? e.text : "";
            p->menu_ = popup->menu_->addMenu(menuText(e.text));
            popup->popups_.push_back(p);
            all_.push_back(p);
            buildPopup(p, entries, at);
            break;
        }
        case MENU_ITEM: {
            QAction* a = makeAction(popup->menu_->addAction(menuText(e.text)), e);
            popup->actions_.push_back(a);
            actions_.push_back(a);
            break;
        }
        }
    }
}

QAction* Menu::makeAction(QAction* a, const MenuEntry& e) {
    a->setProperty("vekCommand", e.command);
    a->setProperty("vekIdentifier", identifierOf(e.command));
    a->setEnabled(!(e.flags & (MF_GRAYED | MF_DISABLED)));
    setChecked(a, e.flags & MF_CHECKED);
    int cmd = e.command;
    QObject::connect(a, &QAction::triggered, a, [this, a, cmd](bool) {
        // A check mark is the program's to set, not the click's.
        if (a->isCheckable()) a->setChecked(true);
        if (chosen_) {
            WindowEventScope scope;
            auto h = chosen_;
            h(cmd);
        }
    });
    return a;
}

// Only a checked item is checkable, so that the others show no check box.
void Menu::setChecked(QAction* a, bool on) {
    a->setCheckable(on);
    a->setChecked(on);
}

Menu::~Menu() {
    for (PopupMenu* p : all_) delete p;
    if (bar_) bar_->clear();
}

QAction* Menu::actionOf(int command) const {
    for (QAction* a : actions_)
        if (a->property("vekCommand").toInt() == command) return a;
    return nullptr;
}

int Menu::identifierOf(int command) const {
    for (size_t i = 0; i < commands_.size(); ++i)
        if (commands_[i] == command) return static_cast<int>(i);
    return -1;
}

int Menu::commandOf(int identifier) const {
    if (identifier < 0 || identifier >= static_cast<int>(commands_.size())) return 0;
    return commands_[static_cast<size_t>(identifier)];
}

bool Menu::enableItem(int identifier, unsigned flags) {
    int command = commandOf(identifier);
    return command && enableCommand(command, !(flags & (MF_GRAYED | MF_DISABLED)));
}

bool Menu::checkItem(int identifier, unsigned flags) {
    int command = commandOf(identifier);
    return command && checkCommand(command, flags & MF_CHECKED);
}

bool Menu::enableCommand(int command, bool enable) {
    QAction* a = actionOf(command);
    if (!a) return false;
    a->setEnabled(enable);
    return true;
}

bool Menu::checkCommand(int command, bool check) {
    QAction* a = actionOf(command);
    if (!a) return false;
    setChecked(a, check);
    return true;
}

bool Menu::setItemText(int command, const std::string& text) {
    QAction* a = actionOf(command);
    if (!a) return false;
    a->setText(toQt(text));
    return true;
}

bool Menu::hasCommand(int command) const { return actionOf(command) != nullptr; }

bool Menu::isEnabled(int command) const {
    QAction* a = actionOf(command);
    return a && a->isEnabled();
}

bool Menu::isChecked(int command) const {
    QAction* a = actionOf(command);
    return a && a->isChecked();
}

MenuItem Menu::item(int command) const {
    QAction* a = actionOf(command);
    return a ? itemOf(a) : MenuItem{};
}
