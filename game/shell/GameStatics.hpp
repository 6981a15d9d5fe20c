#pragma once
// The one reset entry point for the game's process-wide static state (Variables, UserPrefs, and the single
// instances of later services). The game itself never calls it: static state lives for the whole process. The
// test harness registers it so that every test starts from a fresh launch. A class of the shell that adds
// static state adds its reset call to GameStatics.cpp; a subsystem built on the shell adds its own reset with
// AddGameStaticsReset when it registers its types (a reset added twice runs once).

void ResetGameStatics();
void AddGameStaticsReset(void (*reset)());
