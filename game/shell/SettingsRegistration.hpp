#pragma once
// Registers the settings menu, the graphics quality components and the rate-us dialog with the data
// registry, under the names scene data uses.
void RegisterSettingsTypes();
