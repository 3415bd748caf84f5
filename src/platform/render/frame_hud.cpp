// FrameBuilder's HUD: canvases in hierarchy order (a parent under its children), images with
// their drop shadows, fills and gradient materials, and texts.

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <utility>

#include "platform/render/frame_builder.h"
#include "platform/world/world.h"

namespace pr {

namespace {

// The accumulated turn about the screen's axis from the element up to its canvas, in radians.
float UiAngle(const GameObject& o) {
    float degrees = 0;
    for (const GameObject* a = &o; a && !a->GetComponent<Canvas>(); a = a->parent())
        degrees += a->transform().localEulerAngles().z;
    return glm::radians(degrees);
}

}  // namespace

bool QuadOnScreen(const glm::mat4& mvp) {
    glm::vec2 lo(1e30f), hi(-1e30f);
    for (const glm::vec2 corner :
         {glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(0, 1), glm::vec2(1, 1)}) {
        const glm::vec4 p = mvp * glm::vec4(corner, 0, 1);
        if (p.w <= 0) return true;
        lo = glm::min(lo, glm::vec2(p) / p.w);
        hi = glm::max(hi, glm::vec2(p) / p.w);
    }
    return !(hi.x < -1 || lo.x > 1 || hi.y < -1 || lo.y > 1);
}

bool IsRoundedShape(const std::string& shape, float& cornerRadius, bool& pill) {
    pill = shape == "pill";
    cornerRadius = shape == "rounded" ? 22.0f : 0.0f;
    return pill || shape == "rounded";
}

glm::mat4 HudText::Place(const glm::mat4& ortho, float P, int width, int height,
                         bool ofShadow) const {
    const float tw = float(width) / P, th = float(height) / P;
    float x = min.x + (size.x - tw) * 0.5f;
    if (alignment == Text::Align::Left) x = min.x;
    if (alignment == Text::Align::Right) x = min.x + size.x - tw;
    const float y = min.y + (size.y - th) * 0.5f;
    const glm::vec3 at = ofShadow
                             ? glm::vec3(std::round(x * P) / P + 1, std::round(y * P) / P - 2, 0)
                             : glm::vec3(std::round(x * P) / P, std::round(y * P) / P, 0);
    return ortho * glm::scale(glm::translate(model, at), {tw, th, 1});
}

void FrameBuilder::CollectHud(const World& world, FramePacket& out) {
    out.hud.clear();
    canvases_.clear();
    world.FindAll(canvases_);
    // By sorting order, ties in the world's order: a few canvases, sorted in place (a stable
    // sort of the library's would take a buffer from the heap every frame).
    for (size_t i = 1; i < canvases_.size(); ++i)
        for (size_t j = i; j > 0 && canvases_[j]->sortingOrder < canvases_[j - 1]->sortingOrder;
             --j)
            std::swap(canvases_[j], canvases_[j - 1]);
    // The HUD is laid out in screen points (what the game's input and canvases see); the
    // projection takes them to the drawable's pixels.
    const float P = out.pixelScale;
    out.ortho = glm::ortho(0.0f, float(out.width) / P, 0.0f, float(out.height) / P, -1.0f, 1.0f);
    for (const Canvas* c : canvases_) {
        if (!c->isActiveAndEnabled()) continue;
        const float s = c->uiScale > 0 ? c->uiScale : 1.0f;
        AddUiObject(c->gameObject(), *c, {s, s}, 0, false, out);
    }
}

void FrameBuilder::AddQuad(const FlatQuad& q, FramePacket& out) {
    // Panels slid out of the screen (the tools bar waits below it) cost nothing.
    if (!QuadOnScreen(q.mvp)) return;
    HudDraw& d = out.hud.emplace_back();
    d.kind = HudDraw::Kind::Quad;
    d.quad = q;
}

void FrameBuilder::AddUiObject(const GameObject& o, const Canvas& canvas, glm::vec2 scale,
                               int depth, bool disabled, FramePacket& out) {
    if (!o.activeInHierarchy() || depth > 64) return;
    const UIRect* rect = o.GetComponent<UIRect>();
    const Button* button = o.GetComponent<Button>();
    const bool disabledHere =
        disabled || (button && button->isActiveAndEnabled() && !button->interactable);
    const glm::mat4& ortho = out.ortho;
    const float P = out.pixelScale;
    if (rect) {
        const UIRect::Rect r = rect->CanvasRect();
        const Vector2 lo = canvas.CanvasToScreen(r.min);
        glm::vec2 size(r.size.x * scale.x, r.size.y * scale.y);
        glm::vec2 min(lo.x, lo.y);
        if (size.x < 0) min.x += size.x, size.x = -size.x;
        if (size.y < 0) min.y += size.y, size.y = -size.y;
        const bool pressed = button && button->pressed() && button->interactable;
        if (pressed) {  // a pressed button sinks a little
            min += size * 0.03f;
            size *= 0.94f;
        }
        glm::mat4 model(1);
        const float angle = UiAngle(o);
        if (std::fabs(angle) > 1e-4f) {
            const glm::vec2 pivot = min + size * glm::vec2(rect->pivot.x, rect->pivot.y);
            model = glm::translate(model, {pivot, 0});
            model = glm::rotate(model, angle, {0, 0, 1});
            model = glm::translate(model, {-pivot, 0});
        }

        const Image* image = o.GetComponent<Image>();
        if (image && image->enabled() && size.x > 0 && size.y > 0) {
            FlatQuad q;
            q.mvp = ortho * glm::scale(glm::translate(model, {min, 0}), {size, 1});
            q.colour = image->color;
            if (button && button->isActiveAndEnabled())
                q.colour =
                    q.colour * (button->interactable ? button->normalColor : button->disabledColor);
            if (pressed) q.colour = q.colour * Colour{0.85f, 0.85f, 0.85f, 1};
            q.grey = disabledHere ? 0.75f : 0.0f;
            if (disabled && !(button && !button->interactable)) q.colour.a *= 0.6f;
            q.fill = image->filled ? 1 + int(image->fillMethod) : 0;
            q.fillAmount = std::clamp(image->fillAmount, 0.0f, 1.0f);
            q.material = image->material.get();
            q.gradient = GradientShaderOf(q.material);
            const Sprite* sprite = image->sprite.get();
            float radius = 0;
            bool pill = false;
            if (sprite && sprite->file.empty() && IsRoundedShape(sprite->shape, radius, pill)) {
                q.mode = FlatQuad::Mode::Rounded;
                q.sizePx = size * P;
                q.radiusPx = pill ? 1e6f : radius * scale.x * P;
                q.softPx = 1;
                // A soft drop shadow under panels and buttons lifts them off the scene.
                if (q.colour.a > 0.5f && size.x >= 40 && size.y >= 30 && q.fill == 0 &&
                    q.gradient == GradientShader::None) {
                    FlatQuad shadow = q;
                    shadow.mvp =
                        ortho *
                        glm::scale(glm::translate(model, {min + glm::vec2(0, -5), 0}), {size, 1});
                    shadow.colour = {0.05f, 0.07f, 0.15f, 0.28f * q.colour.a};
                    shadow.softPx = 5 * P;
                    shadow.grey = 0;
                    AddQuad(shadow, out);
                }
            } else {
                q.sprite = sprite;
            }
            AddQuad(q, out);
        }

        const Text* text = o.GetComponent<Text>();
        if (text && text->enabled() && !text->text.empty()) {
            HudDraw& d = out.hud.emplace_back();
            d.kind = HudDraw::Kind::Text;
            HudText& t = d.text;
            t.text = &text->text;
            // An element scaled by its transforms (a banner popping in) scales its text with
            // it, and breaks the text's lines where its own box at full size would: a pop
            // shows one line growing, not its words wrapping as the box grows.
            const Vector2 own = rect->size();
            const float grow = own.y != 0 ? std::fabs(r.size.y / own.y) : 1.0f;
            const float full = text->fontSize * scale.y * P;
            t.pixelSize = std::clamp(int(std::lround(full * grow)), 6, 512);
            t.bold = text->bold;
            if (std::fabs(grow - 1) < 1e-3f || full <= 0) {
                t.wrapWidth = int(std::max(0.0f, size.x * P));
            } else {
                // Glyph widths do not shrink exactly with their size: half a glyph of slack.
                const float drawn = float(t.pixelSize) / full;
                t.wrapWidth = int(std::max(
                    0.0f, std::fabs(own.x) * scale.x * P * drawn + float(t.pixelSize) * 0.5f));
            }
            t.alignment = text->alignment;
            t.model = model;
            t.min = min;
            t.size = size;
            t.colour = text->color;
            t.grey = disabledHere ? 0.75f : 0.0f;
            if (disabledHere) t.colour.a *= 0.7f;
            const float lum = t.colour.r * 0.3f + t.colour.g * 0.59f + t.colour.b * 0.11f;
            t.shadow = lum > 0.6f;
        }
    }
    for (size_t i = 0; i < o.children().size(); ++i)
        if (const GameObject* child = o.Child(i))
            AddUiObject(*child, canvas, scale, depth + 1, disabledHere, out);
}

}  // namespace pr
