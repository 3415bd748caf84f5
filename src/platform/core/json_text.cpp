#include "platform/core/json_text.h"

#include "platform/core/message_text.h"

namespace pr {

std::string EscapePointerToken(const std::string& key) {
    std::string out;
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

}  // namespace pr

namespace pr::json_text_detail {

std::string Place::Pointer() const {
    std::string out;
    for (const Step& s : steps_) {
        out += '/';
        if (s.array) {
            out += std::to_string(s.index);
            continue;
        }
        out += EscapePointerToken(s.key);
    }
    // 257 keys of 60 KB each would make a line of 15 MB.
    return Shortened(out);
}

}  // namespace pr::json_text_detail
