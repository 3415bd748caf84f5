// Lines of a UI text: breaks at spaces, a word wider than the box between its characters, line
// feeds always; each line as wide as its characters, within the box when it can be.

#include "platform/render/text_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pr {
namespace {

// Every character 10 pixels wide, a space 5.
std::vector<std::string> Lines(const std::string& text, int width) {
    std::vector<std::string> out;
    for (const TextLine& l :
         LayoutText(text, width, [](char32_t c) { return c == U' ' ? 5 : 10; })) {
        out.push_back(text.substr(l.begin, l.end - l.begin));
        int sum = 0;
        for (char c : out.back())  // a UTF-8 continuation byte is part of the one before
            sum += c == ' ' ? 5 : (static_cast<unsigned char>(c) & 0xC0) == 0x80 ? 0 : 10;
        EXPECT_EQ(l.width, sum) << out.back();
    }
    return out;
}

TEST(TextLayout, BreaksAtSpacesThenInsideWordsThatCannotFit) {
    using L = std::vector<std::string>;
    const struct {
        const char* text;
        int width;
        L lines;
    } cases[] = {
        {"", 100, {""}},
        {"abc def", 0, {"abc def"}},              // no box: one line
        {"abc def", 65, {"abc def"}},             // exactly the box
        {"abc def", 64, {"abc", "def"}},          // the space is dropped at the break
        {"abc   def gh", 60, {"abc", "def gh"}},  // spaces between words stay, at a break go
        {"abcdefghij", 30, {"abc", "def", "ghi", "j"}},
        {"ab abcdefgh", 50, {"ab", "abcde", "fgh"}},
        {"abc", 5, {"a", "b", "c"}},  // one character a line at least
        {"ab\ncd", 0, {"ab", "cd"}},
        {"ab\n\ncd\n", 100, {"ab", "", "cd", ""}},
        {"  ab cd", 100, {"  ab cd"}},           // an indent stays
        {"x\xC3\xA9y", 20, {"x\xC3\xA9", "y"}},  // é is one character
        {"a\xFF\xFE", 20, {"a\xFF", "\xFE"}},    // bytes that are no UTF-8 count one each
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(c.width));
        EXPECT_EQ(Lines(c.text, c.width), c.lines);
    }
}

// One word of 5,000 letters and 8,000 short words: each character measured once, twice in a
// word that has to be broken, never once for each line or each character before it.
TEST(TextLayout, TheWorkIsLinearInTheText) {
    for (const std::string& text : {std::string(5000, 'x'), [] {
                                        std::string s;
                                        for (int i = 0; i < 8000; ++i) s += "ab ";
                                        return s;
                                    }()}) {
        size_t measured = 0;
        const auto lines = LayoutText(text, 200, [&](char32_t) { return ++measured, 10; });
        EXPECT_LE(measured, 2 * text.size());
        EXPECT_GT(lines.size(), 100u);
    }
}

}  // namespace
}  // namespace pr
