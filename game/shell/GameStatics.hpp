#pragma once
// The one reset entry point for the game's process-wide static state (Variables, UserPrefs, and the single
// instances of later services). The game itself never calls it: static state lives for the whole process. The
// test harness registers it so that every test starts from a fresh launch. A class that adds static state
// adds its reset call to GameStatics.cpp.

void ResetGameStatics();
