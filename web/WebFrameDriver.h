#pragma once

#include <memory>

namespace qv {

class DesktopApp;

// The game's window in a page: the page's animation callback runs one frame at a time (no blocking loop),
// and the save's folder lives on the browser's IndexedDB (IDBFS). The game starts once that folder is read
// back; every frame that changed a file in it starts writing it back, and so do `pagehide` and the page
// going into the background.
class WebFrameDriver {
public:
    // Takes the app and returns at once; the page runs it from here on.
    static void Start(std::unique_ptr<DesktopApp> app);
};

}  // namespace qv
