/*
 * Fills the chat list's card rows from a message and answers the clicks on them. InitChatCardItem
 * finds which card a list node carries and passes the message to its SetData, which stores it and
 * writes the texts, images and, on some cards, the heights. Rows can be filled again with another
 * message, so pictures that load later are checked against what the row currently holds. Button
 * listeners live from OnEnable to OnDisable, and the click handlers read the message stored last.
 * The application row also sends a decision and waits for its answer through a shared static
 * event.
 */
#include "features/alliance/chat/ChatShareCards.h"

#include <exception>
#include <functional>
#include <string>
#include <utility>

#include "base/CompositeFormat.h"
#include "base/NumberParse.h"
#include "battle/model/commands/CommandsRecorder.h"
#include "features/alliance/chat/ChatCommands.h"
#include "features/alliance/chat/ChatData.h"
#include "features/alliance/model/AllianceData.h"
#include "features/mail/inbox/InboxView.h"
#include "features/teamshare/TeamShareModelView.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "foundation/game/GetSpriteUtil.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/settings/GdsSetting.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsHero.h"
#include "net/UserDataUpdateManager.h"
#include "net/records/BattleLog.h"
#include "net/records/RecordJson.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "player/EquipmentData.h"
#include "player/HeroData.h"
#include "player/PlayerEnums.h"
#include "player/TroopData.h"
#include "player/UserData.h"
#include "ui/cards/HeroResourceConfig.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/widgets/PlayerAvatarUi.h"
#include "ui/widgets/UiEffectHelper.h"
#include "ui/widgets/UiYield.h"

using chat_rows::AddSizes;
using chat_rows::NewRowType;
using PlinthUtils::Utility;
using Json = nlohmann::ordered_json;
using L = ViewRespondListener;

namespace {

// With no user data loaded the answer is false, so the message is treated as somebody else's.
bool IsOwn(const ChatInfo& chatInfo) {
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    return user && chatInfo.PlayerId == user->Id;
}

// Null until the settings and their alliance section exist, so callers test the result before
// using it. The pointer is borrowed from the settings and must not be deleted.
const ::Alliance* AllianceSection() {
    const GdsSetting* setting = GdsManager::GdsSetting();
    return setting ? setting->Alliance.get() : nullptr;
}

void SetAvatar(const engine::Ref<PlayerAvatarUi>& avatar, const std::string& data, int32_t level) {
    if (PlayerAvatarUi* view = avatar.Get()) view->SetPlayerAvatarData(data, level);
}

void SetShareCardHeight(engine::Node* node, float height) {
    if (node) node->Rect().SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, height);
}

// A missing node counts as height 0, which leaves a card at its base heights.
float HeightOf(const engine::Node* node) { return node ? node->Rect().GetRect().height : 0; }

void ShowShareButton(const engine::Ref<engine::Button>& button, bool show) {
    if (engine::Button* b = button.Get()) b->GetNode()->SetActive(show);
}

void ShowNode(const engine::Ref<PlayerAvatarUi>& avatar, bool show) {
    if (PlayerAvatarUi* view = avatar.Get()) view->GetNode()->SetActive(show);
}

void ShowText(const engine::Ref<engine::Text>& text, bool show) {
    if (engine::Text* t = text.Get()) t->GetNode()->SetActive(show);
}

// A token other than 0 means the listener is already in place, so enabling twice does not make one
// click run the action twice.
void Listen(EventToken& token, const engine::Ref<engine::Button>& button, std::function<void()> action) {
    if (!token) token = Utility::AddButtonClickListener(button, std::move(action));
}

void Unlisten(EventToken& token, const engine::Ref<engine::Button>& button) {
    Utility::RemoveButtonClickListener(button, token);
    // Back to 0, or the next Listen would take the button as still bound and skip it.
    token = 0;
}

// One map of the shared team; a member that is missing or unreadable gives an empty map (logged).
template <class Map>
Map ReadTeamMap(const Json& teamInfo, const char* key, const Json* from = nullptr) {
    Map map;
    // The same key can be read from two levels: "heroes" in the team itself holds the hero
    // records, while "heroes" inside "teams" holds the hero id for each slot. Passing from selects
    // the inner level; teamInfo is then not looked at.
    const Json& holder = from ? *from : teamInfo;
    if (!holder.is_object()) return map;
    const auto found = holder.find(key);
    if (found == holder.end() || found->is_null()) return map;
    try {
        record_json::ReadChecked(*found, map);
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("TeamShareCard: the shared team's \"") + key +
                           "\" is unreadable: " + error.what());
        // The read may have filled some entries before it threw; starting over keeps the result
        // all or nothing.
        map = Map();
    }
    return map;
}

// The sprite at the position in the list; none for a position outside it.
const std::string* SpriteAt(const std::vector<std::string>* list, int32_t index) {
    // With three sprites the positions 0 to 2 are valid, while -1 and 3 both give null. The
    // position comes from a message, so it cannot be assumed to fit the list.
    if (!list || index < 0 || static_cast<size_t>(index) >= list->size()) return nullptr;
    return &(*list)[static_cast<size_t>(index)];
}

// Loads the sprite into the image; a load that ends after the row was filled again (shown checks) is dropped.
void LoadSprite(const engine::Ref<engine::Image>& image, const std::string* path, engine::Object* owner,
                std::function<bool()> shown) {
    if (!image) return;
    // Clears the picture first, so that a refilled row does not show the previous message's sprite
    // while the new one loads, or for good when there is no path.
    Utility::SetImageSprite(image, engine::AssetRef());
    if (!path) return;
    GetSpriteUtil::GetSpriteAsync(
        *path,
        [image, shown = std::move(shown)](const engine::AssetRef& sprite, engine::Object*) {
            // Evaluated when the load ends, not when it starts; by then the row may hold another
            // message.
            if (shown()) Utility::SetImageSprite(image, sprite);
        },
        owner);
}

}  // namespace

// Shared by the cards whose sender can be clicked. Just the id and nickname come from the message;
// the special team type is None and the remaining texts are empty.
void ShowChatSenderCard(const ChatInfo& chatInfo) {
    ViewHelper::ShowPlayerPopInfoView(chatInfo.PlayerId, chatInfo.NickName, std::string(), GdsEnumSpecialTeamType::None,
                                      std::string());
}

// ---- TeamShareCard --------------------------------------------------------------------------------------------

void TeamShareCard::SetData(const std::shared_ptr<ChatInfo>& chatInfo) {
    _chatInfo = chatInfo;
    if (!chatInfo) return;
    const Json& info = chatInfo->TeamInfo;
    // A new object is made on each fill. Refresh uses its identity to tell loads for this fill
    // from loads for an earlier one, so do not reuse the old object here.
    auto data = std::make_shared<TeamShareData>();
    data->HeroDataDic = ReadTeamMap<Dict<std::shared_ptr<HeroData>>>(info, "heroes");
    data->TroopDataDic = ReadTeamMap<Dict<std::shared_ptr<TroopData>>>(info, "troops");
    data->EquipmentDataDic = ReadTeamMap<Dict<std::shared_ptr<EquipmentData>>>(info, "equipments");
    const Json* teams = nullptr;
    if (info.is_object())
        if (const auto found = info.find("teams"); found != info.end() && found->is_object()) teams = &*found;
    // Without a "teams" object the sort maps stay empty, and Refresh then finds no hero for any
    // slot and hides the frames.
    if (teams) {
        data->HeroSortInfoDic = ReadTeamMap<Dict<std::string>>(info, "heroes", teams);
        data->TroopSortInfoDic = ReadTeamMap<Dict<std::string>>(info, "troops", teams);
    }
    // Two passes are needed: Init gets the whole list for each piece, so the list has to be
    // complete before the first Init call. Null entries are left out here, which is why the second
    // loop needs no check.
    std::vector<std::shared_ptr<EquipmentData>> pieces;
    for (const auto& [id, piece] : data->EquipmentDataDic)
        if (piece) pieces.push_back(piece);
    for (const auto& piece : pieces) piece->Init(pieces);
    // Placed after the Init pass, so the pieces are already set up when the power is worked out.
    data->TeamPower = TeamShareModelView::GetTeamPower(data->HeroDataDic, data->TroopDataDic, data->EquipmentDataDic);
    data->TeamInfo = info;
    data->PlayerNickName = chatInfo->NickName;
    // The pointer is swapped before Refresh, because Refresh reads it and captures it for its
    // sprite loads.
    _teamShareData = std::move(data);
    Refresh();
}

void TeamShareCard::Refresh() {
    if (!_chatInfo || !_teamShareData) return;
    SetAvatar(PlayerAvatarUi, _chatInfo->Avatar, _chatInfo->Level);
    Utility::SetTextContent(PlayerNameText, _chatInfo->NickName);
    for (size_t i = 0; i < HeroCardBgList.size(); ++i) {
        engine::Image* frame = HeroCardBgList[i].Get();
        // Slots are found by their number written as text. For i = 2 the key is "2", which gives a
        // hero id, and that id gives the hero record. A gap at either step, or a null record,
        // counts as an empty slot.
        const std::string* heroId = _teamShareData->HeroSortInfoDic.get(std::to_string(i));
        const std::shared_ptr<HeroData>* hero = heroId ? _teamShareData->HeroDataDic.get(*heroId) : nullptr;
        if (!hero || !*hero) {
            if (frame) frame->GetNode()->SetActive(false);
            continue;
        }
        // The frame may have been hidden by an earlier fill in which this slot was empty.
        if (frame) frame->GetNode()->SetActive(true);
        const GdsHero* record = OptionalRecord(GdsManager::IdHeroDictionary, (*hero)->BaseId);
        if (!record) continue;
        // A load that ends after the row was filled with another team is dropped.
        const auto shown = [self = engine::Ref<TeamShareCard>(this), team = _teamShareData] {
            // Compares the objects, not their contents. The lambda's own shared pointer keeps its
            // team alive, so a later team cannot end up at the same address and pass by accident.
            const TeamShareCard* row = self.Get();
            return row && row->_teamShareData == team;
        };
        if (frame) {
            frame->material = nullptr;
            HeroResourceConfig::GetArenaHeroCardFrameSpriteAsync(
                record->Element,
                [image = HeroCardBgList[i], shown](const engine::AssetRef& sprite) {
                    if (shown()) Utility::SetImageSprite(image, sprite);
                },
                frame);
        }
        // Frames and portraits are separate lists and the loop runs over the frames. With five
        // frames and four portraits, the fifth slot gets its frame sprite and no portrait.
        if (i < HeroCardList.size())
            if (engine::Image* portrait = HeroCardList[i].Get()) {
                portrait->material = nullptr;
                GetSpriteUtil::GetSpriteAsync(
                    record->Avatar,
                    [image = HeroCardList[i], shown](const engine::AssetRef& sprite, engine::Object*) {
                        if (shown()) Utility::SetImageSprite(image, sprite);
                    },
                    portrait);
            }
        Utility::SetTextContent(TeamPower, _teamShareData->TeamPower);
    }
}

void TeamShareCard::OnAvatarClick() {
    if (_chatInfo) ShowChatSenderCard(*_chatInfo);
}

void TeamShareCard::OnTeamClick() {
    if (!_teamShareData) return;
    // The team screen receives the very object the row holds, not a copy. A later SetData gives
    // the row a new object and leaves the one on the screen as it is.
    if (UiManager* manager = UiManager::Instance())
        manager->ShowUi(TeamShareViewName, std::shared_ptr<UiViewParam>(_teamShareData));
}

void TeamShareCard::OnEnable() {
    Listen(_avatarToken, PlayerAvatarButton, [this] { OnAvatarClick(); });
    Listen(_teamToken, TeamButton, [this] { OnTeamClick(); });
}

// The listeners capture this as a plain pointer, so they have to be removed here and not outlive
// the row's active time.
void TeamShareCard::OnDisable() {
    Unlisten(_avatarToken, PlayerAvatarButton);
    Unlisten(_teamToken, TeamButton);
}

void TeamShareCard::RegisterType() {
    using T = TeamShareCard;
    engine::ComponentType* type = NewRowType<T>("TeamShareCard");
    if (!type) return;
    AddSizes<T>(*type);
    // The quoted name is what the field is registered under and is independent of the member's
    // name: renaming the member does not change it.
    engine::AddField(*type, "PlayerNameText", &T::PlayerNameText);
    engine::AddField(*type, "Content", &T::Content);
    engine::AddField(*type, "TeamPower", &T::TeamPower);
    engine::AddField(*type, "PlayerAvatarButton", &T::PlayerAvatarButton);
    engine::AddField(*type, "BgContent", &T::BgContent);
    engine::AddField(*type, "ContentAdaption", &T::ContentAdaption);
    engine::AddField(*type, "PlayerAvatarUi", &T::PlayerAvatarUi);
    engine::AddField(*type, "HeroCardList", &T::HeroCardList);
    engine::AddField(*type, "HeroCardBgList", &T::HeroCardBgList);
    engine::AddField(*type, "TeamButton", &T::TeamButton);
}

// ---- OtpShareCard ---------------------------------------------------------------------------------------------

void OtpShareCard::SetData(const std::shared_ptr<ChatInfo>& chatInfo) {
    _chatInfo = chatInfo;
    if (!chatInfo) return;
    SetAvatar(PlayerAvatarUi, chatInfo->Avatar, chatInfo->Level);
    Utility::SetTextContent(PlayerNameText, chatInfo->NickName);
    std::shared_ptr<YieldResult> rewards;
    try {
        // Parsing the reward text can throw. The catch puts an empty result in its place, so the
        // list below is still initialised and does not keep the rewards of an earlier message.
        rewards = std::make_shared<YieldResult>(chatInfo->YieldResultStr);
    } catch (const std::exception& error) {
        engine::Log::Error("OtpShareCard: the rewards of message \"" + chatInfo->Id +
                           "\" are unreadable: " + error.what());
        rewards = std::make_shared<YieldResult>();
    }
    // The leading :: is required, because the member UiYield hides the class of the same name
    // inside this method.
    if (::UiYield* list = UiYield.Get()) list->Init(rewards, false, nullptr, true);
    // The award button is for the other players; the sender does not see it on their own message.
    // It is set both ways, since the row may have shown either kind before.
    ShowShareButton(GetAwardButton, !IsOwn(*chatInfo));
    // Read after the reward list has been initialised. For a content height of 100 both
    // backgrounds become 100 + ContentBaseHeight, and the row becomes that sum plus
    // ItemBaseHeight.
    const float h = HeightOf(Content.Get());
    SetShareCardHeight(BgContent.Get(), h + ContentBaseHeight);
    SetShareCardHeight(ContentAdaption.Get(), h + ContentBaseHeight);
    SetRowHeight(h + ContentBaseHeight + ItemBaseHeight);
}

void OtpShareCard::DetailsButtonClick() {
    if (_chatInfo) ShowChatSenderCard(*_chatInfo);
}

// Passes nothing from the message: the click opens the inbox on its mail tab and does not itself
// collect a reward.
void OtpShareCard::GetAwardButtonClick() {
    auto param = std::make_shared<InboxView::ViewParam>();
    param->OpenTabType = InboxModelView::MailTab;
    param->LogTypeEnum = InboxModelView::BattleLogTypeEnum::All;
    if (UiManager* manager = UiManager::Instance()) manager->ShowUi(InboxViewName, std::shared_ptr<UiViewParam>(param));
}

void OtpShareCard::OnEnable() {
    Listen(_avatarToken, PlayerAvatarButton, [this] { DetailsButtonClick(); });
    Listen(_awardToken, GetAwardButton, [this] { GetAwardButtonClick(); });
}

void OtpShareCard::OnDisable() {
    Unlisten(_avatarToken, PlayerAvatarButton);
    Unlisten(_awardToken, GetAwardButton);
}

void OtpShareCard::RegisterType() {
    using T = OtpShareCard;
    engine::ComponentType* type = NewRowType<T>("OtpShareCard");
    if (!type) return;
    AddSizes<T>(*type);
    engine::AddField(*type, "PlayerNameText", &T::PlayerNameText);
    engine::AddField(*type, "Content", &T::Content);
    engine::AddField(*type, "PlayerAvatarButton", &T::PlayerAvatarButton);
    engine::AddField(*type, "GetAwardButton", &T::GetAwardButton);
    engine::AddField(*type, "BgContent", &T::BgContent);
    engine::AddField(*type, "ContentAdaption", &T::ContentAdaption);
    engine::AddField(*type, "PlayerAvatarUi", &T::PlayerAvatarUi);
    engine::AddField(*type, "UiYield", &T::UiYield);
}

// ---- ChatBattleLogItem ----------------------------------------------------------------------------------------

void ChatBattleLogItem::SetData(const std::shared_ptr<ChatInfo>& chatInfo) {
    _chatInfo = chatInfo;
    if (!chatInfo) return;
    SetAvatar(SenderAvatar, chatInfo->Avatar, chatInfo->Level);
    Utility::SetTextContent(SenderName, chatInfo->NickName);
    // The wrapper knows which two players matter and the inner log holds their details, so both
    // have to be present. The sender's avatar and name are filled before this and do not depend on
    // the log.
    const BattleReplayLog* replay = chatInfo->BattleReplayLog.get();
    const BattleLog* log = replay ? replay->BattleLog.get() : nullptr;
    if (!log) return;
    const PlayerBaseInfo* owner = log->PlayerInfoDic.get(replay->OwnerPlayerId);
    if (!owner) return;
    // No entry for the enemy is a normal case, not an error: the row then shows the PveEnemyName
    // text in place of an avatar and a player name.
    const PlayerBaseInfo* enemy = log->PlayerInfoDic.get(replay->EnemyPlayerId);
    SetAvatar(OwnerAvatar, owner->Avatar, owner->Level);
    Utility::SetTextContent(OwnerName, owner->Name);
    // All three are switched on every fill that gets this far, so a row that last showed a player
    // can show a tower defender and the other way round.
    ShowNode(EnemyAvatar, enemy != nullptr);
    ShowText(EnemyName, enemy != nullptr);
    ShowText(PveEnemyName, enemy == nullptr);
    if (enemy) {
        SetAvatar(EnemyAvatar, enemy->Avatar, enemy->Level);
        Utility::SetTextContent(EnemyName, enemy->Name);
    } else if (log->FightType == EventTowerFight) {
        // The event tower level is shown one higher than stored and the train tower level as
        // stored: a stored 4 reads as 5 here and as 4 in the next branch.
        Utility::SetTextContent(PveEnemyName, I18N::GetString("ui_event_tower_defender", {log->EventTowerLevel + 1}));
    } else if (log->FightType == TrainTowerFight) {
        Utility::SetTextContent(PveEnemyName, I18N::GetString("ui_train_tower_defender", {log->TrainTowerLevel}));
    } else {
        Utility::SetTextContent(PveEnemyName, std::string_view());
    }
    // IsWin is told from the attacker's side, so it is turned round when the owner defended. With
    // IsWin true and the owner defending, won is false and the lose mark shows. One of the two
    // marks is active after each such fill.
    const bool ownerAttacked = log->AttackerId == owner->Id;
    const bool won = ownerAttacked ? log->IsWin : !log->IsWin;
    Utility::SetActive(WinMark, won);
    Utility::SetActive(LoseMark, !won);
}

namespace {

// Whether the log replays; a log whose set-up cannot even be read (the check throws) does not (logged).
bool CanReplay(const BattleReplayLog& replay) {
    // Tested first because the call below dereferences the log.
    if (!replay.BattleLog) return false;
    try {
        return CommandsRecorder::BattleLogCanReplay(*replay.BattleLog);
    } catch (const std::exception& error) {
        engine::Log::Error("ChatBattleLogItem: the log \"" + replay.Id + "\" cannot be replayed: " + error.what());
        return false;
    }
}

}  // namespace

// Replay is checked at the click, not when the row is filled, so the button gives a notice instead
// of being disabled. A row without a message or log ends in the same notice.
void ChatBattleLogItem::WatchLogBtnClick() {
    // Holding its own shared pointer keeps the log alive for this call, even if the row is given
    // another message meanwhile.
    const std::shared_ptr<BattleReplayLog> replay = _chatInfo ? _chatInfo->BattleReplayLog : nullptr;
    if (!replay || !CanReplay(*replay)) {
        CommonNoticeTip::ShowNoticeTipAction.Invoke(I18N::GetString("ui_battle_log_cannot_replay"), false);
        return;
    }
    // The log travels inside the view parameter, and the inbox opens on its log detail tab instead
    // of the mail tab.
    auto param = std::make_shared<InboxView::ViewParam>(
        InboxModelView::LogDetailTeamTab, InboxModelView::BattleLogTypeEnum::All, std::string(), replay, true);
    if (UiManager* manager = UiManager::Instance()) manager->ShowUi(InboxViewName, std::shared_ptr<UiViewParam>(param));
}

void ChatBattleLogItem::OnEnable() {
    Listen(_watchToken, WatchLogBtn, [this] { WatchLogBtnClick(); });
}

void ChatBattleLogItem::OnDisable() { Unlisten(_watchToken, WatchLogBtn); }

void ChatBattleLogItem::RegisterType() {
    using T = ChatBattleLogItem;
    engine::ComponentType* type = NewRowType<T>("ChatBattleLogItem");
    if (!type) return;
    AddSizes<T>(*type);
    engine::AddField(*type, "SenderAvatar", &T::SenderAvatar);
    engine::AddField(*type, "SenderName", &T::SenderName);
    engine::AddField(*type, "OwnerAvatar", &T::OwnerAvatar);
    engine::AddField(*type, "OwnerName", &T::OwnerName);
    engine::AddField(*type, "WinMark", &T::WinMark);
    engine::AddField(*type, "LoseMark", &T::LoseMark);
    engine::AddField(*type, "EnemyAvatar", &T::EnemyAvatar);
    engine::AddField(*type, "EnemyName", &T::EnemyName);
    engine::AddField(*type, "PveEnemyName", &T::PveEnemyName);
    engine::AddField(*type, "WatchLogBtn", &T::WatchLogBtn);
}

// ---- AllianceInvitationCard -----------------------------------------------------------------------------------

void AllianceInvitationCard::SetData(const std::shared_ptr<ChatInfo>& chatInfo) {
    _chatInfo = chatInfo;
    if (!chatInfo) return;
    const ::Alliance* section = AllianceSection();
    const ::ChatAlliance* card = chatInfo->ChatAlliance.get();
    // Compares the message itself, not a per-fill object as the team card does. Filling the row
    // again with the same message therefore still accepts an earlier load, which is harmless
    // because it brings the same sprite.
    const auto shown = [self = engine::Ref<AllianceInvitationCard>(this), chatInfo] {
        const AllianceInvitationCard* row = self.Get();
        return row && row->_chatInfo == chatInfo;
    };
    // The message carries positions into the settings' sprite lists, not paths. Without the card
    // data or the settings the path is null, and LoadSprite leaves the image empty.
    LoadSprite(FlagImage, card && section ? SpriteAt(&section->FlagArr, card->Flag) : nullptr, this, shown);
    LoadSprite(IconImage, card && section ? SpriteAt(&section->IconArr, card->Icon) : nullptr, this, shown);
    Utility::SetTextContent(AllianceNameText, card ? card->AllianceName : std::string());
    std::string position;
    // The position's name goes through two steps: the settings give a text key and the key gives
    // the translated name. A sender called Player7 with the name "Leader" appears as
    // "[Leader]Player7"; without a name the brackets stay empty.
    if (card && section)
        if (const std::string* key = section->PosNameDic.get(card->Position)) position = I18N::GetString(*key);
    Utility::SetTextContent(SenderInfoText, "[" + position + "]" + chatInfo->NickName);
    Utility::SetTextContent(ContentText, chatInfo->Content);
    // Has to follow the content text above, since the heights are measured from it.
    UiSelfAdaption();
}

void AllianceInvitationCard::UiSelfAdaption() {
    engine::Text* text = ContentText.Get();
    if (!text) return;
    // Fits the text and takes its height, from which the other sizes follow. The row gets h +
    // ItemBaseHeight without ContentBaseHeight, unlike OtpShareCard, so the base heights of the
    // two cards cannot be exchanged.
    const float h = FitText(*text).y;
    SetShareCardHeight(BgRect.Get(), h + ContentBaseHeight);
    SetShareCardHeight(BubbleRect.Get(), h + ContentBaseHeight + BubbleExtraHeight);
    SetRowHeight(h + ItemBaseHeight);
}

void AllianceInvitationCard::DetailButtonClick() {
    if (_chatInfo) ViewHelper::ShowAllianceInfoPopupView(_chatInfo->AllianceId, true, false, 0);
}

void AllianceInvitationCard::OnEnable() {
    Listen(_detailToken, DetailButton, [this] { DetailButtonClick(); });
}

void AllianceInvitationCard::OnDisable() { Unlisten(_detailToken, DetailButton); }

void AllianceInvitationCard::RegisterType() {
    using T = AllianceInvitationCard;
    engine::ComponentType* type = NewRowType<T>("AllianceInvitationCard");
    if (!type) return;
    AddSizes<T>(*type);
    engine::AddField(*type, "FlagImage", &T::FlagImage);
    engine::AddField(*type, "IconImage", &T::IconImage);
    engine::AddField(*type, "AllianceNameText", &T::AllianceNameText);
    engine::AddField(*type, "SenderInfoText", &T::SenderInfoText);
    engine::AddField(*type, "ContentText", &T::ContentText);
    engine::AddField(*type, "BgRect", &T::BgRect);
    engine::AddField(*type, "BubbleRect", &T::BubbleRect);
    engine::AddField(*type, "DetailButton", &T::DetailButton);
}

// ---- AllianceApplicationItem ----------------------------------------------------------------------------------

void AllianceApplicationItem::SetData(const std::shared_ptr<ChatInfo>& chatInfo) {
    _info = chatInfo;
    if (!chatInfo) return;
    SetAvatar(PlayerAvatarUi, chatInfo->Avatar, chatInfo->Level);
    Utility::SetTextContent(PlayerNameText, chatInfo->NickName);
    if (engine::Text* text = Content.Get()) {
        // The message is prepared for the font size of this text, so it is fetched here and not
        // stored. An applicant who wrote nothing gets the default sentence.
        const std::string message = chatInfo->GetProcessMessage(text->fontSize);
        text->text = message.empty() ? I18N::GetString("chat_alliance_application_default_message") : message;
    }
    const GdsEnumSystemMessageType type = chatInfo->SystemMessageType();
    if (type == GdsEnumSystemMessageType::ApplicationPending) {
        // Shown explicitly, because an earlier fill with a decided application hides both buttons.
        ShowShareButton(AcceptButton, true);
        ShowShareButton(RefuseButton, true);
        Utility::SetTextContent(TipText, I18N::GetString("chat_alliance_application_info"));
        const std::shared_ptr<AllianceData> alliance = UserDataUpdateManager::AllianceInstance;
        const ::Alliance* section = AllianceSection();
        // There is room while the count is below the capacity: with a capacity of 50, 49 members
        // still leave a place and 50 do not. If the alliance or the settings are not loaded, the
        // row behaves as if the alliance were full.
        const bool room = alliance && section && alliance->CurrentMemberNum < section->MemberCapacity;
        SetGray(AcceptButton, !room);
        Utility::SetTextContent(AcceptButtonText, I18N::GetString(room ? "ui_accept" : "ui_full"));
        // Refusing needs no free place, so it stays possible in a full alliance. This also undoes
        // the gray left by an earlier SendCommand or push.
        SetGray(RefuseButton, false);
        return;
    }
    ShowShareButton(AcceptButton, false);
    ShowShareButton(RefuseButton, false);
    std::vector<base::FormatArg> args;
    // The keys are dropped and the values keep the container's order, so that order decides which
    // placeholder of the text each value fills.
    for (const auto& [key, value] : chatInfo->ContentParams) args.emplace_back(value);
    Utility::SetTextContent(
        TipText, I18N::GetString(type == GdsEnumSystemMessageType::ApplicationAccepted ? "ui_chat_message_13"
                                                                                       : "ui_chat_message_14",
                                 std::span<const base::FormatArg>(args)));
}

// Colour and clickability change together: a gray button does not react, and making it coloured
// again also makes it clickable. Callers rely on this to block a second decision.
void AllianceApplicationItem::SetGray(const engine::Ref<engine::Button>& button, bool isGray) {
    engine::Button* b = button.Get();
    if (!b) return;
    std::vector<engine::Image*> images;
    b->GetNode()->GetComponentsInChildren<engine::Image>(images, true);
    for (engine::Image* image : images) UiEffectHelper::SetImageGray(isGray, image);
    b->interactable = !isGray;
}

void AllianceApplicationItem::SendCommand(bool accept) {
    if (!_info) return;
    // Both buttons are blocked before the command goes out, so a quick second click cannot send
    // another or an opposite decision.
    SetGray(AcceptButton, true);
    SetGray(RefuseButton, true);
    // The event is static and shared by the rows. Clearing it first leaves a single handler, so
    // one answer is not handled twice, and adding the handler before Execute means that an early
    // answer still finds it.
    L::AllianceApplicationEvent.Clear();
    L::AllianceApplicationEvent.Add([self = engine::Ref<AllianceApplicationItem>(this)](int32_t code) {
        // The answer may arrive when the row no longer exists, so the handler holds a reference
        // and checks it instead of capturing this.
        if (AllianceApplicationItem* item = self.Get()) item->CommandCallBack(code);
    });
    if (const std::shared_ptr<ChatData> chat = UserDataUpdateManager::ChatDataInstance)
        std::make_shared<ChatJoinAllianceCommand>(Foundation::Utility::GetServerTimeStamp(), chat, _info->Id, accept)
            ->Execute();
}

void AllianceApplicationItem::CommandCallBack(int32_t errorCode) {
    L::AllianceApplicationEvent.Clear();
    // The text key is built from the code, so a code of 12 looks up "error_12". The full alliance
    // case below replaces this text with its own.
    std::string text = I18N::GetString("error_" + std::to_string(errorCode));
    switch (errorCode) {
        case ApplicationGone:
            // The application no longer exists, so it is taken out of the stored messages as well
            // as hidden; otherwise it would come back when the list is next filled from them.
            if (const std::shared_ptr<ChatData> chat = UserDataUpdateManager::ChatDataInstance; chat && _info)
                chat->RemoveMessage(_info->Id, _info->ChannelType());
            GetNode()->SetActive(false);
            break;
        // Somebody has decided already, so the buttons stay gray as SendCommand left them and just
        // the dialogue follows.
        case AlreadyDecided:
            break;
        case AllianceFull:
            // SendCommand turned both buttons gray. Accepting stays blocked because there is no
            // place, while refusing is opened again, as in SetData for a full alliance.
            SetGray(AcceptButton, true);
            SetGray(RefuseButton, false);
            Utility::SetTextContent(AcceptButtonText, I18N::GetString("ui_full"));
            text = I18N::GetString("ui_alliance_already_full");
            break;
        default:
            break;
    }
    // Reached from every case, including the one that has just hidden the row.
    ViewHelper::ShowCommonDialogue(I18N::GetString("error_popup_title"), text, I18N::GetString("error_popup"),
                                   std::nullopt, false);
}

void AllianceApplicationItem::PlayerDetailsButtonClick() {
    if (_info) ShowChatSenderCard(*_info);
}

void AllianceApplicationItem::GetServerPushChat(const std::shared_ptr<ChatInfo>& chatInfo) {
    // The event brings any pushed message, so rows compare ids and react just to their own
    // application. A match blocks both buttons; the texts are not filled again here.
    if (!chatInfo || !_info || chatInfo->Id != _info->Id) return;
    SetGray(AcceptButton, true);
    SetGray(RefuseButton, true);
}

void AllianceApplicationItem::OnEnable() {
    const auto bind = [this](const engine::Ref<engine::Button>& button, std::function<void()> action) {
        // Each token is kept with its button, so OnDisable can undo exactly what was bound.
        // Buttons not set in the template are skipped.
        if (button) _buttons.emplace_back(button, Utility::AddButtonClickListener(button, std::move(action)));
    };
    bind(AcceptButton, [this] { OnAcceptButtonClick(); });
    bind(RefuseButton, [this] { OnRefuseButtonClick(); });
    bind(PlayerDetailsButton, [this] { PlayerDetailsButtonClick(); });
    // Kept in a member because the handler captures this: the subscription has to last as long as
    // the row is enabled and no longer.
    _pushed = std::make_shared<decltype(L::PushChatEvent)::Subscription>(
        L::PushChatEvent.Subscribe([this](const std::shared_ptr<ChatInfo>& chatInfo) { GetServerPushChat(chatInfo); }));
}

void AllianceApplicationItem::OnDisable() {
    for (auto& [button, token] : _buttons) Utility::RemoveButtonClickListener(button, token);
    _buttons.clear();
    _pushed.reset();
}

void AllianceApplicationItem::RegisterType() {
    using T = AllianceApplicationItem;
    engine::ComponentType* type = chat_rows::NewRowType<T>("AllianceApplicationItem");
    if (!type) return;
    engine::AddField(*type, "PlayerAvatarUi", &T::PlayerAvatarUi);
    engine::AddField(*type, "PlayerNameText", &T::PlayerNameText);
    engine::AddField(*type, "Content", &T::Content);
    engine::AddField(*type, "TipText", &T::TipText);
    engine::AddField(*type, "AcceptButton", &T::AcceptButton);
    engine::AddField(*type, "RefuseButton", &T::RefuseButton);
    engine::AddField(*type, "PlayerDetailsButton", &T::PlayerDetailsButton);
    engine::AddField(*type, "AcceptButtonText", &T::AcceptButtonText);
}

// ---- The list's hand-over -------------------------------------------------------------------------------------

bool InitChatCardItem(engine::Node* item, const std::shared_ptr<ChatInfo>& chatInfo) {
    if (!item) return false;
    if (auto* team = item->GetComponent<TeamShareCard>())
        team->SetData(chatInfo);
    else if (auto* offer = item->GetComponent<OtpShareCard>())
        offer->SetData(chatInfo);
    else if (auto* log = item->GetComponent<ChatBattleLogItem>())
        log->SetData(chatInfo);
    else if (auto* card = item->GetComponent<AllianceInvitationCard>())
        card->SetData(chatInfo);
    else if (auto* application = item->GetComponent<AllianceApplicationItem>())
        application->SetData(chatInfo);
    else
        return false;
    return true;
}

// A new kind of card needs its registration here and its own branch in InitChatCardItem.
void RegisterChatShareCards() {
    TeamShareCard::RegisterType();
    OtpShareCard::RegisterType();
    ChatBattleLogItem::RegisterType();
    AllianceInvitationCard::RegisterType();
    AllianceApplicationItem::RegisterType();
}
