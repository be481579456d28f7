/*
 * Requests the alliance mission ranking and draws it once the answer arrives. SetData shows the
 * waiting panel and sends the command; the success event hands the result to Received, which
 * stores it and sets the model's id. A non-empty id is what makes the model ready for Refresh to
 * draw. Disabling empties the id again, so the next showing waits for a new answer.
 */
#include "features/alliance/missions/AllianceMissionRankingView.h"

#include "features/alliance/missions/AllianceMissionCommands.h"
#include "features/alliance/missions/AllianceMissionPages.h"
#include "features/alliance/model/AllianceData.h"
#include "features/alliance/screens/AllianceSettingsText.h"
#include "features/ranking/LeaderBoardItemCardView.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "net/records/LeaderBoardAllianceBriefInfo.h"
#include "platform/engine/ComponentFields.h"
#include "player/UserData.h"
#include "ui/respond/ViewRespondListener.h"

using PlinthUtils::Utility;

void AllianceMissionRankingView::SetData(const std::any& param) {
    if (!std::any_cast<std::string>(&param)) return;
    Utility::SetActive(WaitingPanel, true);
    if (std::shared_ptr<UserData> user = alliance_mission::User())
        std::make_shared<GetAllianceMissionRankingCommand>(alliance_mission::Now(), user)->Execute();
}

void AllianceMissionRankingView::Received(const std::shared_ptr<AllianceMissionRankingInfos>& ranking) {
    if (!ranking) return;
    // The ranking is stored before SetId, because making the model ready can lead to Refresh,
    // which reads _ranking.
    _ranking = ranking;
    Utility::SetActive(WaitingPanel, false);
    // The id carries no ranking data; any non-empty string would make DataReady true.
    ModelView().SetId("1");
}

void AllianceMissionRankingView::Refresh() {
    if (!_ranking) return;
    const AllianceMissionRankingInfos& ranking = *_ranking;
    // Ranks arrive counted from zero: 0 shows as 1 and 4 as 5, while a negative rank means the
    // alliance is not listed.
    Utility::SetTextContent(OwnRankText, ranking.AllianceRanking < 0 ? I18N::GetString("ui_not_in_ranking")
                                                                     : std::to_string(ranking.AllianceRanking + 1));
    Utility::SetTextContent(OwnScoreText, ranking.AllianceScore);
    const std::shared_ptr<AllianceData> alliance = alliance_mission::Alliance();
    Utility::SetTextContent(OwnNameText, alliance ? alliance->AllianceName : std::string());
    if (alliance) {
        AllianceSettingsText::SetSprite(OwnFlagImage, AllianceSettingsText::FlagSprite(alliance->AllianceFlag), this);
        AllianceSettingsText::SetSprite(OwnIconImage, AllianceSettingsText::IconSprite(alliance->AllianceIcon), this);
    }
    std::vector<std::shared_ptr<LeaderBoardAllianceBriefInfo>> entries;
    // Null entries are dropped first, since the card callback dereferences each entry. They also
    // take no rank: from A, null, B the cards show A as 1 and B as 2.
    for (const auto& entry : ranking.LeaderBoardAllianceBriefInfos)
        if (entry) entries.push_back(entry);
    // Cards are processed in list order, so the count is the card's rank.
    int32_t rank = 0;
    if (ItemTemplate.Get())
        RefreshItemList<LeaderBoardItemCardView, std::shared_ptr<LeaderBoardAllianceBriefInfo>>(
            _items, &entries, ItemTemplate.Get(),
            [&rank](LeaderBoardItemCardView* card, const std::shared_ptr<LeaderBoardAllianceBriefInfo>& entry) {
                card->SetAllianceMissionAllianceData(*entry, ++rank);
            },
            ItemParent.Get());
}

void AllianceMissionRankingView::AfterBaseOnEnable() {
    _held.push_back(AllianceSettingsText::Hold(
        ViewRespondListener::GetAllianceMissionRankingSuccessEvent,
        [this](const std::shared_ptr<AllianceMissionRankingInfos>& ranking) { Received(ranking); }));
}

void AllianceMissionRankingView::BeforeBaseOnDisable() {
    // Only the id is emptied; _ranking and the cards in _items are left in place until the next
    // answer is drawn.
    ModelView().SetId(std::string());
    _held.clear();
}

void AllianceMissionRankingView::RegisterType() {
    using engine::AddField;
    using V = AllianceMissionRankingView;
    auto& type = RegisterScreenType<V>(Name);
    AddField(type, "WaitingPanel", &V::WaitingPanel);
    AddField(type, "OwnRankText", &V::OwnRankText);
    AddField(type, "OwnScoreText", &V::OwnScoreText);
    AddField(type, "OwnNameText", &V::OwnNameText);
    AddField(type, "OwnFlagImage", &V::OwnFlagImage);
    AddField(type, "OwnIconImage", &V::OwnIconImage);
    AddField(type, "ItemParent", &V::ItemParent);
    AddField(type, "ItemTemplate", &V::ItemTemplate);
}
