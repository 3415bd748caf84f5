#pragma once
// The systems a frame steps beside the components' own hooks (button clicks, animation,
// particles), in a table that type registration fills: a type names the phase its system runs
// in, and World::Step runs each phase's steps at its fixed place in the frame, in the order
// they were registered, without knowing what they are.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace pr {

class World;

enum class FramePhase : uint8_t {
    Events,     // after the start-up hooks, before the per-frame hooks
    Animation,  // after the routines, before the after-frame hooks
    FrameEnd,   // after the after-frame hooks
};

struct PhaseStep {
    const char* name;  // what an error it throws is logged under
    void (*run)(World&);
};

class PhaseTable {
  public:
    static constexpr size_t kPhases = 3;

    // A step the phase already lists is not added again (a type registered twice, or two types
    // that share a system).
    void Add(FramePhase phase, const char* name, void (*run)(World&)) {
        auto& steps = steps_[static_cast<size_t>(phase)];
        if (std::none_of(steps.begin(), steps.end(),
                         [run](const PhaseStep& s) { return s.run == run; }))
            steps.push_back({name, run});
    }
    const std::vector<PhaseStep>& Steps(FramePhase phase) const {
        return steps_[static_cast<size_t>(phase)];
    }

  private:
    std::array<std::vector<PhaseStep>, kPhases> steps_;
};

}  // namespace pr
