/*
 * Turns JSON requests into taps and held inputs, and interface state into JSON replies.
 * RegisterDriverCommands installs the commands, whose functions reply with an "ok" flag that one
 * adapter turns into the driver's success or failure. Both forms of tap end in UiSystem::Tap, so a
 * press follows the same pointer route whether it was named by path or by binding. Queries go
 * component by component through AddQueryFields.
 */
#include "engine/ui/UiCommands.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/driver/Driver.hpp"
#include "engine/driver/DriverJson.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Toggle.hpp"
#include "engine/ui/UiSystem.hpp"

namespace hs::UiCommands {

using Json = nlohmann::json;

namespace {

Json Error(const std::string& sentence) {
    return {{"ok", false}, {"error", sentence}};
}

Json Bindings(const Button& b) {
    Json list = Json::array();
    for (const EventBinding& binding : b.onClick.bindings) list.push_back(EventList::Describe(binding));
    return list;
}

bool HasBinding(const Button& b, const std::string& text) {
    for (const EventBinding& binding : b.onClick.bindings) {
        if (EventList::Describe(binding) == text) return true;
    }
    return false;
}

Json TapReply(UiSystem& ui, const Selectable& s) {
    UiSystem::TapResult r = ui.Tap(s);
    if (!r.isOk) return Error("cannot tap: " + r.error + ".");
    // "target" is null when the press was delivered but no selectable took it.
    return {{"ok", true}, {"target", r.target ? Json(r.target->Path()) : Json()}};
}

std::optional<glm::vec2> ReadPair(const Json& j) {
    // Gives none for anything but exactly two numbers: [0.5, -1] is read, while [1], [1, "a"] and
    // null are not. The type checks come first because get<float>() throws on a value of the wrong
    // type.
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return std::nullopt;
    return glm::vec2(j[0].get<float>(), j[1].get<float>());
}

}  // namespace

Json Buttons(UiSystem& ui) {
    Json list = Json::array();
    for (Button* b : ui.PressableButtons()) {
        list.push_back({{"path", b->gameObject()->Path()}, {"bindings", Bindings(*b)}});
    }
    return {{"ok", true}, {"buttons", list}};
}

Json Tap(UiSystem& ui, const Json& request) {
    if (request.contains("path")) {
        if (!request["path"].is_string()) return Error("\"path\" must be a text");
        std::string path = request["path"].get<std::string>();
        GameObject* o = Runtime::Get().FindByPath(path);
        if (!o) return Error("no object at path '" + path + "'");
        Selectable* s = nullptr;
        for (Selectable* c : o->GetComponents<Selectable>()) {
            // The last enabled selectable wins. If none is enabled the first stays chosen, so the
            // tap can answer that it is disabled instead of claiming the object has none.
            if (!s || c->enabled()) s = c;
        }
        if (!s) return Error("'" + path + "' has no button, toggle or input field");
        return TapReply(ui, *s);
    }
    if (request.contains("binding")) {
        if (!request["binding"].is_string()) return Error("\"binding\" must be a text");
        std::string binding = request["binding"].get<std::string>();
        // Several buttons may share a binding, so one that can be pressed now is looked for before
        // any refusal is explained.
        for (Button* b : ui.PressableButtons()) {
            if (HasBinding(*b, binding)) return TapReply(ui, *b);
        }
        for (Button* b : Runtime::Get().FindObjectsOfType<Button>(true)) {
            if (!HasBinding(*b, binding)) continue;
            // Only the first match is explained; the loop returns here even if more buttons have
            // this binding.
            auto why = ui.WhyNotPressable(*b);
            return Error("no button bound to " + binding + " can be pressed now: " + why.value_or("") + ".");
        }
        return Error("no button is bound to " + binding);
    }
    return Error("tap needs \"path\" or \"binding\"");
}

Json Input(const Json& request) {
    hs::Input& input = hs::Input::Get();
    if (request.contains("joystick")) {
        const Json& j = request["joystick"];
        auto v = ReadPair(j);
        // ReadPair gives none for null as well as for malformed values, so null is told apart
        // here. It passes on as an empty value, which releases the joystick.
        if (!j.is_null() && !v) return Error("\"joystick\" must be [x, y] or null");
        input.HoldJoystick(v);
    }
    if (request.contains("look")) {
        auto v = ReadPair(request["look"]);
        if (!v) return Error("\"look\" must be [dx, dy]");
        input.SetLook(*v);
    }
    if (request.contains("keys")) {
        const Json& keys = request["keys"];
        if (!keys.is_object()) return Error("\"keys\" must be a record of key names and bools");
        // All values are checked before any key is held, so one bad entry leaves every key as it
        // was.
        for (auto it = keys.begin(); it != keys.end(); ++it) {
            if (!it.value().is_boolean()) return Error("key \"" + it.key() + "\" must be true or false");
        }
        for (auto it = keys.begin(); it != keys.end(); ++it) input.HoldKey(it.key(), it.value().get<bool>());
    }
    if (request.contains("pointer")) {
        const Json& p = request["pointer"];
        if (!p.is_object() || !p.contains("x") || !p.contains("y") || !p["x"].is_number() ||
            !p["y"].is_number() || (p.contains("down") && !p["down"].is_boolean()))
            return Error("\"pointer\" must be {\"x\", \"y\", \"down\"}");
        // A pointer without "down" is held as not pressed.
        input.HoldPointer({p["x"].get<float>(), p["y"].get<float>()}, p.value("down", false));
    }
    return {{"ok", true}};
}

void AddQueryFields(const Component& c, Json& reply) {
    if (auto* t = dynamic_cast<const Text*>(&c)) {
        reply["text"] = t->text;
        reply["color"] = JsonColor(t->color);
    }
    if (auto* image = dynamic_cast<const Image*>(&c)) {
        reply["fillAmount"] = JsonFloat(image->fillAmount());
        reply["color"] = JsonColor(image->color);
        reply["sprite"] = image->sprite ? Json(image->sprite->name) : Json();
    }
    // The casts are independent, not alternatives: a Toggle is also a Selectable, so it reports
    // both interactable and isOn.
    if (auto* s = dynamic_cast<const Selectable*>(&c)) reply["interactable"] = s->interactable;
    if (auto* toggle = dynamic_cast<const Toggle*>(&c)) reply["isOn"] = toggle->isOn();
    if (auto* field = dynamic_cast<const InputField*>(&c)) reply["text"] = field->text;
    if (dynamic_cast<const RectTransform*>(&c)) {
        // DrawnArea reads the last built layout without rebuilding it, so a query has no effect on
        // the interface. Without a current system the rect is null.
        const UiSystem* ui = UiSystem::Current();
        std::optional<UiArea> area = ui ? ui->DrawnArea(*c.gameObject()) : std::nullopt;
        reply["rect"] = area ? Json::array({JsonFloat(area->x), JsonFloat(area->y), JsonFloat(area->width),
                                            JsonFloat(area->height)})
                             : Json();
    }
}

void RegisterDriverCommands(Driver& driver, UiSystem& ui) {
    // A reply without "ok" counts as failed. The flag is erased on success because the DriverReply
    // itself carries the outcome.
    auto adapt = [](Json reply) {
        if (!reply.value("ok", false)) return DriverReply::Fail(reply.value("error", "the command failed"));
        reply.erase("ok");
        return DriverReply::Ok(std::move(reply));
    };
    // The adapter is captured by copy because it is a local that ends with this function, while
    // the commands stay in the driver.
    driver.AddCommand("buttons", [&ui, adapt](DriverRequest&) { return adapt(Buttons(ui)); });
    driver.AddCommand("tap", [&ui, adapt](DriverRequest& r) { return adapt(Tap(ui, r.json())); });
    driver.AddCommand("input", [adapt](DriverRequest& r) { return adapt(Input(r.json())); });
    // Registered for the base class, so AddQueryFields itself sorts out which component types have
    // fields to add.
    driver.AddQueryContributor<Component>([](Component& c, Json& reply) { AddQueryFields(c, reply); });
}

}  // namespace hs::UiCommands
