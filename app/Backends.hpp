#pragma once
// The backends one run of the game plays on, chosen once at start and owned together so that they start and
// end in the one order that works:
//   windowed: SDL (video, events, game controllers, audio), the window with its GL context, the GL renderer
//             inside the render system, the interface system on that renderer (layout follows the real
//             drawable size), and SDL2_mixer sound, or the simulated backend when no sound device opens;
//   headless: the null renderer inside the render system, the interface system on its 1280x720 screen and
//             the simulated sound backend, with no SDL at all.
// Open makes the render, interface and audio systems current and adds their frame hooks to the runtime;
// nothing game-side has run yet. Close (also on destruction) tears down the scenes first, while every
// backend still exists, then the interface, the render system with its renderer, the window, the sound
// and SDL. The platform outlives it; the caller shuts it down afterwards.
#include <memory>
#include <string>

#include "engine/render/Window.hpp"

namespace hs {

class AudioSystem;
class GlRenderer;
class RenderSystem;
class UiSystem;

struct BackendOptions {
    bool isHeadless = false;
    WindowOptions window;
    // The running program answers `--keep-gl-programs DIR` with KeepGlPrograms (hearthside does), so a
    // windowed Open may run it as a child to build the programs that lack kept binaries. Off, the programs
    // compile as they are first drawn: a program that does not know the option would run whole as the child.
    bool buildsProgramsAhead = false;
};

// What one pump of the window's events asked for.
struct EventPumpResult {
    bool isQuitRequested = false;  // the window was closed
    bool needsRedraw = false;      // the picture was damaged or changed size
};

class Backends {
  public:
    // Null, with `error` a sentence naming the cause, when a window was asked for and cannot be made.
    static std::unique_ptr<Backends> Open(const BackendOptions& options, std::string& error);
    // The work of `hearthside --keep-gl-programs FOLDER`: builds every graphics program in a hidden window
    // and keeps the binaries in `folder`; the exit code, 0 when all are kept. A windowed Open runs it as a
    // child process when programs lack kept binaries (BackendOptions::buildsProgramsAhead).
    static int KeepGlPrograms(const std::string& folder);
    ~Backends();
    Backends(const Backends&) = delete;
    Backends& operator=(const Backends&) = delete;

    bool IsHeadless() const { return window_ == nullptr; }
    Window* window() { return window_.get(); }
    RenderSystem& render() { return *render_; }
    UiSystem& ui() { return *ui_; }
    AudioSystem& audio() { return *audio_; }
    // "sdl2_mixer" or "simulated".
    const char* AudioBackendName() const;

    // Hands every pending SDL event on: size changes to the window, everything to the interface system
    // (which queues input for the next frame's input phase); F11 toggles fullscreen. A damaged, shown or
    // resized window has the renderer present its next frame even when it repeats. Headless: nothing.
    EventPumpResult PumpEvents();
    // Draws the scenes as they stand without advancing anything (a paused game's damaged window).
    void Redraw();

    void Close();

  private:
    Backends() = default;

    bool ownsSdl_ = false;
    std::unique_ptr<AudioSystem> audio_;
    std::unique_ptr<Window> window_;
    GlRenderer* glRenderer_ = nullptr;  // owned by the render system
    std::unique_ptr<RenderSystem> render_;
    std::unique_ptr<UiSystem> ui_;
};

}  // namespace hs
