/*
 * Builds the war's record list and score ranking from the alliance's war scene data and shows one
 * of them at a time. The model rebuilds both lists on every data change, whichever tab is open. A
 * tab press stores the chosen tab and then announces such a change, and the refresh fills just the
 * panel of that tab.
 */
#include "features/alliancewar/screens/GvgMessagePopupView.h"

#include <algorithm>

#include "features/alliance/model/AllianceData.h"
#include "features/alliance/screens/AllianceSettingsText.h"
#include "features/alliancewar/screens/GvgBattleMessagePanel.h"
#include "foundation/PlinthUtils.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Node.h"
#include "startup/boot/StartupHooks.h"

using PlinthUtils::Utility;

void GvgMessagePopupModelView::UpdateInternalData() {
    // Cleared before the scene is looked up, so without a scene both lists are empty and the open
    // tab shows its empty tip.
    RecordDataList.clear();
    RankDataList.clear();
    const std::shared_ptr<AllianceData>& alliance = UserDataUpdateManager::AllianceInstance;
    const std::shared_ptr<AllianceWarSceneData> scene = alliance ? alliance->AllianceWarSceneData : nullptr;
    if (!scene) return;
    // This sorts the scene's own list in place, not a copy, so other readers of GvgBattleInfos see
    // the new order too. Records with equal times keep their relative order.
    std::stable_sort(scene->GvgBattleInfos.begin(), scene->GvgBattleInfos.end(),
                     [](const GvgBattleMessage& a, const GvgBattleMessage& b) { return a.Time > b.Time; });
    RecordDataList = scene->GvgBattleInfos;
    // The player's own group is added first, which matters for ties: the stable sort below keeps
    // own players ahead of enemies with the same score.
    for (const std::shared_ptr<GvgGroupData>& group : {scene->GvgGroupDataSelf, scene->GvgGroupDataTarget}) {
        if (!group) continue;
        for (const std::shared_ptr<GvgTeamData>& team : group->GvgTeamDataList)
            if (team)
                RankDataList.push_back(
                    {team->PlayerId, team->PlayerLevel, team->PlayerAvatar, team->PlayerName, 0, team->Score});
    }
    std::stable_sort(RankDataList.begin(), RankDataList.end(),
                     [](const GvgRankInfo& a, const GvgRankInfo& b) { return a.Score > b.Score; });
    // Ranks are plain positions, so equal scores do not share one: scores 30, 20 and 20 get ranks
    // 1, 2 and 3. This has to follow the sort, as the entries are created with rank 0.
    for (size_t i = 0; i < RankDataList.size(); ++i) RankDataList[i].Rank = static_cast<int32_t>(i + 1);
}

void GvgMessagePopupView::Refresh() {
    const GvgMessagePopupModelView& m = ModelView();
    const bool record = _type == GvgMessagePopupViewType::Record;
    Utility::SetActive(RecordPanel, record);
    Utility::SetActive(RankPanel, !record);
    // The open tab's button is disabled and the other one enabled, so a press always means a
    // change of tab.
    Utility::SetInteractable(RecordButton, !record);
    Utility::SetInteractable(RankButton, record);
    if (record) {
        Utility::SetActive(NoRecordTip, m.RecordDataList.empty());
        if (!RecordItemTemplate.Get()) return;
        RefreshItemList<GvgSimpleMessageItemCard, GvgBattleMessage>(
            _records, &m.RecordDataList, RecordItemTemplate.Get(),
            [](GvgSimpleMessageItemCard* card, const GvgBattleMessage& message) { card->SetData(message); },
            RecordContent.Get());
        return;
    }
    Utility::SetActive(NoRankTip, m.RankDataList.empty());
    if (!RankItemTemplate.Get()) return;
    RefreshItemList<GvgRankItem, GvgRankInfo>(_ranks, &m.RankDataList, RankItemTemplate.Get(), &GvgRankItem::Init,
                                              RankContent.Get());
}

void GvgMessagePopupView::ShowTab(GvgMessagePopupViewType type) {
    StartupHooks::PlayBaseSound("NormalButtonClick");
    // The type must be set before the data change is announced, because Refresh reads it to choose
    // the panel.
    _type = type;
    ModelView().SetData();
}

void GvgMessagePopupView::RecordButtonClick() { ShowTab(GvgMessagePopupViewType::Record); }
void GvgMessagePopupView::RankButtonClick() { ShowTab(GvgMessagePopupViewType::Rank); }

void GvgMessagePopupView::BeforeBaseOnEnable() {
    _clicks.push_back(AllianceSettingsText::HoldClick(RecordButton, [this] { RecordButtonClick(); }));
    _clicks.push_back(AllianceSettingsText::HoldClick(RankButton, [this] { RankButtonClick(); }));
}

// Drops the handles whose handlers capture this; the next enabling creates new ones.
void GvgMessagePopupView::BeforeBaseOnDisable() { _clicks.clear(); }

void GvgMessagePopupView::RegisterType() {
    using V = GvgMessagePopupView;
    auto& type = RegisterScreenType<V>("GvgMessagePopupView");
// Fields are registered under their member names, so a renamed member is registered under a new
// name.
#define PL_FIELD(name) engine::AddField(type, #name, &V::name)
    PL_FIELD(RecordButton);
    PL_FIELD(RankButton);
    PL_FIELD(RecordPanel);
    PL_FIELD(RankPanel);
    PL_FIELD(NoRecordTip);
    PL_FIELD(NoRankTip);
    PL_FIELD(RecordContent);
    PL_FIELD(RankContent);
    PL_FIELD(RecordItemTemplate);
    PL_FIELD(RankItemTemplate);
#undef PL_FIELD
}
