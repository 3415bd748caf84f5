#pragma once
// The JSON serialiser over registered fields. An object of a registered type (a component or a
// plain data type) becomes a compact JSON object with one member per serialisable field, named
// after it, in declaration order: booleans, integers, floats (written in their shortest form that
// reads back to the same float), strings, vectors as {"x","y"[,"z"]}, colours as
// {"r","g","b","a"}, and lists of floats, integers, colours and strings. References to scene
// objects and components are left out: their ids mean nothing outside the running scene.
//
// Reading overwrites only the members present (inside a vector or colour too); members that
// name no serialisable field are ignored. The whole text is decoded and checked before any field
// is written, so a text that is not JSON (a number beyond a double, arrays and objects nested
// more than 256 deep included), or a member of the wrong type, throws JsonFieldError and leaves
// the object as it was.

#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>

#include "platform/world/type_registry.h"

namespace pr {

class JsonFieldError : public std::runtime_error {
  public:
    explicit JsonFieldError(const std::string& what) : std::runtime_error(what) {}
};

namespace JsonSerializer {

// Throws JsonFieldError for a float field that holds no finite number (JSON has none to write).
std::string ToJson(const TypeInfo& type, const void* object);
void FromJsonOverwrite(const TypeInfo& type, std::string_view text, void* object);

// The TypeInfo of `type` in `types`; throws UnregisteredType when it has none.
const TypeInfo& TypeOf(const TypeRegistry& types, const std::type_info& type);

// An object by the fields its type registered in `types` (a world's, `world.types()`).
template <class T>
std::string ToJson(const TypeRegistry& types, const T& object) {
    return ToJson(TypeOf(types, typeid(T)), &object);
}
template <class T>
void FromJsonOverwrite(const TypeRegistry& types, std::string_view text, T& object) {
    FromJsonOverwrite(TypeOf(types, typeid(T)), text, &object);
}

}  // namespace JsonSerializer

}  // namespace pr
