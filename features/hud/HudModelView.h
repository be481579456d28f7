#pragma once
// The main HUD's model: the scene the HUD stands over and which main-screen entries are open for the player.
// Each recomputation also asks the server for the running time-limited records the player lacks (battle passes
// and daily sign-ins to create, lucky bags and arms races to fetch), and picks up the alliance titan's icon.

#include <cstdint>
#include <string>

#include "base/Event.h"
#include "gamedata/rules/PlayerTriggerEvent.h"
#include "net/AbstractCommand.h"
#include "ui/framework/UserDataModelView.h"

class HudModelView : public UserDataModelView {
public:
    // A view destroyed without being disabled first (a torn-down scene) leaves no handler behind.
    ~HudModelView() override { RemoveListeners(); }
    ::SceneEnum SceneEnum() const { return sceneEnum_; }
    void SetSceneEnum(::SceneEnum scene) { SetValue(sceneEnum_, scene); }
    // City becomes Map; anything else becomes City.
    void SwitchCityMapScene();

    bool QuestsOpen = false;
    bool MallOpen = false;
    bool ArenaOpen = false;
    bool HistoryOpen = false;
    bool InviteOpen = false;
    bool MultiDifficultyOpen = false;
    // Empty until an alliance with a titan is known; kept when the titan goes away.
    std::string TitanHudIconPath;

    void Activate() override;
    void Deactivate() override;
    // The gates and the four requests while there is a player; the titan icon in any case.
    void UpdateInternalData() override;
    void UpdateInternalDataIfUserDataReady() override {}

    // The first friend-invite row that applies to the player's groups exists and its inviter requirements pass.
    bool CanShowInviteButton() const;
    // The player's extra-difficulty table exists and holds an entry.
    bool CanMultiDifficultyOpen() const;

    // Create the running battle passes the player lacks ("create_battle_pass").
    void CreatBattlePass();
    // Create the running daily sign-ins not yet opened for the player ("create_daily_bonus").
    void CreateDailySign();
    // Fetch the running lucky bags not in the common table ("refresh_lucky_bag").
    void CreateLuckyBag();
    // Fetch the running arms races the player has no entry of ("refresh_arms_race").
    void GetArmsInfo();

    // Every kind of player-data change refreshes the HUD.
    void UserDataChangeEvent(UserDataChangeTypeEnum kind, const CommandChangeInfo& info);
    // The maintenance and advertisement commands refresh it too, whatever their kind of success.
    void CommandExecuteSuccess(AbstractCommand& command, AbstractCommand::CommandExecuteEnum kind,
                               const CommandChangeInfo& info);

private:
    void RemoveListeners();

    ::SceneEnum sceneEnum_ = ::SceneEnum::City;
    EventToken anyChangeToken_ = 0;
    EventToken successToken_ = 0;
};
