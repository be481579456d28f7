#pragma once
// Registers the tutorial's component types: the step executor, the step-event poster, the overlay "Guide" with
// its shade, hole, gesture reader and bar layout components.

void RegisterTutorialTypes();
