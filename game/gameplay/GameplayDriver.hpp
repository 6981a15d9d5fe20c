#pragma once
// The level's part of the automation interface:
//   state field "level": null outside a level, else {taskIndex, instruction, propIndex, complete, failed};
//   command "autoplay" {episode (0 mom, 1 cooking), level (1..12), seconds (a limit, > 0)}: starts that level
//   as the level selection does and plays it with the LevelBot, a frame at a time, until the level-complete
//   popup shows or the limit of game time passes; replies {completed, seconds, activity}.
namespace hs {
class Driver;
}

void AddGameplayDriverHooks(hs::Driver& driver);
