#pragma once
// Who hurt a boss most. The damage ranking widget shows the top three and the player's own row for the current
// titan, for a finished titan's result or for the world boss; its "more" opens the top attackers list, which
// fetches the full ranking from the server and shows one row per ranked player.

#include <algorithm>
#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/Event.h"
#include "foundation/ui/ButtonBindings.h"
#include "net/AbstractCommand.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ViewBase.h"

class CommonRankingItemView;
class MemberData;
class PlayerAvatarUi;
class TableView;
class WorldBossData;
struct ForcePopTitan;

// The mode of the ranking widget.
enum class RankTypeEnum : int32_t { AllianceTitan = 0, ForcePopTitan = 1, WorldBoss = 2, AllianceMission = 3 };
// The mode of the top attackers list.
enum class TopAttackersEnum : int32_t { None = 0, ForcePopTitan = 1, Titan = 2, WorldBoss = 3, AllianceMission = 4 };

// The world boss standings' ranked players as member records; an entry that does not read is none.
std::vector<std::shared_ptr<MemberData>> WorldBossRankedMembers(const WorldBossData& data);

class TitanDamageRankingModelView : public ModelViewBase {
public:
    using RankEntry = std::pair<std::shared_ptr<MemberData>, int32_t>;

    // A finished titan's result part; set through SetForcePopTitan.
    std::shared_ptr<::ForcePopTitan> ForcePopTitan;
    // None until the first recompute of titan or world boss data.
    std::optional<std::vector<RankEntry>> TopThreeDamageList;
    int64_t MyDamage = 0;
    int32_t MyRank = 0;
    bool ActAttack = false;
    bool IsForcePopTitanPage = false;
    RankTypeEnum TypeEnum = RankTypeEnum::AllianceTitan;

    void SetForcePopTitan(std::shared_ptr<::ForcePopTitan> value) { SetValue(ForcePopTitan, std::move(value)); }

    void Activate() override;
    void Deactivate() override;
    void UpdateInternalData() override;

private:
    void RecomputeTitan();
    void RecomputeWorldBoss();

    AbstractCommand::CommandExecuteSuccessEvent::Subscription _success;
};

// A widget inside a screen's template, not a registered screen.
class TitanDamageRankingView : public ViewBase<TitanDamageRankingModelView> {
public:
    static constexpr const char* TopAttackersViewName = "TopAttackersPopupView";

    RankTypeEnum Type = RankTypeEnum::AllianceTitan;
    engine::Ref<engine::Button> MoreButton;
    engine::Ref<engine::Button> TouchButton;
    std::vector<engine::Ref<CommonRankingItemView>> RankingItems;
    engine::Ref<CommonRankingItemView> MyRankingItem;
    engine::NodeRef EmptyRecordNode;
    engine::NodeRef InfoNode;
    engine::Ref<engine::Text> TitleText;

    void SetData(std::shared_ptr<::ForcePopTitan> forcePopTitan);
    void MoreClick();

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Refresh() override;

private:
    void RefreshForcePopTitan(const ::ForcePopTitan& result);

    ButtonBindings _buttons;
    EventToken _titanRefresh = 0;
};

class TopAttackersPopupModelView : public ModelViewBase {
public:
    ::TopAttackersEnum TopAttackersEnum = ::TopAttackersEnum::None;
    std::vector<std::shared_ptr<MemberData>> PlayerSummaryList;  // in rank order
    std::vector<int32_t> PlayerDamages;                          // parallel to the summaries
    std::vector<std::string> ExtraPrizePlayers;
    bool IsDataReady = false;
    int64_t MyRankIndex = -1;
    int64_t MyMaxDamage = 0;

    void SetTopAttackersEnum(::TopAttackersEnum value) { SetValue(TopAttackersEnum, value); }
    // The positions both lists hold.
    size_t RowCount() const { return std::min(PlayerSummaryList.size(), PlayerDamages.size()); }
    bool HasExtraPrize(const std::string& playerId) const;

    void Activate() override;
    void Deactivate() override;
    // Asks for the ranking of the mode once per opening.
    void UpdateInternalData() override;

private:
    void OnSuccess(AbstractCommand& command, AbstractCommand::CommandExecuteEnum stage);

    AbstractCommand::CommandExecuteSuccessEvent::Subscription _success;
};

// "TopAttackersPopupView": opened with a TopAttackersEnum, or without one for the current titan.
class TopAttackersPopupView : public AbstractUiViewBase<TopAttackersPopupModelView> {
public:
    static constexpr const char* Name = "TopAttackersPopupView";

    engine::NodeRef WaitingMask;
    engine::NodeRef InfoNode;
    engine::Ref<::TableView> TableView;
    engine::Ref<engine::Text> TitleText;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }
    void SetData(const std::any& param) override;

    static void RegisterType();

protected:
    void Refresh() override;
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    void OnCreateCell(::TableView* table, int index, engine::Node* cell);

    Event<::TableView*, int, engine::Node*>::Subscription _cellSubscription;
};

// One row of the top attackers list; a tap opens the player's information pop-up.
class TitanDamageRankItem : public engine::Component {
public:
    engine::Ref<engine::Button> TouchButton;
    engine::Ref<engine::Text> RankText;
    engine::Ref<engine::Text> LevelText;
    engine::Ref<engine::Text> NameText;
    engine::Ref<engine::Text> DamageText;
    engine::Ref<::PlayerAvatarUi> PlayerAvatarUi;
    engine::NodeRef ExtraLootNode;

    void SetData(std::shared_ptr<MemberData> memberData, int32_t damage, int32_t rank, bool hasExtraLoot);
    void TouchClick();
    const std::shared_ptr<MemberData>& Member() const { return _memberData; }

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<MemberData> _memberData;
    ButtonBindings _buttons;
};

// A plain ranking row for templates that bind it.
class TitanRankingItemView : public engine::Component {
public:
    engine::Ref<engine::Text> OrderText;
    engine::Ref<engine::Text> NameText;
    engine::Ref<engine::Text> DamageText;
    engine::Ref<::PlayerAvatarUi> PlayerAvatarUi;

    void SetData(const std::string& index, const std::string& nickName, const std::string& damage,
                 const std::string& avatar, int32_t level);
    // "No one ranked" and no damage.
    void ResetItem();

    static void RegisterType();

protected:
    void OnDisable() override;
};
