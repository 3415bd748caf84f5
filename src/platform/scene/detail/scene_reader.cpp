#include "platform/scene/detail/scene_reader.h"

#include <cmath>
#include <limits>

#include "platform/core/json_text.h"
#include "platform/core/message_text.h"

namespace pr::scene {

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

// A key or a name from the file can be megabytes long, and a pointer into deep nesting a few
// thousand characters: the line keeps its start and its end, room for the file, the place and
// what is wrong there.
Fault::Fault(const std::string& file, const std::string& pointer, const std::string& what)
    : std::runtime_error(Shortened(
          file + ": " + (pointer.empty() ? std::string("(top level)") : pointer) + ": " + what,
          3 * kMostQuotedBytes)) {}

Where Where::operator/(const std::string& key) const {
    return {file, pointer + "/" + EscapePointerToken(key)};
}
Where Where::operator/(size_t index) const {
    return {file, pointer + "/" + std::to_string(index)};
}

void Where::Fail(const std::string& what) const {
    throw Fault(*file, pointer, what);
}

void Where::Expected(const std::string& what, const Json& got) const {
    Fail("expected " + what + ", got " + Describe(got));
}

namespace {
constexpr size_t kDescribed = 40;

std::string Quote(const std::string& s) {
    // A cut may split a character: the replacement keeps the text printable.
    return Json(s.substr(0, kDescribed + 1)).dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Writes `value` as JSON text until `out` holds more than kDescribed characters. Every array
// or object adds a character before it goes one level down, so this goes no deeper than that
// however deep or large the value is.
void DescribeInto(const Json& value, std::string& out) {
    if (out.size() > kDescribed) return;
    if (value.is_string()) {
        out += Quote(value.get_ref<const std::string&>());
    } else if (value.is_array() || value.is_object()) {
        out += value.is_array() ? '[' : '{';
        bool first = true;
        for (auto it = value.begin(); it != value.end() && out.size() <= kDescribed; ++it) {
            if (!first) out += ',';
            first = false;
            if (value.is_object()) out += Quote(it.key()) + ":";
            DescribeInto(*it, out);
        }
        out += value.is_array() ? ']' : '}';
    } else {
        out += value.dump();
    }
}
}  // namespace

std::string Describe(const Json& value) {
    std::string text;
    DescribeInto(value, text);
    if (text.size() > kDescribed) text = text.substr(0, kDescribed - 3) + "...";
    return text;
}

const Json& RequireObject(const Json& j, const Where& at) {
    if (!j.is_object()) at.Expected("an object", j);
    return j;
}

const Json& RequireArray(const Json& j, const Where& at) {
    if (!j.is_array()) at.Expected("an array", j);
    return j;
}

void CheckKeys(const Json& j, const Where& at, std::initializer_list<const char*> allowed) {
    RequireObject(j, at);
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (!it.key().empty() && it.key()[0] == '_') continue;  // a note for readers
        bool known = false;
        for (const char* a : allowed) known = known || it.key() == a;
        if (known) continue;
        std::string list;
        for (const char* a : allowed) list += std::string(list.empty() ? "" : ", ") + a;
        (at / it.key()).Fail("unknown key \"" + it.key() + "\" (expected one of: " + list + ")");
    }
}

const Json* Member(const Json& j, const char* key) {
    if (!j.is_object()) return nullptr;
    auto it = j.find(key);
    return it == j.end() ? nullptr : &*it;
}

bool ReadBool(const Json& j, const Where& at) {
    if (!j.is_boolean()) at.Expected("true or false", j);
    return j.get<bool>();
}

int ReadInt(const Json& j, const Where& at) {
    bool whole = false;
    if (j.is_number_unsigned()) {
        whole = true;
        if (j.get<unsigned long long>() <= 2147483647ULL) return int(j.get<unsigned long long>());
    } else if (j.is_number_integer()) {
        whole = true;
        const auto v = j.get<long long>();
        if (v >= -2147483648LL && v <= 2147483647LL) return int(v);
    } else if (j.is_number_float()) {
        const double v = j.get<double>();
        whole = std::floor(v) == v;
        if (whole && std::fabs(v) <= 2147483647.0) return int(v);
    }
    at.Expected(whole ? "an integer from -2147483648 to 2147483647" : "an integer", j);
}

float ReadFloat(const Json& j, const Where& at) {
    if (!j.is_number()) at.Expected("a number", j);
    const double v = j.get<double>();
    // Beyond this a float is infinite, and so would be every position, colour or size made of it.
    if (!(std::fabs(v) <= double(std::numeric_limits<float>::max())))
        at.Expected("a number from -3.4e38 to 3.4e38", j);
    return float(v);
}

std::string ReadString(const Json& j, const Where& at) {
    if (!j.is_string()) at.Expected("a string", j);
    return j.get<std::string>();
}

Vector2 ReadVector2(const Json& j, const Where& at) {
    if (!j.is_array() || j.size() != 2) at.Expected("an array of 2 numbers", j);
    return {ReadFloat(j[0], at / 0), ReadFloat(j[1], at / 1)};
}

Vector3 ReadVector3(const Json& j, const Where& at) {
    if (!j.is_array() || j.size() != 3) at.Expected("an array of 3 numbers", j);
    return {ReadFloat(j[0], at / 0), ReadFloat(j[1], at / 1), ReadFloat(j[2], at / 2)};
}

Colour ReadColour(const Json& j, const Where& at) {
    const char* expected = "a colour: [r, g, b], [r, g, b, a] or \"#rrggbb\" / \"#rrggbbaa\"";
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        if (!j[0].is_number()) at.Expected(expected, j);
        Colour c{ReadFloat(j[0], at / 0), ReadFloat(j[1], at / 1), ReadFloat(j[2], at / 2), 1};
        if (j.size() == 4) c.a = ReadFloat(j[3], at / 3);
        return c;
    }
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            float parts[4] = {1, 1, 1, 1};
            bool ok = true;
            for (size_t i = 0; i + 1 < s.size(); i += 2) {
                const int hi = HexDigit(s[i + 1]), lo = i + 2 < s.size() ? HexDigit(s[i + 2]) : -1;
                if (hi < 0 || lo < 0)
                    ok = false;
                else
                    parts[i / 2] = float(hi * 16 + lo) / 255.0f;
            }
            if (ok) return {parts[0], parts[1], parts[2], parts[3]};
        }
    }
    at.Expected(expected, j);
}

bool OptBool(const Json& obj, const char* key, bool fallback, const Where& at) {
    const Json* v = Member(obj, key);
    return v ? ReadBool(*v, at / key) : fallback;
}

int OptInt(const Json& obj, const char* key, int fallback, const Where& at) {
    const Json* v = Member(obj, key);
    return v ? ReadInt(*v, at / key) : fallback;
}

float OptFloat(const Json& obj, const char* key, float fallback, const Where& at) {
    const Json* v = Member(obj, key);
    return v ? ReadFloat(*v, at / key) : fallback;
}

Vector2 OptVector2(const Json& obj, const char* key, Vector2 fallback, const Where& at) {
    const Json* v = Member(obj, key);
    return v ? ReadVector2(*v, at / key) : fallback;
}

Vector3 OptVector3(const Json& obj, const char* key, Vector3 fallback, const Where& at) {
    const Json* v = Member(obj, key);
    return v ? ReadVector3(*v, at / key) : fallback;
}

}  // namespace pr::scene
