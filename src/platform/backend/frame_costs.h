#pragma once
// Where one frame of the window backend spent its time, in milliseconds of wall time. Filled
// while detail timing is on: each phase is then finished before the next starts, so that its
// time is its own (the frame as a whole runs a little slower).

namespace pr {

struct FrameCosts {
    double scene = 0;        // CPU: walking the scene, culling, sorting, choosing lights
    double uploads = 0;      // CPU: vertex data sent to the GL (painted colours, new meshes)
    double shadow = 0;       // the main light's shadow map
    double opaque = 0;       // opaque meshes
    double transparent = 0;  // transparent meshes, world sprites and particles
    double post = 0;         // depth of field: the blurred copy and the stretch that mixes it
    double hud = 0;          // canvases, images and texts
    double present = 0;      // the frame shown and finished
    double game = 0;         // everything outside the drawing: events and the game's step
    // What happened in the frame, to tell a slow frame's cause.
    int shadowDraws = 0;  // shadow maps drawn (0 when last frame's still held)
    int stillDraws = 0;   // of those, the ones that redrew every caster
    int meshUploads = 0;  // meshes whose vertex data was sent
    int programs = 0;     // shader variants built
    int texts = 0;        // texts rasterised into textures
    int textures = 0;     // sprite and surface textures made
};

}  // namespace pr
