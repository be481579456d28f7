/*
 * Each time a view is popped while the component is enabled, looks for items flagged as lucky
 * gains and, if no window is stacked, shows the loot view and executes a command for each.
 */
#include "ui/forcepopup/LuckyLootForceShow.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "foundation/Utility.h"
#include "net/CommandCatalogue.h"
#include "net/UserDataUpdateManager.h"
#include "player/ItemData.h"
#include "player/UserData.h"
#include "ui/forcepopup/ForcePopCommands.h"
#include "ui/framework/UiManager.h"
#include "ui/params/ForcePopupParams.h"

void LuckyLootForceShow::AfterBaseOnEnable() {
    // The callback captures a raw this, so the subscription must end in BeforeBaseOnDisable.
    _popped = UiManager::ViewPoppedEvent.Subscribe([this] { WindowClosed(); });
}

void LuckyLootForceShow::BeforeBaseOnDisable() { _popped.Reset(); }

void LuckyLootForceShow::WindowClosed() {
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    if (!user || !user->NeedSearchItemDic || !user->ItemDictionary) return;
    // The ids first: the command below changes the flags while the walk goes on.
    std::vector<std::string> gained;
    for (const auto& [id, item] : *user->ItemDictionary)
        if (item && item->gainLuckyItem) gained.push_back(id);
    for (const std::string& id : gained) {
        UiManager* manager = UiManager::Instance();
        // Both counts are read anew for each id. Ids passed over here get no command, and those
        // still flagged are collected again at the next pop.
        if (!manager || manager->PopupUiStackNum != 0 || manager->NormalUiStackNum != 0) continue;
        // Looked up again because a command run for an earlier id may have altered the dictionary.
        auto it = user->ItemDictionary->find(id);
        if (it == user->ItemDictionary->end() || !it->second) continue;
        auto param = std::make_shared<LuckyLootPara>(id, LuckyLootUseType::LuckyLoot, it->second->itemNum);
        manager->ShowUi(LuckyLootViewName, std::shared_ptr<UiViewParam>(param));
        // The time sent is never behind the user data: server time 100 with UpdateTime 105 gives
        // 105.
        if (auto command = CommandCatalogue::Create<int64_t, std::shared_ptr<Data>, std::string>(
                LuckyLootForceCommand::WireName, std::max(Foundation::Utility::GetServerTimeStamp(), user->UpdateTime),
                std::shared_ptr<Data>(user), id))
            command->Execute();
    }
}

void LuckyLootForceShow::Register() {
    auto& type = RegisterScreenType<LuckyLootForceShow>(TypeName);
    engine::AddField(type, "ScreenName", &LuckyLootForceShow::ScreenName);
    engine::AddField(type, "TemplatePath", &LuckyLootForceShow::TemplatePath);
    engine::AddField(type, "Layer", &LuckyLootForceShow::Layer);
}
