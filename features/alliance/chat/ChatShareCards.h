#pragma once
// The chat list's card rows: a shared hero team, a shared offer's rewards, a shared battle log with its replay,
// an alliance's recruitment card and, in the Alliance channel, an application that an officer accepts or
// refuses in place. Every SetData sets all that the row shows, since the list reuses rows.

#include <memory>
#include <string>
#include <vector>

#include "base/Event.h"
#include "features/alliance/chat/ChatMessageItems.h"
#include "net/ChatInfo.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/params/ArenaParams.h"

class PlayerAvatarUi;
class UiYield;

// Opens the player card of a message's sender.
void ShowChatSenderCard(const ChatInfo& chatInfo);

// "MyShareTeamMessageItem", "OtherPlayerShareTeamMessageItem": a hero team shared from its editing screen.
class TeamShareCard : public BaseMessageItem {
public:
    static constexpr const char* TeamShareViewName = "TeamShareView";

    engine::Ref<engine::Text> PlayerNameText;
    engine::Ref<engine::Text> Content;
    engine::Ref<engine::Text> TeamPower;
    engine::Ref<engine::Button> PlayerAvatarButton;
    engine::NodeRef BgContent;
    engine::NodeRef ContentAdaption;
    engine::Ref<::PlayerAvatarUi> PlayerAvatarUi;
    std::vector<engine::Ref<engine::Image>> HeroCardList;
    std::vector<engine::Ref<engine::Image>> HeroCardBgList;
    engine::Ref<engine::Button> TeamButton;

    void SetData(const std::shared_ptr<ChatInfo>& chatInfo);
    void Refresh();
    void OnAvatarClick();
    void OnTeamClick();
    const std::shared_ptr<TeamShareData>& SharedTeam() const { return _teamShareData; }

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<ChatInfo> _chatInfo;
    std::shared_ptr<TeamShareData> _teamShareData;
    EventToken _avatarToken = 0;
    EventToken _teamToken = 0;
};

// "MyShareAwardMessageItem", "OtherPlayerShareAwardMessageItem": an offer's rewards; another player's card
// leads to the mail tab of the inbox.
class OtpShareCard : public BaseMessageItem {
public:
    static constexpr const char* InboxViewName = "InboxView";

    engine::Ref<engine::Text> PlayerNameText;
    engine::NodeRef Content;
    engine::Ref<engine::Button> PlayerAvatarButton;
    engine::Ref<engine::Button> GetAwardButton;
    engine::NodeRef BgContent;
    engine::NodeRef ContentAdaption;
    engine::Ref<::PlayerAvatarUi> PlayerAvatarUi;
    engine::Ref<::UiYield> UiYield;

    // A reward text that does not read as rewards shows an empty list, with one logged error.
    void SetData(const std::shared_ptr<ChatInfo>& chatInfo);
    void DetailsButtonClick();
    void GetAwardButtonClick();

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<ChatInfo> _chatInfo;
    EventToken _avatarToken = 0;
    EventToken _awardToken = 0;
};

// "MyShareBattleLogMessageItem", "OtherShareBattleLogMessageItem": a battle log from the inbox, with its owner,
// its opponent (a player, or a tower's defender) and its outcome; the watch button replays it when it can.
class ChatBattleLogItem : public BaseMessageItem {
public:
    static constexpr const char* InboxViewName = "InboxView";
    static constexpr int32_t EventTowerFight = 15;
    static constexpr int32_t TrainTowerFight = 7;

    engine::Ref<::PlayerAvatarUi> SenderAvatar;
    engine::Ref<engine::Text> SenderName;
    engine::Ref<::PlayerAvatarUi> OwnerAvatar;
    engine::Ref<engine::Text> OwnerName;
    engine::NodeRef WinMark;
    engine::NodeRef LoseMark;
    engine::Ref<::PlayerAvatarUi> EnemyAvatar;
    engine::Ref<engine::Text> EnemyName;
    engine::Ref<engine::Text> PveEnemyName;
    engine::Ref<engine::Button> WatchLogBtn;

    void SetData(const std::shared_ptr<ChatInfo>& chatInfo);
    void WatchLogBtnClick();

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<ChatInfo> _chatInfo;
    EventToken _watchToken = 0;
};

// "AllianceInvitationMessageItem": an alliance's recruitment card; the detail button opens the alliance.
class AllianceInvitationCard : public BaseMessageItem {
public:
    // The bubble is this much taller than the card's background.
    static constexpr float BubbleExtraHeight = 52;

    engine::Ref<engine::Image> FlagImage;
    engine::Ref<engine::Image> IconImage;
    engine::Ref<engine::Text> AllianceNameText;
    engine::Ref<engine::Text> SenderInfoText;
    engine::Ref<engine::Text> ContentText;
    engine::NodeRef BgRect;
    engine::NodeRef BubbleRect;
    engine::Ref<engine::Button> DetailButton;

    // A card without its alliance shows no flag, icon or name; an index outside the settings' lists no sprite.
    void SetData(const std::shared_ptr<ChatInfo>& chatInfo);
    void UiSelfAdaption();
    void DetailButtonClick();

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<ChatInfo> _chatInfo;
    EventToken _detailToken = 0;
};

// "AllianceApplicationMessageItem": an application to join the alliance, pending (accept and refuse) or
// decided (its outcome text).
class AllianceApplicationItem : public engine::Component {
public:
    // Result codes of a refused decision.
    static constexpr int32_t AllianceFull = 30010;
    static constexpr int32_t AlreadyDecided = 30011;
    static constexpr int32_t ApplicationGone = 30013;

    engine::Ref<::PlayerAvatarUi> PlayerAvatarUi;
    engine::Ref<engine::Text> PlayerNameText;
    engine::Ref<engine::Text> Content;
    engine::Ref<engine::Text> TipText;
    engine::Ref<engine::Button> AcceptButton;
    engine::Ref<engine::Button> RefuseButton;
    engine::Ref<engine::Button> PlayerDetailsButton;
    engine::Ref<engine::Text> AcceptButtonText;

    void SetData(const std::shared_ptr<ChatInfo>& chatInfo);
    static void SetGray(const engine::Ref<engine::Button>& button, bool isGray);
    void OnAcceptButtonClick() { SendCommand(true); }
    void OnRefuseButtonClick() { SendCommand(false); }
    void SendCommand(bool accept);
    void CommandCallBack(int32_t errorCode);
    void PlayerDetailsButtonClick();
    void GetServerPushChat(const std::shared_ptr<ChatInfo>& chatInfo);

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<ChatInfo> _info;
    std::vector<std::pair<engine::Ref<engine::Button>, EventToken>> _buttons;
    std::shared_ptr<void> _pushed;
};

// Fills a card row of the chat list; false when the row holds none of these cards.
bool InitChatCardItem(engine::Node* item, const std::shared_ptr<ChatInfo>& chatInfo);

void RegisterChatShareCards();
