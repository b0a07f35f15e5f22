/*
 * Pins, by exact strings, how a value is percent-encoded into a single URL component and how a URL
 * is moved to another origin.
 */
#include "platform/net/Url.h"

#include <gtest/gtest.h>

using Platform::Url;

TEST(Url, EncodeComponentKeepsOneValue) {
    EXPECT_EQ(Url::EncodeComponent("com.maker.game_2"), "com.maker.game_2");
    EXPECT_EQ(Url::EncodeComponent("a&b=c d/../#x"), "a%26b%3Dc%20d%2F..%2F%23x");
    // Escaping works on UTF-8 bytes, so ä gives two escapes, and the newline keeps its leading
    // zero.
    EXPECT_EQ(Url::EncodeComponent("ä\n"), "%C3%A4%0A");
    EXPECT_EQ(Url::EncodeComponent(""), "");
}

TEST(Url, ReplaceOriginKeepsPathAndQuery) {
    struct Case {
        const char* url;
        const char* origin;
        const char* expected;
    };
    // User, password and port leave with the old origin. A missing slash before the path or query
    // is added but an existing one is not doubled, and an empty origin changes nothing.
    const Case cases[] = {
        {"https://cdn.example.com/a/b.png?x=1", "http://127.0.0.1:8080", "http://127.0.0.1:8080/a/b.png?x=1"},
        {"https://cdn.example.com", "http://127.0.0.1:8080/", "http://127.0.0.1:8080/"},
        {"https://cdn.example.com?q", "http://127.0.0.1:1", "http://127.0.0.1:1/?q"},
        {"https://u:p@cdn.example.com:444/x", "http://127.0.0.1:1/pre", "http://127.0.0.1:1/pre/x"},
        {"list.json", "http://127.0.0.1:1", "http://127.0.0.1:1/list.json"},
        {"https://cdn.example.com/x", "", "https://cdn.example.com/x"},
    };
    for (const Case& c : cases) EXPECT_EQ(Url::ReplaceOrigin(c.url, c.origin), c.expected) << c.url;
}
