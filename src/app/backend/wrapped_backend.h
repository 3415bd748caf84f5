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
    bool Init(World& w, const BackendOptions& o) override { return inner_->Init(w, o); }
    bool PollEvents(World& w) override { return inner_->PollEvents(w); }
    float NextFrameStep(World& w) override { return inner_->NextFrameStep(w); }
    void Render(World& w) override { inner_->Render(w); }
    bool Screenshot(World& w, const std::filesystem::path& f) override {
        return inner_->Screenshot(w, f);
    }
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
