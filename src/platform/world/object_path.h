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
// Objects may share a name: a step goes on from every child of that name, and the result is the
// first match in scene order, the one a walk trying the children in order and backing up from
// dead ends would find. The walk goes step by step over the set of objects reached so far, each
// object once, so its cost is at most the path's steps times the tree's size, whatever the
// names; a path of more than kMaxPathSteps steps is refused. Nothing is allocated while at most
// a few objects of one name are in play.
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
#include <array>
#include <cstddef>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

namespace pr {

// Steps of a path, at most: far beyond what a designer writes (objects nest 100 deep), and a
// bound on the work a path from outside can ask for.
inline constexpr size_t kMaxPathSteps = 256;

enum class PathFault {
    None,
    EmptyStep,   // "a//b", or a path of nothing but "/"
    AboveRoots,  // ".." from the scene
    NoChild,     // a step names no child there; `step` is that step
    TooLong,     // more than kMaxPathSteps steps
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

// The objects a walk has reached, in the order of preference, each once. A few are kept in
// place; more go to the heap, with a hash set once a linear look for one already there would
// cost more than it saves.
template <class Node>
class PathFront {
  public:
    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    Node operator[](size_t i) const { return i < kInline ? inline_[i] : more_[i - kInline]; }
    void Clear() {
        count_ = 0;
        more_.clear();
        seen_.clear();
    }
    void Add(Node n) {
        if (count_ <= kLinear) {
            for (size_t i = 0; i < count_; ++i)
                if ((*this)[i] == n) return;
            if (count_ == kLinear)
                for (size_t i = 0; i < count_; ++i) seen_.insert((*this)[i]);
        }
        if (count_ >= kLinear && !seen_.insert(n).second) return;
        if (count_ < kInline)
            inline_[count_] = n;
        else
            more_.push_back(n);
        ++count_;
    }
    void Swap(PathFront& other) {
        std::swap(inline_, other.inline_);
        std::swap(count_, other.count_);
        more_.swap(other.more_);
        seen_.swap(other.seen_);
    }

  private:
    static constexpr size_t kInline = 8;
    static constexpr size_t kLinear = 16;
    std::array<Node, kInline> inline_{};
    size_t count_ = 0;
    std::vector<Node> more_;
    std::unordered_set<Node> seen_;
};

template <class Tree, class Node = typename Tree::Node>
PathResult<Node> WalkFrom(const Tree& tree, Node start, std::string_view path, size_t pos,
                          bool stepped) {
    PathFront<Node> front, next;
    front.Add(start);
    // The walk that always takes the first match fails first; when every walk fails, its
    // fault is the one reported (where it stopped and why).
    PathResult<Node> firstFault{};
    bool firstFailed = false;
    const auto fail = [&](size_t i, Node at, PathFault fault, std::string_view step) {
        if (i != 0 || firstFailed) return;
        firstFault = {at, fault, step};
        firstFailed = true;
    };
    for (size_t steps = 0; pos <= path.size(); ++steps) {
        const size_t slash = std::min(path.find('/', pos), path.size());
        const std::string_view step = path.substr(pos, slash - pos);
        pos = slash + 1;
        if (step.empty()) {
            if (slash == path.size() && stepped) break;
            fail(0, front[0], PathFault::EmptyStep, step);
            return firstFault;
        }
        if (steps == kMaxPathSteps) return {start, PathFault::TooLong, {}};
        stepped = true;
        if (step == ".") continue;
        next.Clear();
        for (size_t i = 0; i < front.size(); ++i) {
            const Node at = front[i];
            if (step == "..") {
                if (tree.IsScene(at))
                    fail(i, at, PathFault::AboveRoots, step);
                else
                    next.Add(tree.Parent(at));
                continue;
            }
            bool any = false;
            tree.ForEachChild(at, [&](Node child, std::string_view name) {
                if (name != step) return false;
                next.Add(child);
                any = true;
                return false;
            });
            if (!any) fail(i, at, PathFault::NoChild, step);
        }
        if (next.empty()) return firstFault;
        front.Swap(next);
    }
    return PathResult<Node>::At(front[0]);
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
