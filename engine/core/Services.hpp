#pragma once
// The runtime's one table of services. Every module above the core reaches its system, and the systems of
// the modules it builds on, through `Runtime::Get().services()`; nothing else in engine/ is global.
//
// Rules:
// - A slot is empty until its system attaches. Systems the application makes with a backend it chose (render,
//   ui, audio) attach themselves when made and again after a runtime reset (AttachToRuntime); they stay owned
//   by the application.
// - Systems without a backend choice (input, physics, physics2d, nav, anim) are made by their module on first
//   use and owned by the runtime (Runtime::Adopt), so a reset gives a fresh one. The runtime destroys them
//   after its scenes, in the reverse order of adoption, and empties their slots.
// - A system leaving its slot (destroyed first) clears it only if it still holds it.
//
// Two things stay process-wide on purpose, outside this table: the component registry (Registry::Get),
// which is type information fixed by the program's code and the same for every runtime, and the platform
// (Platform::Get), which holds the process's own resources (the data folder's lock, the preference and
// analytics files, the settings): it is started before the first runtime and must outlive runtime resets,
// so a reset never lets go of the data folder.
namespace hs {

class AnimSystem;
class AudioSystem;
class Input;
class NavSystem;
class Physics2dWorld;
class PhysicsWorld;
class RenderSystem;
class UiSystem;

// A system the runtime may own.
class Service {
  public:
    virtual ~Service() = default;
};

struct Services {
    RenderSystem* render = nullptr;
    UiSystem* ui = nullptr;
    Input* input = nullptr;
    AudioSystem* audio = nullptr;
    PhysicsWorld* physics = nullptr;
    Physics2dWorld* physics2d = nullptr;
    NavSystem* nav = nullptr;
    AnimSystem* anim = nullptr;
};

}  // namespace hs
