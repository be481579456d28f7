#pragma once
// Registers the story screen "Drama", its template components, the stage story listener of the start scene
// and the story model's static reset.

void RegisterStoryLine();
