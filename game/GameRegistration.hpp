#pragma once
// Registers every game component type, record and enumeration with the data registry, so scene files can
// name them. Each subsystem adds its own types in its Register*Types function, called from here.
void RegisterGameTypes();
