// The command-line parser on any arguments: the input's NUL bytes separate them.

#include <string>
#include <vector>

#include "app/command_line.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = pr::fuzz::AsText(data, size);
    std::vector<std::string> args{"pipe-restore"};
    for (size_t at = 0; at <= text.size() && args.size() < 64;) {
        const size_t end = std::min(text.find('\0', at), text.size());
        args.emplace_back(text.substr(at, end - at));
        at = end + 1;
    }
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const auto options = pr::app::ParseOptions(static_cast<int>(args.size()), argv.data());
    if (!options && options.error().empty()) __builtin_trap();  // a refusal always says why
    return 0;
}
