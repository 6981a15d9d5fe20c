#pragma once
// Registers the knife game's components, records and enumerations with the data registry.
void RegisterKnifeTypes();
