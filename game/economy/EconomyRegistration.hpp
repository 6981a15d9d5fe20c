#pragma once
// Registers the economy's component types (coins and cash effects, reward wheels) with the registry.
void RegisterEconomyTypes();
