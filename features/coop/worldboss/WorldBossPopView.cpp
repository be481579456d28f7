/*
 * Turns an announced boss record into a pop-up and routes its confirm button. SetData passes the
 * record to the model, which derives the boss's name, id and remaining time from it, and Refresh
 * puts those on the widgets. ConfirmClick does not use the record: it decides from the player
 * state and design data held at the moment of the click.
 */
#include "features/coop/worldboss/WorldBossPopView.h"

#include <utility>

#include "features/coop/worldboss/WorldBossRules.h"
#include "features/coop/worldboss/WorldBossView.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "gamedata/records/campaign/GdsStage.h"
#include "gamedata/records/towers/GdsWorldBoss.h"
#include "gamedata/settings/GdsBattleView.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsMonster.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "player/UserData.h"
#include "ui/framework/UiManager.h"
#include "ui/widgets/CommonLoadSkeletonComponent.h"
#include "ui/widgets/ShowTimeText.h"

void WorldBossPopModelView::SetData(std::shared_ptr<ForcePopWorldBoss> record) {
    Record = std::move(record);
    InvokeDataChangeEvent();
}

void WorldBossPopModelView::UpdateInternalData() {
    if (!Record) return;
    // Set before the boss is resolved, so the time is updated even for an unknown boss. With an
    // end of 1000 and a server time of 940 it is 60; past the end it turns negative.
    LeftTime = Record->FightEndTime - Foundation::Utility::GetServerTimeStamp();
    const std::optional<world_boss::ResolvedBoss> boss = world_boss::ResolveBoss(Record->BossStageId);
    if (!boss) return;
    const GdsMonster* monster = boss->Monster;
    BossName = I18N::GetString(monster->DisplayName);
    BossBaseId = monster->Id;
}

void WorldBossPopView::SetData(const std::any& param) {
    // The pointer form of any_cast yields null on another type instead of throwing.
    if (const auto* record = std::any_cast<std::shared_ptr<ForcePopWorldBoss>>(&param)) ModelView().SetData(*record);
}

void WorldBossPopView::Refresh() {
    const WorldBossPopModelView& model = ModelView();
    // An empty name means that no boss has been resolved yet, so the widgets stay untouched.
    if (model.BossName.empty()) return;
    PlinthUtils::Utility::SetTextContent(BossNameText, model.BossName);
    PlinthUtils::Utility::SetTextContent(ContentText, I18N::GetString("ui_world_boss_popup_info", {model.BossName}));
    if (CommonLoadSkeletonComponent* skeleton = BossSkeletonComponent.Get())
        skeleton->LoadTitanUiSkeleton(model.BossBaseId, true, false);
    if (ShowTimeText* timer = CountDownTime.Get()) timer->SetTime(model.LeftTime, true, nullptr, false);
}

void WorldBossPopView::ConfirmClick() {
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    const GdsWorldBoss* boss = GdsManager::GdsWorldBoss();
    // Check returns 0 when the cost is met; a missing boss row or a row without a cost asks for
    // nothing.
    const bool costMet = !boss || !boss->PlayerCost || boss->PlayerCost->Check(user.get(), nullptr) == 0;
    const bool enter = user && costMet && user->WorldBossInfo && user->WorldBossInfo->WorldBossUnlocked;
    if (UiManager* manager = UiManager::Instance())
        manager->ShowUi(enter ? WorldBossView::Name : WorldBossView::PveListViewName);
    // The pop-up closes on both routes.
    CloseMethod();
}

void WorldBossPopView::BeforeBaseOnEnable() {
    _buttons.Bind(ConfirmButton, [this] { ConfirmClick(); });
}

// The click handler captures this, so it is dropped when the view is disabled.
void WorldBossPopView::BeforeBaseOnDisable() { _buttons.Clear(); }

void WorldBossPopView::RegisterType() {
    auto& registry = engine::ComponentRegistry::Instance();
    // A second call finds the type and adds no fields again.
    if (registry.Find(Name)) return;
    using V = WorldBossPopView;
    auto& type = RegisterScreenType<V>(Name);
    engine::AddField(type, "BossNameText", &V::BossNameText);
    engine::AddField(type, "ContentText", &V::ContentText);
    engine::AddField(type, "CountDownTime", &V::CountDownTime);
    engine::AddField(type, "ConfirmButton", &V::ConfirmButton);
    engine::AddField(type, "BossSkeletonComponent", &V::BossSkeletonComponent);
}
