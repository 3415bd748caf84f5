/*
 * Writes a Place as a JSON Pointer: a slash before each key or index, and an empty string when
 * there are no steps.
 */
#include "platform/json_text.h"

namespace pr::json_text_detail {

std::string Place::Pointer() const {
    std::string out;
    for (const Step& s : steps_) {
        out += '/';
        if (s.array) {
            out += std::to_string(s.index);
            continue;
        }
        // Escaping keeps a slash inside a key from reading as a separator: "a/b" becomes "/a~1b".
        for (char c : s.key) {
            if (c == '~')
                out += "~0";
            else if (c == '/')
                out += "~1";
            else
                out += c;
        }
    }
    return out;
}

}  // namespace pr::json_text_detail
