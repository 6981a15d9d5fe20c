#include "app/Backends.hpp"

#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include <SDL.h>
#include <alsa/asoundlib.h>

#include "app/registration/Registration.hpp"
#include "engine/audio/AudioRegistration.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/audio/SdlMixerAudioBackend.hpp"
#include "engine/audio/SimulatedAudioBackend.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/platform/Subprocess.hpp"
#include "engine/render/GlRenderer.hpp"
#include "engine/render/NullRenderer.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/ui/UiSystem.hpp"

namespace hs {
namespace {

// Building every program takes a few seconds in software GL on a busy machine; past this, the game gives up
// waiting and compiles as it draws.
constexpr int kBuildAheadTimeoutMs = 60000;

bool IsSet(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}

// Why no window could be made, in words a player can act on.
std::string WindowFailure(std::string cause) {
    if (!cause.empty() && cause.back() == '.') cause.pop_back();
    return "cannot open the game window: " + cause +
           ". To play without a window, start it with --headless (add --driver to drive it from standard "
           "input).";
}

// What stands in the way when SDL finds no real video driver.
std::string MissingDisplay(const std::string& sdlDriver) {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (!IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY"))
        return "there is no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    std::string named =
        IsSet("DISPLAY") ? std::string("DISPLAY=") + x11 : std::string("WAYLAND_DISPLAY=") + wayland;
    return "the display " + named + " does not answer" +
           (sdlDriver.empty() ? std::string() : " (SDL found only its '" + sdlDriver + "' video driver)");
}

// While it lives, ALSA's own error lines (a dozen of them on a machine without a sound card) are kept
// instead of printed; the first tells whether there is a card at all.
class QuietAlsa {
  public:
    QuietAlsa() {
        current_ = this;
        snd_lib_error_set_handler(&Keep);
    }
    ~QuietAlsa() {
        snd_lib_error_set_handler(nullptr);
        current_ = nullptr;
    }
    QuietAlsa(const QuietAlsa&) = delete;
    QuietAlsa& operator=(const QuietAlsa&) = delete;

    std::string firstMessage;

  private:
    static void Keep(const char*, int, const char*, int, const char* format, ...) {
        if (!current_ || !current_->firstMessage.empty() || !format) return;
        char text[512];
        va_list args;
        va_start(args, format);
        std::vsnprintf(text, sizeof text, format, args);
        va_end(args);
        current_->firstMessage = text;
    }
    static inline QuietAlsa* current_ = nullptr;
};

// Window events after which what the window shows may be gone.
bool IsDamage(Uint8 kind) {
    return kind == SDL_WINDOWEVENT_EXPOSED || kind == SDL_WINDOWEVENT_SHOWN ||
           kind == SDL_WINDOWEVENT_RESTORED || kind == SDL_WINDOWEVENT_MAXIMIZED;
}

std::unique_ptr<AudioBackend> SimulatedSound() {
    return std::make_unique<SimulatedAudioBackend>([] { return Runtime::Get().time.unscaledTime; });
}

// A start that finds programs without kept binaries (the first after installing, or after a driver or
// shader change) has a short process of its own build and keep them all, while the game loads its first
// scene; the game then links every program from its binary. Compiling GLSL in the game would leave the
// driver's compiler in its memory (about 7 MB with a software driver) to the end. Whatever goes wrong,
// the game compiles as it draws.
void BuildProgramsAhead(GlRenderer& gl, const std::string& folder) {
    const int unkept = gl.UnkeptProgramCount();
    if (unkept == 0) return;
    const auto start = std::chrono::steady_clock::now();
    std::string why;
    std::optional<Subprocess> child =
        Subprocess::Start({"/proc/self/exe", "--keep-gl-programs", folder}, why);
    if (!child) {
        Log::Warning("Renderer: graphics programs are not built ahead (" + why +
                     "); the game builds them as it draws");
        return;
    }
    // Held by the renderer until its first program links; a game that ends before that kills the child.
    auto builder = std::make_shared<Subprocess>(std::move(*child));
    gl.SetProgramsPending([&gl, builder, unkept, start] {
        std::string why;
        const std::optional<int> code = builder->Wait(kBuildAheadTimeoutMs);
        if (!code) {
            builder->Kill();
            why = "it took longer than " + std::to_string(kBuildAheadTimeoutMs / 1000) + " s";
        } else if (*code != 0) {
            why = "it ended with code " + std::to_string(*code);
        }
        const int left = gl.UnkeptProgramCount();
        const auto ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        if (why.empty() && left == 0) {
            Log::Info("Renderer: " + std::to_string(unkept) + " graphics programs built ahead in " +
                      std::to_string(ms.count()) + " ms");
        } else {
            Log::Warning("Renderer: graphics programs were not built ahead (" +
                         (why.empty() ? std::to_string(left) + " of them are not kept" : why) +
                         "); the game builds them as it draws");
        }
    });
}

}  // namespace

int Backends::KeepGlPrograms(const std::string& folder) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("hearthside: SDL video could not start: ") + SDL_GetError());
        return 1;
    }
    int built = 0, count = 0, kept = 0;
    {
        WindowOptions options;
        options.title = "Hearthside programs";
        options.width = 64;
        options.height = 64;
        options.isHidden = true;
        options.isResizable = false;
        options.hasVsync = false;
        if (std::unique_ptr<Window> window = Window::Create(options)) {
            GlRenderer gl(*window);
            gl.SetProgramCacheFolder(folder);
            count = gl.ProgramCount();
            built = gl.BuildAllPrograms();
            kept = gl.ProgramsKept() + gl.ProgramsLinkedFromCache();
        }
    }
    SDL_Quit();
    if (count > 0 && built == count && kept == count) return 0;
    Log::Error("hearthside: " + std::to_string(built) + " of " + std::to_string(count) +
               " graphics programs built, " + std::to_string(kept) + " kept in " + folder);
    return 1;
}

std::unique_ptr<Backends> Backends::Open(const BackendOptions& options, std::string& error) {
    std::unique_ptr<Backends> b(new Backends());
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<AudioBackend> sound;

    if (options.isHeadless) {
        renderer = std::make_unique<NullRenderer>();
        // Nothing is heard, but play positions follow the game's unscaled time exactly.
        sound = SimulatedSound();
    } else {
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            const std::string why = SDL_GetError();
            error = WindowFailure(IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY")
                                      ? "SDL video could not start: " + why
                                      : MissingDisplay(""));
            return nullptr;
        }
        b->ownsSdl_ = true;
        // SDL falls back to drawing into memory when there is no display; a player would see nothing, so
        // that driver is used only when asked for by name.
        const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        if ((driver == "offscreen" || driver == "dummy") && !IsSet("SDL_VIDEODRIVER")) {
            error = WindowFailure(MissingDisplay(driver));
            b->Close();
            return nullptr;
        }
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
            Log::Warning(std::string("Game controllers are not available: ") + SDL_GetError());
        SDL_ClearError();
        b->window_ = Window::Create(options.window);
        if (!b->window_) {
            const char* why = SDL_GetError();
            error = WindowFailure(why != nullptr && *why != '\0' ? why : "the video driver gave no reason");
            b->Close();
            return nullptr;
        }
        auto gl = std::make_unique<GlRenderer>(*b->window_);
        if (const std::string& cache = Platform::Get().paths().CacheDir(); !cache.empty()) {
            gl->SetProgramCacheFolder(cache + "/gl-programs");
            if (options.buildsProgramsAhead) BuildProgramsAhead(*gl, cache + "/gl-programs");
        }
        b->glRenderer_ = gl.get();
        renderer = std::move(gl);
        std::string noSound;
        std::unique_ptr<SdlMixerAudioBackend> mixer;
        {
            QuietAlsa quiet;
            mixer = SdlMixerAudioBackend::Open({}, &noSound);
            if (!mixer && quiet.firstMessage.find("cannot find card") != std::string::npos)
                noSound = "no sound card was found";
        }
        if (mixer) {
            sound = std::move(mixer);
        } else {
            Log::Warning("No sound device could be opened (" + noSound + "): the game plays silently.");
            sound = SimulatedSound();
        }
    }

    b->audio_ = std::make_unique<AudioSystem>(std::move(sound));
    b->audio_->SetContentRoots(DefaultContentRoots());
    SetCurrentAudioSystem(b->audio_.get());
    AddAudioFrameHook(Runtime::Get());

    b->render_ = std::make_unique<RenderSystem>(std::move(renderer), b->window_.get());
    // Headless, nothing is drawn: a frame's draw data is built only if something asks for it.
    b->render_->SetFramesOnDemand(options.isHeadless);
    b->render_->SetContentRoots(DefaultContentRoots());
    b->ui_ = std::make_unique<UiSystem>(&b->render_->renderer());
    b->render_->uiHook = [ui = b->ui_.get()](FrameData& frame) { ui->AppendTo(frame); };
    return b;
}

Backends::~Backends() {
    Close();
}

const char* Backends::AudioBackendName() const {
    return audio_ ? audio_->Backend().Name() : "none";
}

EventPumpResult Backends::PumpEvents() {
    EventPumpResult result;
    if (!window_) return result;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        switch (event.type) {
            case SDL_QUIT:
                result.isQuitRequested = true;
                break;
            case SDL_WINDOWEVENT:
                if (window_->HandleEvent(event) || IsDamage(event.window.event)) result.needsRedraw = true;
                break;
            case SDL_KEYDOWN:
                if (event.key.keysym.sym == SDLK_F11 && event.key.repeat == 0) {
                    window_->SetFullscreen(!window_->IsFullscreen());
                    result.needsRedraw = true;
                }
                break;
            default:
                break;
        }
        Input::Get().HandleEvent(event);
    }
    if (result.needsRedraw && glRenderer_) glRenderer_->MarkDamaged();
    return result;
}

void Backends::Redraw() {
    if (render_) render_->RunFrame(0.0f);
}

void Backends::Close() {
    glRenderer_ = nullptr;
    // The scenes go first: their components release textures, sounds and interface state while the
    // systems that own those still exist.
    if (render_ || audio_ || ui_) Runtime::Reset();
    ui_.reset();
    render_.reset();
    window_.reset();
    if (audio_) {
        SetCurrentAudioSystem(nullptr);
        audio_.reset();
    }
    if (ownsSdl_) {
        SDL_Quit();
        ownsSdl_ = false;
    }
}

}  // namespace hs
