/*
 * Fills one ranking row from data and clears it again. The pointer overload of SetData also
 * remembers the player's id and name, which ButtonClick later uses to open the player pop-up. The
 * tap listener lives only between OnEnable and OnDisable, and OnDisable resets the texts as well,
 * so a row that is enabled again needs a new SetData call.
 */
#include "features/coop/coop/CommonRankingItemView.h"

#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "player/PlayerEnums.h"
#include "ui/facade/ViewHelper.h"
#include "ui/widgets/PlayerAvatarUi.h"

namespace {
using PlinthUtils::Utility;
}  // namespace

void CommonRankingItemView::SetData(const CommonRankingData* data) {
    if (!data) {
        DefaultView();
        return;
    }
    _playerId = data->PlayerId;
    _playerName = data->PlayerName;
    Utility::SetTextContent(OrderText, data->Order);
    Utility::SetTextContent(NickNameText, data->PlayerName);
    // The same score goes to both labels, because a layout may carry just one of them.
    Utility::SetTextContent(DamageText, data->Score);
    Utility::SetTextContent(ScoreText, data->Score);
    if (::PlayerAvatarUi* avatar = PlayerAvatarUi.Get())
        avatar->SetPlayerAvatarData(data->PlayerAvatar, data->PlayerLevel);
}

void CommonRankingItemView::SetData(const std::string& index, const std::string& nickName, const std::string& damage,
                                    const std::string& avatar, int32_t level) {
    Utility::SetTextContent(OrderText, index);
    Utility::SetTextContent(NickNameText, nickName);
    Utility::SetTextContent(DamageText, damage);
    if (::PlayerAvatarUi* view = PlayerAvatarUi.Get()) view->SetPlayerAvatarData(avatar, level);
}

void CommonRankingItemView::DefaultView() {
    Utility::SetTextContent(NickNameText, I18N::GetString("ui_no_one_ranked"));
    Utility::SetTextContent(DamageText, std::string_view("0"));
    Utility::SetTextContent(ScoreText, std::string_view("0"));
    if (::PlayerAvatarUi* avatar = PlayerAvatarUi.Get()) avatar->SetPlayerAvatarData(std::string(), 0);
}

void CommonRankingItemView::ButtonClick() {
    // Without an id there is no player to look up, so the tap ends here.
    if (_playerId.empty()) return;
    ViewHelper::ShowPlayerPopInfoView(_playerId, _playerName, std::string(), GdsEnumSpecialTeamType::None,
                                      std::string());
}

void CommonRankingItemView::OnEnable() {
    // The token doubles as the "already listening" flag: a second OnEnable adds no second
    // listener, and a row without a button keeps 0.
    if (Button.Get() && !clickToken_) clickToken_ = Utility::AddButtonClickListener(Button, [this] { ButtonClick(); });
}

void CommonRankingItemView::OnDisable() {
    // The token is needed for the removal, so it is zeroed only afterwards; the zero lets the next
    // OnEnable listen again.
    if (clickToken_) Utility::RemoveButtonClickListener(Button, clickToken_);
    clickToken_ = 0;
    DefaultView();
}

void CommonRankingItemView::RegisterType() {
    auto& registry = engine::ComponentRegistry::Instance();
    // A repeated call returns here, so the type and its fields are added once.
    if (registry.Find("CommonRankingItemView")) return;
    using T = CommonRankingItemView;
    auto& type = registry.Register<T>("CommonRankingItemView", engine::PhaseNone);
    engine::AddField(type, "OrderText", &T::OrderText);
    engine::AddField(type, "NickNameText", &T::NickNameText);
    engine::AddField(type, "DamageText", &T::DamageText);
    engine::AddField(type, "ScoreText", &T::ScoreText);
    engine::AddField(type, "PlayerAvatarUi", &T::PlayerAvatarUi);
    engine::AddField(type, "Button", &T::Button);
}
