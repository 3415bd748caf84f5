/*
 * Files a picture request in state shared by the whole world, then shows the brand until the
 * request's `pending` flag is down again.
 */
#include "shell/share_picture.h"

#include "game/level_series.h"
#include "platform/world/game_object.h"
#include "platform/world/type_registry.h"
#include "platform/world/world.h"
#include "shell/garage.h"

namespace pr::shell {

std::string SharePicture::NameFor(int level) {
    return "pipe-restore-level-" + std::to_string(level < 1 ? 1 : level);
}

void SharePicture::Share() {
    PictureRequest& r = world().PerWorld<PictureRequest>();
    // One request at a time: a press while one is pending leaves its name unchanged.
    if (r.pending) return;
    int level = 1;
    if (const game::LevelSeries* s = series.get()) level = s->level();
    // An entry shown in the garage overrides the series' level; with neither, the level stays 1.
    if (const Garage* g = garage.get(); g && g->shown() >= 0)
        level = g->entries()[size_t(g->shown())].level;
    r.name = NameFor(level);
    r.pending = true;
    waiting_ = true;
    if (GameObject* b = brand.get()) b->SetActive(true);
}

void SharePicture::OnUpdate() {
    // Only the component that filed the request has waiting_ set, so others leave their brand
    // alone.
    if (!waiting_ || world().PerWorld<PictureRequest>().pending) return;
    waiting_ = false;
    if (GameObject* b = brand.get()) b->SetActive(false);
}

void SharePicture::Register(TypeRegistry& r) {
    r.Register<SharePicture>("SharePicture")
        .Field("brand", &SharePicture::brand)
        .Field("series", &SharePicture::series)
        .Field("garage", &SharePicture::garage)
        .Method("Share", &SharePicture::Share);
}

}  // namespace pr::shell
