#pragma once
// The shortest decimal text that reads back as the same float ("0.1", not "0.100000001"), for
// files that must replay or reload a value exactly.

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace pr {

struct FloatText {
    explicit FloatText(float v) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
        const auto r = std::to_chars(text, text + sizeof text - 1, v);
        *r.ptr = '\0';
#else
        // Libraries without floating-point to_chars (the web toolchain's): the shortest of the
        // texts of one to nine digits that read back as the same float.
        size_t best = sizeof text;
        for (int digits = 1; digits <= 9; ++digits) {
            char candidate[sizeof text];
            const int n = std::snprintf(candidate, sizeof candidate, "%.*g", digits, double(v));
            if (n > 0 && size_t(n) < best && std::strtof(candidate, nullptr) == v) {
                std::memcpy(text, candidate, size_t(n) + 1);
                best = size_t(n);
            }
        }
        if (best == sizeof text) std::snprintf(text, sizeof text, "%.9g", double(v));
#endif
    }
    char text[32];
};

}  // namespace pr
