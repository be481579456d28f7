#pragma once
// How often each registered screen has been shown (the UI manager's ShowUi calls for it), a screen shown again
// while it is open among them: a watcher tells a screen that came back from one that merely stayed.

#include <cstdint>
#include <string>
#include <string_view>

#include "base/StringHash.h"

class UiShownCount {
public:
    static void Note(const std::string& viewName);
    static int32_t Of(std::string_view viewName);
    static void ResetStaticFields();

private:
    static StringMap<int32_t>& Counts();
};
