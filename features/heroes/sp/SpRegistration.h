#pragma once
// The SP training screens, the banner and the material entry they place.

void RegisterSpTraining();
