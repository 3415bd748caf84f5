#pragma once
// The window backend's framebuffers. Offscreen every frame is drawn into the frame object, which
// screenshots read (a window's frame goes straight into its own back buffer, and into the frame
// object only when it is read). The 3D pass goes into a target of its own: a multisampled one
// whose samples are resolved into a texture, which is stretched over the frame below scale 1
// and put into it 1:1 at scale 1. Each keeps its storage until its size changes. With the
// context current throughout; Release before the context goes.

#include "platform/backend/gl/gl_api.h"

namespace pr {

struct Picture;

class GlFrameTargets {
  public:
    // The frame object at `width` x `height` pixels, and the 3D pass's target at its own size
    // with `samples` samples a pixel (1: no multisampling): given storage when missing or of
    // another size.
    // `depth`: with a depth buffer, for a 3D pass drawn straight into it.
    void EnsureFrame(int width, int height, bool depth);
    void EnsureScene(int width, int height, int samples);
    void BindFrame() const { glBindFramebuffer(GL_FRAMEBUFFER, fbo_); }
    // Where the 3D pass draws: the multisampled target, or the texture's own when single-sampled.
    void BindScene() const { glBindFramebuffer(GL_FRAMEBUFFER, msFbo_ ? msFbo_ : sceneFbo_); }
    // The multisampled target's samples averaged into the 3D pass's texture (nothing to do when
    // single-sampled). Leaves no framebuffer bound. Only the colour is resolved: a pass that
    // reads the scene's depth as a texture needs it from a resolve of its own (a multisampled
    // depth cannot be sampled as a plain texture), or a single-sampled depth drawn beside.
    void ResolveScene() const;
    // The multisampled target's colour and depth (one sample's a pixel) into the framebuffer
    // bound for drawing, of the 3D pass's size with the same depth format (GL_DEPTH24_STENCIL8):
    // for a pass that reads the scene's depth as a texture.
    void ResolveSceneIntoBound() const;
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
    bool depthInFrame_ = false;
    GLuint sceneFbo_ = 0, sceneColour_ = 0, sceneDepth_ = 0;
    GLuint msFbo_ = 0, msColour_ = 0, msDepth_ = 0;
    int sceneW_ = 0, sceneH_ = 0, sceneSamples_ = 0;
    int sceneAllocations_ = 0;
};

}  // namespace pr
