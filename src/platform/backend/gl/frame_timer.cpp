#include "platform/backend/gl/frame_timer.h"

namespace pr {

namespace {
// Core in OpenGL 3.3; in WebGL 2 from EXT_disjoint_timer_query_webgl2, which the toolchain
// enables when the browser has it.
constexpr GLenum kTimeElapsed = 0x88BF;
#if defined(__EMSCRIPTEN__)
constexpr GLenum kGpuDisjoint = 0x8FBB;  // a result may be wrong (the GPU's clock jumped)
#endif
}  // namespace

bool GlFrameTimer::Init() {
    Shutdown();
    while (glGetError() != GL_NO_ERROR) {
    }
    glGenQueries(kQueries, queries_);
    glBeginQuery(kTimeElapsed, queries_[0]);
    glEndQuery(kTimeElapsed);
    available_ = glGetError() == GL_NO_ERROR && queries_[0] != 0;
    if (!available_) {
        Shutdown();
        return false;
    }
    pending_[0] = true;  // the trial's result is read and dropped like any other
    next_ = 1;
    return true;
}

void GlFrameTimer::Shutdown() {
    if (queries_[0]) glDeleteQueries(kQueries, queries_);
    for (int i = 0; i < kQueries; ++i) {
        queries_[i] = 0;
        pending_[i] = false;
    }
    next_ = oldest_ = 0;
    open_ = available_ = false;
}

void GlFrameTimer::Begin() {
    open_ = available_ && !pending_[next_];
    if (open_) glBeginQuery(kTimeElapsed, queries_[next_]);
}

void GlFrameTimer::End() {
    if (!open_) return;
    glEndQuery(kTimeElapsed);
    pending_[next_] = true;
    next_ = (next_ + 1) % kQueries;
    open_ = false;
}

bool GlFrameTimer::Take(double& ms) {
    bool got = false;
    // Results come back in the order the queries were made.
    while (available_ && pending_[oldest_]) {
        GLuint ready = 0;
        glGetQueryObjectuiv(queries_[oldest_], GL_QUERY_RESULT_AVAILABLE, &ready);
        if (!ready) break;
        GLuint ns = 0;
        glGetQueryObjectuiv(queries_[oldest_], GL_QUERY_RESULT, &ns);
        pending_[oldest_] = false;
        oldest_ = (oldest_ + 1) % kQueries;
        ms = double(ns) / 1e6;
        got = true;
    }
#if defined(__EMSCRIPTEN__)
    GLint disjoint = 0;
    glGetIntegerv(kGpuDisjoint, &disjoint);
    if (disjoint) got = false;
#endif
    return got;
}

}  // namespace pr
