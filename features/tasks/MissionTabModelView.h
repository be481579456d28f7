#pragma once
// The mission screen's tabs: the template's default tabs, the daily activity tab while the player holds activity
// task "1", and one tab per battle pass on show, ordered by their Order; and which tab is selected.

#include <any>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ui/framework/ModelViewBase.h"
#include "ui/params/MissionItemType.h"

struct MissionTabData {
    ::MissionItemType MissionItemType = ::MissionItemType::Null;
    std::string ViewId;
    std::string TopButtonName;
    int32_t Order = 0;
    std::string ViewPath;

    bool operator==(const MissionTabData&) const = default;

    // The screen template's default tabs are a list of these.
    template <typename D>
    static void Describe(D& d) {
        d.Field("MissionItemType", &MissionTabData::MissionItemType)
            .Field("ViewId", &MissionTabData::ViewId)
            .Field("TopButtonName", &MissionTabData::TopButtonName)
            .Field("Order", &MissionTabData::Order)
            .Field("ViewPath", &MissionTabData::ViewPath);
    }
};

class MissionTabModelView : public ModelViewBase {
public:
    static constexpr const char* ActivityTaskId = "1";
    static constexpr const char* ActivityPagePath = "Mission/Templates/ActivityTaskView";
    static constexpr const char* BattlePassPagePath = "Mission/Templates/BattlePassShowView";

    int32_t ViewIndex = -1;
    std::vector<MissionTabData> MissionTabDataList;

    bool DataReady() const override { return ViewIndex != -1; }
    // Builds the tabs and selects the one the parameter names: a MissionItemType, a pair of type and view id, or
    // nothing (the first tab).
    void SetData(const std::vector<MissionTabData>& defaultTabs, const std::any& param);
    std::optional<MissionTabData> GetActivityTask() const;
    std::vector<MissionTabData> GetBattlePassShow() const;
    void JumpToView(::MissionItemType type, const std::optional<std::string>& viewId);
    // The first tab of the type (and view id, when given); 0 when none matches or for Null.
    int32_t GetTabIndex(::MissionItemType type, const std::optional<std::string>& viewId) const;
    // Whether the player holds any activity-task entry.
    static bool CheckActivity();
    void ButtonClick(const MissionTabData& tab);
    void ResetViewIndex() { ViewIndex = -1; }
    const MissionTabData* Selected() const;
};
