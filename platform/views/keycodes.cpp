#include "platform/views/keycodes.h"

#include <QGuiApplication>
#include <QKeyEvent>

#include <cstdio>
#include <cstdlib>

namespace {

struct KeyPair {
    int qt;
    int vk;
};

// Keys whose virtual key is not their ASCII code.
const KeyPair keyPairs[] = {
    {Qt::Key_Backspace, VK_BACK},   {Qt::Key_Tab, VK_TAB},          {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Clear, VK_CLEAR},      {Qt::Key_Return, VK_RETURN},    {Qt::Key_Enter, VK_RETURN},
    {Qt::Key_Shift, VK_SHIFT},      {Qt::Key_Control, VK_CONTROL},  {Qt::Key_Alt, VK_MENU},
    {Qt::Key_Pause, VK_PAUSE},      {Qt::Key_CapsLock, VK_CAPITAL}, {Qt::Key_Escape, VK_ESCAPE},
    {Qt::Key_Space, VK_SPACE},      {Qt::Key_PageUp, VK_PRIOR},     {Qt::Key_PageDown, VK_NEXT},
    {Qt::Key_End, VK_END},          {Qt::Key_Home, VK_HOME},        {Qt::Key_Left, VK_LEFT},
    {Qt::Key_Up, VK_UP},            {Qt::Key_Right, VK_RIGHT},      {Qt::Key_Down, VK_DOWN},
    {Qt::Key_Print, VK_SNAPSHOT},   {Qt::Key_Insert, VK_INSERT},    {Qt::Key_Delete, VK_DELETE},
    {Qt::Key_Help, VK_HELP},        {Qt::Key_NumLock, VK_NUMLOCK},  {Qt::Key_ScrollLock, VK_SCROLL},
    {Qt::Key_Asterisk, VK_MULTIPLY}, {Qt::Key_Plus, VK_ADD},        {Qt::Key_Semicolon, VK_OEM_1},
    {Qt::Key_Colon, VK_OEM_1},      {Qt::Key_Equal, VK_OEM_PLUS},   {Qt::Key_Comma, VK_OEM_COMMA},
    {Qt::Key_Less, VK_OEM_COMMA},   {Qt::Key_Minus, VK_OEM_MINUS},  {Qt::Key_Underscore, VK_OEM_MINUS},
    {Qt::Key_Period, VK_OEM_PERIOD}, {Qt::Key_Greater, VK_OEM_PERIOD}, {Qt::Key_Slash, VK_OEM_2},
    {Qt::Key_Question, VK_OEM_2},   {Qt::Key_QuoteLeft, VK_OEM_3},  {Qt::Key_AsciiTilde, VK_OEM_3},
    {Qt::Key_BracketLeft, VK_OEM_4}, {Qt::Key_BraceLeft, VK_OEM_4}, {Qt::Key_Backslash, VK_OEM_5},
    {Qt::Key_Bar, VK_OEM_5},        {Qt::Key_BracketRight, VK_OEM_6}, {Qt::Key_BraceRight, VK_OEM_6},
    {Qt::Key_Apostrophe, VK_OEM_7}, {Qt::Key_QuoteDbl, VK_OEM_7},
};

// Shifted digits on a US keyboard give the digit's virtual key.
const KeyPair shiftedDigits[] = {
    {Qt::Key_Exclam, '1'},     {Qt::Key_At, '2'},        {Qt::Key_NumberSign, '3'}, {Qt::Key_Dollar, '4'},
    {Qt::Key_Percent, '5'},    {Qt::Key_AsciiCircum, '6'}, {Qt::Key_Ampersand, '7'}, {Qt::Key_ParenLeft, '9'},
    {Qt::Key_ParenRight, '0'},
};

struct NamedKey {
    const char* name;
    int vk;
};

const NamedKey namedKeys[] = {
    {"Backspace", VK_BACK}, {"Back", VK_BACK},     {"Tab", VK_TAB},         {"Enter", VK_RETURN},
    {"Return", VK_RETURN},  {"Esc", VK_ESCAPE},    {"Escape", VK_ESCAPE},   {"Space", VK_SPACE},
    {"PgUp", VK_PRIOR},     {"PageUp", VK_PRIOR},  {"Prior", VK_PRIOR},     {"PgDn", VK_NEXT},
    {"PageDown", VK_NEXT},  {"Next", VK_NEXT},     {"End", VK_END},         {"Home", VK_HOME},
    {"Left", VK_LEFT},      {"Up", VK_UP},         {"Right", VK_RIGHT},     {"Down", VK_DOWN},
    {"Ins", VK_INSERT},     {"Insert", VK_INSERT}, {"Del", VK_DELETE},      {"Delete", VK_DELETE},
    {"Pause", VK_PAUSE},    {"Shift", VK_SHIFT},   {"Ctrl", VK_CONTROL},    {"Alt", VK_MENU},
    {"CapsLock", VK_CAPITAL}, {"Multiply", VK_MULTIPLY}, {"Add", VK_ADD},   {"Subtract", VK_SUBTRACT},
    {"Decimal", VK_DECIMAL}, {"Divide", VK_DIVIDE},
};

bool capsHeld = false;

std::string lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

} // namespace

int virtualKeyFromQt(int qtKey) {
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return 'A' + (qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return '0' + (qtKey - Qt::Key_0);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return VK_F1 + (qtKey - Qt::Key_F1);
    for (const auto& p : keyPairs)
        if (p.qt == qtKey) return p.vk;
    for (const auto& p : shiftedDigits)
        if (p.qt == qtKey) return p.vk;
    return 0;
}

int qtKeyFromVirtual(int vk) {
    if (vk >= 'A' && vk <= 'Z') return Qt::Key_A + (vk - 'A');
    if (vk >= '0' && vk <= '9') return Qt::Key_0 + (vk - '0');
    if (vk >= VK_F1 && vk <= VK_F24) return Qt::Key_F1 + (vk - VK_F1);
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD0 + 9) return Qt::Key_0 + (vk - VK_NUMPAD0);
    switch (vk) {
    case VK_SUBTRACT: return Qt::Key_Minus;
    case VK_DECIMAL: return Qt::Key_Period;
    case VK_DIVIDE: return Qt::Key_Slash;
    default: break;
    }
    for (const auto& p : keyPairs)
        if (p.vk == vk) return p.qt;
    return 0;
}

void setCapsLockHeld(bool held) { capsHeld = held; }

int modifierFlags(Qt::KeyboardModifiers mods) {
    int flags = 0;
    if (mods & Qt::ShiftModifier) flags |= KEY_SHIFT;
    if (mods & Qt::ControlModifier) flags |= KEY_CTRL;
    if (mods & Qt::AltModifier) flags |= KEY_ALT;
    return flags;
}

int keyCodeFromEvent(const QKeyEvent& event) {
    int vk = 0;
    if (event.modifiers() & Qt::KeypadModifier) {
        int k = event.key();
        if (k >= Qt::Key_0 && k <= Qt::Key_9) vk = VK_NUMPAD0 + (k - Qt::Key_0);
        else if (k == Qt::Key_Minus) vk = VK_SUBTRACT;
        else if (k == Qt::Key_Period) vk = VK_DECIMAL;
        else if (k == Qt::Key_Slash) vk = VK_DIVIDE;
    }
    if (!vk) vk = virtualKeyFromQt(event.key());
    // The event's own modifiers, not the moment's: a key sent by playback
    // carries its modifiers without any key being held.
    int flags = modifierFlags(event.modifiers());
    if (event.key() == Qt::Key_Backtab) flags |= KEY_SHIFT;
    if (QGuiApplication::mouseButtons() & Qt::LeftButton) flags |= KEY_LBUTTON;
    if (capsHeld && vk != VK_CAPITAL) flags |= KEY_CAPSLOCK;
    return vk | flags;
}

int keyCodeFromName(const std::string& text) {
    if (text.empty()) return -1;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        char* end = nullptr;
        long v = std::strtol(text.c_str() + 2, &end, 16);
        if (*end || v < 0 || v > 0xFFFF) return -1;
        return static_cast<int>(v);
    }
    int flags = 0;
    std::string rest = text;
    for (;;) {
        size_t plus = rest.find('+', 1);
        if (plus == std::string::npos) break;
        std::string mod = lower(rest.substr(0, plus));
        if (mod == "ctrl" || mod == "control") flags |= KEY_CTRL;
        else if (mod == "shift") flags |= KEY_SHIFT;
        else if (mod == "alt") flags |= KEY_ALT;
        else return -1;
        rest = rest.substr(plus + 1);
    }
    if (rest.empty()) return -1;
    if (rest.size() == 1) {
        char c = rest[0];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return flags | c;
        static const struct { char c; int vk; } punct[] = {
            {';', VK_OEM_1}, {'=', VK_OEM_PLUS}, {',', VK_OEM_COMMA}, {'-', VK_OEM_MINUS},
            {'.', VK_OEM_PERIOD}, {'/', VK_OEM_2}, {'`', VK_OEM_3}, {'[', VK_OEM_4},
            {'\\', VK_OEM_5}, {']', VK_OEM_6}, {'\'', VK_OEM_7}};
        for (const auto& p : punct)
            if (p.c == c) return flags | p.vk;
        return -1;
    }
    std::string l = lower(rest);
    if (l[0] == 'f' && l.size() <= 3) {
        int n = std::atoi(l.c_str() + 1);
        if (n >= 1 && n <= 24 && std::to_string(n) == l.substr(1)) return flags | (VK_F1 + n - 1);
    }
    if (l.size() == 4 && l.compare(0, 3, "num") == 0 && l[3] >= '0' && l[3] <= '9')
        return flags | (VK_NUMPAD0 + (l[3] - '0'));
    for (const auto& k : namedKeys)
        if (lower(k.name) == l) return flags | k.vk;
    return -1;
}

std::string keyName(int code) {
    std::string name;
    if (code & KEY_CTRL) name += "Ctrl+";
    if (code & KEY_SHIFT) name += "Shift+";
    if (code & KEY_ALT) name += "Alt+";
    int vk = code & KEY_VIRTUAL;
    if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) return name + static_cast<char>(vk);
    if (vk >= VK_F1 && vk <= VK_F24) return name + "F" + std::to_string(vk - VK_F1 + 1);
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD0 + 9) return name + "Num" + std::to_string(vk - VK_NUMPAD0);
    for (const auto& k : namedKeys)
        if (k.vk == vk) return name + k.name;
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%04X", code);
    return hex;
}
