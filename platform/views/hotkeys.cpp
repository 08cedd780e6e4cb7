#include "platform/views/hotkeys.h"

#include "platform/views/keycodes.h"
#include "platform/views/window.h"

#include <QApplication>
#include <QKeyEvent>

#include <vector>

namespace {

struct HotKey {
    int code;
    void* target;
    HotKeyHandler handler;
};

std::vector<HotKey>& table() {
    static std::vector<HotKey> keys;
    return keys;
}

class HotKeyFilter : public QObject {
public:
    explicit HotKeyFilter(QObject* parent) : QObject(parent) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
        auto* ke = static_cast<QKeyEvent*>(event);
        if (ke->key() == Qt::Key_CapsLock && !ke->isAutoRepeat()) setCapsLockHeld(event->type() == QEvent::KeyPress);
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
        if (QApplication::activeModalWidget()) return false;
        if (!Window::fromWidget(watched)) return false;
        return runHotKey(keyCodeFromEvent(*ke) & ~(KEY_LBUTTON | KEY_CAPSLOCK));
    }
};

} // namespace

void addHotKey(int keyCode, void* target, HotKeyHandler handler) {
    for (auto& k : table()) {
        if (k.code == keyCode) {
            k.target = target;
            k.handler = handler;
            return;
        }
    }
    table().push_back({keyCode, target, handler});
}

void removeHotKey(int keyCode) {
    auto& t = table();
    std::erase_if(t, [keyCode](const HotKey& k) { return k.code == keyCode; });
}

void removeHotKeys(const void* target) {
    auto& t = table();
    std::erase_if(t, [target](const HotKey& k) { return k.target == target; });
}

bool hasHotKey(int keyCode) {
    for (const auto& k : table())
        if (k.code == keyCode) return true;
    return false;
}

bool runHotKey(int keyCode) {
    for (const auto& k : table()) {
        if (k.code == keyCode && k.handler && k.target) {
            HotKey copy = k; // the handler may change the table
            FaultBatch faults;
            copy.handler(copy.target);
            return true;
        }
    }
    return false;
}

void installHotKeyFilter() {
    static QObject* filter = nullptr;
    if (filter || !qApp) return;
    filter = new HotKeyFilter(qApp);
    qApp->installEventFilter(filter);
}
