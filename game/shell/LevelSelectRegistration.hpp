#pragma once
// Registers the level selection, the result and pause popups and the unlock dialog (LevelSelectionMenu,
// PopUpUI, UnlockMenu) with the data registry. Called from RegisterShellTypes.
void RegisterLevelSelectTypes();
