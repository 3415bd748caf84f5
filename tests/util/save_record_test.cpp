// The save file format: the exact bytes written, lengths of every prefix size read back, and a
// table of malformed files that must each be refused with a reason.

#include "util/save_record.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace pr {
namespace {

using Bytes = std::vector<uint8_t>;

// A failed encode marks the test and yields no bytes, so callers can go on without checking the
// Result.
Bytes Encode(std::string_view text) {
    Result<Bytes> out = EncodeSaveRecord(text);
    EXPECT_TRUE(out) << out.error();
    return out ? *std::move(out) : Bytes{};
}

// Spreads a Result over two strings so the tables can check both. On failure `text` is emptied,
// whatever the caller had put in it.
bool Decode(const Bytes& b, std::string& text, std::string& error) {
    Result<std::string> read = DecodeSaveRecord(b.data(), b.size());
    text = read ? *std::move(read) : std::string();
    error = read.error();
    return read.ok();
}

// The header and string record for a length prefix written out by hand.
Bytes Head() {
    // Twenty-two bytes, numbers with the low byte first. The record type is at 0, the root id at
    // 1, the header id at 5, the versions at 9 and 13, the string's record type at 17 and its
    // object id at 18. The length prefix follows at 22, so tests can append one by hand.
    return {0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00,
            0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x06, 0x01, 0x00, 0x00, 0x00};
}

// Takes the first part by value, so appending leaves the caller's bytes as they were.
Bytes Concat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(SaveRecord, TheEmptyObjectIsTheseTwentySixBytes) {
    const Bytes expected{0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF,
                         0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x06,
                         0x01, 0x00, 0x00, 0x00, 0x02, 0x7B, 0x7D, 0x0B};
    EXPECT_EQ(Encode("{}"), expected);
}

TEST(SaveRecord, LengthPrefixesOfEverySizeReadBack) {
    struct Case {
        size_t length;
        Bytes prefix;
    };
    // Each prefix byte carries seven bits, lowest first, and its top bit says that another
    // follows. The lengths sit on both sides of the steps: 127 is the last to fit one byte, and
    // 128 becomes 0x80, 0x01. 16384 is the first to need three bytes and 2097152 the first to need
    // four.
    const Case cases[] = {
        {0, {0x00}},
        {127, {0x7F}},
        {128, {0x80, 0x01}},
        {200, {0xC8, 0x01}},
        {16383, {0xFF, 0x7F}},
        {16384, {0x80, 0x80, 0x01}},
        {2097152, {0x80, 0x80, 0x80, 0x01}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        const std::string text(c.length, 'a');
        const Bytes file = Encode(text);
        ASSERT_EQ(file.size(), 22 + c.prefix.size() + c.length + 1);
        EXPECT_EQ(Bytes(file.begin() + 22, file.begin() + 22 + static_cast<long>(c.prefix.size())),
                  c.prefix);
        std::string back, error;
        EXPECT_TRUE(Decode(file, back, error)) << error;
        EXPECT_EQ(back, text);
    }
}

TEST(SaveRecord, LengthsCountUtf8BytesNotCharacters) {
    const std::string text = "{\"nom\":\"\xC3\xA9t\xC3\xA9 \xF0\x9F\x9A\xB2\"}";  // été 🚲
    const Bytes file = Encode(text);
    // The text is 20 bytes but 15 characters, so a count of characters would fail here. It has to
    // stay under 128 bytes for the length to fit this single byte.
    EXPECT_EQ(file[22], text.size());
    std::string back, error;
    EXPECT_TRUE(Decode(file, back, error)) << error;
    EXPECT_EQ(back, text);
}

// A writer of this record format may number its one object otherwise; the root names it.
TEST(SaveRecord, AnyPositiveObjectIdNamedByTheRootReads) {
    Bytes file = Encode("{}");
    // The low bytes of the root id and the string's id change together, to 42. Changing the root
    // alone is refused, as the table of malformed files shows.
    file[1] = file[18] = 0x2A;
    std::string back, error;
    EXPECT_TRUE(Decode(file, back, error)) << error;
    EXPECT_EQ(back, "{}");
}

TEST(SaveRecord, TheWriterRefusesTextThatIsNotUtf8OrHoldsANul) {
    // 0xC3 opens a two-byte sequence, but a quote follows where the continuation byte belongs.
    const Result<Bytes> notUtf8 = EncodeSaveRecord("{\"a\":\"\xC3\"}");
    EXPECT_FALSE(notUtf8);
    EXPECT_NE(notUtf8.error().find("UTF-8"), std::string::npos) << notUtf8.error();
    // The length is passed explicitly because a string built from the literal alone would stop
    // before the NUL.
    const Result<Bytes> nul = EncodeSaveRecord(std::string("{}\0", 3));
    EXPECT_FALSE(nul);
    EXPECT_NE(nul.error().find("NUL"), std::string::npos) << nul.error();
}

TEST(SaveRecord, MalformedFilesAreRefusedWithAReason) {
    const Bytes good = Encode("{}");
    const auto with = [&](size_t at, uint8_t b) {
        Bytes f = good;
        f[at] = b;
        return f;
    };
    // Writes the length as a single byte, so the text must stay under 128 bytes. The text begins
    // at offset 23, which gives the offsets expected below: six good bytes put the bad one at 29,
    // and the eleven of the JSON put the NUL at 34.
    const auto text = [](const std::string& t) {
        Bytes f = Head();
        f.push_back(static_cast<uint8_t>(t.size()));
        f.insert(f.end(), t.begin(), t.end());
        f.push_back(0x0B);
        return f;
    };
    struct Case {
        const char* name;
        Bytes file;
        const char* reason;  // a piece of the error
    };
    // In the hand-written prefixes, 0x82 means 2 with more to follow, so 0x82, 0x00 is a longer
    // spelling of 0x02. The fifth byte starts at bit 28: there 0x10 sets bit 32, which does not
    // fit, and 0x08 sets bit 31, the sign.
    const Case cases[] = {
        {"empty file", {}, "ends at offset 0"},
        {"header record type", with(0, 0x01), "record type 0x01 at offset 0"},
        {"string record type", with(17, 0x05), "record type 0x05 at offset 17"},
        {"end record type", with(25, 0x0C), "record type 0x0C at offset 25"},
        {"header only", Bytes(good.begin(), good.begin() + 17), "ends at offset 17"},
        {"header cut inside the root id", Bytes(good.begin(), good.begin() + 3), "root id"},
        {"header id", with(5, 0xFE), "header id is -2"},
        {"major version", with(9, 0x02), "major version is 2"},
        {"minor version", with(13, 0x01), "minor version is 1"},
        {"object id zero",
         [&] {
             // Both ids become zero, so they still match and the reader gets as far as refusing
             // the value itself.
             Bytes f = with(18, 0x00);
             f[1] = 0;
             return f;
         }(),
         "not positive"},
        {"object id negative",
         [&] {
             Bytes f = good;
             // Covers all four bytes of both ids, making each -1; with only one changed, the
             // mismatch could be reported instead.
             for (size_t i : {1, 2, 3, 4, 18, 19, 20, 21}) f[i] = 0xFF;
             return f;
         }(),
         "not positive"},
        {"root id not the string's", with(1, 0x02), "root id 2 is not the string's id 1"},
        {"prefix of six bytes",
         Concat(Head(), {0x82, 0x80, 0x80, 0x80, 0x80, 0x00, '{', '}', 0x0B}),
         "longer than 5 bytes"},
        {"fifth byte beyond 32 bits",
         Concat(Head(), {0x82, 0x80, 0x80, 0x80, 0x10, '{', '}', 0x0B}), "bits beyond 32"},
        {"negative length", Concat(Head(), {0x82, 0x80, 0x80, 0x80, 0x08, '{', '}', 0x0B}),
         "negative"},
        {"prefix not in shortest form", Concat(Head(), {0x82, 0x00, '{', '}', 0x0B}),
         "shortest form"},
        {"prefix cut short", Concat(Head(), {0x82}), "inside the length prefix"},
        {"text cut short", Concat(Head(), {0x05, '{', '}', 0x0B}), "cut short"},
        {"invalid UTF-8 byte", text("{\"a\":\"\xFF\"}"), "not valid UTF-8 at offset 29"},
        {"overlong UTF-8", text("{\"a\":\"\xC0\xAF\"}"), "not valid UTF-8"},
        {"UTF-8 surrogate", text("{\"a\":\"\xED\xA0\x80\"}"), "not valid UTF-8"},
        {"UTF-8 past U+10FFFF", text("{\"a\":\"\xF4\x90\x80\x80\"}"), "not valid UTF-8"},
        {"incomplete sequence at the very end", text("{}\xE2\x82"), "not valid UTF-8 at offset 25"},
        {"a NUL and garbage after the JSON", text(std::string("{\"shown\":1}\0gar\x01", 16)),
         "NUL byte at offset 34"},
        {"missing end record", Bytes(good.begin(), good.end() - 1), "missing end record"},
        {"bytes after the end", Concat(good, {0x0B, 0x00}), "2 bytes after the end record"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string out = "untouched", error;
        EXPECT_FALSE(Decode(c.file, out, error));
        EXPECT_TRUE(out.empty());
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

// Every cut of a good file is refused, and so is every one-byte change outside the text.
TEST(SaveRecord, NoTruncationOrHeaderCorruptionReadsAsAFile) {
    const Bytes good = Encode("{\"a\":1}");
    // Runs from no bytes to one short of the whole file, so the last cut removes just the end
    // record.
    for (size_t n = 0; n < good.size(); ++n) {
        const Result<std::string> cut = DecodeSaveRecord(good.data(), n);
        EXPECT_FALSE(cut) << n;
        EXPECT_FALSE(cut.error().empty());
    }
    for (size_t at : {0, 5, 9, 13, 17, 22}) {
        Bytes f = good;
        // Flips one bit at the start of a field. At 22 the length goes from 7 to 71, far more than
        // the bytes that follow.
        f[at] ^= 0x40;
        std::string out, error;
        EXPECT_FALSE(Decode(f, out, error)) << at;
    }
}

TEST(SaveRecord, Utf8Validity) {
    EXPECT_TRUE(IsValidUtf8(""));
    // Holds sequences of one to four bytes and ends with U+10FFFF, the highest code point there
    // is; the malformed table refuses the one after it.
    EXPECT_TRUE(IsValidUtf8("plain \xC3\xA9\xE2\x82\xAC\xF0\x9F\x9A\xB2 \xF4\x8F\xBF\xBF"));
    // A continuation byte with no lead byte before it.
    EXPECT_FALSE(IsValidUtf8("\x80"));
    EXPECT_FALSE(IsValidUtf8("\xE0\x80\x80"));  // overlong three-byte form of NUL
    EXPECT_FALSE(IsValidUtf8("\xF0\x9F\x9A"));  // cut short
}

}  // namespace
}  // namespace pr
