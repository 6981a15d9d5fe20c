#pragma once
// Registers the cut-scene components (CutSceneScript, TimelineTriggers, EnableObject) with the data
// registry, under the names scene data uses.
void RegisterStoryTypes();
