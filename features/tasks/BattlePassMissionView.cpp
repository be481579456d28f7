#include "features/tasks/BattlePassMissionView.h"

#include "features/welfare/battlepass/BattlePassSeasonCommands.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "player/UserData.h"

void BattlePassMissionView::SetData(const std::string& battlePassId) {
    if (battlePassId.empty()) return;
    if (const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance)
        std::make_shared<RefreshBattlePassTaskCommand>(UserDataUpdateManager::Time, user, battlePassId)->Execute();
    ModelView().SetBattlePassId(battlePassId);
}

void BattlePassMissionEndedView::SetData(const std::string& battlePassId) {
    if (!battlePassId.empty()) ModelView().SetBattlePassId(battlePassId);
}

void BattlePassMissionView::RegisterType() {
    auto& registry = engine::ComponentRegistry::Instance();
    if (!registry.Find(TypeName)) registry.Register<BattlePassMissionView>(TypeName, engine::PhaseEndOfFrame);
}

void BattlePassMissionEndedView::RegisterType() {
    auto& registry = engine::ComponentRegistry::Instance();
    if (!registry.Find(TypeName)) registry.Register<BattlePassMissionEndedView>(TypeName, engine::PhaseEndOfFrame);
}
