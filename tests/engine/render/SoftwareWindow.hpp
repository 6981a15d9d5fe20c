#pragma once
// A software-GL window for the windowed render tests, on the display in DISPLAY, or on `xvfb` when there is
// none or it is gone (an earlier test may have started and stopped it). `skip` says why there is no window
// when no Xvfb starts either.
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/render/Window.hpp"
#include "tests/support/VirtualDisplay.hpp"

namespace hs::testing {

inline std::unique_ptr<Window> OpenSoftwareWindow(const char* title, int width, int height, VirtualDisplay& xvfb,
                                                  std::string& skip) {
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    WindowOptions options;
    options.title = title;
    options.width = width;
    options.height = height;
    options.isResizable = false;
    options.hasVsync = false;
    std::unique_ptr<Window> window;
    const char* display = std::getenv("DISPLAY");
    if (display != nullptr && *display != '\0') window = Window::Create(options);
    if (!window) {
        if (!xvfb.Start(skip)) return nullptr;
        setenv("DISPLAY", xvfb.Name().c_str(), 1);
        window = Window::Create(options);
    }
    return window;
}

}  // namespace hs::testing
