#pragma once
// What the driver's `query` reports of the animation components of an object, so tests and tools can see
// a door open or a car stop without reading poses:
//   "animator": {"state": current state name, "normalizedTime": fraction of its clip played, "enabled"}
//   "tween":    {"playing": whether it advances, "elapsed": seconds played, loops included}
//               (for a TransformTween or a PathTween; null before its first play)
namespace hs {

class Driver;

void AddAnimQueryFields(Driver& driver);

}  // namespace hs
