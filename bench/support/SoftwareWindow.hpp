#pragma once
// What the windowed benchmarks share: a private Xvfb that the process draws on in software GL (as the game
// does on a machine without a graphics card), and the window they time: 1280x720, unpaced, fixed in size.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/Backends.hpp"
#include "tests/support/VirtualDisplay.hpp"

namespace hs::bench {

// Starts `display` and points SDL and GL at it; false, with the reason printed under `bench`'s name, when
// no Xvfb starts.
inline bool UseSoftwareDisplay(hs::testing::VirtualDisplay& display, const char* bench) {
    std::string reason;
    if (!display.Start(reason)) {
        std::fprintf(stderr, "%s: %s\n", bench, reason.c_str());
        return false;
    }
    setenv("DISPLAY", display.Name().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    return true;
}

inline hs::BackendOptions TimedWindowOptions() {
    hs::BackendOptions options;
    options.window.width = 1280;
    options.window.height = 720;
    options.window.hasVsync = false;
    options.window.isResizable = false;
    return options;
}

}  // namespace hs::bench
