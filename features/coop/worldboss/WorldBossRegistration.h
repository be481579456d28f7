#pragma once

// The world boss screens' component types.
void RegisterWorldBossViews();
