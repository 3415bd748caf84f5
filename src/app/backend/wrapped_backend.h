#pragma once
// A backend around another: every call goes to the inner one unless a layer overrides it. The
// app stacks its layers this way (timing, screenshots), so that they work the same in a free
// session, in a play script and in autoplay.

#include <memory>
#include <utility>

#include "platform/backend/backend.h"

namespace pr::app {

class WrappedBackend : public Backend {
  public:
    explicit WrappedBackend(std::unique_ptr<Backend> inner) : inner_(std::move(inner)) {}
    bool Init(const BackendOptions& o, const BackendPorts& p) override {
        return inner_->Init(o, p);
    }
    bool PollEvents() override { return inner_->PollEvents(); }
    float NextFrameStep(int targetFrameRate) override {
        return inner_->NextFrameStep(targetFrameRate);
    }
    FrameSize frameSize() const override { return inner_->frameSize(); }
    void Draw(const FramePacket& packet) override { inner_->Draw(packet); }
    bool ReadFrame(Picture& out) override { return inner_->ReadFrame(out); }
    const BackendStats& stats() const override { return inner_->stats(); }
    bool draws() const override { return inner_->draws(); }
    void Shutdown() override { inner_->Shutdown(); }
    const char* name() const override { return inner_->name(); }
    void SetPacing(bool pace) override { inner_->SetPacing(pace); }

  protected:
    Backend& inner() { return *inner_; }
    const Backend& inner() const { return *inner_; }

  private:
    std::unique_ptr<Backend> inner_;
};

}  // namespace pr::app
