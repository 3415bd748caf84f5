#pragma once
// The save file format: one text (JSON) held in a single string record of a small binary record
// stream. Little-endian throughout:
//
//   00                serialization header record
//   01 00 00 00       root id: the id of the string record below
//   FF FF FF FF       header id, -1
//   01 00 00 00       major version 1
//   00 00 00 00       minor version 0
//   06                string object record
//   01 00 00 00       object id, positive
//   L (1 to 5 bytes)  byte length of the text, 7 bits a byte, lowest group first, high bit on
//                     every byte but the last, in shortest form
//   ...               the text, UTF-8 without a NUL, no terminator, no byte-order mark
//   0B                message end
//
// The reader takes any file a conforming writer makes for one string (any positive object id,
// root id equal to it) and refuses everything else with a one-line reason. It never reads past
// `size`, so it is safe on any bytes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/result.h"

namespace pr {

// The whole file for `text`. The text must be valid UTF-8 without a NUL, of at most 2^31 - 1
// bytes; otherwise it is refused, saying why.
Result<std::vector<uint8_t>> EncodeSaveRecord(std::string_view text);

// Reads a whole file: the string it holds, or why it is not a save.
Result<std::string> DecodeSaveRecord(const uint8_t* data, size_t size);

// Whether `bytes` are well-formed UTF-8: shortest forms only, no surrogates, nothing past
// U+10FFFF, no sequence cut short at the end.
bool IsValidUtf8(std::string_view bytes);

}  // namespace pr
