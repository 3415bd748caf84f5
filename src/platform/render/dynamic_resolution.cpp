/*
 * Picks a render scale, in whole steps, that keeps frame times near a budget. Update() collects
 * frame times in a ring and, once enough have come and the last change is old enough, compares
 * their 90th percentile with a high and a low mark. Drop() also sets a ceiling that holds later
 * rises down for a while, so the scale does not swing back and forth.
 */
#include "platform/render/dynamic_resolution.h"

#include <algorithm>
#include <cmath>

namespace pr {

DynamicResolution::DynamicResolution(const Settings& settings) : settings_(settings) {
    const double floor = std::clamp(double(settings_.floor), double(kStep), 1.0);
    // Rounds up so the scale stays at or above the floor; the 1e-6 keeps a rounding error from
    // adding a step.
    floorStep_ = std::clamp(int(std::ceil(floor / double(kStep) - 1e-6)), 1, kFull);
    if (!(settings_.budgetMs > 0)) settings_.budgetMs = 1000.0 / 60.0;
}

double DynamicResolution::Percentile90() const {
    std::array<double, kWindow> sorted{};
    std::copy_n(frames_.begin(), count_, sorted.begin());
    // With 20 frames k is 18, the 19th smallest.
    const int k = std::min(count_ - 1, int(0.9 * double(count_)));
    std::nth_element(sorted.begin(), sorted.begin() + k, sorted.begin() + count_);
    return sorted[size_t(k)];
}

int DynamicResolution::AimedStep(double costMs) const {
    const double aimed =
        double(step_) * std::sqrt(kAim * settings_.budgetMs / std::max(costMs, 1e-3));
    return std::clamp(int(std::floor(aimed + 1e-6)), floorStep_, kFull);
}

float DynamicResolution::Update(double frameMs, double now) {
    if (settle_ > 0) {
        --settle_;
        return scale_;
    }
    frames_[size_t(next_)] = std::isfinite(frameMs) ? std::max(0.0, frameMs) : 0.0;
    next_ = (next_ + 1) % kWindow;
    count_ = std::min(count_ + 1, kWindow);
    if (ceiling_ <= kFull && now >= ceilingUntil_) {
        // The ceiling lifts one step per bar_ seconds; above kFull it no longer applies.
        ++ceiling_;
        ceilingUntil_ = now + bar_;
    }
    if (count_ < kMinFrames || now - lastChange_ < settings_.holdSeconds) return scale_;
    const double cost = Percentile90();
    if (cost > kHigh * settings_.budgetMs && step_ > floorStep_)
        Drop(cost, now);
    else if (cost < kLow * settings_.budgetMs && step_ < kFull)
        Rise(cost, now);
    return scale_;
}

void DynamicResolution::Drop(double costMs, double now) {
    // Goes down at least one step, even when the aim rounds to the current one.
    int to = std::min(AimedStep(costMs), step_ - 1);
    if (lastWasRise_ && now - lastChange_ < kRetreat) {
        // The rise did not fit after all: back to where it came from, and longer under the
        // ceiling this time.
        to = std::min(beforeRise_, step_ - 1);
        bar_ = std::min(bar_ * 2, kLongestBar);
    } else if (now - lastChange_ > kLongestBar) {
        bar_ = kFirstBar;
    }
    // Must run before Change() overwrites step_. A drop from step 18 with no ceiling sets it to
    // 18, so Rise() stops at 17 until it lifts.
    ceiling_ = ceiling_ <= kFull ? std::min(ceiling_, step_) : step_;
    ceilingUntil_ = now + bar_;
    Change(std::max(to, floorStep_), now);
}

void DynamicResolution::Rise(double costMs, double now) {
    int to = AimedStep(costMs);
    if (ceiling_ <= kFull) to = std::min(to, ceiling_ - 1);
    if (to <= step_) return;
    beforeRise_ = step_;
    Change(to, now);
}

void DynamicResolution::Change(int to, double now) {
    lastWasRise_ = to > step_;
    step_ = to;
    scale_ = step_ == kFull ? 1.0f : float(step_) * kStep;
    lastChange_ = now;
    count_ = next_ = 0;  // the frames drawn at the old scale say nothing of the new one
    ++changes_;
}

}  // namespace pr
