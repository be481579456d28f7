#pragma once
// The handbook's screens and item components.

void RegisterHandbook();
