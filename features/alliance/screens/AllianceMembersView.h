#pragma once
// The alliance profile and member list panel, shown in the alliance hall for the own alliance and in the
// alliance info pop-up for any alliance: the header texts, one row per member ordered by position text, and
// the join, leave, setting and number-copy buttons as the origin, membership and position allow.

#include <functional>
#include <memory>
#include <vector>

#include "base/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"

class AllianceData;
class AllianceMembersItem;
class MemberData;
class ShowTimeText;

class AllianceMembersView : public engine::Component {
public:
    static constexpr const char* RowName = "playerItemCard";
    static constexpr const char* SettingViewName = "AllianceSettingView";

    engine::Ref<engine::Text> TitanStarsText;
    engine::Ref<engine::Text> NameText;
    engine::Ref<engine::Text> OathText;
    engine::Ref<engine::Text> KingdomText;
    engine::Ref<engine::Text> NumberIdText;
    engine::Ref<engine::Text> LeaderText;
    engine::Ref<engine::Text> MembersText;
    engine::Ref<engine::Text> TrophiesText;
    engine::Ref<engine::Text> ScoreText;
    engine::Ref<engine::Text> JoinTypeText;
    engine::Ref<engine::Text> LanguageText;
    engine::Ref<engine::Image> FlagImage;
    engine::Ref<engine::Image> IconImage;
    engine::NodeRef RowParent;
    engine::Ref<engine::Button> JoinButton;
    engine::Ref<engine::Text> JoinText;
    engine::NodeRef JoinWaitPanel;
    engine::NodeRef JoinWaitText;
    engine::Ref<ShowTimeText> ApplicationCountDown;
    engine::Ref<engine::Button> LeaveButton;
    engine::Ref<engine::Button> SettingButton;
    engine::Ref<engine::Button> CopyButton;
    engine::NodeRef ProtectionPanel;
    engine::Ref<ShowTimeText> ProtectionCountDown;

    // The own alliance in the hall, with the hall's leave confirmation.
    void AllianceViewSetData(std::shared_ptr<AllianceData> alliance, std::function<void()> leaveAction);
    // Any alliance in the info pop-up, with its join action.
    void AllianceInfoViewSetData(std::shared_ptr<AllianceData> alliance, std::function<void()> joinAction);
    void ClearData();
    void WaitPanelOpen();
    void ApplicationForAccession();
    void JoinOpenOrClose(bool open);

    const std::vector<std::shared_ptr<MemberData>>& Members() const { return _members; }
    const std::shared_ptr<AllianceData>& Alliance() const { return _alliance; }

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Fill(bool inHall);
    void FillRowsAndButtons(bool inHall);
    void RefreshJoinButton(bool inHall);

    std::shared_ptr<AllianceData> _alliance;
    std::vector<std::shared_ptr<MemberData>> _members;
    std::vector<engine::Ref<AllianceMembersItem>> _items;
    bool _notFull = false;
    std::function<void()> _leaveAction;
    std::function<void()> _joinAction;
    std::vector<std::pair<engine::Ref<engine::Button>, EventToken>> _tokens;
};
