#pragma once
// Registers the application shell's components and records (GameManager, UIManager, AllMenus,
// LevelEnvironmentType) with the data registry, so scene files can name them and buttons, scene events and
// the driver can call their steps. Called once from RegisterGameTypes, after the game's enumerations.
void RegisterShellTypes();
