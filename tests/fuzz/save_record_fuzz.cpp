// The save file reader on any bytes: it never reads past the end, and a file it accepts holds a
// text that the writer turns back into a file the reader accepts with the same text.

#include <string>
#include <vector>

#include "fuzz_support.h"
#include "util/save_record.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // An exact-size copy, so that a read past the end is one past this heap block.
    const std::vector<uint8_t> bytes(data, data + size);
    const pr::Result<std::string> text = pr::DecodeSaveRecord(bytes.data(), bytes.size());
    if (!text) {
        if (text.error().empty()) __builtin_trap();
        return 0;
    }
    const pr::Result<std::vector<uint8_t>> encoded = pr::EncodeSaveRecord(*text);
    if (!encoded) __builtin_trap();
    const pr::Result<std::string> again = pr::DecodeSaveRecord(encoded->data(), encoded->size());
    if (!again || *again != *text) __builtin_trap();
    return 0;
}
