// Text layout: the first two bytes give the box's width (0 to 1023 pixels, 0 for no box), the
// rest is the text. Characters are 1 to 16 pixels wide by their value. The lines must follow
// one another through the text, parted by spaces and line feeds only, and keep within the box
// unless they hold one word too wide for it.

#include <string_view>

#include "platform/render/text_layout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const int width = (data[0] | (data[1] << 8)) % 1024;
    const std::string_view text(reinterpret_cast<const char*>(data) + 2, size - 2);
    const auto advance = [](char32_t c) { return c == U' ' ? 3 : int(c % 16) + 1; };
    const auto lines = pr::LayoutText(text, width, advance);
    if (lines.empty()) __builtin_trap();
    size_t at = 0;
    for (const pr::TextLine& l : lines) {
        if (l.begin < at || l.end < l.begin || l.end > text.size()) __builtin_trap();
        // Between two lines only spaces and one line feed at most.
        size_t feeds = 0;
        for (size_t i = at; i < l.begin; ++i) {
            if (text[i] == '\n') ++feeds;
            if (text[i] != ' ' && text[i] != '\n') __builtin_trap();
        }
        if (feeds > 1) __builtin_trap();
        const auto piece = text.substr(l.begin, l.end - l.begin);
        if (piece.find('\n') != std::string_view::npos) __builtin_trap();
        if (width > 0 && l.width > width && piece.find(' ') != std::string_view::npos)
            __builtin_trap();
        at = l.end;
    }
    for (size_t i = at; i < text.size(); ++i)
        if (text[i] != ' ' && text[i] != '\n') __builtin_trap();
    return 0;
}
