/*
 * Fills one slot from either a player record or an alliance record. SetPlayerData and
 * SetAllianceData each switch on their own picture holder and switch off the other, so an item
 * reused for the other kind does not show both. They then pass name and time to ShowEntry, which
 * chooses between the two text lines and the NoOne mark. The template pointer is a static shared
 * by the whole class, and ResetStaticFields clears it.
 */
#include "features/ranking/LeaderBoardRewardsTopItemView.h"

#include "features/ranking/RankingRowTexts.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"
#include "ui/widgets/PlayerAvatarUi.h"

using PlinthUtils::Utility;

void LeaderBoardRewardsTopItemView::TemplateAsync(std::function<void(const engine::Template*)> callback) {
    RankingRowTexts::CachedTemplateAsync(_template, Path, std::move(callback));
}

// The texts are switched back on for a present entry because an earlier empty slot may have hidden
// them.
void LeaderBoardRewardsTopItemView::ShowEntry(bool present, const std::string& name, int64_t time) {
    Utility::SetActive(NoOne, !present);
    if (engine::Text* text = NameText.Get()) text->GetNode()->SetActive(present);
    if (engine::Text* text = DateTimeText.Get()) text->GetNode()->SetActive(present);
    if (!present) return;
    Utility::SetTextContent(NameText, name);
    Utility::SetTextContent(DateTimeText, Foundation::Utility::GetTimeCurrentTime(time, DateTimeFormat));
}

void LeaderBoardRewardsTopItemView::SetPlayerData(const std::optional<LeaderBoardPlayerBriefInfo>& entry) {
    Utility::SetActive(AllianceNode, false);
    Utility::SetActive(AvatarNode, true);
    // Inside this class the member PlayerAvatarUi hides the class of that name, hence the leading
    // :: on the type.
    if (entry)
        if (::PlayerAvatarUi* avatar = PlayerAvatarUi.Get())
            avatar->SetPlayerAvatarData(entry->PlayerAvatar, entry->PlayerLevel);
    // For an empty slot the name and the 0 are mere fillers: ShowEntry returns before it reads
    // them.
    ShowEntry(entry.has_value(), entry ? entry->PlayerName : std::string(), entry ? entry->AchieveTime : 0);
}

void LeaderBoardRewardsTopItemView::SetAllianceData(const std::optional<LeaderBoardAllianceBriefInfo>& entry) {
    Utility::SetActive(AvatarNode, false);
    Utility::SetActive(AllianceNode, true);
    if (entry) RankingRowTexts::SetAllianceSprites(Flag, Icon, entry->Flag, entry->Icon, this);
    // Same fillers as in SetPlayerData.
    ShowEntry(entry.has_value(), entry ? entry->Name : std::string(), entry ? entry->AchieveTime : 0);
}

void LeaderBoardRewardsTopItemView::RegisterType() {
    using engine::AddField;
    using V = LeaderBoardRewardsTopItemView;
    auto& type =
        engine::ComponentRegistry::Instance().Register<V>("LeaderBoardRewardsTopItemView", engine::PhaseEndOfFrame);
    AddField(type, "PlayerAvatarUi", &V::PlayerAvatarUi);
    AddField(type, "NameText", &V::NameText);
    AddField(type, "DateTimeText", &V::DateTimeText);
    AddField(type, "AvatarNode", &V::AvatarNode);
    AddField(type, "AllianceNode", &V::AllianceNode);
    AddField(type, "Flag", &V::Flag);
    AddField(type, "Icon", &V::Icon);
    AddField(type, "NoOne", &V::NoOne);
}
