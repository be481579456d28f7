#pragma once
// The city's dispatcher: it turns the pop-up menu's buttons into screens and commands, opens the build list
// for a tapped plain or ruin, reacts to finished collects and finished work with result screens and the
// build-finished effect, and routes the commands' shortage and storage-full notices to pop-ups and toasts.

#include <cstdint>
#include <memory>
#include <string>

#include "base/Event.h"
#include "foundation/ResourceUnit.h"
#include "gamedata/records/campaign/GdsTask.h"
#include "gamedata/rules/PlayerResourceEnum.h"
#include "gamedata/settings/GdsBuilding.h"
#include "net/AbstractCommand.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Template.h"

class UserData;

class BuildingActionListener : public engine::Component {
public:
    static constexpr const char* BuildingFinishEffect = "Building/Sprites/CommonBuild/BuildingFinishBuild";
    // Game seconds the build-finished effect stays.
    static constexpr double FinishEffectTime = 3.0;

    static engine::Node* BuildingRoot();
    static std::shared_ptr<::UserData> UserData();

    void BuildingPopUpBtnClick(GdsEnumBuildingFunction function, const std::string& id, int32_t gem);
    static void SelectEvent(const std::string& id);
    void UserDataChange(AbstractCommand& command, AbstractCommand::CommandExecuteEnum kind,
                        const CommandChangeInfo& info);
    static void NotEnoughResource(PlayerResourceEnum resource, int32_t amount, GdsEnumTaskType taskType);
    static void ResourceFullEvent(PlayerResourceEnum resource);

    static void ResetStaticFields() { _buildingRoot = nullptr; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine LoadEffectRoutine();
    engine::Routine DestroyLater(engine::NodeRef effect);
    void ShowFinishEffect(const std::string& id);

    static inline engine::NodeRef _buildingRoot;
    std::shared_ptr<ResourceUnit<engine::Template>> _buildingFinishEffectResource;
    std::vector<std::shared_ptr<void>> subscriptions_;
};
