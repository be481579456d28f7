#pragma once
// The alliance screens' parameters: the hall's page and why it opens, the alliance info pop-up and the
// alliance confirmation pop-up's content.

#include <any>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "ui/params/ParamRecord.h"

namespace AllianceEnum {
// Why the alliance hall is opened.
enum class ShowAllianceViewType : int32_t { CreateView = 0, ShowView = 1, JoinView = 2, SetView = 3, TitanView = 4 };
// The kinds of the alliance push; each has its wire text (StringEnum::GetStringValue).
enum class PushAllianceType : int32_t {
    AddMember = 0,
    DeleteMember = 1,
    ChangeMemberBase = 2,
    ChangeMemberPos = 3,
    SetAlliance = 4
};
}  // namespace AllianceEnum

namespace StringEnum {
// The wire text of a member; none for a value outside the enumeration.
inline std::optional<std::string_view> GetStringValue(AllianceEnum::PushAllianceType type) {
    static constexpr std::array<std::string_view, 5> Texts = {"add_member", "delete_member", "change_member_base",
                                                              "change_member_position", "set_base"};
    const auto index = static_cast<size_t>(static_cast<int32_t>(type));
    if (static_cast<int32_t>(type) < 0 || index >= Texts.size()) return std::nullopt;
    return Texts[index];
}
}  // namespace StringEnum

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
    // The item count's label text; empty leaves the label as it is.
    std::string ItemNum;
    // The confirm button's label text; empty leaves the label as it is.
    std::string ConfirmText;
    std::function<void()> BtnCallBack;
    // The confirm button closes the pop-up.
    bool ClickTrueBtnIsClose = false;
};
