// Key codes as the windows see them: the virtual key of the key pressed plus
// flags for the left mouse button, Shift, Ctrl, Alt and a held Caps Lock
// (Shift+Tab 0x4009, Ctrl+I 0x2049, Ctrl+Home 0x2024). Mouse events carry
// the same flags.
#pragma once

#include <QtCore/qnamespace.h>

#include <string>

class QKeyEvent;

enum : int {
    KEY_LBUTTON = 0x8000,
    KEY_SHIFT = 0x4000,
    KEY_CTRL = 0x2000,
    KEY_ALT = 0x1000,
    KEY_CAPSLOCK = 0x0800,
    KEY_FLAGS = 0xF800,
    KEY_VIRTUAL = 0x00FF,
};

// Virtual keys, with the values the key codes of the stored tables and the
// programs' hot-key tables use. Letters and digits are their upper-case ASCII.
enum : int {
    VK_LBUTTON = 0x01,
    VK_RBUTTON = 0x02,
    VK_BACK = 0x08,
    VK_TAB = 0x09,
    VK_CLEAR = 0x0C,
    VK_RETURN = 0x0D,
    VK_SHIFT = 0x10,
    VK_CONTROL = 0x11,
    VK_MENU = 0x12, // Alt
    VK_PAUSE = 0x13,
    VK_CAPITAL = 0x14,
    VK_ESCAPE = 0x1B,
    VK_SPACE = 0x20,
    VK_PRIOR = 0x21, // PgUp
    VK_NEXT = 0x22,  // PgDn
    VK_END = 0x23,
    VK_HOME = 0x24,
    VK_LEFT = 0x25,
    VK_UP = 0x26,
    VK_RIGHT = 0x27,
    VK_DOWN = 0x28,
    VK_SNAPSHOT = 0x2C,
    VK_INSERT = 0x2D,
    VK_DELETE = 0x2E,
    VK_HELP = 0x2F,
    VK_NUMPAD0 = 0x60,
    VK_MULTIPLY = 0x6A,
    VK_ADD = 0x6B,
    VK_SEPARATOR = 0x6C,
    VK_SUBTRACT = 0x6D,
    VK_DECIMAL = 0x6E,
    VK_DIVIDE = 0x6F,
    VK_F1 = 0x70, // F1 to F24 follow one by one
    VK_F12 = 0x7B,
    VK_F24 = 0x87,
    VK_NUMLOCK = 0x90,
    VK_SCROLL = 0x91,
    VK_OEM_1 = 0xBA,      // ; :
    VK_OEM_PLUS = 0xBB,   // = +
    VK_OEM_COMMA = 0xBC,  // , <
    VK_OEM_MINUS = 0xBD,  // - _
    VK_OEM_PERIOD = 0xBE, // . >
    VK_OEM_2 = 0xBF,      // / ?
    VK_OEM_3 = 0xC0,      // ` ~
    VK_OEM_4 = 0xDB,      // [ {
    VK_OEM_5 = 0xDC,      // \ |
    VK_OEM_6 = 0xDD,      // ] }
    VK_OEM_7 = 0xDE,      // ' "
};

// The virtual key of a Qt key (Qt::Key), 0 when there is none.
int virtualKeyFromQt(int qtKey);
// The Qt key of a virtual key, 0 when there is none.
int qtKeyFromVirtual(int virtualKey);
// The key code of a key event: its virtual key plus the flags of the moment.
int keyCodeFromEvent(const QKeyEvent& event);
// KEY_SHIFT, KEY_CTRL and KEY_ALT of the modifiers.
int modifierFlags(Qt::KeyboardModifiers modifiers);
// Caps Lock held down, as the event filter of the views layer tracks it.
void setCapsLockHeld(bool held);

// Key names as playback scripts write them: "Ctrl+D", "Shift+Tab", "Alt+F4",
// "Enter", "Esc", "PgDn", "Ctrl+Home", "A", "0x2049". Case does not matter.
// Returns the key code, or -1 for a name that is not a key.
int keyCodeFromName(const std::string& name);
// The name of a key code in the same form ("Ctrl+D").
std::string keyName(int keyCode);
