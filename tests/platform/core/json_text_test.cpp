// Parsing JSON from outside: the value is the library's own reading of the text (member order,
// a name given twice), and a text nested too deep, a number beyond a double or a NUL is refused
// with the place.

#include "platform/core/json_text.h"

#include <gtest/gtest.h>

#include <string>

namespace pr {
namespace {

template <class J>
void ReadsAsTheLibraryDoes(const std::string& text) {
    const Result<J, JsonTextFault> parsed = ParseJsonText<J>(text, 256);
    ASSERT_TRUE(parsed) << parsed.fault().pointer << ": " << parsed.fault().what;
    const J& got = *parsed;
    const J want = J::parse(text);
    EXPECT_EQ(got, want);
    EXPECT_EQ(got.dump(), want.dump());  // the order of members too
}

TEST(JsonText, TheValueIsTheLibrarysReadingOfTheText) {
    const char* texts[] = {
        "null",
        " 12 ",
        "\"caf\\u00e9\"",
        "[]",
        "{}",
        R"({"b": 1, "a": [true, false, null, -3, 18446744073709551615, 1.5e300, "x"]})",
        R"({"z": {"y": {"x": [[], {}, [{}]]}}, "a": 0})",
        R"({"k": 1, "j": 2, "k": 3})",  // a name twice: first place, last value
        R"({"k": 1, "k": {"deep": [1]}, "m": 0, "k": 4, "m": 5})",
        R"([{"a": 1, "a": 2}, {"a": 3}])",
    };
    for (const char* t : texts) {
        SCOPED_TRACE(t);
        ReadsAsTheLibraryDoes<nlohmann::json>(t);
        ReadsAsTheLibraryDoes<nlohmann::ordered_json>(t);
    }
}

TEST(JsonText, RefusedTextsSayWhereAndWhy) {
    const struct {
        std::string text;
        const char* pointer;
        const char* what;  // a piece of it
    } cases[] = {
        {"[[[1]]]", "/0/0", "nested at most 2 deep"},
        {R"({"a": [0, 1e999]})", "/a/1", "within the range of a double (about 1.8e308), got 1e999"},
        {std::string("{\"shown\":1}\0garbage", 19), "", "not valid JSON: a NUL byte at byte 11"},
        {R"({"a": 1} x)", "", "not valid JSON: "},
        {"", "", "not valid JSON: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const Result<nlohmann::ordered_json, JsonTextFault> parsed =
            ParseJsonText<nlohmann::ordered_json>(c.text, 2);
        ASSERT_FALSE(parsed);
        EXPECT_EQ(parsed.fault().pointer, c.pointer);
        EXPECT_NE(parsed.fault().what.find(c.what), std::string::npos) << parsed.fault().what;
    }
}

}  // namespace
}  // namespace pr
