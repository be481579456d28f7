/*
 * Draws one ranking row from a GvgRankInfo and keeps a copy, so that a later tap can open the card
 * of the player last drawn. SetData switches both halves of each pair, own or enemy marker and
 * badge or number, so a row filled again does not keep the former player's side. The tap listener
 * lives from OnEnable to OnDisable.
 */
#include "features/alliancewar/screens/GvgRankItem.h"

#include "features/alliance/model/AllianceData.h"
#include "features/alliance/screens/AllianceSettingsText.h"
#include "features/alliancewar/model/AllianceWarSceneData.h"
#include "foundation/PlinthUtils.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"
#include "player/PlayerEnums.h"
#include "ui/facade/ViewHelper.h"
#include "ui/widgets/PlayerAvatarUi.h"

using PlinthUtils::Utility;

void GvgRankItem::SetData(const GvgRankInfo& info) {
    _info = info;
    // The member PlayerAvatarUi hides the class of that name, so the type needs the leading ::.
    if (::PlayerAvatarUi* avatar = PlayerAvatarUi.Get())
        avatar->SetPlayerAvatarData(info.PlayerAvatar, info.PlayerLevel);
    Utility::SetTextContent(PlayerLevelText, info.PlayerLevel);
    Utility::SetTextContent(PlayerNameText, info.PlayerName);
    Utility::SetTextContent(PlayerContributionText, info.Score);

    const std::shared_ptr<AllianceData>& alliance = UserDataUpdateManager::AllianceInstance;
    // A player counts as own when the own group's team dictionary has the id as a key; while that
    // data is missing, the row is drawn as enemy.
    bool own = false;
    if (alliance && alliance->AllianceWarSceneData && alliance->AllianceWarSceneData->GvgGroupDataSelf) {
        const auto& teams = alliance->AllianceWarSceneData->GvgGroupDataSelf->GvgTeamDataDic();
        own = teams.find(info.PlayerId) != teams.end();
    }
    if (engine::Graphic* outline = PlayerNameOutline.Get()) outline->color = own ? MyTeamNameColor : EnemyNameColor;
    Utility::SetActive(MyTeam, own);
    Utility::SetActive(EnemyTeam, !own);

    const bool top = info.Rank <= 3;
    if (engine::Image* normal = RankNormalImage.Get()) normal->GetNode()->SetActive(!top);
    if (engine::Image* badge = RankTopImage.Get()) badge->GetNode()->SetActive(top);
    if (!top) {
        Utility::SetTextContent(RankText, info.Rank);
        return;
    }
    // Rank 2 loads "Alliance/Sprites/AllianceRanking2"; rank 4 has already returned with its
    // number.
    AllianceSettingsText::SetSprite(RankTopImage, std::string(RankIconPath) + std::to_string(info.Rank), this);
}

void GvgRankItem::TouchButtonClick() {
    ViewHelper::ShowPlayerPopInfoView(_info.PlayerId, _info.PlayerName, std::string(), GdsEnumSpecialTeamType::None,
                                      std::string());
}

void GvgRankItem::OnEnable() {
    // Token 0 means not registered, so a repeated enable adds no second listener.
    if (!touchToken_) touchToken_ = Utility::AddButtonClickListener(TouchButton, [this] { TouchButtonClick(); });
}

void GvgRankItem::OnDisable() {
    Utility::RemoveButtonClickListener(TouchButton, touchToken_);
    touchToken_ = 0;
}

void GvgRankItem::RegisterType() {
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find("GvgRankItem")) return;
    using T = GvgRankItem;
    auto& type = registry.Register<T>("GvgRankItem", engine::PhaseNone);
// The member's name is also the field's name, so renaming a member renames the key templates use.
#define PL_FIELD(name) engine::AddField(type, #name, &T::name)
    PL_FIELD(MyTeamNameColor);
    PL_FIELD(EnemyNameColor);
    PL_FIELD(MyTeam);
    PL_FIELD(EnemyTeam);
    PL_FIELD(TouchButton);
    PL_FIELD(RankText);
    PL_FIELD(PlayerLevelText);
    PL_FIELD(PlayerNameText);
    PL_FIELD(PlayerNameOutline);
    PL_FIELD(PlayerContributionText);
    PL_FIELD(PlayerAvatarUi);
    PL_FIELD(RankTopImage);
    PL_FIELD(RankNormalImage);
#undef PL_FIELD
}
