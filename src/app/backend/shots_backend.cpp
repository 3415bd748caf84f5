/*
 * Passes each packet to the wrapped backend, then saves the picture when its game time or frame
 * number is due. Saving reads back the last frame, so it has to come after the inner draw, and it
 * needs the log that Init stores. A failed save is remembered until Finish reports it after the
 * run.
 */
#include "app/backend/shots_backend.h"

#include <cstdio>

#include "app/backend/screenshot_file.h"
#include "platform/render/frame_packet.h"

namespace pr::app {

ShotsBackend::ShotsBackend(std::unique_ptr<Backend> inner, const Options& o)
    : WrappedBackend(std::move(inner)),
      at_(o.screenshotsAt),
      dir_(o.recordDir),
      every_(o.recordEvery) {
    taken_.assign(at_.size(), false);
}

bool ShotsBackend::Init(const BackendOptions& o, const BackendPorts& p) {
    log_ = &p.log;
    return inner().Init(o, p);
}

void ShotsBackend::Draw(const FramePacket& packet) {
    inner().Draw(packet);
    ++frame_;
    time_ = packet.time;
    // One frame may serve several times: a frame at 1.02 s takes both 1.0 and 1.01 when neither
    // has been taken. The mark is set before saving, so a failed picture is not tried again.
    for (size_t i = 0; i < at_.size(); ++i)
        if (!taken_[i] && packet.time >= double(at_[i].first)) {
            taken_[i] = true;
            Save(at_[i].second);
        }
    if (!dir_.empty() && frame_ % every_ == 0) {
        if (!inner().draws()) {
            // Said once for the whole recording rather than once a frame.
            std::printf("--record %s: no frames written, the %s backend draws nothing\n",
                        dir_.string().c_str(), inner().name());
            dir_.clear();
            return;
        }
        char name[32];
        std::snprintf(name, sizeof name, "frame-%06ld.png", frame_);
        Save(dir_ / name);
    }
}

bool ShotsBackend::Finish(std::string& error) const {
    error.clear();
    // `error` stays empty here, which tells this case from a time that never came.
    if (failed_) return false;
    for (size_t i = 0; i < at_.size(); ++i)
        if (!taken_[i]) {
            char text[160];
            std::snprintf(text, sizeof text,
                          "--screenshot-at %g: the run ended at frame %ld (game time %.3f s) "
                          "before that time; nothing written to ",
                          double(at_[i].first), frame_, time_);
            // The path is added outside the fixed buffer, so a long one is not cut.
            error = text + at_[i].second.string();
            return false;
        }
    return true;
}

void ShotsBackend::Save(const std::filesystem::path& file) {
    if (!inner().draws()) {
        std::printf("screenshot %s skipped: the %s backend draws nothing\n", file.string().c_str(),
                    inner().name());
    } else if (log_ && TakeScreenshot(inner(), file, pixels_, *log_)) {
        std::printf("screenshot %s\n", file.string().c_str());
    } else {
        // Once is enough: the log has said why, and --record would say it every frame.
        failed_ = true;
        // An empty folder turns recording off; pictures asked for by time are still tried.
        dir_.clear();
    }
}

}  // namespace pr::app
