#pragma once
// The data layer in one include: the component registry and the content library.
#include "engine/data/ContentLibrary.hpp"
#include "engine/data/JsonReader.hpp"
#include "engine/data/Registry.hpp"
