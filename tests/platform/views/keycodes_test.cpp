#include "platform/views/keycodes.h"

#include <QKeyEvent>

#include <vector>

#include <gtest/gtest.h>

TEST(KeyCodes, NamesAsScriptsWriteThem) {
    struct Case {
        const char* name;
        int code;
    } cases[] = {
        {"Ctrl+D", 0x2044},    {"ctrl+d", 0x2044},       {"Shift+Tab", 0x4009}, {"Ctrl+I", 0x2049},
        {"Ctrl+Home", 0x2024}, {"Ctrl+End", 0x2023},     {"F1", 0x70},          {"Alt+F4", 0x1073},
        {"Enter", 0x0D},       {"Esc", 0x1B},            {"PgUp", 0x21},        {"PgDn", 0x22},
        {"Up", 0x26},          {"Down", 0x28},           {"Del", 0x2E},         {"Ctrl+Shift+A", 0x6041},
        {"Alt+Z", 0x105A},     {"7", 0x37},              {"Num5", 0x65},        {"0x2049", 0x2049},
        {"Hyper+Q", -1},       {"", -1},                 {"F25", -1},           {"Ctrl+", -1},
        {"Banana", -1},        {"0xZZ", -1},
    };
    for (const auto& c : cases) EXPECT_EQ(keyCodeFromName(c.name), c.code) << c.name;
}

TEST(KeyCodes, NamesRoundTrip) {
    for (int code : {0x2044, 0x4009, 0x2024, 0x70, 0x1073, 0x0D, 0x22, 0x6041, 0x65})
        EXPECT_EQ(keyCodeFromName(keyName(code)), code) << keyName(code);
}

TEST(KeyCodes, QtKeyEventsGiveTheVirtualKeyAndFlags) {
    struct Case {
        int key;
        Qt::KeyboardModifiers mods;
        int code;
    } cases[] = {
        {Qt::Key_Backtab, Qt::ShiftModifier, 0x4009},
        {Qt::Key_Tab, Qt::NoModifier, 0x0009},
        {Qt::Key_I, Qt::ControlModifier, 0x2049},
        {Qt::Key_Home, Qt::ControlModifier, 0x2024},
        {Qt::Key_Return, Qt::NoModifier, 0x000D},
        {Qt::Key_Enter, Qt::KeypadModifier, 0x000D},
        {Qt::Key_5, Qt::KeypadModifier, 0x0065},
        {Qt::Key_Exclam, Qt::ShiftModifier, 0x4031},
        {Qt::Key_PageDown, Qt::NoModifier, 0x0022},
        {Qt::Key_F12, Qt::AltModifier, 0x107B},
        {Qt::Key_A, Qt::ShiftModifier | Qt::ControlModifier, 0x6041},
    };
    for (const auto& c : cases) {
        QKeyEvent e(QEvent::KeyPress, c.key, c.mods);
        EXPECT_EQ(keyCodeFromEvent(e), c.code) << std::hex << c.key;
    }
}

TEST(KeyCodes, VirtualKeysMapBackToQt) {
    for (int vk : std::vector<int>{'A', 'Z', '0', VK_F1, VK_F12, VK_RETURN, VK_TAB, VK_HOME, VK_NEXT, VK_DELETE})
        EXPECT_EQ(virtualKeyFromQt(qtKeyFromVirtual(vk)), vk) << vk;
}
