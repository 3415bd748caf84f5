/*
 * Times the wrapped backend's frames and prints the figures when the run shuts down. A frame's
 * clock starts in PollEvents and is read after the inner Draw returns, so the two have to be
 * called in that order for each frame. Frames after the warm-up are sampled up to a set number,
 * and one index means the same frame in all the sample lists. The reports sort copies or indices,
 * never the samples, to keep that match.
 */
#include "app/backend/timed_backend.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "platform/render/frame_packet.h"

namespace pr::app {

namespace {
// Taken by value, since sorting the caller's list would lose the order of the frames. No samples
// give zeros.
std::pair<double, double> MedianAndP95(std::vector<double> v) {
    if (v.empty()) return {0, 0};
    std::sort(v.begin(), v.end());
    const auto at = [&](double q) {
        // The rank is rounded down: of 10 samples the median is index 5, the upper of the middle
        // two, and the 95th percentile is index 9. The min keeps the index inside the list.
        return v[std::min(v.size() - 1, size_t(q * double(v.size())))];
    };
    return {at(0.5), at(0.95)};
}
}  // namespace

TimedBackend::TimedBackend(std::unique_ptr<Backend> inner, long frames, bool detail)
    : WrappedBackend(std::move(inner)), frames_(frames), detail_(detail) {
    // Room for all samples is made up front, so that growing a list does not disturb the frames
    // being timed.
    for (auto* v : {&ms_, &issued_, &between_}) v->reserve(size_t(frames));
    if (detail_) costs_.reserve(size_t(frames));
}

bool TimedBackend::Init(const BackendOptions& o, const BackendPorts& p) {
    BackendOptions finished = o;
    // Makes the inner backend finish each frame inside Draw, so that the time read afterwards
    // covers the finished work; finishMs is later taken off to get the issued time.
    finished.finishFrames = true;
    return inner().Init(finished, p);
}

bool TimedBackend::PollEvents() {
    const auto now = std::chrono::steady_clock::now();
    // The first call has no earlier one to measure from and records 0.
    sinceLast_ = started_ ? std::chrono::duration<double, std::milli>(now - start_).count() : 0;
    started_ = true;
    // Set before the inner PollEvents, so handling the events counts as part of the frame.
    start_ = now;
    return inner().PollEvents();
}

void TimedBackend::Draw(const FramePacket& packet) {
    inner().Draw(packet);
    const BackendStats& stats = inner().stats();
    // The largest count covers the warm-up frames too, unlike the times.
    triangles_ = std::max(triangles_, stats.triangles);
    if (++seen_ > kWarmUp && long(ms_.size()) < frames_) {
        ms_.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_)
                .count());
        between_.push_back(sinceLast_);
        // A frame of 16 ms with 6 ms spent finishing was issued in 10 ms. The max keeps a small
        // mismatch between the clocks from going below zero.
        issued_.push_back(std::max(0.0, ms_.back() - stats.finishMs));
        if (inner().draws() && detail_) {
            // The packet's building is the scene's walk, already in the costs.
            costs_.push_back(stats.costs);
            // The game's share is what remains: 16 ms in all, less 9 ms of drawing and 2 ms of
            // building, leaves 5 ms.
            costs_.back().game = std::max(0.0, ms_.back() - stats.drawMs - packet.buildMs);
        }
    }
}

void TimedBackend::Shutdown() {
    // The report asks the inner backend for its name and stats, so it comes before that backend is
    // shut down.
    Report();
    inner().Shutdown();
}

// Timed frames run unpaced, whatever the session asks for.
void TimedBackend::SetPacing(bool) {
    inner().SetPacing(false);
}

void TimedBackend::Report() {
    // A run that ended within the warm-up has no samples and prints nothing, and a second call
    // does not print the report again.
    if (ms_.empty() || reported_) return;
    reported_ = true;
    const auto [median, p95] = MedianAndP95(ms_);
    std::printf(
        "frame-ms median=%.2f p95=%.2f (%zu frames, %s backend, at most %zu triangles a "
        "frame%s)\n",
        median, p95, ms_.size(), inner().name(), triangles_, ScaleText().c_str());
    if (inner().draws()) ReportSplit(median, p95);
    if (detail_) ReportDetail();
}

void TimedBackend::ReportSplit(double finished50, double finished95) const {
    const auto [issued50, issued95] = MedianAndP95(issued_);
    const auto [between50, between95] = MedianAndP95(between_);
    std::printf(
        "frame-split issued median=%.2f p95=%.2f finished median=%.2f p95=%.2f "
        "between-frames median=%.2f p95=%.2f\n",
        issued50, issued95, finished50, finished95, between50, between95);
}

// ", render scale 0.75" or ", render scale auto 0.70 after 2 changes": the scale the
// frames ended at, for a window backend.
std::string TimedBackend::ScaleText() const {
    if (!inner().draws()) return "";
    const BackendStats& stats = inner().stats();
    char text[80];
    if (stats.renderScaleAuto)
        std::snprintf(text, sizeof text, ", render scale auto %.2f after %d change%s",
                      double(stats.renderScale), stats.renderScaleChanges,
                      stats.renderScaleChanges == 1 ? "" : "s");
    else
        std::snprintf(text, sizeof text, ", render scale %.2f", double(stats.renderScale));
    return text;
}

// The median and the 95th percentile of each phase over the timed frames, what happened in
// them, and the slowest frames phase by phase, so that a spike can be told from its cause.
void TimedBackend::ReportDetail() {
    if (costs_.empty()) {
        std::printf("frame-detail: the %s backend has no phases to time\n", inner().name());
        return;
    }
    // Scratch space, filled again for each figure because nth_element reorders it.
    std::vector<double> v(costs_.size());
    const auto at = [&](double FrameCosts::*field, double q) {
        for (size_t i = 0; i < costs_.size(); ++i) v[i] = costs_[i].*field;
        // The same rank as in MedianAndP95, found without sorting the whole list.
        const size_t k = std::min(v.size() - 1, size_t(q * double(v.size())));
        std::nth_element(v.begin(), v.begin() + long(k), v.end());
        return v[k];
    };
    // Each column is ranked by itself, so the figures on a line may come from different frames and
    // need not add up to a frame's time.
    for (const auto& [label, q] : {std::pair{"median-ms", 0.5}, std::pair{"p95-ms", 0.95}})
        std::printf(
            "frame-detail %s shadow=%.2f opaque=%.2f transparent+particles=%.2f "
            "depth-of-field=%.2f hud=%.2f present=%.2f cpu-scene=%.2f cpu-uploads=%.2f "
            "game=%.2f\n",
            label, at(&FrameCosts::shadow, q), at(&FrameCosts::opaque, q),
            at(&FrameCosts::transparent, q), at(&FrameCosts::post, q), at(&FrameCosts::hud, q),
            at(&FrameCosts::present, q), at(&FrameCosts::scene, q), at(&FrameCosts::uploads, q),
            at(&FrameCosts::game, q));
    FrameCosts sum;
    for (const FrameCosts& c : costs_) {
        sum.shadowDraws += c.shadowDraws;
        sum.stillDraws += c.stillDraws;
        sum.meshUploads += c.meshUploads;
        sum.programs += c.programs;
        sum.texts += c.texts;
        sum.textures += c.textures;
    }
    std::printf(
        "frame-detail events shadow-draws=%d (all casters %d) mesh-uploads=%d "
        "shader-builds=%d texts=%d textures=%d (in %zu frames)\n",
        sum.shadowDraws, sum.stillDraws, sum.meshUploads, sum.programs, sum.texts, sum.textures,
        costs_.size());
    // Indices are sorted in place of the samples, so that each slow frame's time and costs can
    // still be looked up together.
    std::vector<size_t> order(costs_.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    const size_t shown = std::min<size_t>(5, order.size());
    std::partial_sort(order.begin(), order.begin() + long(shown), order.end(),
                      [&](size_t a, size_t b) { return ms_[a] > ms_[b]; });
    for (size_t k = 0; k < shown; ++k) {
        // The frame number printed below counts from 1 and includes the warm-up: with a warm-up of
        // 10 frames, index 2 would be frame 13.
        const FrameCosts& c = costs_[order[k]];
        std::printf(
            "frame-detail slow frame=%zu ms=%.2f shadow=%.2f opaque=%.2f "
            "transparent+particles=%.2f depth-of-field=%.2f hud=%.2f present=%.2f "
            "cpu-scene=%.2f cpu-uploads=%.2f game=%.2f shadow-draws=%d mesh-uploads=%d "
            "shader-builds=%d texts=%d textures=%d\n",
            size_t(kWarmUp) + order[k] + 1, ms_[order[k]], c.shadow, c.opaque, c.transparent,
            c.post, c.hud, c.present, c.scene, c.uploads, c.game, c.shadowDraws, c.meshUploads,
            c.programs, c.texts, c.textures);
    }
}

}  // namespace pr::app
