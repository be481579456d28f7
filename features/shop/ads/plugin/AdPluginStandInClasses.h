#pragma once
// The Android advertisement classes over the scripted native stand-in, installed under the Android class names
// by tests and the development run.

namespace Halvorn::Ads::Android {

void InstallAdPluginStandIn();

}  // namespace Halvorn::Ads::Android
