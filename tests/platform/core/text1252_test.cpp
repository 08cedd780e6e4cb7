#include "platform/core/text1252.h"

#include <gtest/gtest.h>

TEST(Text1252, EveryByteSurvivesTheRoundTrip) {
    std::string all;
    for (int i = 1; i < 256; ++i) all += static_cast<char>(i);
    EXPECT_EQ(utf8ToCp1252(cp1252ToUtf8(all)), all);
}

TEST(Text1252, KnownCharacters) {
    EXPECT_EQ(cp1252ToUtf8("\x80"), "\xE2\x82\xAC");     // euro sign
    EXPECT_EQ(cp1252ToUtf8("m\xB3/s"), "m\xC2\xB3/s");  // superscript three
    EXPECT_EQ(cp1252ToUtf8("\xB0" "C"), "\xC2\xB0" "C"); // degree
    EXPECT_EQ(utf8ToCp1252("\xE2\x80\x93"), "\x96");     // en dash
    EXPECT_EQ(utf8ToCp1252("\xE4\xB8\xAD"), "?");        // not in the code page
    EXPECT_EQ(utf8ToCp1252("a\xFF" "b"), "a?b");         // broken UTF-8
    EXPECT_EQ(cp1252ToUnicode(0x81), 0x81u);
}
