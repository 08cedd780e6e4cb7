// The hot-key table of the message loop: a key code (virtual key plus the
// Shift, Ctrl and Alt flags) bound to an object and a handler. A key-down in
// any window of the program is looked up here before the window sees it;
// inside a modal dialog the table rests.
#pragma once

#include <type_traits>

using HotKeyHandler = void (*)(void* target);

// Binds the key code; a binding of the same code made before is replaced.
void addHotKey(int keyCode, void* target, HotKeyHandler handler);
void removeHotKey(int keyCode);
// Removes every binding of the object (for an object that goes away).
void removeHotKeys(const void* target);
bool hasHotKey(int keyCode);
// Runs the binding of the key code; false when there is none.
bool runHotKey(int keyCode);

// Installs the application's key filter; the windows do it when they are made.
void installHotKeyFilter();

// A handler that calls a member function without arguments:
// addHotKey(0x2044, this, hotKeyMethod<&FileEditor::deleteRecord>).
template <class M> struct HotKeyMemberClass;
template <class T, class R> struct HotKeyMemberClass<R (T::*)()> {
    using type = T;
};
template <auto Method> void hotKeyMethod(void* target) {
    using T = typename HotKeyMemberClass<decltype(Method)>::type;
    (static_cast<T*>(target)->*Method)();
}
