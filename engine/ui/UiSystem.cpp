#include "engine/ui/UiSystem.hpp"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/FixedJoystick.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/Toggle.hpp"
#include "engine/ui/TouchPad.hpp"

namespace hs {

namespace {

constexpr float kStickDeadZone = 0.2f;
constexpr float kStickNavThreshold = 0.5f;

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

float StickValue(Sint16 raw) {
    float v = static_cast<float>(raw) / 32767.0f;
    v = std::clamp(v, -1.0f, 1.0f);
    return std::abs(v) < kStickDeadZone ? 0.0f : v;
}

glm::vec2 NavDirection(std::string_view key) {
    if (key == "up") return {0, -1};
    if (key == "down") return {0, 1};
    if (key == "left") return {-1, 0};
    if (key == "right") return {1, 0};
    return {0, 0};
}

std::string PointText(glm::vec2 p) {
    return "(" + std::to_string(static_cast<int>(std::lround(p.x))) + ", " +
           std::to_string(static_cast<int>(std::lround(p.y))) + ")";
}

}  // namespace

UiSystem::UiSystem(Renderer* renderer) : renderer_(renderer) {
    current_ = this;
    AttachToRuntime();
}

void UiSystem::AttachToRuntime() {
    std::weak_ptr<bool> alive = alive_;
    Runtime::Get().AddPhaseHook(FramePhase::Input, [this, alive] {
        if (alive.lock()) ProcessInput();
    });
}

UiSystem::~UiSystem() {
    for (auto* c : controllers_) SDL_GameControllerClose(c);
    if (current_ == this) current_ = nullptr;
}

glm::vec2 UiSystem::CurrentScreenSize() {
    return current_ ? current_->ScreenSize() : kVirtualScreen;
}

Renderer* UiSystem::renderer() const {
    if (renderer_) return renderer_;
    RenderSystem* system = RenderSystem::Current();
    return system ? &system->renderer() : nullptr;
}

glm::vec2 UiSystem::ScreenSize() const {
    if (screenOverride_) return *screenOverride_;
    if (Renderer* r = renderer()) {
        glm::ivec2 s = r->DrawableSize();
        if (s.x > 0 && s.y > 0) return glm::vec2(s);
    }
    return kVirtualScreen;
}

const UiTree& UiSystem::Tree() {
    if (isTreeDirty_) {
        tree_.Build(ScreenSize());
        isTreeDirty_ = false;
    }
    return tree_;
}

// ---- events
// ------------------------------------------------------------------------------------------------

glm::vec2 UiSystem::ToDrawable(int windowId, float x, float y) const {
    glm::vec2 p(x, y);
    if (SDL_Window* w = SDL_GetWindowFromID(static_cast<Uint32>(windowId))) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(w, &ww, &wh);
        glm::vec2 screen = ScreenSize();
        if (ww > 0 && wh > 0) p *= screen / glm::vec2(static_cast<float>(ww), static_cast<float>(wh));
    }
    return p;
}

void UiSystem::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
            glm::vec2 p = ToDrawable(static_cast<int>(e.button.windowID), static_cast<float>(e.button.x),
                                     static_cast<float>(e.button.y));
            if (e.type == SDL_MOUSEBUTTONDOWN) {
                PointerDown(p.x, p.y);
            } else {
                PointerUp(p.x, p.y);
            }
            return;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            glm::vec2 p = ToDrawable(static_cast<int>(e.motion.windowID), static_cast<float>(e.motion.x),
                                     static_cast<float>(e.motion.y));
            PointerMove(p.x, p.y);
            return;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
            float sign = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            glm::vec2 wheel(static_cast<float>(e.wheel.x) * sign, static_cast<float>(e.wheel.y) * sign);
            Queue([this, wheel] {
                if (mouse_) events_.Scroll(*mouse_, wheel);
            });
            return;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_LEAVE) Queue([this] { mouse_.reset(); });
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) MarkTreeDirty();
            return;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            glm::vec2 p = glm::vec2(e.tfinger.x, e.tfinger.y) * ScreenSize();
            long long finger = static_cast<long long>(e.tfinger.fingerId);
            Queue([this, type = e.type, finger, p] {
                if (type == SDL_FINGERDOWN) fingers_[finger] = nextFinger_++;
                auto it = fingers_.find(finger);
                if (it == fingers_.end()) return;
                if (type == SDL_FINGERDOWN) events_.PointerDown(it->second, p);
                if (type == SDL_FINGERMOTION) events_.PointerMove(it->second, p);
                if (type == SDL_FINGERUP) {
                    events_.PointerUp(it->second, p);
                    fingers_.erase(it);
                }
            });
            return;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            std::string name = Lower(SDL_GetKeyName(e.key.keysym.sym));
            if (e.key.keysym.sym == SDLK_AC_BACK) name = "escape";  // the platform back key
            if (e.type == SDL_KEYUP) {
                Queue([this, name] { KeyUp(name); });
            } else if (e.key.repeat) {
                Queue([this, name] {
                    if (name == "backspace") events_.EditKey(name);  // held backspace keeps deleting
                });
            } else {
                Queue([this, name] { KeyDown(name); });
            }
            return;
        }
        case SDL_TEXTINPUT: {
            std::string text = e.text.text;
            Queue([this, text] { events_.TypeText(text); });
            return;
        }
        case SDL_CONTROLLERDEVICEADDED:
            if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) controllers_.push_back(c);
            return;
        case SDL_CONTROLLERDEVICEREMOVED:
            for (auto it = controllers_.begin(); it != controllers_.end(); ++it) {
                if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) == e.cdevice.which) {
                    SDL_GameControllerClose(*it);
                    controllers_.erase(it);
                    break;
                }
            }
            return;
        case SDL_CONTROLLERBUTTONDOWN: {
            Uint8 b = e.cbutton.button;
            Queue([this, b] {
                if (b == SDL_CONTROLLER_BUTTON_DPAD_UP) events_.Navigate({0, -1});
                if (b == SDL_CONTROLLER_BUTTON_DPAD_DOWN) events_.Navigate({0, 1});
                if (b == SDL_CONTROLLER_BUTTON_DPAD_LEFT) events_.Navigate({-1, 0});
                if (b == SDL_CONTROLLER_BUTTON_DPAD_RIGHT) events_.Navigate({1, 0});
                if (b == SDL_CONTROLLER_BUTTON_A) events_.Submit();
                if (b == SDL_CONTROLLER_BUTTON_B) isBackPending_ = true;
            });
            return;
        }
        case SDL_CONTROLLERAXISMOTION: {
            int axis = e.caxis.axis;
            float v = StickValue(e.caxis.value);
            Queue([this, axis, v] { GamepadAxis(axis, v); });
            return;
        }
        default:
            return;
    }
}

void UiSystem::PointerDown(float x, float y) {
    Queue([this, p = glm::vec2(x, y)] {
        mouse_ = p;
        events_.PointerDown(EventSystem::kMousePointer, p);
    });
}

void UiSystem::PointerMove(float x, float y) {
    Queue([this, p = glm::vec2(x, y)] {
        mouse_ = p;
        events_.PointerMove(EventSystem::kMousePointer, p);
    });
}

void UiSystem::PointerUp(float x, float y) {
    Queue([this, p = glm::vec2(x, y)] {
        mouse_ = p;
        events_.PointerUp(EventSystem::kMousePointer, p);
    });
}

void UiSystem::KeyDown(const std::string& name) {
    if (events_.EditKey(name)) return;  // Escape while editing ends the edit, it is not "back"
    keys_[name] = true;
    keysPressedThisFrame_.push_back(name);
    if (name == "escape") isBackPending_ = true;
    bool hasJoystick = !Tree().joysticks().empty();
    if (glm::vec2 d = NavDirection(name); d != glm::vec2(0.0f) && !hasJoystick) events_.Navigate(d);
    if (name == "return" || name == "keypad enter" || name == "space") events_.Submit();
}

void UiSystem::KeyUp(const std::string& name) {
    keys_[name] = false;
}

void UiSystem::GamepadAxis(int axis, float value) {
    if (axis == SDL_CONTROLLER_AXIS_LEFTX) leftStick_.x = value;
    if (axis == SDL_CONTROLLER_AXIS_LEFTY) leftStick_.y = value;
    if (axis == SDL_CONTROLLER_AXIS_RIGHTX) rightStick_.x = value;
    if (axis == SDL_CONTROLLER_AXIS_RIGHTY) rightStick_.y = value;
}

void UiSystem::HoldKey(const std::string& rawName, bool held) {
    std::string name = Lower(rawName);
    Queue([this, name, held] {
        if (IsKeyHeld(name) == held) return;
        if (held) {
            KeyDown(name);
        } else {
            KeyUp(name);
        }
    });
}

void UiSystem::HoldPointer(glm::vec2 screen, bool down) {
    Queue([this, screen, down] {
        constexpr int id = EventSystem::kDriverHeldPointer;
        if (down && !isHeldPointerDown_) events_.PointerDown(id, screen);
        if (down && isHeldPointerDown_) events_.PointerMove(id, screen);
        if (!down && isHeldPointerDown_) events_.PointerUp(id, screen);
        isHeldPointerDown_ = down;
        heldPointer_ = screen;
    });
}

// ---- the input phase
// ---------------------------------------------------------------------------------------

void UiSystem::ProcessInput() {
    MarkTreeDirty();
    isBackThisFrame_ = false;
    keysPressedThisFrame_.clear();
    events_.BeginFrame();

    float dt = Runtime::Get().time.unscaledDeltaTime;
    glm::vec2 stickLook = glm::vec2(rightStick_.x, -rightStick_.y) * kStickLookSpeed * dt;
    for (TouchPad* pad : Tree().touchPads()) pad->BeginFrame(driverLook_ + stickLook);

    std::vector<std::function<void()>> work;
    work.swap(pending_);
    for (auto& w : work) w();

    // The left stick walks the selection when no on-screen joystick wants it.
    if (Tree().joysticks().empty()) {
        glm::vec2 s = leftStick_;
        for (int a = 0; a < 2; ++a) {
            bool now = std::abs(s[a]) >= kStickNavThreshold,
                 before = std::abs(lastNavStick_[a]) >= kStickNavThreshold;
            if (now && !before) {
                glm::vec2 d(0.0f);
                d[a] = s[a] > 0 ? 1.0f : -1.0f;
                events_.Navigate(d);
            }
        }
    }
    lastNavStick_ = leftStick_;

    if (isBackPending_) {
        isBackPending_ = false;
        isBackThisFrame_ = true;
    }
    events_.UpdateHover(mouse_);
    SyncWidgets();
}

bool UiSystem::ConsumeBackPressed() {
    bool was = isBackThisFrame_;
    isBackThisFrame_ = false;
    return was;
}

bool UiSystem::IsKeyHeld(std::string_view name) const {
    auto it = keys_.find(name);
    return it != keys_.end() && it->second;
}

bool UiSystem::WasKeyPressedThisFrame(std::string_view name) const {
    return std::find(keysPressedThisFrame_.begin(), keysPressedThisFrame_.end(), name) !=
           keysPressedThisFrame_.end();
}

bool UiSystem::IsOverUi(glm::vec2 screen) {
    return Tree().Raycast(screen) != nullptr;
}

glm::vec2 UiSystem::HeldJoystick() const {
    if (driverJoystick_) return *driverJoystick_;
    auto held = [&](const char* a, const char* b) { return IsKeyHeld(a) || IsKeyHeld(b) ? 1.0f : 0.0f; };
    glm::vec2 keys(held("d", "right") - held("a", "left"), held("w", "up") - held("s", "down"));
    if (keys != glm::vec2(0.0f)) return keys;
    return {leftStick_.x, -leftStick_.y};
}

void UiSystem::SyncWidgets() {
    const UiTree& tree = Tree();
    for (InputField* f : tree.inputFields()) f->SyncDisplay();
    for (Toggle* t : tree.toggles()) t->ShowGraphic();
    for (FixedJoystick* j : tree.joysticks()) j->SyncHandle();
    for (auto& p : tree.selectables()) p.selectable->ApplyTransition();
}

// ---- drawing
// -----------------------------------------------------------------------------------------------

void UiSystem::AppendTo(FrameData& frame) {
    BuildUi(frame.ui);
}

void UiSystem::BuildUi(std::vector<UiItem>& out) {
    MarkTreeDirty();
    SyncWidgets();
    Renderer* r = renderer();
    for (const UiElement& e : Tree().elements()) e.graphic->Emit(e.state, r, out);
}

// ---- element queries
// ---------------------------------------------------------------------------------------

std::optional<std::string> UiSystem::WhyNotPressable(const Selectable& s) {
    GameObject* o = s.gameObject();
    std::string name = "'" + o->Path() + "'";
    if (!o->activeInHierarchy()) return name + " is inactive";
    if (!s.enabled()) return name + " has its " + s.Type().name + " disabled";
    if (!s.interactable) return name + " is not interactable";
    if (!EventSystem::GroupsAllowInput(o)) return name + " is under a canvas group that is not interactable";
    const UiTree& tree = Tree();
    const PlacedSelectable* placed = tree.Find(&s);
    if (!placed) return name + " is not on a drawn canvas";
    glm::vec2 c = placed->node.ScreenCenter();
    glm::vec2 screen = tree.screenSize();
    if (c.x < 0 || c.y < 0 || c.x >= screen.x || c.y >= screen.y)
        return name + " has its centre " + PointText(c) + " off the screen";
    for (const UiElement& e : tree.elements()) {
        if (e.graphic->gameObject() == o && e.state.clip && !Inside(*e.state.clip, c))
            return name + " is scrolled out of its view at its centre " + PointText(c);
    }
    const UiElement* hit = tree.Raycast(c);
    if (!hit) return name + " catches no pointer at its centre " + PointText(c);
    Selectable* under = EventSystem::SelectableFor(hit->graphic->gameObject());
    if (under != &s)
        return name + " is covered at its centre " + PointText(c) + " by '" +
               hit->graphic->gameObject()->Path() + "'";
    return std::nullopt;
}

std::vector<Button*> UiSystem::PressableButtons() {
    MarkTreeDirty();
    std::vector<Button*> out;
    for (auto& p : Tree().selectables()) {
        auto* b = dynamic_cast<Button*>(p.selectable);
        if (b && !WhyNotPressable(*b)) out.push_back(b);
    }
    return out;
}

UiSystem::TapResult UiSystem::Tap(const Selectable& s) {
    // What was queued comes first, as it would for a player.
    std::vector<std::function<void()>> work;
    work.swap(pending_);
    for (auto& w : work) w();
    MarkTreeDirty();
    TapResult result;
    if (auto why = WhyNotPressable(s)) {
        result.error = *why;
        return result;
    }
    glm::vec2 c = Tree().Find(&s)->node.ScreenCenter();
    events_.PointerDown(EventSystem::kDriverTapPointer, c);
    result.target = events_.lastPressTarget();
    events_.PointerUp(EventSystem::kDriverTapPointer, c);
    result.isOk = true;
    SyncWidgets();
    return result;
}

}  // namespace hs
