#pragma once
// The game's part of the automation interface, wired where the program knows every module: the fields of
// the `state` reply that the game describes. Commands and fields appear here as their modules provide them.
namespace hs {
class Driver;
}

void AddGameDriverHooks(hs::Driver& driver);
