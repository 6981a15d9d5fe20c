#pragma once
// Registers the level's components (set-up, tasks, senses, HUD, props, interactive objects, outcome).
void RegisterGameplayTypes();
