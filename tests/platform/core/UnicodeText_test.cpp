/*
 * Checks UnicodeText's trimming, counting, cutting and lower-casing of UTF-8 text, where a
 * character may take several bytes.
 */
#include "platform/core/UnicodeText.h"

#include <gtest/gtest.h>

using Platform::UnicodeText;

TEST(UnicodeText, TrimStripsTheUnicodeWhiteSpaceSetOnly) {
    struct Case {
        const char* in;
        const char* out;
    };
    // U+200B and U+FEFF are not in Unicode's White_Space set, so they stay. Malformed bytes also
    // pass through unchanged.
    const Case cases[] = {
        {"  hello  ", "hello"},
        {"\t\n\v\f\r x \r\n", "x"},
        {"\u00a0\u1680\u2000\u200a\u2028\u2029\u202f\u205f\u3000mid dle\u0085", "mid dle"},
        {"\u200bkeep\ufeff", "\u200bkeep\ufeff"},
        {"   ", ""},
        {"", ""},
        {"Cảm ơn bạn nhiều ^^ ", "Cảm ơn bạn nhiều ^^"},
        {"\xff broken \xc3", "\xff broken \xc3"},
    };
    for (const Case& c : cases) EXPECT_EQ(UnicodeText::Trim(c.in), c.out) << c.in;
}

TEST(UnicodeText, LastCharactersNeverCutsInsideAMultiByteCharacter) {
    EXPECT_EQ(UnicodeText::LastCharacters("abcdef", 3), "def");
    EXPECT_EQ(UnicodeText::LastCharacters("abc", 3), "abc");
    EXPECT_EQ(UnicodeText::LastCharacters("ạbcđ", 3), "bcđ");
    // Each of these characters takes three bytes, so the last two are six bytes long.
    EXPECT_EQ(UnicodeText::LastCharacters("日本語テキスト", 2), "スト");
    EXPECT_EQ(UnicodeText::Length("日本語"), 3u);
    EXPECT_EQ(UnicodeText::ToLowerAscii("Ads_In_AdMob_Ä"), "ads_in_admob_Ä");
}
