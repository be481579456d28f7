/*
 * Draws three small parts of the tower screens. The series widget keeps the last accepted series
 * and redraws its titles, text and marks from it, while the monster view fills its widgets
 * straight from a monster id and stores nothing. The ranking widget hands its rank type to a model
 * view, which requests the board, takes the list from the success event and raises a change
 * notice, after which the widget writes the names. The ranking subscription and button listener
 * are taken on enabling and given back on disabling, so the two ends must stay paired.
 */
#include "features/traintower/TrainTowerWidgets.h"

#include <memory>

#include "features/ranking/RankingCommands.h"
#include "features/traintower/TrainTowerState.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "gamedata/records/towers/GdsTrainTowerSetting.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsMonster.h"
#include "net/UserDataUpdateManager.h"
#include "net/records/RankingInfo.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"
#include "player/TrainTowerSettingOf.h"
#include "player/UserData.h"
#include "ui/cards/HeroResourceConfig.h"
#include "ui/facade/ViewHelper.h"
#include "ui/widgets/AsynchronousLoadSpriteComponent.h"
#include "ui/widgets/CommonLoadSkeletonComponent.h"

using PlinthUtils::Utility;
using train_tower_state::Setting;

// ---- Series rule -------------------------------------------------------------------------------------------------

void TrainTowerWinRulesWidget::SetData(int32_t maxTotalTimes,
                                       const std::optional<OrderedMap<std::string, bool>>& progress) {
    const GdsTrainTowerSetting* setting = Setting();
    // A lower count returns before anything is stored, so the widget goes on showing the series it
    // had.
    if (!setting || maxTotalTimes < setting->EliteWinRule) return;
    maxTotalTimes_ = maxTotalTimes;
    // Missing progress becomes an empty map, which Refresh draws as a series with its fights still
    // pending.
    progress_ = progress.value_or(OrderedMap<std::string, bool>{});
    if (maxTotalTimes == 5)
        ruleText_ = I18N::GetString("boss_win_rule");
    else if (maxTotalTimes == 3)
        ruleText_ = I18N::GetString("elite_win_rule");
    Refresh();
}

void TrainTowerWinRulesWidget::Refresh() {
    const GdsTrainTowerSetting* setting = Setting();
    if (!setting) return;
    Utility::SetNodeShow(EliteTitle, maxTotalTimes_ == setting->EliteWinRule);
    Utility::SetNodeShow(BossTitle, maxTotalTimes_ == setting->BossWinRule);
    Utility::SetTextContent(RuleText, ruleText_);
    // Marks past the template's are skipped.
    for (size_t i = 0; i < Marks.size(); ++i) {
        engine::Node* mark = Marks[i].Get();
        if (!mark) continue;
        // With a count of 3 and five marks, marks 0 to 2 are active and marks 3 and 4 are hidden.
        mark->SetActive(static_cast<int64_t>(i) < maxTotalTimes_);
        engine::Node* win = mark->Find("Win");
        engine::Node* lose = mark->Find("Lose");
        engine::Node* pending = mark->Find("Pending");
        // Marks are reused between redraws, so the result of the last one is switched off before a
        // new child is chosen.
        for (engine::Node* child : {win, lose, pending})
            if (child) child->SetActive(false);
        // Progress keys are fight numbers from 1, as text, so mark 0 reads "1". With {"1": true,
        // "2": false} and a count of 3, mark 0 shows Win, mark 1 Lose, and mark 2, past the map's
        // size, Pending. A mark within that size whose key is absent shows none of the three.
        const bool* result = i < progress_.size() ? progress_.get(std::to_string(i + 1)) : nullptr;
        engine::Node* shown = i < progress_.size() ? (result ? (*result ? win : lose) : nullptr) : pending;
        if (shown) shown->SetActive(true);
    }
}

void TrainTowerWinRulesWidget::RegisterType() {
    using V = TrainTowerWinRulesWidget;
    // The registered strings are separate from the C++ member names, so renaming a member does not
    // rename its field.
    auto& type = engine::ComponentRegistry::Instance().Register<V>("TrainTowerWinRulesWidget", engine::PhaseNone);
    engine::AddField(type, "EliteTitle", &V::EliteTitle);
    engine::AddField(type, "BossTitle", &V::BossTitle);
    engine::AddField(type, "RuleText", &V::RuleText);
    engine::AddField(type, "Marks", &V::Marks);
}

// ---- Monster -----------------------------------------------------------------------------------------------------

void UiMonsterView::Show(const std::string& monsterId) {
    // Name and element come from the record, so the lookup precedes any change to the widgets.
    const GdsMonster* monster = OptionalRecord(GdsManager::IdMonsterDictionary, monsterId);
    if (!monster) return;
    if (CommonLoadSkeletonComponent* skeleton = Skeleton.Get()) skeleton->LoadTitanUiSkeleton(monsterId, true, false);
    Utility::SetTextContent(NameText, I18N::GetString(monster->DisplayName));
    if (AsynchronousLoadSpriteComponent* icon = ElementIcon.Get())
        icon->LoadSpriteByPath(HeroResourceConfig::GetCommonElementIconSpritePath(monster->Element));
}

void UiMonsterView::Hide() {
    if (CommonLoadSkeletonComponent* skeleton = Skeleton.Get()) skeleton->DisplayAll();
    Utility::SetTextContent(NameText, "无");
}

void UiMonsterView::RegisterType() {
    using V = UiMonsterView;
    auto& type = engine::ComponentRegistry::Instance().Register<V>("UiMonsterView", engine::PhaseNone);
    engine::AddField(type, "Skeleton", &V::Skeleton);
    engine::AddField(type, "NameText", &V::NameText);
    engine::AddField(type, "ElementIcon", &V::ElementIcon);
}

// ---- Ranking -----------------------------------------------------------------------------------------------------

void TrainTowerRankingModelView::Activate() {
    success_ = AbstractCommand::ExecuteSuccessEvent.Subscribe(
        [this](AbstractCommand&, AbstractCommand::CommandExecuteEnum, const CommandChangeInfo& info) {
            // Replies are told apart by payload, not by command name: info that holds no
            // RankingInfo gives null and is passed over.
            const std::shared_ptr<RankingInfo> ranking = info.As<RankingInfo>();
            if (!ranking) return;
            RankingPlayList = ranking->PlayerRankList;
            InvokeDataChangeEvent();
        });
    ModelViewBase::Activate();
}

void TrainTowerRankingModelView::Deactivate() {
    // The handler captures this, so it must not stay subscribed after the showing ends.
    success_.Reset();
    // Forgetting the type lets the next showing ask again. The list itself is kept, so earlier
    // names can be drawn until the new reply comes.
    requestedType_.reset();
    ModelViewBase::Deactivate();
}

void TrainTowerRankingModelView::UpdateInternalData() {
    // Without a user the type is not recorded, so a later notice can still send the request.
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    // The reply's own change notice asks for nothing more: once per showing and rank type.
    if (!user || requestedType_ == RankType) return;
    // Recorded before Execute, so a notice raised while the command runs finds the type already
    // asked for.
    requestedType_ = RankType;
    std::make_shared<GetRankingInfoCommand>(UserDataUpdateManager::Time, user, RankType, LeaderBoardId)->Execute();
}

void TrainTowerRankingWidget::Refresh() {
    const std::vector<LeaderBoardPlayerBriefInfo>& list = ModelView().RankingPlayList;
    // Before a list arrives the labels stay as they are. With two ranked players and three labels,
    // the third gets the "ui_no_one_ranked" text; players beyond the labels are not drawn.
    if (list.empty()) return;
    for (size_t i = 0; i < NameTexts.size(); ++i)
        Utility::SetTextContent(NameTexts[i],
                                i < list.size() ? list[i].PlayerName : I18N::GetString("ui_no_one_ranked"));
}

void TrainTowerRankingWidget::OnRankButtonClick() { ViewHelper::ShowLeaderBoardView(LeaderBoardId, RankType); }

void TrainTowerRankingWidget::OnEnable() {
    // The model gets the rank type before the base class enables, so whatever that starts already
    // sees the right type.
    ModelView().SetRankType(RankType);
    ViewBase<TrainTowerRankingModelView>::OnEnable();
    // Token 0 means no listener is held, so enabling twice in a row does not add a second one.
    if (buttonToken_ == 0) buttonToken_ = Utility::AddButtonClickListener(RankButton, [this] { OnRankButtonClick(); });
}

void TrainTowerRankingWidget::OnDisable() {
    Utility::RemoveButtonClickListener(RankButton, buttonToken_);
    // Back to 0 so that the next OnEnable adds the listener again.
    buttonToken_ = 0;
    ViewBase<TrainTowerRankingModelView>::OnDisable();
}

void TrainTowerRankingWidget::RegisterType() {
    using V = TrainTowerRankingWidget;
    auto& type = engine::ComponentRegistry::Instance().Register<V>("TrainTowerRankingWidget", engine::PhaseEndOfFrame);
    engine::AddField(type, "LeaderBoardId", &V::LeaderBoardId);
    engine::AddField(type, "RankType", &V::RankType);
    engine::AddField(type, "NameTexts", &V::NameTexts);
    engine::AddField(type, "RankButton", &V::RankButton);
}
