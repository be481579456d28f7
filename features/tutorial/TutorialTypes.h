#pragma once
// Registers the tutorial's scene component types: the step executor and the step-event poster.

void RegisterTutorialTypes();
