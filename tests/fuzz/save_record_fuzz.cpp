// The save file reader on any bytes: it never reads past the end, and a file it accepts holds a
// text that the writer turns back into a file the reader accepts with the same text.

#include <string>
#include <vector>

#include "fuzz_support.h"
#include "util/save_record.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // An exact-size copy, so that a read past the end is one past this heap block.
    const std::vector<uint8_t> bytes(data, data + size);
    std::string text;
    std::string error;
    if (!pr::DecodeSaveRecord(bytes.data(), bytes.size(), text, error)) {
        if (error.empty() || !text.empty()) __builtin_trap();
        return 0;
    }
    std::vector<uint8_t> encoded;
    std::string again;
    if (!pr::EncodeSaveRecord(text, encoded, error) ||
        !pr::DecodeSaveRecord(encoded.data(), encoded.size(), again, error) || again != text)
        __builtin_trap();
    return 0;
}
