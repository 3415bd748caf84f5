#include "platform/render/text_layout.h"

#include <cstdint>

namespace pr {

namespace {

// The character at `i` and its length in bytes; a byte that starts no valid sequence is U+FFFD
// alone.
char32_t Decode(std::string_view s, size_t i, size_t& length) {
    const auto b = static_cast<unsigned char>(s[i]);
    length = 1;
    if (b < 0x80) return b;
    const size_t n = b >= 0xF0 && b < 0xF5 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 && b < 0xE0 ? 2 : 0;
    if (n == 0 || i + n > s.size()) return 0xFFFD;
    char32_t c = b & (0x7F >> n);
    for (size_t k = 1; k < n; ++k) {
        const auto next = static_cast<unsigned char>(s[i + k]);
        if ((next & 0xC0) != 0x80) return 0xFFFD;
        c = (c << 6) | (next & 0x3F);
    }
    length = n;
    return c;
}

class Breaker {
  public:
    Breaker(std::string_view text, int wrapWidth, const std::function<int(char32_t)>& advance)
        : text_(text), wrap_(wrapWidth), advance_(advance) {}

    std::vector<TextLine> Run() {
        size_t i = 0;
        while (i < text_.size()) {
            if (text_[i] == '\n') {
                EndLine();
                line_ = {i + 1, i + 1, 0};
                ++i;
                continue;
            }
            const bool space = text_[i] == ' ';
            size_t j = i;
            int width = 0;
            while (j < text_.size() && text_[j] != '\n' && (text_[j] == ' ') == space) {
                size_t n = 0;
                width += advance_(Decode(text_, j, n));
                j += n;
            }
            if (space) {
                spaceWidth_ += width;
            } else {
                Word(i, j, width);
            }
            i = j;
        }
        EndLine();
        return std::move(lines_);
    }

  private:
    bool Fits(int width) const { return wrap_ <= 0 || width <= wrap_; }

    void Word(size_t begin, size_t end, int width) {
        // Spaces at the start of a line (its indent) stay when the word fits after them.
        if (Fits(line_.width + spaceWidth_ + width)) {
            line_.width += spaceWidth_ + width;
            line_.end = end;
        } else {
            if (line_.end > line_.begin) EndLine();
            if (Fits(width)) {
                line_ = {begin, end, width};
            } else {
                Split(begin, end);
            }
        }
        spaceWidth_ = 0;
    }

    // A word wider than the box: as many characters a line as fit, one at least.
    void Split(size_t begin, size_t end) {
        line_ = {begin, begin, 0};
        for (size_t j = begin; j < end;) {
            size_t n = 0;
            const int w = advance_(Decode(text_, j, n));
            if (line_.end > line_.begin && !Fits(line_.width + w)) {
                EndLine();
                line_ = {j, j, 0};
            }
            line_.width += w;
            j += n;
            line_.end = j;
        }
    }

    void EndLine() {
        lines_.push_back(line_);
        spaceWidth_ = 0;
    }

    std::string_view text_;
    int wrap_;
    const std::function<int(char32_t)>& advance_;
    std::vector<TextLine> lines_;
    TextLine line_;
    int spaceWidth_ = 0;  // of the spaces since the line's last word
};

}  // namespace

std::vector<TextLine> LayoutText(std::string_view text, int wrapWidth,
                                 const std::function<int(char32_t)>& advance) {
    return Breaker(text, wrapWidth, advance).Run();
}

}  // namespace pr
