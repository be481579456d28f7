#pragma once
// The analytics feature on start-up's ordered list: the component type with its static reset, and every hook
// slot through which the lower layers record.

void RegisterAnalyticsTypes();
void InstallAnalyticsHooks();
