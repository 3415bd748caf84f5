#include "platform/core/message_text.h"

namespace pr {

namespace {
constexpr std::string_view kGap = " ... ";

bool Continues(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}
}  // namespace

std::string Shortened(std::string_view text, size_t most) {
    if (text.size() <= most || most < kGap.size() + 2) return std::string(text.substr(0, most));
    // Two thirds of the room to the start, which names what the quote is; the rest to the end.
    size_t head = (most - kGap.size()) * 2 / 3;
    size_t tail = most - kGap.size() - head;
    while (head > 0 && Continues(text[head])) --head;
    size_t from = text.size() - tail;
    while (from < text.size() && Continues(text[from])) ++from;
    return std::string(text.substr(0, head)) + std::string(kGap) + std::string(text.substr(from));
}

}  // namespace pr
