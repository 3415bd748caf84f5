#pragma once
// The window backend's framebuffers. Offscreen every frame is drawn into the frame object, which
// screenshots read (a window's frame goes straight into its own back buffer, and into the frame
// object only when it is read); a 3D pass drawn at a share of the window's size goes into a
// target of its own first, a texture that is stretched over the frame. Each keeps its storage until
// its size changes. With the context current throughout; Release before the context goes.

#include "platform/backend/gl/gl_api.h"

namespace pr {

struct Picture;

class GlFrameTargets {
  public:
    // The frame object at `width` x `height` pixels, and the 3D pass's target at its own size:
    // given storage when missing or of another size.
    void EnsureFrame(int width, int height);
    void EnsureScene(int width, int height);
    void BindFrame() const { glBindFramebuffer(GL_FRAMEBUFFER, fbo_); }
    void BindScene() const { glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_); }
    GLuint sceneColour() const { return sceneColour_; }
    // Waits until the GL has drawn everything into the window's back buffer or the frame object.
    void Finish(bool window) const;
    // The frame object's pixels, rows bottom to top, opaque; false before the first frame.
    bool Read(Picture& out) const;
    void Release();
    // How many times the 3D pass's target has been given storage (once per new size).
    int sceneAllocations() const { return sceneAllocations_; }

  private:
    GLuint fbo_ = 0, colour_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
    GLuint sceneFbo_ = 0, sceneColour_ = 0, sceneDepth_ = 0;
    int sceneW_ = 0, sceneH_ = 0;
    int sceneAllocations_ = 0;
};

}  // namespace pr
