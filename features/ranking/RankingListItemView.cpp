/*
 * Fills one overview row from the leader stores and opens its board on a click. SetPlayerData and
 * SetAllianceData keep the board id and rank type, copy the leader out of RankingData, write the
 * widgets of their own kind and switch off those of the other, then end in FillBoard for the parts
 * both kinds share. The id has to be stored before FillBoard runs, because Refresh looks up the
 * red point by the stored id and not by the pair. The click listener is held from OnEnable to
 * OnDisable.
 */
#include "features/ranking/RankingListItemView.h"

#include "features/ranking/RankingData.h"
#include "features/ranking/RankingRowTexts.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/ui/RedPointButton.h"
#include "gamedata/records/arena/GdsLeaderBoard.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"
#include "player/UserData.h"
#include "ui/facade/ViewHelper.h"
#include "ui/widgets/PlayerAvatarUi.h"

using PlinthUtils::Utility;

void RankingListItemView::TemplateAsync(std::function<void(const engine::Template*)> callback) {
    RankingRowTexts::CachedTemplateAsync(_template, Path, std::move(callback));
}

// A board id missing from the design table gives an empty title and leaves the background as it
// was. The node is still named after the id, so board "7" becomes "RankingListItem7".
void RankingListItemView::FillBoard(const Pair& pair) {
    const GdsLeaderBoard* board = OptionalRecord(GdsManager::IdLeaderBoardDictionary, pair.first);
    Utility::SetTextContent(RankingTitleText, board ? I18N::GetString(board->DisplayName) : std::string());
    if (board) RankingRowTexts::SetSprite(BgImage, board->BgImage, this);
    Refresh();
    GetNode()->SetName(std::string(NodePrefix) + pair.first);
    ModelView().SetData();
}

void RankingListItemView::SetPlayerData(const Pair& pair) {
    _id = pair.first;
    _rankType = pair.second;
    _alliance.reset();
    const LeaderBoardPlayerBriefInfo* entry = RankingData::RankingPlayerShowDic.get(_id);
    // Holding a copy keeps the row independent of the store, which can be cleared or rebuilt while
    // the row exists.
    _player = entry ? std::optional(*entry) : std::nullopt;
    // Without a leader the widgets are written from a default record instead of keeping the values
    // of an earlier fill.
    const LeaderBoardPlayerBriefInfo shown = _player.value_or(LeaderBoardPlayerBriefInfo{});
    Utility::SetActive(AllianceFlag, false);
    if (::PlayerAvatarUi* avatar = PlayerAvatarUi.Get()) {
        avatar->GetNode()->SetActive(true);
        avatar->SetPlayerAvatarData(shown.PlayerAvatar, shown.PlayerLevel);
    }
    Utility::SetTextContent(PlayerLevelText, shown.PlayerLevel);
    Utility::SetTextContent(PlayerName, shown.PlayerName);
    Utility::SetTextContent(TopPlayerDataText, RankingRowTexts::StageScore(shown.StageId, shown.Score));
    // The time line belongs to alliances, so it is hidden in case an alliance fill had switched it
    // on.
    if (engine::Text* cost = CostTimeText.Get()) cost->GetNode()->SetActive(false);
    FillBoard(pair);
}

void RankingListItemView::SetAllianceData(const Pair& pair) {
    _id = pair.first;
    _rankType = pair.second;
    _player.reset();
    const LeaderBoardAllianceBriefInfo* entry = RankingData::RankingAllianceShowDic.get(_id);
    _alliance = entry ? std::optional(*entry) : std::nullopt;
    const LeaderBoardAllianceBriefInfo shown = _alliance.value_or(LeaderBoardAllianceBriefInfo{});
    Utility::SetTextContent(TopPlayerDataText, RankingRowTexts::AllianceScore(shown.Score, shown.TitanLevel));
    // This sets the line's visibility as well as its text, so a line hidden by a player fill comes
    // back when the use time is above 0.
    RankingRowTexts::SetCostTime(CostTimeText, shown.UseTime);
    if (::PlayerAvatarUi* avatar = PlayerAvatarUi.Get()) avatar->GetNode()->SetActive(false);
    Utility::SetActive(AllianceFlag, true);
    Utility::SetTextContent(PlayerName, shown.Name);
    RankingRowTexts::SetAllianceSprites(AllianceFlagImage, AllianceIconImage, shown.Flag, shown.Icon, this);
    FillBoard(pair);
}

void RankingListItemView::LeaderBoardInto() { ViewHelper::ShowLeaderBoardView(_id, _rankType); }

void RankingListItemView::Refresh() {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    // With no player state loaded the count is 0.
    if (::RedPointButton* red = RedButton.Get()) red->Refresh(user ? user->GetRankingRedNum(_id) : 0, false);
}

void RankingListItemView::OnEnable() {
    ViewBase<CommonModelViewBase>::OnEnable();
    // A token of 0 means no listener is held; the check keeps a repeated enable from adding a
    // second one.
    if (_click == 0) _click = Utility::AddButtonClickListener(IntoLeaderBoardView, [this] { LeaderBoardInto(); });
}

void RankingListItemView::OnDisable() {
    Utility::RemoveButtonClickListener(IntoLeaderBoardView, _click);
    // Back to 0, or the next OnEnable would take the listener as still present and the row would
    // no longer react to clicks.
    _click = 0;
    ViewBase<CommonModelViewBase>::OnDisable();
}

void RankingListItemView::RegisterType() {
    using engine::AddField;
    using V = RankingListItemView;
    auto& type = engine::ComponentRegistry::Instance().Register<V>("RankingListItemView", engine::PhaseEndOfFrame);
    AddField(type, "RankingTitleText", &V::RankingTitleText);
    AddField(type, "TopPlayerDataText", &V::TopPlayerDataText);
    AddField(type, "IntoLeaderBoardView", &V::IntoLeaderBoardView);
    AddField(type, "BgImage", &V::BgImage);
    AddField(type, "RedButton", &V::RedButton);
    AddField(type, "PlayerAvatarUi", &V::PlayerAvatarUi);
    AddField(type, "PlayerLevelText", &V::PlayerLevelText);
    AddField(type, "PlayerName", &V::PlayerName);
    AddField(type, "AllianceFlag", &V::AllianceFlag);
    AddField(type, "AllianceFlagImage", &V::AllianceFlagImage);
    AddField(type, "AllianceIconImage", &V::AllianceIconImage);
    AddField(type, "CostTimeText", &V::CostTimeText);
}
