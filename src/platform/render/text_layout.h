#pragma once
// Lines of a UI text for a box of a given width, made once per text and size before any glyph
// is drawn: breaks at spaces, a word wider than the box broken between its characters, a line
// feed always a break. Each character is measured once, so the work is linear in the text;
// the caps bound what a text from a scene may ask the renderer to draw.

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

namespace pr {

// A UI text longer than this is not drawn (the renderer says so once).
inline constexpr size_t kMaxUiTextBytes = size_t(64) << 10;
// A text's picture: at most this many pixels each way, and this many in all (64 MiB of RGBA).
inline constexpr int kMaxTextPictureSide = 8192;
inline constexpr long long kMaxTextPicturePixels = 16LL << 20;

struct TextLine {
    size_t begin = 0, end = 0;  // bytes of the text; spaces where a line was broken left out
    int width = 0;              // pixels, the sum of the characters' advances
};

// `advance` gives a character's width in pixels (a byte that is not UTF-8 counts as U+FFFD).
// `wrapWidth` 0 breaks at line feeds only. An empty text is one empty line.
std::vector<TextLine> LayoutText(std::string_view text, int wrapWidth,
                                 const std::function<int(char32_t)>& advance);

}  // namespace pr
