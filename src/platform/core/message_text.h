#pragma once
// Messages that quote what came from outside (a key, a JSON pointer, a path, a script word):
// the quote keeps its start and its end, so that a line stays a line however large the input.

#include <cstddef>
#include <string>
#include <string_view>

namespace pr {

// At most this many bytes of a quote, " ... " included.
inline constexpr size_t kMostQuotedBytes = 300;

// `text` itself when it fits, else its first and last bytes around " ... ", cut between UTF-8
// sequences, never inside one.
std::string Shortened(std::string_view text, size_t most = kMostQuotedBytes);

}  // namespace pr
