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
    double hud = 0;          // canvases, images and texts
    double present = 0;      // the frame shown and finished
};

}  // namespace pr
