#pragma once
// Registers the start-up screens, the main menu and their helpers (OnAppStart, Loading, PrivacyPolicy,
// VersionShower, Permission_Call, SceneSwitch_Corvane, MainMenu)
// with the data registry. Called from RegisterShellTypes.
void RegisterStartupTypes();
