/*
 * Draws one ranking row for either a player or an alliance and answers clicks on its avatar or
 * flag. The public setters look up, build or take an entry, pass it to ShowPlayer or ShowAlliance,
 * and then choose the medal, the number or the not-ranked mark. Those two helpers also keep a copy
 * of the entry, which the click handlers read later to know whom to open. Filling the row for one
 * kind drops what the other kind left, so a row can be filled again with different data.
 */
#include "features/ranking/LeaderBoardItemCardView.h"

#include <memory>

#include "features/alliance/model/AllianceData.h"
#include "features/ranking/RankingData.h"
#include "features/ranking/RankingRowTexts.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"
#include "player/PlayerEnums.h"
#include "ui/facade/ViewHelper.h"
#include "ui/widgets/PlayerAvatarUi.h"

using PlinthUtils::Utility;

void LeaderBoardItemCardView::ShowKind(bool player) {
    if (engine::Button* avatar = PlayerAvatarButton.Get()) avatar->GetNode()->SetActive(player);
    if (engine::Button* flag = AllianceFlagButton.Get()) flag->GetNode()->SetActive(!player);
}

void LeaderBoardItemCardView::ShowMedal(int32_t rank) {
    if (engine::Text* text = RankText.Get()) text->GetNode()->SetActive(false);
    // The rank is the tail of the sprite name, so rank 2 asks for
    // Common/Sprites/CommonRankingIcon2.
    RankingRowTexts::SetSprite(RankTopImage, std::string(MedalSpriteRoot) + std::to_string(rank), this);
    if (engine::Image* medal = RankTopImage.Get()) medal->GetNode()->SetActive(true);
}

void LeaderBoardItemCardView::ShowNumber(int32_t rank) {
    // A refilled row may still show the medal of an earlier rank, so it is hidden before the
    // number appears.
    if (engine::Image* medal = RankTopImage.Get()) medal->GetNode()->SetActive(false);
    Utility::SetTextContent(RankText, rank);
    if (engine::Text* text = RankText.Get()) text->GetNode()->SetActive(true);
}

void LeaderBoardItemCardView::ShowNotInRanking() {
    if (engine::Image* medal = RankTopImage.Get()) medal->GetNode()->SetActive(false);
    Utility::SetTextContent(RankText, I18N::GetString(RankingRowTexts::NotInRankingKey));
    if (engine::Text* text = RankText.Get()) text->GetNode()->SetActive(true);
}

void LeaderBoardItemCardView::ShowRank(int32_t rank) {
    // The limit is inclusive: rank 3 still gets a medal, and rank 4 is the first one drawn as a
    // number.
    if (rank <= ShowNumberBackgroundMaxNumber)
        ShowMedal(rank);
    else
        ShowNumber(rank);
}

void LeaderBoardItemCardView::ShowPlayer(const LeaderBoardPlayerBriefInfo& entry) {
    _player = entry;
    // These resets matter when the row is reused: OnFlagClick acts on any stored alliance, and
    // OnAvatarClick falls back to the member id.
    _alliance.reset();
    _memberId.clear();
    _memberName.clear();
    ShowKind(true);
    if (::PlayerAvatarUi* avatar = PlayerAvatarUi.Get())
        avatar->SetPlayerAvatarData(entry.PlayerAvatar, entry.PlayerLevel);
    Utility::SetTextContent(NameText, entry.PlayerName);
    Utility::SetTextContent(DataText, RankingRowTexts::StageScore(entry.StageId, entry.Score));
    // Only ShowAlliance fills the cost time, so a player row hides it and cannot show an old
    // value.
    if (engine::Text* cost = CostTimeText.Get()) cost->GetNode()->SetActive(false);
}

void LeaderBoardItemCardView::ShowAlliance(const LeaderBoardAllianceBriefInfo& entry) {
    _alliance = entry;
    _player.reset();
    _memberId.clear();
    _memberName.clear();
    ShowKind(false);
    RankingRowTexts::SetAllianceSprites(AllianceFlagImage, AllianceIconImage, entry.Flag, entry.Icon, this);
    Utility::SetTextContent(NameText, entry.Name);
    Utility::SetTextContent(DataText, RankingRowTexts::AllianceScore(entry.Score, entry.TitanLevel));
    RankingRowTexts::SetCostTime(CostTimeText, entry.UseTime);
}

void LeaderBoardItemCardView::SetPlayerData(const Pair& pair) {
    const LeaderBoardPlayerBriefInfo* entry = RankingMemberInfo::LeaderBoardPlayerBriefInfoDic.get(pair.first);
    // An id missing from the fetched players gives a default entry, so the row does not keep its
    // former player, and the empty id makes OnAvatarClick do nothing.
    ShowPlayer(entry ? *entry : LeaderBoardPlayerBriefInfo{});
    ShowRank(pair.second);
}

void LeaderBoardItemCardView::SetAllianceData(const Pair& pair) {
    const LeaderBoardAllianceBriefInfo* entry = RankingMemberInfo::LeaderBoardAllianceBriefInfoDic.get(pair.first);
    ShowAlliance(entry ? *entry : LeaderBoardAllianceBriefInfo{});
    ShowRank(pair.second);
}

void LeaderBoardItemCardView::SetAllianceMissionPlayerData(const std::string& playerId, int32_t rank) {
    const std::shared_ptr<AllianceData>& alliance = UserDataUpdateManager::AllianceInstance;
    LeaderBoardPlayerBriefInfo shown;
    // Stays empty when there is no alliance, no mission data or no points for this member. That
    // differs from a stored score of 0, which still gets a rank, although both print as "0".
    std::optional<int32_t> score;
    if (alliance) {
        if (const auto* member = alliance->AllianceMemberData.get(playerId); member && *member) {
            shown.PlayerName = (*member)->PlayerName;
            shown.PlayerAvatar = (*member)->PlayerAvatar;
            shown.PlayerLevel = (*member)->PlayerLevel;
        }
        if (alliance->AllianceMissionData)
            if (const int32_t* points = alliance->AllianceMissionData->MemberScore.get(playerId)) score = *points;
    }
    shown.Score = score ? std::to_string(*score) : "0";
    ShowPlayer(shown);
    // ShowPlayer has stored an entry without a player id and cleared the member fields, so the id
    // and name for the click are set only after it. Set before that call, they would be lost.
    _player.reset();
    _memberId = playerId;
    _memberName = shown.PlayerName;
    if (score)
        ShowRank(rank);
    else
        ShowNotInRanking();
}

void LeaderBoardItemCardView::SetAllianceMissionAllianceData(const LeaderBoardAllianceBriefInfo& entry, int32_t rank) {
    ShowAlliance(entry);
    // Rank 5 becomes a number, 0 or less the not-ranked mark, and 1 to 3 a medal.
    if (rank > ShowNumberBackgroundMaxNumber)
        ShowNumber(rank);
    else if (rank < 1)
        ShowNotInRanking();
    else
        ShowMedal(rank);
}

void LeaderBoardItemCardView::SetArmsRacePlayerData(const LeaderBoardPlayerBriefInfo& entry, int32_t rank) {
    ShowPlayer(entry);
    // ShowRank would treat 0 as a medal, since 0 is not above 3, so ranks below 1 are caught
    // first.
    if (rank < 1)
        ShowNotInRanking();
    else
        ShowRank(rank);
}

void LeaderBoardItemCardView::OnAvatarClick() {
    // A stored player with an id comes first, then an alliance-mission member; a row with neither
    // id ignores the click.
    if (_player && !_player->PlayerId.empty())
        ViewHelper::ShowPlayerPopInfoView(_player->PlayerId, _player->PlayerName, std::string(),
                                          GdsEnumSpecialTeamType::None, std::string());
    else if (!_memberId.empty())
        ViewHelper::ShowPlayerPopInfoView(_memberId, _memberName, std::string(), GdsEnumSpecialTeamType::None,
                                          std::string());
}

void LeaderBoardItemCardView::OnFlagClick() {
    // The pop-up open before it is closed first.
    if (_alliance) ViewHelper::ShowAllianceInfoPopupView(_alliance->AllianceId, true, false, 0);
}

void LeaderBoardItemCardView::OnEnable() {
    ViewBase<ModelViewBase>::OnEnable();
    // A token of 0 means no listener is attached. The check keeps a repeated enable from adding a
    // second one, and OnDisable sets the tokens back to 0 so that the next enable attaches again.
    if (_avatarClick == 0)
        _avatarClick = Utility::AddButtonClickListener(PlayerAvatarButton, [this] { OnAvatarClick(); });
    if (_flagClick == 0) _flagClick = Utility::AddButtonClickListener(AllianceFlagButton, [this] { OnFlagClick(); });
}

void LeaderBoardItemCardView::OnDisable() {
    Utility::RemoveButtonClickListener(PlayerAvatarButton, _avatarClick);
    Utility::RemoveButtonClickListener(AllianceFlagButton, _flagClick);
    _avatarClick = 0;
    _flagClick = 0;
    ViewBase<ModelViewBase>::OnDisable();
}

void LeaderBoardItemCardView::RegisterType() {
    using engine::AddField;
    using V = LeaderBoardItemCardView;
    auto& type = engine::ComponentRegistry::Instance().Register<V>("LeaderBoardItemCardView", engine::PhaseEndOfFrame);
    // The field names are plain strings, so renaming a member in C++ leaves its registered name as
    // it was.
    AddField(type, "RankText", &V::RankText);
    AddField(type, "RankTopImage", &V::RankTopImage);
    AddField(type, "NameText", &V::NameText);
    AddField(type, "DataText", &V::DataText);
    AddField(type, "PlayerAvatarUi", &V::PlayerAvatarUi);
    AddField(type, "PlayerAvatarButton", &V::PlayerAvatarButton);
    AddField(type, "AllianceFlagButton", &V::AllianceFlagButton);
    AddField(type, "AllianceFlagImage", &V::AllianceFlagImage);
    AddField(type, "AllianceIconImage", &V::AllianceIconImage);
    AddField(type, "CostTimeText", &V::CostTimeText);
}
