#pragma once
// Parameters of the event tower's pop-ups: the chest list, the floor-chest offer and the ranking.

#include <string>

#include "ui/framework/IView.h"

// The chest list of a tower; logged as the tower id.
struct EventTowerChestPopupViewIps : UiViewParam {
    static constexpr const char* ViewName = "EventTowerChestPopup";
    std::string EventTowerId;
    std::string ToViewDataLog() override { return EventTowerId; }
};

// The paid chest offer of a floor; logged as tower id, package id and store item id joined by "-".
struct FloorChestPopupViewIps : UiViewParam {
    static constexpr const char* ViewName = "FloorChestPopupView";
    std::string EventTowerId;
    std::string AchievementPackageId;
    std::string SkuId;
    std::string ToViewDataLog() override { return EventTowerId + "-" + AchievementPackageId + "-" + SkuId; }
};

// The ranking of a tower, opened on the rank panel (ShowRank) or on the reward panel; logged as the tower id.
struct EventTowerRankPopupViewIps : UiViewParam {
    static constexpr const char* ViewName = "EventTowerRankPopup";
    std::string EventTowerId;
    bool ShowRank = true;
    std::string ToViewDataLog() override { return EventTowerId; }
};
