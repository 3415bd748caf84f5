#pragma once
// The GL's own time for each frame's drawing, from timer queries (GL_TIME_ELAPSED), read back
// a few frames later without waiting. A page's WebGL draws in another process after the wasm
// side has issued its calls, so only the GL can say what a frame's drawing costs there. Where
// the GL has no timer queries, available() is false and nothing is measured.

#include "platform/backend/gl/gl_api.h"

namespace pr {

class GlFrameTimer {
  public:
    // With the context current; false (and nothing measured) when the GL has no timer queries.
    bool Init();
    void Shutdown();
    bool available() const { return available_; }
    // Around one frame's GL calls. A frame whose query is still in flight goes untimed.
    void Begin();
    void End();
    // The newest frame time that has come back since the last call, in ms; false when none.
    bool Take(double& ms);

  private:
    static constexpr int kQueries = 4;
    GLuint queries_[kQueries] = {};
    bool pending_[kQueries] = {};
    int next_ = 0;
    int oldest_ = 0;
    bool open_ = false;
    bool available_ = false;
};

}  // namespace pr
