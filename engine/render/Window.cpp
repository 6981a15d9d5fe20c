/*
 * Opens an SDL window with an OpenGL 3.3 core context and answers questions about it. Create
 * starts SDL video, makes the window, then the context, and after that sets vsync and reads the
 * drawable size, since those steps need what came before. HandleEvent then turns SDL's window
 * events into kept state: the drawable size, passed to the resize listener, and the last windowed
 * placement, returned by Placement. The GL queries read whichever context is current on the
 * calling thread.
 */
#include "engine/render/Window.hpp"

#include <algorithm>
#include <cstring>

#include <SDL.h>
#include <SDL_image.h>
#include <epoxy/gl.h>

#include "engine/core/Log.hpp"

// Last: the X11 headers behind GLX define short macro names (None, Bool, Status).
#include <epoxy/glx.h>

namespace hs {

namespace {

// GLX has a current display only when SDL runs on X11, so under other video drivers this returns
// before any GLX call.
std::optional<int> MesaVideoMemoryMb() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr || std::strcmp(driver, "x11") != 0) return std::nullopt;
    Display* display = glXGetCurrentDisplay();
    if (display == nullptr ||
        !epoxy_has_glx_extension(display, DefaultScreen(display), "GLX_MESA_query_renderer")) {
        return std::nullopt;
    }
    unsigned int megabytes = 0;
    if (!glXQueryCurrentRendererIntegerMESA(GLX_RENDERER_VIDEO_MEMORY_MESA, &megabytes)) return std::nullopt;
    return static_cast<int>(megabytes);
}

}  // namespace

std::unique_ptr<Window> Window::Create(const WindowOptions& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("Window: SDL video could not start: ") + SDL_GetError());
        return nullptr;
    }
    // The constructor is private, so std::make_unique cannot reach it. From here each early return
    // runs the destructor, which releases just the parts that were made.
    std::unique_ptr<Window> window(new Window());
    window->ownsVideo_ = true;

    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The scene is drawn off screen; the window itself needs colour only.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);

    Uint32 flags = SDL_WINDOW_OPENGL | (options.isHidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    if (options.isResizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.isHighDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.isFullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // A remembered place counts only while it still lies on a display (a monitor may have gone).
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    if (options.position) {
        for (int d = 0; d < SDL_GetNumVideoDisplays(); ++d) {
            SDL_Rect bounds;
            if (SDL_GetDisplayBounds(d, &bounds) != 0) continue;
            // Testing a point 40 in and 40 down lets a window hang slightly off the top left. With
            // one 1920x1080 display at (0, 0), a place of (-30, -30) tests (10, 10) and is kept;
            // (1900, 100) tests (1940, 140) and the window is centred.
            SDL_Point corner{options.position->x + 40, options.position->y + 40};
            if (SDL_PointInRect(&corner, &bounds)) {
                x = options.position->x;
                y = options.position->y;
                break;
            }
        }
    }
    const glm::ivec2 size = glm::max(glm::ivec2(options.width, options.height), options.minimumSize);
    window->window_ = SDL_CreateWindow(options.title.c_str(), x, y, size.x, size.y, flags);
    if (window->window_ == nullptr) {
        Log::Error(std::string("Window: cannot create the window: ") + SDL_GetError());
        return nullptr;
    }
    window->context_ = SDL_GL_CreateContext(window->window_);
    if (window->context_ == nullptr) {
        Log::Error(std::string("Window: no OpenGL 3.3 core context: ") + SDL_GetError());
        return nullptr;
    }
    if (options.minimumSize.x > 0 && options.minimumSize.y > 0)
        SDL_SetWindowMinimumSize(window->window_, options.minimumSize.x, options.minimumSize.y);
    if (!options.iconFile.empty()) window->SetIcon(options.iconFile);
    window->isFullscreen_ = options.isFullscreen;
    // Filled in first because RememberPlacement returns early for a fullscreen window, and
    // Placement still needs a windowed size to give. SDL's centring marker is no real coordinate,
    // so 0 is stored instead.
    window->windowed_ = {
        {x == SDL_WINDOWPOS_CENTERED ? 0 : x, y == SDL_WINDOWPOS_CENTERED ? 0 : y}, size, false};
    window->RememberPlacement();
    window->SetVsync(options.hasVsync);
    window->RefreshDrawableSize();
    Log::Info("Window: " + std::to_string(window->drawableSize_.x) + "x" +
              std::to_string(window->drawableSize_.y) + " pixels on " + window->GraphicsDeviceName());
    return window;
}

// Releases in reverse order of creation. SDL counts subsystem starts, so the quit here matches the
// one start in Create.
Window::~Window() {
    if (context_ != nullptr) SDL_GL_DeleteContext(context_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// A move updates the remembered placement but still returns false. SDL can send both SIZE_CHANGED
// and RESIZED for one change; the second finds the same drawable size, so the listener is not
// called twice.
bool Window::HandleEvent(const SDL_Event& event) {
    if (event.type != SDL_WINDOWEVENT || event.window.windowID != Id()) return false;
    const auto kind = event.window.event;
    if (kind == SDL_WINDOWEVENT_MOVED || kind == SDL_WINDOWEVENT_RESIZED) RememberPlacement();
    if (kind != SDL_WINDOWEVENT_SIZE_CHANGED && kind != SDL_WINDOWEVENT_RESIZED) return false;
    const glm::ivec2 before = drawableSize_;
    RefreshDrawableSize();
    if (drawableSize_ != before && onResize_) onResize_(drawableSize_);
    return true;
}

glm::ivec2 Window::Size() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

void Window::SetFullscreen(bool isFullscreen) {
    if (SDL_SetWindowFullscreen(window_, isFullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("Window: cannot change fullscreen: ") + SDL_GetError());
        return;
    }
    isFullscreen_ = isFullscreen;
    RefreshDrawableSize();
}

void Window::RememberPlacement() {
    // Only a plain window's place is worth keeping: fullscreen and maximised ones are the display's.
    const Uint32 flags = SDL_GetWindowFlags(window_);
    if ((flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MAXIMIZED |
                  SDL_WINDOW_MINIMIZED)) != 0)
        return;
    SDL_GetWindowPosition(window_, &windowed_.position.x, &windowed_.position.y);
    SDL_GetWindowSize(window_, &windowed_.size.x, &windowed_.size.y);
    // SDL reports where the picture starts, a window manager places the frame there: without taking off
    // the frame's edge the window would creep down by its title bar at every start.
    int top = 0, left = 0;
    // A picture at (100, 137) inside a frame 37 high at the top and 0 wide at the left is stored
    // as (100, 100). If the borders cannot be read, the picture's own position stays.
    if (SDL_GetWindowBordersSize(window_, &top, &left, nullptr, nullptr) == 0)
        windowed_.position -= glm::ivec2(left, top);
}

WindowPlacement Window::Placement() const {
    WindowPlacement p = windowed_;
    p.isFullscreen = isFullscreen_;
    return p;
}

bool Window::IsHidden() const {
    return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
}

int Window::RefreshRate() const {
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window_);
    // The order matters: mode is filled only by a successful call for a valid display. SDL gives a
    // rate of 0 when it is unknown.
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0) return 60;
    return mode.refresh_rate;
}

bool Window::WaitForEvent(int milliseconds) const {
    // A null event leaves the event in the queue for the next pump.
    return SDL_WaitEventTimeout(nullptr, milliseconds) == 1;
}

bool Window::SetIcon(const std::string& pngFile) {
    SDL_Surface* icon = IMG_Load(pngFile.c_str());
    if (icon == nullptr) {
        Log::Warning("Window: cannot read the icon '" + pngFile + "': " + IMG_GetError());
        return false;
    }
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
    return true;
}

// The swap interval belongs to the current context, hence MakeCurrent first. hasVsync_ holds what
// took effect: true only when vsync was asked for and SDL accepted it.
void Window::SetVsync(bool hasVsync) {
    MakeCurrent();
    hasVsync_ = SDL_GL_SetSwapInterval(hasVsync ? 1 : 0) == 0 && hasVsync;
}

void Window::SetTitle(const std::string& title) {
    SDL_SetWindowTitle(window_, title.c_str());
}

void Window::MakeCurrent() {
    SDL_GL_MakeCurrent(window_, context_);
}

void Window::SwapBuffers() {
    SDL_GL_SwapWindow(window_);
}

// Tries one vendor's extension after another and falls through when it is absent or gives 0. Both
// queries here count in KB, so 8388608 becomes 8192 MB.
std::optional<int> Window::GraphicsMemoryMb() const {
    if (epoxy_has_gl_extension("GL_NVX_gpu_memory_info")) {
        GLint kilobytes = 0;
        glGetIntegerv(GL_GPU_MEMORY_INFO_DEDICATED_VIDMEM_NVX, &kilobytes);
        if (kilobytes > 0) return kilobytes / 1024;
    }
    if (epoxy_has_gl_extension("GL_ATI_meminfo")) {
        // Only free memory is told; at start-up that is close to the whole.
        GLint info[4] = {0, 0, 0, 0};
        glGetIntegerv(GL_TEXTURE_FREE_MEMORY_ATI, info);
        if (info[0] > 0) return info[0] / 1024;
    }
    return MesaVideoMemoryMb();
}

std::string Window::GraphicsDeviceName() const {
    // glGetString gives null without a current context, and a std::string must not be built from
    // null.
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name != nullptr ? name : "";
}

std::uint32_t Window::Id() const {
    return SDL_GetWindowID(window_);
}

void Window::RefreshDrawableSize() {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    drawableSize_ = {w, h};
}

}  // namespace hs
