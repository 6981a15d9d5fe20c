#pragma once
// Registers the interface's component types, records, enumerations and the "Sprite" asset loader with the
// data registry, under the names scene data uses ("Canvas", "RectTransform", "Image", "Button", ...).
namespace hs {

void RegisterUiTypes();

}  // namespace hs
