/*
 * Fills one opponent row and turns its buttons into actions. SetData keeps a copy of the opponent
 * and the arena id, picks the ranking, score and stakes to show from them, and the click handlers
 * later use the same copies. The row starts no fight itself: a challenge click raises a static
 * event with the player id, which the opponent pop-up listens to. That event and the row template
 * are shared by all rows and are dropped together in ResetStaticFields.
 */
#include "features/arena/match/ArenaPlayerBriefInfoItem.h"

#include <cstdint>

#include "features/arena/match/ArenaRows.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/game/GetSpriteUtil.h"
#include "gamedata/records/arena/GdsArenaRank.h"
#include "gamedata/records/arena/GdsArenaSetting.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/CommonData.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "player/PlayerEnums.h"
#include "player/UserData.h"
#include "ui/facade/ViewHelper.h"
#include "ui/widgets/PlayerAvatarUi.h"

using PlinthUtils::Utility;

namespace {

const engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

void LoadSprite(const engine::Ref<engine::Image>& image, const std::string& address, engine::Object* owner) {
    // Without an image nothing is requested. The callback holds its own copy of the reference,
    // since the sprite may arrive after this function has returned.
    if (!image) return;
    GetSpriteUtil::GetSpriteAsync(
        address, [image](const engine::AssetRef& sprite, engine::Object*) { Utility::SetImageSprite(image, sprite); },
        owner);
}

}  // namespace

void ArenaPlayerBriefInfoItem::SetData(const ArenaPlayerBriefInfo& brief, const std::string& arenaId,
                                       bool challengeMode) {
    // Copied because the clicks come later, when the offer the reference points into may have been
    // replaced.
    _brief = brief;
    _arenaId = arenaId;
    // Only the first character decides the kind: "301" is a tournament, "101" is ranked, and "201"
    // or an empty id is neither, so no tier or score is filled in.
    const bool tournament = arenaId.starts_with("3");
    const bool ranked = arenaId.starts_with("1");
    // 1. The 0-based position, taken as unsigned: -1 (unranked) wraps round and shows 0.
    const uint32_t position = static_cast<uint32_t>(tournament ? brief.TournamentRank : brief.Rank);
    // Position 0 shows as "1" and position 3 as "4". An unranked -1 becomes 4294967295, and adding
    // 1u wraps it to "0".
    const std::string shown = std::to_string(position + 1u);
    // 2. The top three show a sprite where the row has one, no number either way.
    const bool topThree = position <= 2;
    if (engine::Image* image = TopThreeRankingImg.Get()) {
        image->GetNode()->SetActive(topThree);
        if (topThree) LoadSprite(TopThreeRankingImg, TopThreeSprite + shown, this);
    }
    Utility::SetTextContent(RankText, topThree ? std::string() : shown);
    // 3.
    if (PlayerAvatarUi* avatar = PlayerAvatar.Get()) avatar->SetPlayerAvatarData(brief.Avatar, brief.Level);
    Utility::SetTextContent(PlayerName, brief.Name);
    Utility::SetTextContent(PlayerPower, brief.Power);
    Utility::SetTextContent(PlayerLaurel, brief.Laurel);
    // Emptied for all kinds first, so no earlier tier name stays; the ranked branch below fills it
    // again.
    Utility::SetTextContent(RankNameText, std::string());
    // 4. The cost colour follows whether the player can pay a fight.
    if (engine::Text* cost = CostText.Get()) {
        const GdsArenaSetting* setting = OptionalRecord(GdsManager::IdArenaSettingDictionary, "1");
        const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
        // Check returning 0 means the cost can be paid. No user data counts as unable to pay,
        // while a missing setting or cost counts as free.
        const bool canPay =
            user && (!setting || !setting->BattleCost || setting->BattleCost->Check(user.get(), nullptr) == 0);
        cost->color = canPay ? kWhite : CostlessColor;
    }
    // 5. The kind's tier or score.
    if (ranked) {
        const GdsArenaRank* tier = OptionalRecord(GdsManager::IdArenaRankDictionary, brief.ArenaRank);
        // An unknown tier leaves the icon as it was, but the name below is emptied.
        if (tier) LoadSprite(ArenaRankIcon, tier->RankIcon, this);
        Utility::SetTextContent(RankArenaScoreText, brief.Score);
        Utility::SetTextContent(RankNameText, tier ? I18N::GetString(tier->DisplayName) : std::string());
    } else if (tournament) {
        Utility::SetTextContent(TournamentScoreText, brief.TournamentScore);
    }
    // 6. The stakes, unknown while the offer has none for the player.
    Utility::SetActive(LaurelChangeEstimate, challengeMode);
    if (challengeMode) {
        const auto& wins = CommonData::TempArenaWinLaurelChangeDic;
        const auto& losses = CommonData::TempArenaLoseLaurelChangeDic;
        const int32_t* win = wins ? wins->get(brief.PlayerId) : nullptr;
        // The loss is looked up only when a win entry exists. With a win of 12 and no loss the row
        // shows "12" beside the unknown mark; with a loss alone both show the mark.
        const int32_t* lose = win && losses ? losses->get(brief.PlayerId) : nullptr;
        // A loss entry missing beside a win entry shows as unknown on its own.
        Utility::SetTextContent(WinLaurel, win ? std::to_string(*win) : std::string(UnknownStake));
        Utility::SetTextContent(LoseLaurel, lose ? std::to_string(*lose) : std::string(UnknownStake));
    }
}

// Only the id is sent; the season, energy and version checks belong to the listener.
void ArenaPlayerBriefInfoItem::ChallengeClick() { ChallengePlayerAction.Invoke(_brief.PlayerId); }

void ArenaPlayerBriefInfoItem::DetailClick() {
    ViewHelper::ShowPlayerPopInfoView(_brief.PlayerId, _brief.Name, _arenaId, GdsEnumSpecialTeamType::None, "");
}

void ArenaPlayerBriefInfoItem::OnEnable() {
    // The token is kept so that OnDisable can remove this very listener; otherwise enabling the
    // row again would add a second one and a click would count twice.
    if (ChallengeBtn) _challengeToken = Utility::AddButtonClickListener(ChallengeBtn, [this] { ChallengeClick(); });
    if (PlayerDetailInfoBtn)
        _detailToken = Utility::AddButtonClickListener(PlayerDetailInfoBtn, [this] { DetailClick(); });
}

void ArenaPlayerBriefInfoItem::OnDisable() {
    if (ChallengeBtn && _challengeToken) Utility::RemoveButtonClickListener(ChallengeBtn, _challengeToken);
    if (PlayerDetailInfoBtn && _detailToken) Utility::RemoveButtonClickListener(PlayerDetailInfoBtn, _detailToken);
    // Zero marks the listener as removed, so a repeated OnDisable does nothing.
    _challengeToken = 0;
    _detailToken = 0;
}

void ArenaPlayerBriefInfoItem::ArenaMatchOpponentItemTemplateAsync(
    std::function<void(const engine::Template*)> callback) {
    // The static slot is handed to the helper as its cache, so rows of different screens share one
    // template.
    arena_rows::CachedTemplateAsync(_opponentItemTemplate, OpponentItemPath, std::move(callback));
}

void ArenaPlayerBriefInfoItem::ResetStaticFields() {
    // Drops every listener at once, including those of screens still open, which must subscribe
    // again to hear clicks.
    ChallengePlayerAction.Clear();
    // With the slot empty, the next request cannot be served from the old template.
    _opponentItemTemplate = nullptr;
}

void ArenaPlayerBriefInfoItem::RegisterType() {
    using engine::AddField;
    using V = ArenaPlayerBriefInfoItem;
    // Registered with PhaseNone, under the same name that the reset registry uses for this class.
    auto& type = engine::ComponentRegistry::Instance().Register<V>("ArenaPlayerBriefInfoItem", engine::PhaseNone);
    AddField(type, "TopThreeRankingImg", &V::TopThreeRankingImg);
    AddField(type, "RankText", &V::RankText);
    AddField(type, "PlayerAvatar", &V::PlayerAvatar);
    AddField(type, "PlayerName", &V::PlayerName);
    AddField(type, "PlayerPower", &V::PlayerPower);
    AddField(type, "PlayerLaurel", &V::PlayerLaurel);
    AddField(type, "ChallengeBtn", &V::ChallengeBtn);
    AddField(type, "PlayerDetailInfoBtn", &V::PlayerDetailInfoBtn);
    AddField(type, "CostText", &V::CostText);
    // A colour value and not a widget reference, registered like the others so that the
    // unaffordable tint can be set from outside the code.
    AddField(type, "CostlessColor", &V::CostlessColor);
    AddField(type, "LaurelChangeEstimate", &V::LaurelChangeEstimate);
    AddField(type, "WinLaurel", &V::WinLaurel);
    AddField(type, "LoseLaurel", &V::LoseLaurel);
    AddField(type, "ArenaRankIcon", &V::ArenaRankIcon);
    AddField(type, "RankArenaScoreText", &V::RankArenaScoreText);
    AddField(type, "RankNameText", &V::RankNameText);
    AddField(type, "TournamentScoreText", &V::TournamentScoreText);
}
