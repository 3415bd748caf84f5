#pragma once
// Two tools for people who test and debug saves, on the save store's own reader and writer:
//   --save-read FILE   prints the JSON text a save file holds; exit 0, or 1 with one line
//                      saying why the file is not a save
//   --save-write FILE  reads JSON text from standard input and writes it to FILE as a save, in
//                      compact form with members in their given order; exit 0, or 1 with the
//                      reason on a bad text or a failed write

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <istream>

namespace pr::app {

// Arrays and objects in a save's text nest at most this deep.
inline constexpr size_t kSaveTextNesting = 256;

int SaveRead(const std::filesystem::path& file, std::FILE* out, std::FILE* err);
int SaveWrite(const std::filesystem::path& file, std::istream& in, std::FILE* err);

}  // namespace pr::app
