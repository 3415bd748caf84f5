#pragma once
// The window backend's depth of field: with it on, the 3D pass is drawn into a target of this
// class's own whose depth is a texture; a copy of it a quarter the size a side is blurred (each
// texel weighted by how blurred its own distance wants it, so that what is sharp does not
// bleed into the blur around it); and the stretch over the frame mixes the sharp image and the
// blurred copy pixel by pixel, by the blur the pixel's depth asks for (DepthOfField's model).
// Three passes besides the 3D one: two over the small copy, a sixteenth of the pixels, and the
// stretch, which a 3D pass drawn smaller than the frame needs anyway.
//
// Each target keeps its storage until the 3D pass's size changes; with the context current
// throughout; Release before the context goes.

#include <string>

#include "platform/backend/gl/gl_api.h"

namespace pr {

struct DepthOfField;

class GlDepthOfField {
  public:
    bool Init(std::string& error);
    void Release();

    // The 3D pass's target at `width` x `height` and the blurred copy's at a quarter a side:
    // given storage when missing or of another size. Then bound for the 3D pass.
    void BindScene(int width, int height);
    // After the 3D pass: its blurred copy, by `dof`.
    void Blur(const DepthOfField& dof);
    // Fills the bound framebuffer's `width` x `height` pixels with the 3D pass, stretched over
    // them, sharp at the focus and blurred off it.
    void Compose(const DepthOfField& dof, int width, int height);

    // How many times the targets have been given storage (once per new size).
    int allocations() const { return allocations_; }

  private:
    struct Program {
        GLuint id = 0;
        GLint lens = -1, texel = -1, radius = -1;
    };
    bool Build(Program& p, const char* fragment, std::string& error, const char* defines = "");
    void Allocate(int width, int height);
    void UseLens(const Program& p, const DepthOfField& dof) const;
    void DrawQuad() const;

    Program down_, blur_, compose_, composeSameSize_;  // the stretch, and 1:1
    GLuint vao_ = 0;
    GLuint sceneFbo_ = 0, colour_ = 0, depth_ = 0;
    GLuint smallFbo_[2] = {0, 0}, small_[2] = {0, 0};  // the copy, then the copy blurred
    int width_ = 0, height_ = 0, smallW_ = 0, smallH_ = 0;
    int allocations_ = 0;
};

}  // namespace pr
