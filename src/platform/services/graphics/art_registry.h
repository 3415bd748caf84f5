#pragma once
// The procedural art an app brings: sprite shapes (Sprite::shape) and surface textures
// (Material::texture) by name, each painted on demand into a Picture. The app fills one at
// start-up and hands it to the window backend, which asks it for every name it does not draw
// itself and keeps what it got; the headless backend never asks.

#include <functional>
#include <map>
#include <string>

#include "platform/services/graphics/picture.h"

namespace pr {

class ArtRegistry {
  public:
    using Paint = std::function<void(Picture&)>;

    // A name is registered once; a second painter for it throws std::logic_error, since the
    // first one would otherwise be lost without a word.
    void AddShape(const std::string& name, Paint paint);
    void AddSurface(const std::string& name, Paint paint);

    // False, with `out` untouched, for a name nobody registered.
    bool PaintShape(const std::string& name, Picture& out) const;
    bool PaintSurface(const std::string& name, Picture& out) const;

    bool HasShape(const std::string& name) const { return shapes_.count(name) != 0; }
    bool HasSurface(const std::string& name) const { return surfaces_.count(name) != 0; }

  private:
    std::map<std::string, Paint> shapes_;
    std::map<std::string, Paint> surfaces_;
};

}  // namespace pr
