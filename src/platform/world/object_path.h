#pragma once
// Paths of object names, one walker for every tree of named objects: the live scene graph
// (GameObject::Find, World::Find, clip tracks) and a scene file being read (references,
// bindings, track checks), so that a path means the same thing everywhere.
//
//   "a/b/c"   steps down from the starting object
//   "/a/b"    starts at the scene's roots
//   "."       stays, ".." climbs to the parent (a root's parent is the scene)
//   "a/"      a trailing slash after a step is allowed; any other empty step is a fault
//   ""        the starting object itself
//
// Objects may share a name: a step tries every child of that name in order and the walk takes
// the first one the rest of the path leads through, so the result is the first match in scene
// order. Nothing is allocated.
//
// A Tree offers:
//   using Node = ...;                    // copyable; one value stands for the scene itself
//   Node Scene() const;                  // that value
//   bool IsScene(Node) const;
//   Node Parent(Node) const;             // Scene() for a root
//   template <class F> bool ForEachChild(Node, F&& f) const;
//       calls f(child, name) for the children (the roots for Scene()) in order, stopping and
//       returning true as soon as f returns true

#include <algorithm>
#include <string_view>

namespace pr {

enum class PathFault {
    None,
    EmptyStep,   // "a//b", or a path of nothing but "/"
    AboveRoots,  // ".." from the scene
    NoChild,     // a step names no child there; `step` is that step
};

template <class Node>
struct PathResult {
    Node node{};
    PathFault fault = PathFault::None;
    std::string_view step;  // the step that failed

    bool found() const { return fault == PathFault::None; }
    static PathResult At(Node n) { return {n, PathFault::None, {}}; }
};

namespace detail {

template <class Tree, class Node = typename Tree::Node>
PathResult<Node> WalkFrom(const Tree& tree, Node at, std::string_view path, size_t pos,
                          bool stepped) {
    if (pos > path.size()) return PathResult<Node>::At(at);
    const size_t slash = std::min(path.find('/', pos), path.size());
    const std::string_view step = path.substr(pos, slash - pos);
    const size_t next = slash + 1;
    if (step.empty()) {
        if (slash == path.size() && stepped) return PathResult<Node>::At(at);
        return {at, PathFault::EmptyStep, step};
    }
    if (step == ".") return WalkFrom(tree, at, path, next, true);
    if (step == "..") {
        if (tree.IsScene(at)) return {at, PathFault::AboveRoots, step};
        return WalkFrom(tree, tree.Parent(at), path, next, true);
    }
    PathResult<Node> result{at, PathFault::NoChild, step};
    bool firstFault = true;
    tree.ForEachChild(at, [&](Node child, std::string_view name) {
        if (name != step) return false;
        PathResult<Node> r = WalkFrom(tree, child, path, next, true);
        if (r.found() || firstFault) result = r;
        firstFault = false;
        return r.found();
    });
    return result;
}

}  // namespace detail

// Walks `path` from `from` (a leading "/" starts at the scene instead).
template <class Tree>
PathResult<typename Tree::Node> WalkPath(const Tree& tree, typename Tree::Node from,
                                         std::string_view path) {
    if (path.empty()) return PathResult<typename Tree::Node>::At(from);
    if (path.front() == '/') return detail::WalkFrom(tree, tree.Scene(), path, 1, false);
    return detail::WalkFrom(tree, from, path, 0, false);
}

}  // namespace pr
