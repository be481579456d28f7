#pragma once
// The alliance screens' parameters: the hall's page and why it opens, the alliance info pop-up and the
// alliance confirmation pop-up's content.

#include <any>
#include <cstdint>
#include <functional>
#include <string>

#include "ui/params/ParamRecord.h"

namespace AllianceEnum {
// Why the alliance hall is opened.
enum class ShowAllianceViewType : int32_t { CreateView = 0, ShowView = 1, JoinView = 2, SetView = 3, TitanView = 4 };
}  // namespace AllianceEnum

// The hall's page, also the index of its tab button.
enum class AllianceViewPageType : int32_t {
    MembersPanel = 0,
    TiTansPanel = 1,
    GvePanel = 2,
    GvgPanel = 3,
    MissionPanel = 4
};

struct AllianceViewIps : UiViewParam {
    AllianceViewPageType PageType = AllianceViewPageType::MembersPanel;
    bool NeedRefreshMission = false;

    AllianceViewIps() = default;
    AllianceViewIps(AllianceViewPageType pageType, bool needRefreshMission)
        : PageType(pageType), NeedRefreshMission(needRefreshMission) {}
    // The page's number.
    std::string ToViewDataLog() override { return std::to_string(static_cast<int32_t>(PageType)); }
};

struct AllianceInfoViewParam : UiViewParam {
    std::string AllianceId;
    bool ShowAllianceWarEnergy = false;
    int32_t WarEnergy = 0;

    AllianceInfoViewParam() = default;
    AllianceInfoViewParam(std::string allianceId, bool showAllianceWarEnergy, int32_t warEnergy)
        : AllianceId(std::move(allianceId)), ShowAllianceWarEnergy(showAllianceWarEnergy), WarEnergy(warEnergy) {}
    std::string ToViewDataLog() override { return AllianceId; }
};

// The content of the alliance confirmation pop-up.
struct InfoList : ParamRecord {
    std::string Title;
    std::string Description;
    std::string ImagePath;
    int32_t ItemNum = 0;
    std::function<void()> BtnCallBack;
    // The confirm button closes the pop-up.
    bool ClickTrueBtnIsClose = false;
};
