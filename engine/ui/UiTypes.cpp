/*
 * Describes the interface's types to the data registry: components and records get a name, their
 * fields are bound as member pointers, and methods that data may call are bound as named steps.
 * RegisterUiTypes does this against the one shared registry, while three templates add the fields
 * that sibling types take from a common base. The strings are what scene data refers to: a C++
 * member can be renamed freely while its string stays, but a changed string no longer matches data
 * that uses the old one.
 */
#include "engine/ui/UiTypes.hpp"

#include "engine/data/Registry.hpp"
#include "engine/ui/Ui.hpp"

namespace hs {

namespace {

// Adds what Image and Text take from Graphic, which is not registered by itself here. T is the
// concrete type, so the base member pointers convert and the fields land on that type's own
// builder.
template <class T>
void GraphicFields(TypeBuilder<T>& b) {
    b.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

// Button, Toggle and InputField call this before adding their own fields, so a Selectable field
// meant for data needs one line here rather than three.
template <class T>
void SelectableFields(TypeBuilder<T>& b) {
    b.Field("interactable", &Selectable::interactable)
        .Field("transition", &Selectable::transition)
        .Field("colors", &Selectable::colors)
        .Field("targetGraphic", &Selectable::targetGraphic)
        .Field("isDefaultFocus", &Selectable::isDefaultFocus);
}

// The builder comes in by non-const reference, so callers keep the result of Add in a variable and
// go on chaining from it.
template <class T>
void LayoutFields(TypeBuilder<T>& b) {
    b.Field("padding", &LayoutGroup::padding)
        .Field("spacing", &LayoutGroup::spacing)
        .Field("childAlignment", &LayoutGroup::childAlignment)
        .Field("reverseArrangement", &LayoutGroup::reverseArrangement);
}

}  // namespace

// Has to run before data naming these types is read; it only fills the registry and creates no
// objects.
void RegisterUiTypes() {
    Registry& r = Registry::Get();
    // Only names are passed, with no values beside them, so a name's place in the list is what
    // ties it to an enumerator. Keep each list in the order of its enum: a name put in the middle
    // shifts those after it.
    r.AddEnum<Canvas::RenderMode>({"ScreenSpaceOverlay", "ScreenSpaceCamera", "WorldSpace"});
    r.AddEnum<CanvasScaler::ScaleMode>({"ConstantPixelSize", "ScaleWithScreenSize"});
    r.AddEnum<CanvasScaler::ScreenMatchMode>({"MatchWidthOrHeight", "Expand", "Shrink"});
    r.AddEnum<Image::Type>({"Simple", "Sliced", "Tiled", "Filled"});
    r.AddEnum<Image::FillMethod>({"Horizontal", "Vertical", "Radial360"});
    // The names run row by row, three to a row. Counting from 0, the place is row * 3 + column, so
    // "MiddleRight" in row 1, column 2 is at place 5.
    r.AddEnum<TextAnchor>({"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                           "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"});
    r.AddEnum<Selectable::Transition>({"None", "ColorTint"});
    r.AddEnum<ScrollRect::MovementType>({"Unrestricted", "Elastic", "Clamped"});
    r.AddEnum<ContentSizeFitter::FitMode>({"Unconstrained", "PreferredSize"});

    r.AddRecord<ColorBlock>("ColorBlock")
        .Field("normalColor", &ColorBlock::normalColor)
        .Field("highlightedColor", &ColorBlock::highlightedColor)
        .Field("pressedColor", &ColorBlock::pressedColor)
        .Field("selectedColor", &ColorBlock::selectedColor)
        .Field("disabledColor", &ColorBlock::disabledColor)
        .Field("colorMultiplier", &ColorBlock::colorMultiplier);
    r.AddRecord<RectOffset>("RectOffset")
        .Field("left", &RectOffset::left)
        .Field("right", &RectOffset::right)
        .Field("top", &RectOffset::top)
        .Field("bottom", &RectOffset::bottom);

    // The result is type-erased to shared_ptr<void>, which keeps the deleter it was created with.
    // The second parameter, for error text, is unnamed because this loader writes none.
    r.AddAssetLoader("Sprite", [](const std::string& path, std::string&) -> std::shared_ptr<void> {
        return Sprite::FromFile(path);
    });

    r.Add<Canvas>("Canvas")
        .Field("renderMode", &Canvas::renderMode)
        .Field("worldCamera", &Canvas::worldCamera)
        .Field("planeDistance", &Canvas::planeDistance)
        .Field("sortingOrder", &Canvas::sortingOrder);
    // The five names from anchorMin to sizeDelta also appear under RectTransform, but here they
    // bind PortraitRect's own members, so an object with both components holds two separate sets
    // of values.
    r.Add<PortraitRect>("PortraitRect")
        .Field("minAspect", &PortraitRect::minAspect)
        .Field("anchorMin", &PortraitRect::anchorMin)
        .Field("anchorMax", &PortraitRect::anchorMax)
        .Field("pivot", &PortraitRect::pivot)
        .Field("anchoredPosition", &PortraitRect::anchoredPosition)
        .Field("sizeDelta", &PortraitRect::sizeDelta)
        .Field("scale", &PortraitRect::scale);
    r.Add<CanvasScaler>("CanvasScaler")
        .Field("uiScaleMode", &CanvasScaler::uiScaleMode)
        .Field("screenMatchMode", &CanvasScaler::screenMatchMode)
        .Field("referenceResolution", &CanvasScaler::referenceResolution)
        .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
        .Field("scaleFactor", &CanvasScaler::scaleFactor);
    r.Add<CanvasGroup>("CanvasGroup")
        .Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    r.Add<RectTransform>("RectTransform")
        .Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta);

    auto image = r.Add<Image>("Image");
    GraphicFields(image);
    // fillAmount is bound to the stored member fillAmount_, so reading data writes the value with
    // no method call in between.
    image.Field("sprite", &Image::sprite)
        .Field("imageType", &Image::type)  // "type" names the component in scene data
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillAmount", &Image::fillAmount_)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("preserveAspect", &Image::preserveAspect)
        .Field("cornerRadius", &Image::cornerRadius)
        .Field("borderWidth", &Image::borderWidth)
        .Field("borderColor", &Image::borderColor)
        .Step("SetNativeSize", &Image::SetNativeSize);

    auto text = r.Add<Text>("Text");
    GraphicFields(text);
    text.Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("bold", &Text::bold)
        .Field("alignment", &Text::alignment)
        .Field("isWrapping", &Text::isWrapping)
        .Field("bestFit", &Text::bestFit)
        .Field("minSize", &Text::minSize)
        .Field("maxSize", &Text::maxSize);

    auto button = r.Add<Button>("Button");
    SelectableFields(button);
    button.Field("onClick", &Button::onClick);

    auto toggle = r.Add<Toggle>("Toggle");
    SelectableFields(toggle);
    // isOn binds the stored flag, so loading a toggle sets it without passing through SetIsOn.
    // Data that must go through the method uses the step of that name.
    toggle.Field("isOn", &Toggle::isOn_)
        .Field("onValueChanged", &Toggle::onValueChanged)
        .Field("group", &Toggle::group)
        .Field("graphic", &Toggle::graphic)
        .Step("SetIsOn", &Toggle::SetIsOn);
    r.Add<ToggleGroup>("ToggleGroup").Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);

    auto field = r.Add<InputField>("InputField");
    SelectableFields(field);
    // "text" and "onValueChanged" are also used by Text and Toggle; a field name belongs to its
    // own type, so they do not meet.
    field.Field("text", &InputField::text)
        .Field("characterLimit", &InputField::characterLimit)
        .Field("textComponent", &InputField::textComponent)
        .Field("placeholder", &InputField::placeholder)
        .Field("onValueChanged", &InputField::onValueChanged)
        .Field("onEndEdit", &InputField::onEndEdit)
        .Step("ActivateInputField", &InputField::ActivateInputField)
        .Step("DeactivateInputField", &InputField::DeactivateInputField);

    r.Add<ScrollRect>("ScrollRect")
        .Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("movementType", &ScrollRect::movementType)
        .Field("elasticity", &ScrollRect::elasticity)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate)
        .Field("scrollSensitivity", &ScrollRect::scrollSensitivity)
        .Step("StopMovement", &ScrollRect::StopMovement);

    r.Add<FixedJoystick>("FixedJoystick")
        .Field("handle", &FixedJoystick::handle)
        .Field("handleRange", &FixedJoystick::handleRange)
        .Field("deadZone", &FixedJoystick::deadZone);
    r.Add<TouchPad>("TouchPad")
        .Field("sensitivity", &TouchPad::sensitivity)
        .Field("capturesMouse", &TouchPad::capturesMouse);

    // LayoutFields supplies everything data can set on both groups. The axis is not among the
    // fields: VerticalLayoutGroup fixes it by passing 1 to its base constructor.
    auto horizontal = r.Add<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    LayoutFields(horizontal);
    auto vertical = r.Add<VerticalLayoutGroup>("VerticalLayoutGroup");
    LayoutFields(vertical);
    r.Add<ContentSizeFitter>("ContentSizeFitter")
        .Field("horizontalFit", &ContentSizeFitter::horizontalFit)
        .Field("verticalFit", &ContentSizeFitter::verticalFit);
}

}  // namespace hs
