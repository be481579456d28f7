/*
 * Keeps one count per screen name in a function-local static, shared by all callers until the
 * reset.
 */
#include "ui/framework/UiShownCount.h"

void UiShownCount::Note(const std::string& viewName) { ++Counts()[viewName]; }

// Uses find, so asking about an unknown name adds no entry.
int32_t UiShownCount::Of(std::string_view viewName) {
    const auto found = Counts().find(viewName);
    return found == Counts().end() ? 0 : found->second;
}

void UiShownCount::ResetStaticFields() { Counts().clear(); }

StringMap<int32_t>& UiShownCount::Counts() {
    static StringMap<int32_t> counts;
    return counts;
}
