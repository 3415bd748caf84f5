#pragma once
// The picture a scene asked for (shell::SharePicture), of the frame just drawn, taken once a
// frame after the frame is drawn: natively a PNG written atomically into the data folder's
// screenshots/; in the page, a file handed to the page (Module.sharePicture), which offers the
// browser's share sheet where it has one and a download where it has not. A backend that draws
// nothing takes none and says so.

namespace pr {
class World;
}  // namespace pr

namespace pr::app {

class FrameDriver;

void TakeRequestedPicture(World& world, FrameDriver& frames);

}  // namespace pr::app
