#pragma once
// Calling a method by name: clip events and scene button bindings reach components only through
// the methods their types register as bindable.

#include <string>

namespace pr {

class GameObject;
struct MethodArgument;

// Calls the bindable method `method` on every component of `target` that offers it, in
// component order, and returns how many did. Components destroyed meanwhile are skipped; what a
// method throws goes to the caller. With `argument`, a method that takes one is given it; others
// are called without.
int SendMessage(GameObject& target, const std::string& method,
                const MethodArgument* argument = nullptr);

}  // namespace pr
