#pragma once
// A data directory of the running test's own: ctest runs tests in parallel processes, so two
// tests that shared a folder would read and wipe each other's preference files.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace pr::testing {

inline std::filesystem::path TestDataDirectory(const std::string& area) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string leaf = info ? std::string(info->test_suite_name()) + "." + info->name() : "no-test";
    leaf += "." + std::to_string(::getpid());
    for (char& c : leaf)
        if (c == '/') c = '_';  // parameterised names
    return std::filesystem::path(::testing::TempDir()) / area / leaf;
}

}  // namespace pr::testing
