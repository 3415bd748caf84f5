#include "platform/backend/gl/frame_targets.h"

#include "platform/services/graphics/picture.h"

namespace pr {

void GlFrameTargets::EnsureFrame(int width, int height, bool depth) {
    if (fbo_ && width == width_ && height == height_ && depth == depthInFrame_) return;
    if (!fbo_) {
        glGenFramebuffers(1, &fbo_);
        glGenRenderbuffers(1, &colour_);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    if (depth && !depth_) glGenRenderbuffers(1, &depth_);
    if (depth) {
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    } else if (depth_) {
        glDeleteRenderbuffers(1, &depth_);
        depth_ = 0;
    }
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    width_ = width;
    height_ = height;
    depthInFrame_ = depth;
}

void GlFrameTargets::EnsureScene(int width, int height, int samples) {
    if (sceneFbo_ && width == sceneW_ && height == sceneH_ && samples == sceneSamples_) return;
    if (!sceneFbo_) {
        glGenFramebuffers(1, &sceneFbo_);
        glGenTextures(1, &sceneColour_);
    }
    // A texture, filtered when the frame is stretched over it.
    glBindTexture(GL_TEXTURE_2D, sceneColour_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sceneColour_, 0);
    // The resolved texture is only read; its depth lives in the multisampled target.
    if (samples <= 1 && !sceneDepth_) glGenRenderbuffers(1, &sceneDepth_);
    if (samples <= 1) {
        glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    }
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              samples <= 1 ? sceneDepth_ : 0);
    if (samples > 1) {
        if (!msFbo_) {
            glGenFramebuffers(1, &msFbo_);
            glGenRenderbuffers(1, &msColour_);
            glGenRenderbuffers(1, &msDepth_);
        }
        glBindRenderbuffer(GL_RENDERBUFFER, msColour_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, msDepth_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, width,
                                         height);
        glBindFramebuffer(GL_FRAMEBUFFER, msFbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msColour_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                  msDepth_);
    } else if (msFbo_) {
        glDeleteFramebuffers(1, &msFbo_);
        const GLuint buffers[] = {msColour_, msDepth_};
        glDeleteRenderbuffers(2, buffers);
        msFbo_ = msColour_ = msDepth_ = 0;
    }
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    sceneW_ = width;
    sceneH_ = height;
    sceneSamples_ = samples;
    ++sceneAllocations_;
}

void GlFrameTargets::ResolveScene() const {
    if (!msFbo_) return;
    // Into the texture, never straight into the window: a resolve must keep the format, and
    // the window's may differ (the software renderer's blit then converts every pixel slowly).
    glBindFramebuffer(GL_READ_FRAMEBUFFER, msFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, sceneFbo_);
    glBlitFramebuffer(0, 0, sceneW_, sceneH_, 0, 0, sceneW_, sceneH_, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlFrameTargets::ResolveSceneIntoBound() const {
    if (!msFbo_) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, msFbo_);
    glBlitFramebuffer(0, 0, sceneW_, sceneH_, 0, 0, sceneW_, sceneH_,
                      GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
}

void GlFrameTargets::Finish(bool window) const {
#if defined(__EMSCRIPTEN__)
    // WebGL's finish() returns without waiting in some browsers; reading a pixel back cannot
    // return before everything drawn into the frame is done.
    unsigned char pixel[4];
    glBindFramebuffer(GL_READ_FRAMEBUFFER, window ? 0 : fbo_);
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
#else
    (void)window;
    glFinish();
#endif
}

bool GlFrameTargets::Read(Picture& out) const {
    if (!fbo_) return false;
    out.width = width_;
    out.height = height_;
    out.rgba.resize(size_t(width_) * size_t(height_) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    for (size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;  // the picture is opaque
    return true;
}

void GlFrameTargets::Release() {
    if (fbo_) {
        glDeleteFramebuffers(1, &fbo_);
        glDeleteRenderbuffers(1, &colour_);
        if (depth_) glDeleteRenderbuffers(1, &depth_);
        fbo_ = colour_ = depth_ = 0;
        width_ = height_ = 0;
    }
    if (sceneFbo_) {
        glDeleteFramebuffers(1, &sceneFbo_);
        glDeleteTextures(1, &sceneColour_);
        if (sceneDepth_) glDeleteRenderbuffers(1, &sceneDepth_);
        sceneFbo_ = sceneColour_ = sceneDepth_ = 0;
        sceneW_ = sceneH_ = sceneSamples_ = 0;
    }
    if (msFbo_) {
        glDeleteFramebuffers(1, &msFbo_);
        const GLuint buffers[] = {msColour_, msDepth_};
        glDeleteRenderbuffers(2, buffers);
        msFbo_ = msColour_ = msDepth_ = 0;
    }
}

}  // namespace pr
