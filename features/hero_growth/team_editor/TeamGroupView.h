#pragma once
// One cell of the team editor's table: a team with its number, editable name, power, troop cost, equipment
// power, the current-team and default-team marks, five team items, four battle-item slots and the
// constraints of its mode. It changes no team itself: every click is raised as a static event, with the team
// id, for the editor page.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/Event.h"
#include "features/hero_growth/team_editor/TeamGroupModelView.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "player/PlayerEnums.h"
#include "ui/framework/IGuideHandler.h"
#include "ui/framework/ViewBase.h"

class BattleSpecialRuleItem;
class TeamConstraintCard;
class TeamGroupItemSlot;
class TeamItemView;

class TeamGroupView : public ViewBase<TeamGroupModelView>, public IGuideHandler {
public:
    // The fixed positions of a team and the battle-item slots.
    static constexpr const char* Positions[] = {"0", "1", "2", "3", "4"};
    static constexpr const char* ItemSlots[] = {"0", "1", "2", "3"};

    static inline Event<const std::string&> TeamGroupDefaultButtonClickEvent;
    // (team id, true for the hero card or the empty part and false for the troop card, position).
    static inline Event<const std::string&, bool, const std::string&> TeamGroupHeroOrTroopClickEvent;
    static inline Event<const std::string&> TeamGroupItemClickEvent;
    // (changed, always true when raised; new name; team id).
    static inline Event<bool, const std::string&, const std::string&> ChangeTeamName;
    static inline Event<const std::string&> TeamShareClickEvent;

    engine::Ref<engine::Button> ChangeFormationButton;
    engine::Ref<engine::Button> ShareButton;
    engine::Ref<engine::Button> SetDefaultButton;
    engine::Ref<engine::Text> TeamNumberText;
    engine::Ref<engine::InputField> TeamNameInput;
    engine::NodeRef EditMark;
    engine::Ref<engine::Text> PowerText;
    engine::Ref<engine::Text> CostText;
    engine::NodeRef CurrentTeamMark;
    engine::NodeRef DefaultTeamMark;
    engine::NodeRef TeamItemContent;
    engine::NodeRef BattleItemRow;
    engine::NodeRef ItemSlotContent;
    engine::NodeRef ArenaItemTip;
    engine::Ref<TeamConstraintCard> ChallengeEventConstraintCard;
    engine::Ref<TeamConstraintCard> TournamentConstraintCard;
    engine::NodeRef SpecialRuleBlock;
    engine::Ref<engine::Text> SpecialRuleText;
    engine::Ref<BattleSpecialRuleItem> SpecialElement;
    engine::Ref<BattleSpecialRuleItem> SpecialRealm;
    engine::NodeRef EquipmentPowerBlock;
    engine::Ref<engine::Text> EquipmentPowerText;

    // Stores the name edited in this visit (none when not edited), the mode and the challenge-event keys, then
    // binds the team.
    void SetData(const std::string& teamId, EditTeamPageModeEnum mode, std::optional<std::string> editedTeamName,
                 const std::string& challengeEventId, int32_t challengeEventModesIndex);
    // "teamGroup": the hero card node of the team item at the index; "itemList": the item slot's node.
    engine::Node* GetNodeByIndex(int32_t index, const std::string& listKey) override;

    // The challenge battle's special rule, element and realm from the player's current challenge battle; the
    // block is shown only for a challenge-battle team. An index the record's lists lack leaves its line empty.
    static void RefreshChallengeBattleRelatedInfo(bool isChallengeBattleTeam, const engine::NodeRef& block,
                                                  const engine::Ref<engine::Text>& ruleText,
                                                  const engine::Ref<BattleSpecialRuleItem>& elementLine,
                                                  const engine::Ref<BattleSpecialRuleItem>& realmLine);

    bool IsArenaDefenceTeam() const { return _mode == EditTeamPageModeEnum::ArenaDefenceTeam; }
    bool IsArenaTeam() const { return _mode == EditTeamPageModeEnum::ArenaTeam; }
    bool IsRankArenaTeam() const { return _mode == EditTeamPageModeEnum::RankArenaTeam; }
    bool IsTrainTowerTeam() const { return _mode == EditTeamPageModeEnum::TrainingTowerTeam; }
    bool IsTournamentTeam() const { return _mode == EditTeamPageModeEnum::TournamentTeam; }
    bool IsArenaRelatedTeam() const;
    bool IsChallengeEventTeam() const { return _mode == EditTeamPageModeEnum::ChallengeEventTeam; }
    bool IsChallengeBattleTeam() const { return _mode == EditTeamPageModeEnum::ChallengeBattleTeam; }
    bool IsGveTeam() const { return _mode == EditTeamPageModeEnum::GveTeam; }
    bool IsGvgTeam() const {
        return _mode == EditTeamPageModeEnum::GvgDefense || _mode == EditTeamPageModeEnum::GvgAttack;
    }
    bool IsTolTeam() const { return _mode == EditTeamPageModeEnum::ToLTeam; }
    bool IsEventTowerTeam() const { return _mode == EditTeamPageModeEnum::EventTower; }
    bool IsSpecialTeam() const;
    bool IsCurrentTeam();

    const std::vector<engine::Ref<TeamItemView>>& TeamItemViews() const { return _teamItemViews; }
    const std::vector<engine::Ref<TeamGroupItemSlot>>& ItemSlotList() const { return _itemSlots; }

    void SetDefaultButtonClick();
    void ShareButtonClick();
    void TeamNameChanged(const std::string& text);

    static void ResetStaticFields();
    static void RegisterType();

protected:
    void Refresh() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void RefreshTeamItems();
    void RefreshItemSlots();
    void RefreshConstraints();
    void RefreshCurrentTeamMark();
    void OnTeamItemClick(TeamItemView* item, bool hero);
    void OnItemSlotClick(TeamGroupItemSlot* slot);

    std::optional<std::string> _editedTeamName;
    EditTeamPageModeEnum _mode = EditTeamPageModeEnum::Default;
    std::string _challengeEventId;
    int32_t _challengeEventModesIndex = 0;
    std::vector<engine::Ref<TeamItemView>> _teamItemViews;
    std::vector<engine::Ref<TeamGroupItemSlot>> _itemSlots;

    Event<const std::string&>::Subscription defaultSubscription_;
    Event<TeamItemView*, bool>::Subscription itemClickSubscription_;
    Event<const std::optional<std::string>&>::Subscription selectedTeamSubscription_;
    Event<TeamGroupItemSlot*>::Subscription slotClickSubscription_;
    Event<const std::string&>::Subscription nameSubscription_;
    EventToken defaultToken_ = 0, shareToken_ = 0, formationToken_ = 0;
};
