/*
 * Turns an object into JSON text and back, guided by the field descriptions of its TypeInfo.
 * Writing builds an ordered JSON object field by field and dumps it. Reading runs in two passes:
 * Decode checks each known member and returns an action holding the decoded value, and the actions
 * run once the last member has passed. Both directions share the Serialisable filter and reach the
 * fields through the untyped accessor in FieldInfo, so the kind recorded there must match the
 * field's real type.
 */
#include "platform/world/json_serializer.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/core/float_text.h"
#include "platform/core/json_text.h"

namespace pr::JsonSerializer {

namespace {
// Arrays and objects in a text read, at most; no data object nests that deep.
constexpr size_t kNesting = 256;

using Json = nlohmann::ordered_json;

// Decides for both directions which kinds take part. A kind not listed here counts as
// serialisable, so a new one needs a case in FieldJson and in Decode too: their defaults give a
// null member and an empty action, and calling an empty std::function throws
// std::bad_function_call.
bool Serialisable(FieldKind k) {
    switch (k) {
        case FieldKind::ObjectRef:
        case FieldKind::TransformRef:
        case FieldKind::ComponentRef:
        case FieldKind::ObjectRefList:
        case FieldKind::ComponentRefList:
            return false;
        default:
            return true;
    }
}

// V must be the type that f.kind stands for, since nothing checks the cast. The const_cast lets
// one accessor serve reading and writing; callers that start from a const object only read through
// the result.
template <class V>
V& At(const FieldInfo& f, const void* object) {
    return *static_cast<V*>(f.member(const_cast<void*>(object)));
}

// The double whose shortest decimal form is the float's: 0.1f is written 0.1, not
// 0.100000001490116, and reads back to the same float.
Json FloatJson(float v, const std::string& field) {
    // Without this check the library would write NaN or infinity as null, which ReadFloat then
    // refuses when the text is read back.
    if (!std::isfinite(v)) throw JsonFieldError("field \"" + field + "\" holds no finite number");
    return std::strtod(FloatText(v).text, nullptr);
}

Json ColourJson(Colour c, const std::string& field) {
    Json j = Json::object();
    j["r"] = FloatJson(c.r, field);
    j["g"] = FloatJson(c.g, field);
    j["b"] = FloatJson(c.b, field);
    j["a"] = FloatJson(c.a, field);
    return j;
}

Json FieldJson(const FieldInfo& f, const void* o) {
    switch (f.kind) {
        case FieldKind::Bool:
            return At<bool>(f, o);
        case FieldKind::Int: {
            int v = 0;  // an int or an enum of the same size
            // Copying the bytes avoids reading an enum through an int reference, which the
            // aliasing rules forbid. Decode stores the value the same way.
            std::memcpy(&v, f.member(const_cast<void*>(o)), sizeof v);
            return v;
        }
        case FieldKind::Float:
            return FloatJson(At<float>(f, o), f.name);
        case FieldKind::String:
            return At<std::string>(f, o);
        case FieldKind::Vector2: {
            const Vector2 v = At<Vector2>(f, o);
            // The library makes an object, not an array, of a braced list whose elements are all
            // pairs starting with a string.
            return Json{{"x", FloatJson(v.x, f.name)}, {"y", FloatJson(v.y, f.name)}};
        }
        case FieldKind::Vector3: {
            const Vector3 v = At<Vector3>(f, o);
            return Json{{"x", FloatJson(v.x, f.name)},
                        {"y", FloatJson(v.y, f.name)},
                        {"z", FloatJson(v.z, f.name)}};
        }
        case FieldKind::Colour:
            return ColourJson(At<Colour>(f, o), f.name);
        case FieldKind::FloatList: {
            // Starting from an array and not from a default value makes an empty list come out as
            // [] instead of null, which ReadList would reject.
            Json a = Json::array();
            for (float v : At<std::vector<float>>(f, o)) a.push_back(FloatJson(v, f.name));
            return a;
        }
        case FieldKind::IntList:
            return At<std::vector<int>>(f, o);
        case FieldKind::ColourList: {
            Json a = Json::array();
            for (Colour c : At<std::vector<Colour>>(f, o)) a.push_back(ColourJson(c, f.name));
            return a;
        }
        case FieldKind::StringList:
            return At<std::vector<std::string>>(f, o);
        default:
            return nullptr;
    }
}

[[noreturn]] void Wrong(const std::string& member, const char* expected, const Json& got) {
    // type_name() is "number" for integers and floats alike, hence the article added by hand. 2.5
    // for an int member n gives: member "n" should be an integer in the 32-bit range, not a
    // number.
    throw JsonFieldError("member \"" + member + "\" should be " + expected + ", not " +
                         (got.is_number() ? "a number" : std::string(got.type_name())));
}

int ReadInt(const std::string& m, const Json& v) {
    // The parser stores non-negative integers as unsigned and negative ones as signed, so each
    // gets its own range test. 2147483647 passes here; 2147483648 fails both tests and ends in
    // Wrong, as does 3.0, which is stored as a float.
    if (v.is_number_unsigned() && v.get<uint64_t>() <= static_cast<uint64_t>(INT_MAX))
        return static_cast<int>(v.get<uint64_t>());
    // is_number_integer() is true for unsigned values too. Without the exclusion,
    // 18446744073709551615 would convert to -1 as int64_t and be accepted.
    if (v.is_number_integer() && !v.is_number_unsigned() && v.get<int64_t>() >= INT_MIN &&
        v.get<int64_t>() <= INT_MAX)
        return static_cast<int>(v.get<int64_t>());
    Wrong(m, "an integer in the 32-bit range", v);
}

float ReadFloat(const std::string& m, const Json& v) {
    if (!v.is_number()) Wrong(m, "a number", v);
    const auto f = static_cast<float>(v.get<double>());
    // Tested after narrowing, because a value such as 1e39 is finite as a double but becomes
    // infinity as a float.
    if (!std::isfinite(f)) Wrong(m, "a number in the float range", v);
    return f;
}

// Overwrites the components present in `v` (an object) of the ones named in `names`.
template <size_t N>
void ReadComponents(const std::string& m, const Json& v, const char* const (&names)[N],
                    float* const (&into)[N], const char* what) {
    // names and into run in parallel, so their order must agree. A missing component keeps what
    // the target already holds: {"y":5} read over (1, 2, 3) gives (1, 5, 3). The targets are the
    // caller's local copies, so a throw halfway leaves the object alone.
    if (!v.is_object()) Wrong(m, what, v);
    for (size_t i = 0; i < N; ++i)
        if (auto it = v.find(names[i]); it != v.end())
            *into[i] = ReadFloat(m + "." + names[i], *it);
}

// c supplies the components the text leaves out: the field's present colour for a single colour, a
// default Colour for a list element.
Colour ReadColour(const std::string& m, const Json& v, Colour c) {
    static const char* const names[] = {"r", "g", "b", "a"};
    ReadComponents(m, v, names, {&c.r, &c.g, &c.b, &c.a}, "a colour object");
    return c;
}

// A list is built anew and replaces the old one whole, with no merging by index. The index goes
// into the name handed to read, so a fault deep inside is reported as, say, tints[2].g.
template <class V, class Read>
std::vector<V> ReadList(const std::string& m, const Json& v, const char* what, Read read) {
    if (!v.is_array()) Wrong(m, what, v);
    std::vector<V> out;
    out.reserve(v.size());
    for (size_t i = 0; i < v.size(); ++i)
        out.push_back(read(m + "[" + std::to_string(i) + "]", v[i]));
    return out;
}

// Decodes one member into an action that writes it; throws before anything is written.
std::function<void()> Decode(const FieldInfo& f, const Json& v, void* o) {
    const std::string& m = f.name;
    switch (f.kind) {
        case FieldKind::Bool: {
            if (!v.is_boolean()) Wrong(m, "true or false", v);
            // The action refers to f and o but holds its own copy of the value. The TypeInfo's
            // fields and the object must therefore stay in place until the action has run, while
            // the parsed JSON is no longer needed.
            return [&f, o, b = v.get<bool>()] { At<bool>(f, o) = b; };
        }
        case FieldKind::Int:
            return [&f, o, i = ReadInt(m, v)] { std::memcpy(f.member(o), &i, sizeof i); };
        case FieldKind::Float:
            return [&f, o, x = ReadFloat(m, v)] { At<float>(f, o) = x; };
        case FieldKind::String: {
            if (!v.is_string()) Wrong(m, "a string", v);
            return [&f, o, s = v.get<std::string>()] { At<std::string>(f, o) = s; };
        }
        case FieldKind::Vector2: {
            // Begins with the current value, so that components absent from the text survive the
            // later assignment of the whole vector.
            Vector2 p = At<Vector2>(f, o);
            static const char* const names[] = {"x", "y"};
            ReadComponents(m, v, names, {&p.x, &p.y}, "a vector object");
            return [&f, o, p] { At<Vector2>(f, o) = p; };
        }
        case FieldKind::Vector3: {
            Vector3 p = At<Vector3>(f, o);
            static const char* const names[] = {"x", "y", "z"};
            ReadComponents(m, v, names, {&p.x, &p.y, &p.z}, "a vector object");
            return [&f, o, p] { At<Vector3>(f, o) = p; };
        }
        case FieldKind::Colour: {
            const Colour c = ReadColour(m, v, At<Colour>(f, o));
            return [&f, o, c] { At<Colour>(f, o) = c; };
        }
        case FieldKind::FloatList: {
            auto l = ReadList<float>(m, v, "an array of numbers", ReadFloat);
            return [&f, o, l = std::move(l)] { At<std::vector<float>>(f, o) = l; };
        }
        case FieldKind::IntList: {
            auto l = ReadList<int>(m, v, "an array of integers", ReadInt);
            return [&f, o, l = std::move(l)] { At<std::vector<int>>(f, o) = l; };
        }
        case FieldKind::ColourList: {
            auto l = ReadList<Colour>(
                m, v, "an array of colours",
                [](const std::string& n, const Json& e) { return ReadColour(n, e, Colour{}); });
            return [&f, o, l = std::move(l)] { At<std::vector<Colour>>(f, o) = l; };
        }
        case FieldKind::StringList: {
            auto l = ReadList<std::string>(m, v, "an array of strings",
                                           [](const std::string& n, const Json& e) {
                                               if (!e.is_string()) Wrong(n, "a string", e);
                                               return e.get<std::string>();
                                           });
            return [&f, o, l = std::move(l)] { At<std::vector<std::string>>(f, o) = l; };
        }
        default:
            return {};
    }
}

}  // namespace

// The templates in the header pass typeid(T) with T deduced from the argument's static type, so an
// object handed over as a reference to its base is looked up, and written, as the base.
const TypeInfo& TypeOf(const TypeRegistry& types, const std::type_info& type) {
    const TypeInfo* info = types.Find(std::type_index(type));
    if (!info) throw UnregisteredType(type);
    return *info;
}

std::string ToJson(const TypeInfo& type, const void* object) {
    Json j = Json::object();
    // ordered_json keeps insertion order, which is what puts the members in declaration order.
    for (const FieldInfo& f : type.fields)
        if (Serialisable(f.kind)) j[f.name] = FieldJson(f, object);
    // dump() checks the encoding of strings only while writing, so the failure surfaces here; it
    // is turned into the exception type that callers already handle for fields.
    try {
        return j.dump();
    } catch (const Json::type_error& e) {  // a string that is not UTF-8
        throw JsonFieldError(std::string("a field cannot be written: ") + e.what());
    }
}

void FromJsonOverwrite(const TypeInfo& type, std::string_view text, void* object) {
    Result<Json, JsonTextFault> parsed = ParseJsonText<Json>(std::string(text), kNesting);
    if (!parsed) {
        const JsonTextFault& fault = parsed.fault();
        throw JsonFieldError("the text is not JSON: " +
                             (fault.pointer.empty() ? "" : fault.pointer + ": ") + fault.what);
    }
    const Json j = std::move(*parsed);
    if (!j.is_object()) throw JsonFieldError("the text is not a JSON object");
    // Holds the writes back until all members are decoded. With {"count":5,"speed":"fast"} and a
    // float speed, count decodes, speed throws, and count keeps its old value.
    std::vector<std::function<void()>> writes;
    for (const auto& [name, value] : j.items()) {
        const FieldInfo* f = type.FindField(name);
        // This filter also keeps reference kinds away from Decode's default case, so no empty
        // action gets into the list.
        if (!f || !Serialisable(f->kind)) continue;
        writes.push_back(Decode(*f, value, object));
    }
    for (const auto& write : writes) write();
}

}  // namespace pr::JsonSerializer
