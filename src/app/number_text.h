#pragma once
// A number as the run's messages and listings write it: %g, six significant digits, so that
// a failure line and the value the script asked for read alike.

#include <cstdio>
#include <string>

namespace pr::app {

inline std::string NumberText(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return text;
}

}  // namespace pr::app
