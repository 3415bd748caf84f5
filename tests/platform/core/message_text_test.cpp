// Quotes in messages: whole when short, else their start and end around " ... ", never cut
// inside a UTF-8 sequence.

#include "platform/core/message_text.h"

#include <gtest/gtest.h>

#include <string>

using namespace pr;

TEST(MessageText, AQuoteKeepsItsStartAndItsEnd) {
    EXPECT_EQ(Shortened("short"), "short");
    // A text of exactly the limit is still quoted whole.
    EXPECT_EQ(Shortened(std::string(kMostQuotedBytes, 'x')), std::string(kMostQuotedBytes, 'x'));
    const std::string key = "start" + std::string(60000, 'k') + "end";
    const std::string quoted = Shortened(key);
    EXPECT_LE(quoted.size(), kMostQuotedBytes);
    EXPECT_EQ(quoted.rfind("start", 0), 0u);
    EXPECT_EQ(quoted.substr(quoted.size() - 3), "end");
    EXPECT_NE(quoted.find("k ... k"), std::string::npos);
    // Of the 20 bytes, 5 go to the gap mark, 10 to the start and 5 to the end.
    EXPECT_EQ(Shortened(key, 20), "startkkkkk ... kkend");
}

TEST(MessageText, NoUtf8SequenceIsCut) {
    // Characters of two, three and four bytes. The twenty limits tried on each move the cut across
    // the different offsets within a sequence.
    for (const std::string unit : {"\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x94\xA7"}) {
        SCOPED_TRACE(unit.size());
        std::string text;
        while (text.size() < 5000) text += unit;
        for (size_t most = 20; most < 40; ++most) {
            const std::string quoted = Shortened(text, most);
            const size_t gap = quoted.find(" ... ");
            ASSERT_NE(gap, std::string::npos);
            EXPECT_LE(quoted.size(), most);
            // The text repeats one character, so a cut is clean exactly when the kept length on
            // each side is a multiple of the character's size. The 5 below is the length of the
            // gap mark.
            EXPECT_EQ(gap % unit.size(), 0u) << most;
            EXPECT_EQ((quoted.size() - gap - 5) % unit.size(), 0u) << most;
            EXPECT_EQ(quoted.substr(gap + 5, unit.size()), unit) << most;
        }
    }
}
