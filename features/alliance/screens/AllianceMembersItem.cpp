/*
 * Draws one alliance member into a list row and opens that player's card from its button. SetData
 * expects RankInAlliance and IsMyself to be set on the member already, which
 * AllianceMembersView::Fill does before it builds the rows. The member is kept for the click
 * handler, which lives from OnEnable to OnDisable.
 */
#include "features/alliance/screens/AllianceMembersItem.h"

#include <string>

#include "features/alliance/model/MemberData.h"
#include "features/alliance/screens/AllianceSettingsText.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "foundation/game/GetSpriteUtil.h"
#include "gamedata/settings/GdsSetting.h"
#include "gamedata/store/GdsManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"
#include "ui/facade/ViewHelper.h"
#include "ui/widgets/PlayerAvatarUi.h"

using PlinthUtils::Utility;

void AllianceMembersItem::SetData(const std::shared_ptr<MemberData>& member) {
    _member = member;
    if (!member) return;
    // Position "-1" hides the row; AllianceMembersView passes the same test to its list refresh.
    if (member->PlayerPosId == "-1") {
        GetNode()->SetActive(false);
        return;
    }
    Utility::SetTextContent(PositionText, AllianceSettingsText::PositionName(member->PlayerPosId));
    Utility::SetTextContent(NameText, member->PlayerName);
    if (PlayerAvatarUi* avatar = Avatar.Get()) avatar->SetPlayerAvatarData(member->PlayerAvatar, member->PlayerLevel);
    Utility::SetTextContent(LaurelText, member->PlayerLaurel);
    const int32_t rank = member->RankInAlliance;
    // Ranks 1 to 3 show a medal and hide the number. Rank 2 loads
    // "Alliance/Sprites/AllianceRanking2"; rank 4 shows the text "4" instead.
    const bool medal = rank >= 1 && rank <= 3;
    if (engine::Image* image = RankMedal.Get()) {
        image->GetNode()->SetActive(medal);
        if (medal)
            GetSpriteUtil::GetSpriteAsync(
                std::string(RankingSprite) + std::to_string(rank),
                [image = RankMedal](const engine::AssetRef& sprite, engine::Object*) {
                    Utility::SetImageSprite(image, sprite);
                },
                this);
    }
    if (engine::Text* text = RankText.Get()) {
        text->GetNode()->SetActive(!medal);
        text->text = std::to_string(rank);
    }
    // The shade follows the rank, which starts at 1, so the first row takes OddColor.
    if (engine::Image* background = Background.Get()) background->color = rank % 2 == 1 ? OddColor : EvenColor;

    // IsMyself is set on the whole list when it is shown in the hall, so it marks a row of the own
    // alliance, not the player's own row.
    Utility::SetActive(TimePanel, member->IsMyself);
    if (!member->IsMyself) return;
    // A login later than the last logout means online: login 500 and logout 400 do, while equal
    // times count as offline.
    const bool online = member->LastLogoutTime < member->LastLoginTime;
    Utility::SetActive(OnlineMark, online);
    if (engine::Text* text = TimeText.Get()) text->GetNode()->SetActive(!online);
    if (online) return;
    Utility::SetTextContent(
        TimeText, AllianceSettingsText::SeenAgo(Foundation::Utility::GetServerTimeStamp() - member->LastLogoutTime));
}

void AllianceMembersItem::OnEnable() {
    // The member is read at the click, so a row refilled with another member opens the new one's
    // card.
    _infoToken = Utility::AddButtonClickListener(InfoButton, [this] {
        if (_member)
            ViewHelper::ShowPlayerPopInfoView(_member->PlayerId, _member->PlayerName, std::string(),
                                              GdsEnumSpecialTeamType::None, std::string());
    });
}

void AllianceMembersItem::OnDisable() {
    Utility::RemoveButtonClickListener(InfoButton, _infoToken);
    _infoToken = 0;
}

void AllianceMembersItem::RegisterType() {
    using engine::AddField;
    using T = AllianceMembersItem;
    auto& type = engine::ComponentRegistry::Instance().Register<T>("AllianceMembersItem", engine::PhaseNone);
    AddField(type, "PositionText", &T::PositionText);
    AddField(type, "NameText", &T::NameText);
    AddField(type, "Avatar", &T::Avatar);
    AddField(type, "LaurelText", &T::LaurelText);
    AddField(type, "RankMedal", &T::RankMedal);
    AddField(type, "RankText", &T::RankText);
    AddField(type, "Background", &T::Background);
    AddField(type, "OddColor", &T::OddColor);
    AddField(type, "EvenColor", &T::EvenColor);
    AddField(type, "TimePanel", &T::TimePanel);
    AddField(type, "OnlineMark", &T::OnlineMark);
    AddField(type, "TimeText", &T::TimeText);
    AddField(type, "InfoButton", &T::InfoButton);
}
