// The HUD half of SdlGlRenderer: the packet's HUD quads and texts over the scene, and the 2D
// program that draws them, world sprites and particles.

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <glm/gtc/type_ptr.hpp>

#include "platform/backend/gl/renderer.h"
#include "platform/backend/gl/shaders.h"
#include "platform/components/renderers.h"
#include "platform/core/file_read.h"
#include "platform/core/log.h"
#include "platform/render/text_layout.h"

namespace pr {

namespace {

// Draws the packet's HUD entries in list order over whatever the bound framebuffer holds, and
// serves the scene pass with the same 2D program for sprites and particles. A text goes through
// TextTexture, which keeps one finished picture per text and style; on a miss, Font opens the
// face, RenderText lays the lines out into a surface, and the result is uploaded as a texture.
// DrawText then places that picture as a quad, and DrawFlat picks the shader variant and sets its
// uniforms. All of it reads the packet set for the current frame, and the font, advance and text
// caches last across frames.
constexpr const char* kFontBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr const char* kFontRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

}  // namespace

// With the depth test off, list order alone decides what covers what. Alpha has its own blend
// factors so that the target's alpha does not sink: half-opaque over opaque gives 0.5 + 1 * 0.5 =
// 1, where the colour factors would give 0.5 * 0.5 + 1 * 0.5 = 0.75.
void SdlGlRenderer::DrawHud() {
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (const HudDraw& d : packet_->hud) {
        if (d.kind == HudDraw::Kind::Text) {
            DrawText(d.text);
        } else {
            DrawFlat(d.quad, QuadTexture(d.quad));
        }
    }
    glDisable(GL_BLEND);
}

void SdlGlRenderer::DrawText(const HudText& text) {
    const FramePacket& packet = *packet_;
    const TextEntry* t = TextTexture(*packet.log, *text.text, text.pixelSize, text.bold,
                                     text.wrapWidth, text.alignment);
    if (!t) return;
    FlatQuad q;
    q.colour = text.colour;
    q.grey = text.grey;
    // The shadow is the same picture in a dark tint, drawn first so that the text covers it. Its
    // alpha follows the text's, so they fade together: a text at 0.5 has a shadow at 0.175.
    if (text.shadow) {
        FlatQuad sh = q;
        sh.colour = {0.1f, 0.12f, 0.2f, 0.35f * q.colour.a};
        sh.mvp = text.Place(packet.ortho, packet.pixelScale, t->width, t->height, true);
        if (QuadOnScreen(sh.mvp)) DrawFlat(sh, t->texture);
    }
    q.mvp = text.Place(packet.ortho, packet.pixelScale, t->width, t->height, false);
    if (QuadOnScreen(q.mvp)) DrawFlat(q, t->texture);
}

GLuint SdlGlRenderer::QuadTexture(const FlatQuad& q) {
    return q.mode == FlatQuad::Mode::Texture ? SpriteTexture(q.sprite)->id : 0;
}

// Only the uniforms of the features in the variant's key are set, so a new feature needs both its
// key bit and its block here. With `drawQuad` false the caller draws its own vertices straight
// afterwards, as DrawParticles does, relying on the program and texture left bound.
void SdlGlRenderer::DrawFlat(const FlatQuad& q, GLuint texture, bool drawQuad) {
    const int gradient = int(q.gradient);
    // The key records only whether there is a gradient or a fill; which kind it is goes in as a
    // uniform, so the kinds share a variant.
    const int key = (q.mode == FlatQuad::Mode::Rounded ? kRounded : 0) |
                    (q.mode == FlatQuad::Mode::SoftDot ? kSoftDot : 0) |
                    (gradient ? kGradient : 0) | (q.fill ? kFill : 0) | (q.grey > 0 ? kGrey : 0);
    FlatProgram* p = FlatVariant(key);
    if (!p) return;
    const FlatUniforms& u = p->u;
    glUseProgram(p->id);
    glUniformMatrix4fv(u.mvp, 1, GL_FALSE, glm::value_ptr(q.mvp));
    glUniform1i(u.tex, 0);
    // Unit 0 is chosen explicitly because the scene pass keeps the shadow map bound on unit 1.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture ? texture : white_.id);
    glUniform4f(u.colour, q.colour.r, q.colour.g, q.colour.b, q.colour.a);
    if (q.mode == FlatQuad::Mode::Rounded) {
        glUniform2f(u.sizePx, q.sizePx.x, q.sizePx.y);
        glUniform1f(u.radiusPx, q.radiusPx);
        glUniform1f(u.softPx, q.softPx);
    }
    if (q.fill) {
        glUniform1i(u.fill, q.fill);
        glUniform1f(u.fillAmount, q.fillAmount);
    }
    if (q.grey > 0) glUniform1f(u.grey, q.grey);
    if (gradient) {
        glUniform1i(u.gradient, gradient);
        constexpr int kMax = gl::shaders::kMaxGradientStops;
        // A quad with a gradient must carry its material, which is read from here on.
        const Material& m = *q.material;
        const auto& colours = m.GetColorArray("_Colors");
        const auto& colourAnchors = m.GetFloatArray("_ColorAnchors");
        const auto& alphas = m.GetFloatArray("_Alphas");
        const auto& alphaAnchors = m.GetFloatArray("_AlphaAnchors");
        // A count larger than the arrays it describes reads only what is there.
        const int nc = std::clamp(
            std::min({m.GetInt("_ColorCount"), int(colours.size()), int(colourAnchors.size())}), 0,
            kMax);
        // The smallest of the three counts wins: a count of 5 with 3 alphas and 4 anchors gives 3,
        // and a negative count gives 0.
        const int na = std::clamp(
            std::min({m.GetInt("_AlphaCount"), int(alphas.size()), int(alphaAnchors.size())}), 0,
            kMax);
        // The arrays start at zero and are uploaded at full length, so no stop of an earlier quad
        // stays behind in the program.
        float cv[kMax * 4] = {}, ca[kMax] = {}, av[kMax] = {}, aa[kMax] = {};
        for (int i = 0; i < nc; ++i) {
            const Colour& c = colours[size_t(i)];
            cv[i * 4] = c.r, cv[i * 4 + 1] = c.g, cv[i * 4 + 2] = c.b, cv[i * 4 + 3] = c.a;
            ca[i] = colourAnchors[size_t(i)];
        }
        for (int i = 0; i < na; ++i) av[i] = alphas[size_t(i)], aa[i] = alphaAnchors[size_t(i)];
        glUniform4fv(u.colors, kMax, cv);
        glUniform1fv(u.colorAnchors, kMax, ca);
        glUniform1fv(u.alphas, kMax, av);
        glUniform1fv(u.alphaAnchors, kMax, aa);
        glUniform1i(u.colorCount, nc);
        glUniform1i(u.alphaCount, na);
    }
    if (!drawQuad) return;
    glBindVertexArray(quadVao_);
    // The unit quad takes a constant white here; particles bring a colour with each vertex
    // instead.
    glVertexAttrib4f(2, 1, 1, 1, 1);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glBindVertexArray(0);
}

TTF_Font* SdlGlRenderer::Font(int pixelSize, bool bold) {
    if (!ttfStarted_) return nullptr;
    // The lowest bit tells bold from regular: size 24 gives 48 for regular and 49 for bold.
    const int key = pixelSize * 2 + (bold ? 1 : 0);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(bold ? kFontBold : kFontRegular, pixelSize);
    if (!f) f = TTF_OpenFont(kFontRegular, pixelSize);
    // A failed open is stored too, as null, so the file is not tried again for every text.
    fonts_[key] = f;
    return f;
}

int SdlGlRenderer::Advance(TTF_Font* font, char32_t c) {
    // Code points end at 0x10FFFF, which fits in 21 bits, so the shift keeps the character clear
    // of the font's bits. The address stands for the font, so an entry holds only while that font
    // stays open.
    const uint64_t key = (uint64_t(reinterpret_cast<uintptr_t>(font)) << 21) ^ uint64_t(c);
    if (auto it = advances_.find(key); it != advances_.end()) return it->second;
    int advance = 0;
    if (TTF_GlyphMetrics32(font, Uint32(c), nullptr, nullptr, nullptr, nullptr, &advance) != 0)
        advance = 0;
    advances_.emplace(key, advance);
    return advance;
}

// The text's picture, one line under the other, or an empty surface with `why` set when it would
// pass the caps. Lines come from LayoutText, so that the work is linear in the text (the font
// library's own wrapping measures a line again for every character it adds).
SDL_Surface* SdlGlRenderer::RenderText(TTF_Font* font, const std::string& text, int wrapWidth,
                                       Text::Align align, std::string& why) {
    // Pictures are made in white because the colour is not part of TextTexture's key: DrawText
    // gives it to the quad, and one picture serves every tint.
    const SDL_Color white{255, 255, 255, 255};
    // Checked before any measuring, so an overlong text costs next to nothing.
    if (text.size() > kMaxUiTextBytes) {
        why = "a UI text of " + std::to_string(text.size()) + " bytes is longer than " +
              ByteCount(kMaxUiTextBytes) + ": not drawn";
        return nullptr;
    }
    // A text of one line that fits is drawn whole, as it always was.
    int whole = 0, tall = 0;
    if (text.find('\n') == std::string::npos &&
        TTF_SizeUTF8(font, text.c_str(), &whole, &tall) == 0 &&
        (wrapWidth <= 0 || whole <= wrapWidth) && whole <= kMaxTextPictureSide)
        return TTF_RenderUTF8_Blended(font, text.c_str(), white);
    const std::vector<TextLine> lines =
        LayoutText(text, wrapWidth, [&](char32_t c) { return Advance(font, c); });
    int width = 0;
    for (const TextLine& l : lines) width = std::max(width, l.width);
    // Heights are worked out in long long, so that a text of very many lines meets the cap below
    // instead of overflowing an int.
    const long long skip = std::max(1, TTF_FontLineSkip(font));
    const long long height = lines.size() == 1 ? TTF_FontHeight(font) : skip * lines.size();
    if (width > kMaxTextPictureSide || height > kMaxTextPictureSide ||
        static_cast<long long>(width) * height > kMaxTextPicturePixels) {
        why = "a UI text of " + std::to_string(lines.size()) + " lines needs a picture of " +
              std::to_string(width) + "x" + std::to_string(height) + " pixels, more than " +
              std::to_string(kMaxTextPictureSide) + " each way: not drawn";
        return nullptr;
    }
    if (lines.size() == 1) return TTF_RenderUTF8_Blended(font, text.c_str(), white);
    SDL_Surface* all = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), int(height), 32,
                                                      SDL_PIXELFORMAT_RGBA32);
    // `why` stays empty here, so the caller logs nothing for a failed allocation, only for a text
    // over the caps.
    if (!all) return nullptr;
    // Transparent white rather than black: where filtering mixes a glyph's edge with the
    // background, only the alpha falls and the colour stays white.
    SDL_FillRect(all, nullptr, SDL_MapRGBA(all->format, 255, 255, 255, 0));
    std::string piece;
    for (size_t i = 0; i < lines.size(); ++i) {
        // An empty line draws nothing but keeps its height, since each line's position comes from
        // its index.
        if (lines[i].end == lines[i].begin) continue;
        piece.assign(text, lines[i].begin, lines[i].end - lines[i].begin);
        SDL_Surface* line = TTF_RenderUTF8_Blended(font, piece.c_str(), white);
        if (!line) continue;
        // Without blending the blit copies the line's alpha as it is, instead of mixing the line
        // into the transparent background.
        SDL_SetSurfaceBlendMode(line, SDL_BLENDMODE_NONE);
        // In a picture 200 wide, a line of 120 leaves 80: it starts at 0, 40 or 80 for left,
        // centre or right. A line rendered wider than its measured width starts at 0 and is
        // clipped.
        const int room = std::max(0, width - line->w);
        const int x = align == Text::Align::Left    ? 0
                      : align == Text::Align::Right ? room
                                                    : room / 2;
        SDL_Rect at{x, int(skip * static_cast<long long>(i)), line->w, line->h};
        SDL_BlitSurface(line, nullptr, all, &at);
        SDL_FreeSurface(line);
    }
    return all;
}

const SdlGlRenderer::TextEntry* SdlGlRenderer::TextTexture(Logger& log, const std::string& text,
                                                           int pixelSize, bool bold, int wrapWidth,
                                                           Text::Align align) {
    // Different texts can share this key, so a hit counts only once every field has been compared
    // as well.
    const uint64_t key = std::hash<std::string>{}(text) ^ (uint64_t(pixelSize) << 40) ^
                         (uint64_t(bold) << 39) ^ (uint64_t(wrapWidth) << 20) ^
                         (uint64_t(align) << 56);
    auto it = texts_.find(key);
    if (it != texts_.end() && it->second.text == text && it->second.pixelSize == pixelSize &&
        it->second.bold == bold && it->second.wrapWidth == wrapWidth && it->second.align == align) {
        it->second.lastUsed = frame_;
        return it->second.texture ? &it->second : nullptr;
    }
    TTF_Font* font = Font(pixelSize, bold);
    // Nothing is stored without a font, so the text is looked up afresh the next time it is drawn.
    if (!font) return nullptr;
    ++costs_.texts;
    TextEntry e;
    e.text = text;
    e.pixelSize = pixelSize;
    e.bold = bold;
    e.wrapWidth = wrapWidth;
    e.align = align;
    e.lastUsed = frame_;
    std::string why;
    // A refused text keeps its entry without a picture, so that it is said once, not each frame.
    SDL_Surface* s = RenderText(font, text, wrapWidth, align, why);
    if (!why.empty()) log.Write(LogLevel::Error, why);
    if (s) {
        if (SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0)) {
            // GL rows run bottom to top.
            std::vector<unsigned char> px(size_t(rgba->w) * size_t(rgba->h) * 4);
            // Copied row by row because a surface's pitch may exceed its width in bytes, while the
            // upload's rows are packed tight. Of 3 rows, row 0 lands in row 2.
            for (int y = 0; y < rgba->h; ++y)
                std::memcpy(
                    &px[size_t(rgba->h - 1 - y) * size_t(rgba->w) * 4],
                    static_cast<unsigned char*>(rgba->pixels) + size_t(y) * size_t(rgba->pitch),
                    size_t(rgba->w) * 4);
            e.texture = gl::MakeTexture(rgba->w, rgba->h, px.data(), false, false);
            e.width = rgba->w;
            e.height = rgba->h;
            SDL_FreeSurface(rgba);
        }
        SDL_FreeSurface(s);
    }
    // Another text held this key. Its texture is deleted before the entry is overwritten, as
    // nothing else keeps the id.
    if (it != texts_.end()) {
        if (it->second.texture) glDeleteTextures(1, &it->second.texture);
        it->second = std::move(e);
        return it->second.texture ? &it->second : nullptr;
    }
    // The returned pointer survives later insertions, because an unordered_map does not move its
    // elements; it ends when the entry is erased.
    auto& slot = texts_[key];
    slot = std::move(e);
    return slot.texture ? &slot : nullptr;
}

}  // namespace pr
