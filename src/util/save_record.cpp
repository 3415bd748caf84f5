#include "util/save_record.h"

#include <cstdio>
#include <limits>

namespace pr {

namespace {

constexpr uint8_t kHeaderRecord = 0x00;
constexpr uint8_t kStringRecord = 0x06;
constexpr uint8_t kEndRecord = 0x0B;
constexpr int32_t kHeaderId = -1;
constexpr int32_t kMajorVersion = 1;
constexpr int32_t kMinorVersion = 0;
constexpr int32_t kStringId = 1;

void PutInt32(std::vector<uint8_t>& out, int32_t v) {
    const auto u = static_cast<uint32_t>(v);
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(u >> shift));
}

std::string Hex(uint8_t b) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "0x%02X", b);
    return buf;
}

// A cursor over the file that turns every short read into an error naming what was missing.
class Reader {
  public:
    Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    size_t offset() const { return pos_; }
    size_t left() const { return size_ - pos_; }

    bool Byte(uint8_t& b, const char* what, std::string& error) {
        if (left() < 1) return Short(what, error);
        b = data_[pos_++];
        return true;
    }
    bool Int32(int32_t& v, const char* what, std::string& error) {
        if (left() < 4) return Short(what, error);
        uint32_t u = 0;
        for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(data_[pos_ + i]) << (8 * i);
        pos_ += 4;
        v = static_cast<int32_t>(u);
        return true;
    }
    bool Record(uint8_t expected, const char* what, std::string& error) {
        const size_t at = pos_;
        uint8_t b = 0;
        if (!Byte(b, what, error)) return false;
        if (b == expected) return true;
        error = "record type " + Hex(b) + " at offset " + std::to_string(at) + ", expected " +
                Hex(expected) + " (" + what + ")";
        return false;
    }
    bool Expect(int32_t expected, const char* what, std::string& error) {
        const size_t at = pos_;
        int32_t v = 0;
        if (!Int32(v, what, error)) return false;
        if (v == expected) return true;
        error = std::string(what) + " is " + std::to_string(v) + " at offset " +
                std::to_string(at) + ", expected " + std::to_string(expected);
        return false;
    }
    bool Length(uint32_t& length, std::string& error);
    const uint8_t* Take(size_t n) {
        const uint8_t* p = data_ + pos_;
        pos_ += n;
        return p;
    }

  private:
    bool Short(const char* what, std::string& error) {
        error = std::string("file ends at offset ") + std::to_string(size_) + " inside the " + what;
        return false;
    }
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

bool Reader::Length(uint32_t& length, std::string& error) {
    const size_t at = pos_;
    uint64_t value = 0;
    for (int i = 0;; ++i) {
        uint8_t b = 0;
        if (!Byte(b, "length prefix", error)) return false;
        if (i == 4 && (b & 0x80)) {
            error = "length prefix at offset " + std::to_string(at) + " is longer than 5 bytes";
            return false;
        }
        if (i == 4 && b > 0x0F) {
            error = "length prefix at offset " + std::to_string(at) + " carries bits beyond 32";
            return false;
        }
        value |= static_cast<uint64_t>(b & 0x7F) << (7 * i);
        if (!(b & 0x80)) {
            if (i > 0 && b == 0) {
                error =
                    "length prefix at offset " + std::to_string(at) + " is not in shortest form";
                return false;
            }
            break;
        }
    }
    // The format's lengths are signed 32-bit: a value with bit 31 set reads as negative.
    if (value > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
        error = "length prefix at offset " + std::to_string(at) + " is negative";
        return false;
    }
    length = static_cast<uint32_t>(value);
    return true;
}

// Length of the UTF-8 sequence that starts at s[i] and is valid, or 0.
size_t Utf8SequenceAt(std::string_view s, size_t i) {
    const auto b0 = static_cast<uint8_t>(s[i]);
    if (b0 < 0x80) return 1;
    size_t n;
    uint32_t cp;
    if (b0 >= 0xC2 && b0 <= 0xDF)
        n = 2, cp = b0 & 0x1F;
    else if (b0 >= 0xE0 && b0 <= 0xEF)
        n = 3, cp = b0 & 0x0F;
    else if (b0 >= 0xF0 && b0 <= 0xF4)
        n = 4, cp = b0 & 0x07;
    else
        return 0;
    if (s.size() - i < n) return 0;
    for (size_t k = 1; k < n; ++k) {
        const auto b = static_cast<uint8_t>(s[i + k]);
        if ((b & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    if (n == 3 && cp < 0x800) return 0;                       // overlong
    if (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)) return 0;  // overlong, or past the range
    if (cp >= 0xD800 && cp <= 0xDFFF) return 0;               // surrogate halves
    return n;
}

// Offset of the first byte that is not well-formed UTF-8, or npos.
size_t FirstInvalidUtf8(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        const size_t n = Utf8SequenceAt(s, i);
        if (n == 0) return i;
        i += n;
    }
    return std::string_view::npos;
}

}  // namespace

bool IsValidUtf8(std::string_view bytes) {
    return FirstInvalidUtf8(bytes) == std::string_view::npos;
}

namespace {

bool Encode(std::string_view text, std::vector<uint8_t>& out, std::string& error) {
    out.clear();
    if (text.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
        error = "the text is longer than 2147483647 bytes";
        return false;
    }
    if (const size_t bad = FirstInvalidUtf8(text); bad != std::string_view::npos) {
        error = "the text is not valid UTF-8 at byte " + std::to_string(bad);
        return false;
    }
    if (const size_t nul = text.find('\0'); nul != std::string_view::npos) {
        error = "the text holds a NUL byte at byte " + std::to_string(nul);
        return false;
    }
    out.reserve(text.size() + 32);
    out.push_back(kHeaderRecord);
    PutInt32(out, kStringId);
    PutInt32(out, kHeaderId);
    PutInt32(out, kMajorVersion);
    PutInt32(out, kMinorVersion);
    out.push_back(kStringRecord);
    PutInt32(out, kStringId);
    for (auto n = static_cast<uint32_t>(text.size());; n >>= 7) {
        if (n < 0x80) {
            out.push_back(static_cast<uint8_t>(n));
            break;
        }
        out.push_back(static_cast<uint8_t>((n & 0x7F) | 0x80));
    }
    out.insert(out.end(), text.begin(), text.end());
    out.push_back(kEndRecord);
    error.clear();
    return true;
}

bool Decode(const uint8_t* data, size_t size, std::string& text, std::string& error) {
    text.clear();
    error.clear();
    Reader r(data, size);
    int32_t rootId = 0, objectId = 0;
    uint32_t length = 0;
    if (!r.Record(kHeaderRecord, "serialization header", error)) return false;
    if (!r.Int32(rootId, "root id", error)) return false;
    if (!r.Expect(kHeaderId, "header id", error)) return false;
    if (!r.Expect(kMajorVersion, "major version", error)) return false;
    if (!r.Expect(kMinorVersion, "minor version", error)) return false;
    if (!r.Record(kStringRecord, "string object", error)) return false;
    const size_t idAt = r.offset();
    if (!r.Int32(objectId, "object id", error)) return false;
    if (objectId <= 0) {
        error = "object id " + std::to_string(objectId) + " at offset " + std::to_string(idAt) +
                " is not positive";
        return false;
    }
    if (rootId != objectId) {
        error = "root id " + std::to_string(rootId) + " is not the string's id " +
                std::to_string(objectId);
        return false;
    }
    if (!r.Length(length, error)) return false;
    if (r.left() < length) {
        error = "text cut short: " + std::to_string(length) + " bytes announced, " +
                std::to_string(r.left()) + " left";
        return false;
    }
    const size_t textAt = r.offset();
    const auto* p = reinterpret_cast<const char*>(r.Take(length));
    const std::string_view value(p, length);
    if (const size_t bad = FirstInvalidUtf8(value); bad != std::string_view::npos) {
        error = "text is not valid UTF-8 at offset " + std::to_string(textAt + bad);
        return false;
    }
    // A JSON reader takes a NUL for the end of the text and would read what comes before it
    // as the whole save.
    if (const size_t nul = value.find('\0'); nul != std::string_view::npos) {
        error = "text holds a NUL byte at offset " + std::to_string(textAt + nul);
        return false;
    }
    if (r.left() == 0) {
        error = "missing end record at offset " + std::to_string(r.offset());
        return false;
    }
    if (!r.Record(kEndRecord, "message end", error)) return false;
    if (r.left() != 0) {
        error = std::to_string(r.left()) + " bytes after the end record";
        return false;
    }
    text.assign(value);
    return true;
}

}  // namespace

Result<std::vector<uint8_t>> EncodeSaveRecord(std::string_view text) {
    std::vector<uint8_t> out;
    std::string error;
    if (!Encode(text, out, error)) return Error{error};
    return out;
}

Result<std::string> DecodeSaveRecord(const uint8_t* data, size_t size) {
    std::string text, error;
    if (!Decode(data, size, text, error)) return Error{error};
    return text;
}

}  // namespace pr
