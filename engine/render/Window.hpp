#pragma once
// The game's one SDL2 window with its OpenGL 3.3 core context (GL entry points through libepoxy).
// The application polls SDL events itself and passes each to HandleEvent, so the window can follow
// resizes; DrawableSize is in pixels (HiDPI included) and is what the renderer's viewport uses.
// A window starts the SDL video subsystem for its lifetime; create it and use it on the main thread.
// It is never smaller than its options' minimum size, opens where it was last (when that place is on a
// display now), and keeps its last windowed placement while fullscreen so the game can remember both.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <glm/glm.hpp>

struct SDL_Window;
union SDL_Event;

namespace hs {

struct WindowOptions {
    std::string title = "Hearthside";
    int width = 1280;  // screen points, for a window that is not fullscreen
    int height = 720;
    bool isFullscreen = false;  // desktop fullscreen, at the display's own resolution
    bool isResizable = true;
    bool hasVsync = true;
    bool isHighDpi = true;               // ask for a full-resolution drawable on HiDPI displays
    std::optional<glm::ivec2> position;  // top-left in screen points; none: centred
    std::string iconFile;                // a PNG for the title bar and task switcher; empty: none
    glm::ivec2 minimumSize{0};           // the player cannot make it smaller; 0: no limit
    bool isHidden = false;               // never shown: a window only for its GL context
};

// Where a window sits when it is not fullscreen, and whether it is fullscreen now.
struct WindowPlacement {
    glm::ivec2 position{0};
    glm::ivec2 size{0};
    bool isFullscreen = false;
};

class Window {
  public:
    // Null, with the reason logged, when no window or GL 3.3 context can be made (no display, old driver).
    static std::unique_ptr<Window> Create(const WindowOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Reacts to this window's size events; returns whether the event was one of them.
    bool HandleEvent(const SDL_Event& event);
    // Called with the new drawable size after the window changed size.
    void SetResizeListener(std::function<void(glm::ivec2)> listener) { onResize_ = std::move(listener); }

    glm::ivec2 DrawableSize() const { return drawableSize_; }
    glm::ivec2 Size() const;  // screen points
    bool IsFullscreen() const { return isFullscreen_; }
    void SetFullscreen(bool isFullscreen);
    bool HasVsync() const { return hasVsync_; }
    void SetVsync(bool hasVsync);
    void SetTitle(const std::string& title);
    // False (logged) when the picture cannot be read.
    bool SetIcon(const std::string& pngFile);
    WindowPlacement Placement() const;
    // Whether the window is minimised or hidden, so there is nothing to draw.
    bool IsHidden() const;
    // The refresh rate of the display the window is on, in frames a second; 60 when the display does not
    // tell.
    int RefreshRate() const;
    // Sleeps until an event arrives for the application or `milliseconds` pass; false when none came.
    bool WaitForEvent(int milliseconds) const;

    void MakeCurrent();
    void SwapBuffers();

    // The device's graphics memory in MB, where the driver tells it (NVIDIA, AMD or Mesa extensions).
    std::optional<int> GraphicsMemoryMb() const;
    // The GL renderer string, e.g. "llvmpipe (LLVM 15.0.6, 256 bits)".
    std::string GraphicsDeviceName() const;

    std::uint32_t Id() const;
    SDL_Window* Handle() const { return window_; }

  private:
    Window() = default;
    void RefreshDrawableSize();
    void RememberPlacement();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;  // SDL_GLContext
    glm::ivec2 drawableSize_ = glm::ivec2(0);
    bool isFullscreen_ = false;
    bool hasVsync_ = false;
    bool ownsVideo_ = false;
    WindowPlacement windowed_;
    std::function<void(glm::ivec2)> onResize_;
};

}  // namespace hs
