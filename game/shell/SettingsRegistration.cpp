/*
 * Binds the text names used in scene data to member pointers of the settings, graphics,
 * key-binding and rating types. Components go in through Add and the plain check-box record
 * through AddRecord, with fields to be filled and steps to be called. The strings are what scene
 * data relies on: a C++ member can be renamed freely, but changing its string breaks the data that
 * uses it.
 */
#include "game/shell/SettingsRegistration.hpp"

#include "engine/data/Registry.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Toggle.hpp"
#include "game/shell/DeviceBasedOptimization.hpp"
#include "game/shell/GraphicsSettings.hpp"
#include "game/shell/KeyBindingMenu.hpp"
#include "game/shell/RateUs.hpp"
#include "game/shell/Setting.hpp"
#include "game/shell/SuggestionCheckBox.hpp"

void RegisterSettingsTypes() {
    hs::Registry& registry = hs::Registry::Get();
    // ShowGraphicsToggles and ShowChannelIcons are private helpers of OnEnable and the button
    // steps, so they have no step name.
    registry.Add<Setting>("Setting")
        .Field("soundBar", &Setting::soundBar)
        .Field("musicBar", &Setting::musicBar)
        .Field("soundOff", &Setting::soundOff)
        .Field("musicOff", &Setting::musicOff)
        .Step("OnButtonPress", &Setting::OnButtonPress)
        .Step("SetGameGraphics", &Setting::SetGameGraphics);
    registry.Add<GraphicsSettings>("GraphicsSettings")
        .Step("SetGameGraphicsLevel", &GraphicsSettings::SetGameGraphicsLevel);
    registry.Add<DeviceBasedOptimization>("DeviceBasedOptimization")
        .Field("disableOnLowEnd", &DeviceBasedOptimization::disableOnLowEnd)
        .Field("disableOnMediumEnd", &DeviceBasedOptimization::disableOnMediumEnd);
    registry.Add<KeyBindingMenu>("KeyBindingMenu")
        .Field("rows", &KeyBindingMenu::rows)
        .Step("Rebind", &KeyBindingMenu::Rebind)
        .Step("ResetKeys", &KeyBindingMenu::ResetKeys);

    // The element type of the suggestionCheckBoxes list in RateUs, registered just below.
    registry.AddRecord<SuggestionCheckBox>("SuggestionCheckBox")
        .Field("toggle", &SuggestionCheckBox::toggle)
        .Field("text", &SuggestionCheckBox::text);
    // OnEnable is not listed, because it is a virtual override of the component and not a step for
    // buttons.
    registry.Add<RateUs>("RateUs")
        .Field("suggestionCheckBoxes", &RateUs::suggestionCheckBoxes)
        .Field("filledStars", &RateUs::filledStars)
        .Field("userFeedback", &RateUs::userFeedback)
        .Field("stars", &RateUs::stars)
        .Field("feedbackText", &RateUs::feedbackText)
        .Step("ShowPopup", &RateUs::ShowPopup)
        .Step("OnStarsButtonPress", &RateUs::OnStarsButtonPress)
        .Step("OnFeedback", &RateUs::OnFeedback)
        .Step("SubmitFeedback", &RateUs::SubmitFeedback)
        .Step("SubmitUserSuggestion", &RateUs::SubmitUserSuggestion);
}
