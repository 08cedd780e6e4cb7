#include "objbase/inifile.h"

#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

namespace {

void expectFont(const FontSpec& f, const char* face, int size, COLORREF colour, int bold,
                int italic, int underline, const std::string& where) {
    EXPECT_STREQ(f.face, face) << where;
    EXPECT_EQ(f.size, size) << where;
    EXPECT_EQ(f.colour, colour) << where;
    EXPECT_EQ(f.bold, bold) << where;
    EXPECT_EQ(f.italic, italic) << where;
    EXPECT_EQ(f.underline, underline) << where;
}

} // namespace

TEST(IniFile, ColourParts) {
    COLORREF c = RGB(1, 2, 3);
    EXPECT_EQ(c, 0x00030201u);
    EXPECT_EQ(getRed(c), 1);
    EXPECT_EQ(getGreen(c), 2);
    EXPECT_EQ(getBlue(c), 3);
    EXPECT_EQ(getRed(0xFFFFFFFFu), 255);
    EXPECT_EQ(getBlue(0xFFFFFFFFu), 255);
}

TEST(IniFile, StringsGoToVekIniInTheWindowsDirectory) {
    TempWindowsDir win;
    iniWriteString("VEK", "VEKDataBase", "/data/WELLS.VEK");
    EXPECT_EQ(readFile(win.file("VEK.INI")), "[VEK]\nVEKDataBase=/data/WELLS.VEK\n");

    char buf[8];
    std::memset(buf, '#', sizeof buf);
    iniReadString("vek", "vekdatabase", "none", buf, 5);
    EXPECT_STREQ(buf, "/dat"); // cut to the buffer
    EXPECT_EQ(buf[5], '#');
    iniReadString("VEK", "Missing", "none", buf, sizeof buf);
    EXPECT_STREQ(buf, "none");
    iniReadString("VEK", "VEKDataBase", "", buf, 1);
    EXPECT_STREQ(buf, "");

    // The caller's buffer decides, not the 99 characters of the other readers.
    std::string longText(10000, 'x');
    iniWriteString("S", "Long", longText.c_str());
    static char big[20000];
    iniReadString("S", "Long", "", big, sizeof big);
    EXPECT_EQ(std::string(big), longText);
    char small[100];
    iniReadString("S", "Long", "", small, sizeof small);
    EXPECT_EQ(std::string(small), std::string(99, 'x'));
}

TEST(IniFile, RealTexts) {
    TempWindowsDir win;
    struct Case {
        double value;
        const char* text;
    } cases[] = {
        {1234.5, "1.23450000000000E 03"},      {0.0, "0.00000000000000E 00"},
        {-0.00012, "-1.20000000000000E-04"},   {1e100, "1.00000000000000E100"},
        {-2.5e-100, "-2.50000000000000E-100"},
    };
    std::string want = "[Real]\n";
    int i = 0;
    for (const auto& c : cases) {
        std::string key = "R" + std::to_string(i++);
        iniWriteReal("Real", key.c_str(), c.value);
        want += key + "=" + c.text + "\n";
        EXPECT_DOUBLE_EQ(iniReadReal("Real", key.c_str(), "99"), c.value) << c.text;
    }
    EXPECT_EQ(readFile(win.file("VEK.INI")), want);
}

TEST(IniFile, RealsReadBackTo15Digits) {
    TempWindowsDir win;
    const double values[] = {1.0 / 3.0,       -2.0 / 7.0,          6.02214076e23,
                             1.602176634e-19, 123456789.123456789, -9.87654321098765e-250};
    for (double v : values) {
        iniWriteReal("R", "V", v);
        EXPECT_NEAR(iniReadReal("R", "V", "0") / v, 1.0, 1e-14) << v;
    }
    EXPECT_EQ(iniReadReal("R", "Missing", "2.5"), 2.5);
    iniWriteString("R", "Junk", "abc");
    EXPECT_EQ(iniReadReal("R", "Junk", "2.5"), 0.0);
}

TEST(IniFile, Integers) {
    TempWindowsDir win;
    iniWriteInt("I", "A", -12);
    iniWriteInt("I", "B", 40000); // wider than 16 bits: written whole
    EXPECT_EQ(readFile(win.file("VEK.INI")), "[I]\nA=-12\nB=40000\n");
    EXPECT_EQ(iniReadInt("I", "A", "0"), -12);
    EXPECT_EQ(iniReadInt("I", "B", "0"), 40000);
    EXPECT_EQ(iniReadInt("I", "Missing", "7"), 7);

    struct Case {
        const char* text;
        int want;
    } cases[] = {
        {"12.9", 12},      {"-3.5", -3},        {"abc", 0},      {"", 0},
        {"1E12", INT_MAX}, {"-1E400", INT_MIN}, {"5 apples", 5},
    };
    for (const auto& c : cases) {
        iniWriteString("I", "T", c.text);
        EXPECT_EQ(iniReadInt("I", "T", "99"), c.want) << c.text;
    }
}

TEST(IniFile, Colours) {
    TempWindowsDir win;
    iniWriteColor("C", "White", RGB(255, 255, 255));
    iniWriteColor("C", "Orange", RGB(255, 128, 0));
    EXPECT_EQ(readFile(win.file("VEK.INI")), "[C]\nWhite=255 255 255\nOrange=255 128 0\n");
    EXPECT_EQ(iniReadColor("C", "Orange", ""), RGB(255, 128, 0));

    struct Case {
        const char* text;
        COLORREF want;
    } cases[] = {
        {"255 255", RGB(255, 255, 0)}, // missing blue reads as 0
        {"300 0 0", RGB(44, 0, 0)},    // low byte of 300
        {"", 0},
        {"-1 2 3", RGB(255, 2, 3)},
        {"1.9 2.9 3.9", RGB(1, 2, 3)},
        {"  10\t20  30 40", RGB(10, 20, 30)},
        {"1E20 5 5", RGB(255, 5, 5)}, // saturates before the low byte is taken
        {"abc 1 2", 0},               // reading stops at what is not a number
        {"7 x 9", RGB(7, 0, 0)},
    };
    for (const auto& c : cases) {
        iniWriteString("C", "T", c.text);
        EXPECT_EQ(iniReadColor("C", "T", "1 1 1"), c.want) << c.text;
    }
    EXPECT_EQ(iniReadColor("C", "Missing", "0 0 255"), RGB(0, 0, 255));
}

TEST(IniFile, FontTexts) {
    TempWindowsDir win;
    const std::string face40(40, 'F');
    const std::string face33(33, 'F');
    struct Case {
        std::string text;
        std::string face;
        int size;
        COLORREF colour;
        int bold, italic, underline;
    } cases[] = {
        {"'Times New Roman' 12 255 0 0 1 0 1", "Times New Roman", 12, RGB(255, 0, 0), 1, 0, 1},
        {"'Arial' 10 0 0 0 0 0 0", "Arial", 10, 0, 0, 0, 0},
        {"'Arial' 10 255 255 255 0 0", "Arial", 10, RGB(255, 255, 255), 0, 0, 0},
        {"'Courier' 14", "Courier", 14, 0, 0, 0, 0},
        {"'Courier'", "Courier", 0, 0, 0, 0, 0}, // every missing number is 0
        {"  x 'Arial'12 1 2 3 4 5 6", "Arial", 12, RGB(1, 2, 3), 4, 5, 6},
        {"Courier 14 255 0 0", "Arial", 20, 0, 0, 0, 0}, // no apostrophe: built-in default
        {"'" + face40 + "' 12 0 0 255 1 1 0", face33, 12, RGB(0, 0, 255), 1, 1, 0},
        // No closing apostrophe: the rest is the face; nothing to read numbers from.
        {"'Courier New 12 0 0 0", "Courier New 12 0 0 0", 20, 0, 0, 0, 0},
        {"'" + face40, face33, 20, 0, 0, 0, 0},
        {"'A' 70000 300", "A", 32767, RGB(44, 0, 0), 0, 0, 0},
        {"\x01\xff'\x80\x81' \x02 5", "\x80\x81", 0, 0, 0, 0, 0},
    };
    // Given as the default text, so that the profile layer's trimming and
    // unquoting of stored values ("'Courier'" is stored as Courier) stays out.
    for (const auto& c : cases) {
        FontSpec f;
        std::memset(&f, 0x5a, sizeof f);
        FontSpec& r = iniReadFont("F", "Missing", c.text.c_str(), f);
        EXPECT_EQ(&r, &f);
        expectFont(f, c.face.c_str(), c.size, c.colour, c.bold, c.italic, c.underline, c.text);
    }
    iniWriteString("F", "T", cases[0].text.c_str());
    FontSpec stored;
    iniReadFont("F", "T", "", stored);
    expectFont(stored, "Times New Roman", 12, RGB(255, 0, 0), 1, 0, 1, "stored");

    FontSpec f;
    iniReadFont("F", "Missing", "", f);
    expectFont(f, "Arial", 20, 0, 0, 0, 0, "empty default");
}

TEST(IniFile, FontTextsAreReadThroughAHundredByteBuffer) {
    TempWindowsDir win;
    // The underline flag sits beyond the 99th character and is not read.
    std::string text = "'Arial' 12 0 0 0 1 1" + std::string(80, ' ') + "1";
    iniWriteString("F", "T", text.c_str());
    FontSpec f;
    iniReadFont("F", "T", "", f);
    expectFont(f, "Arial", 12, 0, 1, 1, 0, "long text");

    // Binary junk and overlong lines give a clear result, never a crash.
    std::string junk = "[F]\nT='Arial' 12\0 255 1\nU=";
    junk.append(100000, '\xff');
    junk += "\n";
    ASSERT_TRUE(writeFile(win.file("VEK.INI"), std::string(junk.data(), junk.size())));
    iniReadFont("F", "T", "", f);
    expectFont(f, "Arial", 12, 0, 0, 0, 0, "zero byte");
    iniReadFont("F", "U", "", f);
    expectFont(f, "Arial", 20, 0, 0, 0, 0, "junk");
    EXPECT_EQ(iniReadColor("F", "U", ""), 0u);
    EXPECT_EQ(iniReadReal("F", "U", ""), 0.0);
}

TEST(IniFile, FontWriteAndReadBack) {
    TempWindowsDir win;
    iniWriteFont("XYCS", "Font", defaultFontSpec);
    EXPECT_EQ(readFile(win.file("VEK.INI")), "[XYCS]\nFont='Arial' 20 0 0 0 0 0 0 \n");
    FontSpec f;
    iniReadFont("XYCS", "Font", "", f);
    expectFont(f, "Arial", 20, 0, 0, 0, 0, "default");

    FontSpec g = {"Times New Roman", 7, 0, -1, 12, RGB(10, 20, 30)};
    iniWriteFont("XYCS", "Font", g);
    EXPECT_EQ(readFile(win.file("VEK.INI")), "[XYCS]\nFont='Times New Roman' 12 10 20 30 1 0 1 \n");
    iniReadFont("XYCS", "Font", "", f);
    expectFont(f, "Times New Roman", 12, RGB(10, 20, 30), 1, 0, 1, "styled");

    // A face that fills all 34 bytes is written with its first 33 characters.
    FontSpec h = defaultFontSpec;
    std::memset(h.face, 'x', sizeof h.face);
    iniWriteFont("XYCS", "Font", h);
    iniReadFont("XYCS", "Font", "", f);
    EXPECT_EQ(std::string(f.face), std::string(33, 'x'));
    EXPECT_EQ(f.size, 20);
}
