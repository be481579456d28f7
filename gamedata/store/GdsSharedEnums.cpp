/*
 * Turns a stage mode text into its enumerator by case-sensitive comparison, the pointer overload
 * passing any non-null text on to the view overload.
 */
#include "gamedata/store/GdsSharedEnums.h"

GdsEnumStageMode StageModeToEnum::StageModeToEnumFund(const char* stageModeStr) {
    // A string_view must not be built from a null pointer, so null has to be answered before the
    // conversion below.
    if (stageModeStr == nullptr) return GdsEnumStageMode::Easy;
    return StageModeToEnumFund(std::string_view(stageModeStr));
}

GdsEnumStageMode StageModeToEnum::StageModeToEnumFund(std::string_view stageModeStr) {
    if (stageModeStr == "easy") return GdsEnumStageMode::Easy;
    if (stageModeStr == "normal") return GdsEnumStageMode::Normal;
    if (stageModeStr == "hard") return GdsEnumStageMode::Hard;
    if (stageModeStr == "titan") return GdsEnumStageMode::Titan;
    return GdsEnumStageMode::Easy;
}
