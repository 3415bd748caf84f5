/*
 * Reads the stored level at start, labels and paints the scene from it, then raises the stored
 * number by one when the level is complete. level_ keeps the number the scene started with, so
 * LevelResult can still record the right object and paint after the stored count has moved on.
 */
#include "game/level_series.h"

#include <climits>
#include <vector>

#include "game/level_objects.h"
#include "game/main_manager.h"
#include "game/mesh_painter.h"
#include "platform/components/renderers.h"
#include "platform/components/widgets.h"
#include "platform/core/storage.h"
#include "platform/world/game_object.h"
#include "platform/world/type_registry.h"

namespace pr::game {

namespace {
// Works down through the children recursively, so meshes at any depth below the object take the
// colour.
void PaintMeshes(GameObject& o, Colour c) {
    if (MeshRenderer* r = o.GetComponent<MeshRenderer>()) r->material().SetColor(c);
    for (size_t i = 0; i < o.children().size(); ++i)
        if (GameObject* child = o.Child(i)) PaintMeshes(*child, c);
}
}  // namespace

int LevelSeries::StoredLevel() {
    const int stored = Prefs::GetInt(kPreference, 1);
    return stored < 1 ? 1 : stored;
}

std::string LevelSeries::RedirectInclude(const std::string& include) {
    return LevelObjects::IncludeFor(StoredLevel(), include);
}

Colour LevelSeries::ColourOf(int level) const {
    if (palette.empty()) return Colour::White();
    return palette[size_t(LevelObjects::ColourOf(level, int(palette.size())))];
}

std::string LevelSeries::ColourNameOf(int level) const {
    if (palette.empty()) return "";
    const size_t i = size_t(LevelObjects::ColourOf(level, int(palette.size())));
    // The name list may be shorter than the palette; an entry past its end keeps its colour but
    // has no name.
    return i < paletteNames.size() ? paletteNames[i] : "";
}

void LevelSeries::OnStart() {
    level_ = StoredLevel();
    if (Text* t = label.get()) t->text = prefix + std::to_string(level_);
    // Without a palette the scene keeps its own colours, where ColourOf alone would give white.
    if (!palette.empty()) Paint(ColourOf(level_));
}

void LevelSeries::OnUpdate() {
    if (counted_) return;
    const MainManager* m = mainManager.get();
    if (!m || !m->state().complete()) return;
    // Later frames may still find the level complete; the flag keeps them from counting it again.
    counted_ = true;
    // Counted from the number stored now, in one locked step: another instance sharing the data
    // folder may have finished a level since this one started, and both count. Past the
    // largest level the count stays there rather than wrapping to a negative one.
    Prefs::Update(kPreference, level_, [](int stored) {
        // A stored 0 is taken as level 1 and becomes 2; a stored 7 becomes 8.
        const int done = stored < 1 ? 1 : stored;
        return done < INT_MAX ? done + 1 : done;
    });
}

void LevelSeries::Paint(Colour c) {
    if (MeshRenderer* r = paintBall.get()) r->material().SetColor(c);
    // The painter keeps its own alpha; only red, green and blue come from the palette.
    if (MeshPainter* p = painter.get()) p->color = {c.r, c.g, c.b, p->color.a};
    if (GameObject* pipe = paintedPipe.get()) PaintMeshes(*pipe, c);
    if (ParticleSystem* fx = celebration.get()) {
        // Both ends share one colour while alpha goes from 1 to 0, so the confetti fades without
        // changing hue.
        fx->startColor = {c.r, c.g, c.b, 1};
        fx->endColor = {c.r, c.g, c.b, 0};
    }
}

void LevelSeries::Register(TypeRegistry& r) {
    r.Register<LevelSeries>("LevelSeries")
        .Field("mainManager", &LevelSeries::mainManager)
        .Field("label", &LevelSeries::label)
        .Field("prefix", &LevelSeries::prefix)
        .Field("palette", &LevelSeries::palette)
        .Field("paletteNames", &LevelSeries::paletteNames)
        .Field("paintBall", &LevelSeries::paintBall)
        .Field("painter", &LevelSeries::painter)
        .Field("paintedPipe", &LevelSeries::paintedPipe)
        .Field("celebration", &LevelSeries::celebration);
}

}  // namespace pr::game
