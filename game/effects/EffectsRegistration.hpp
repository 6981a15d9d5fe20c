#pragma once
// Registers the visual effect components with the registry.
void RegisterEffectsTypes();
