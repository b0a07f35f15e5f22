#include "platform/escape/EscapeControl.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

TEST(EscapeControl, ControlBytesAreShownEscapedAndTheRestKept) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"plain text", "plain text"},
        {"two\nlines", "two\\nlines"},
        {"cr\rtab\t", "cr\\rtab\\t"},
        {std::string("nul\0end", 7), "nul\\x00end"},
        {"\x1b[31mred", "\\x1b[31mred"},
        {"del\x7f", "del\\x7f"},
        {"c1 \xc2\x9b csi", "c1 \\xc2\\x9b csi"},
        {"Vi\xe1\xbb\x87t \xc2\xa0nbsp", "Vi\xe1\xbb\x87t \xc2\xa0nbsp"}, // UTF-8 letters and U+00A0 stay
        {"back\\slash", "back\\slash"},
    };
    for (const auto& [input, shown] : cases) EXPECT_EQ(Platform::EscapeControl(input), shown) << shown;
}
