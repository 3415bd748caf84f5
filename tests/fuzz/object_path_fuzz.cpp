// Object paths over a small tree of names: the first byte gives the number of objects (up to
// 24), the next byte of each object its parent (an earlier object or the scene) and its name
// ("a", "b" or "c"); the rest is the path, walked from every object. The walk must agree with
// backing up, trying the children in order, on paths short enough for that to finish; longer
// ones must end, within their steps times the tree's size.

#include <string>
#include <string_view>

#include "../fixtures/name_tree.h"
#include "platform/world/object_path.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const size_t count = std::min<size_t>(data[0] % 25, size - 1);
    pr::testing::NameTree tree;
    for (size_t i = 0; i < count; ++i) {
        const uint8_t b = data[1 + i];
        const int parent = int(b % (i + 1)) - 1;  // -1: a root
        tree.Add(std::string(1, char('a' + (b >> 5) % 3)), parent);
    }
    const std::string_view path(reinterpret_cast<const char*>(data) + 1 + count, size - 1 - count);
    for (int from = -1; from < int(count); ++from) {
        const pr::PathResult<int> got = pr::WalkPath(tree, from, path);
        if (got.found() && (got.node < -1 || got.node >= int(count))) __builtin_trap();
        if (path.size() > 24) continue;
        const pr::PathResult<int> want = pr::testing::BackingUpWalk(tree, from, path);
        if (got.fault != want.fault || got.node != want.node || got.step != want.step)
            __builtin_trap();
    }
    return 0;
}
