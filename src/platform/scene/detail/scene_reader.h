#pragma once
// Reading checked values out of a scene file's JSON. Every reader names the JSON pointer of the
// value and what it expected when the value does not fit.

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/math/colour.h"
#include "platform/core/math/vector.h"

namespace pr::scene {

using Json = nlohmann::json;

// A fault in a scene file: which file, where in it (a JSON pointer) and what was expected.
class Fault : public std::runtime_error {
  public:
    Fault(const std::string& file, const std::string& pointer, const std::string& what);
};

// A place in a file, for error messages.
struct Where {
    const std::string* file;
    std::string pointer;

    Where operator/(const std::string& key) const;
    Where operator/(size_t index) const;
    [[noreturn]] void Fail(const std::string& what) const;
    // "expected <what>, got <the value>"
    [[noreturn]] void Expected(const std::string& what, const Json& got) const;
};

std::string Describe(const Json& value);

const Json& RequireObject(const Json& j, const Where& at);
const Json& RequireArray(const Json& j, const Where& at);
// Fails on the first key of `j` (an object) that is not in `allowed`.
void CheckKeys(const Json& j, const Where& at, std::initializer_list<const char*> allowed);
// The member `key` of object `j`, or null when absent.
const Json* Member(const Json& j, const char* key);

bool ReadBool(const Json& j, const Where& at);
int ReadInt(const Json& j, const Where& at);
float ReadFloat(const Json& j, const Where& at);
std::string ReadString(const Json& j, const Where& at);
Vector2 ReadVector2(const Json& j, const Where& at);
Vector3 ReadVector3(const Json& j, const Where& at);
Colour ReadColour(const Json& j, const Where& at);

template <class T, class F>
std::vector<T> ReadList(const Json& j, const Where& at, F&& readOne) {
    RequireArray(j, at);
    std::vector<T> out;
    out.reserve(j.size());
    for (size_t i = 0; i < j.size(); ++i) out.push_back(readOne(j[i], at / i));
    return out;
}

// Optional members with a default.
bool OptBool(const Json& obj, const char* key, bool fallback, const Where& at);
int OptInt(const Json& obj, const char* key, int fallback, const Where& at);
float OptFloat(const Json& obj, const char* key, float fallback, const Where& at);
Vector2 OptVector2(const Json& obj, const char* key, Vector2 fallback, const Where& at);
Vector3 OptVector3(const Json& obj, const char* key, Vector3 fallback, const Where& at);

}  // namespace pr::scene
