#pragma once
// The player row of every arena list of players (the junior rank table and own row, the opponent list, the
// last-season table, the ranked rank pop-up): the position (0-based, shown from 1; the top three as a sprite
// where the row has one), avatar, name, power and laurels, the kind's tier or score, and in challenge mode the
// laurels at stake. Its challenge button raises ChallengePlayerAction with the player's id.

#include <functional>
#include <string>

#include "base/Event.h"
#include "net/records/ArenaPlayerDetailInfo.h"
#include "platform/engine/Component.h"
#include "platform/engine/Template.h"
#include "platform/engine/Widgets.h"

class PlayerAvatarUi;

class ArenaPlayerBriefInfoItem : public engine::Component {
public:
    static constexpr const char* OpponentItemPath = "Arena/Castings/ArenaOpponentItem";
    // The top-three sprites: this address followed by the position from 1.
    static constexpr const char* TopThreeSprite = "Arena/Sprites/ArenaRanking";
    static constexpr const char* UnknownStake = "??";

    engine::Ref<engine::Image> TopThreeRankingImg;  // optional
    engine::Ref<engine::Text> RankText;
    engine::Ref<::PlayerAvatarUi> PlayerAvatar;
    engine::Ref<engine::Text> PlayerName;
    engine::Ref<engine::Text> PlayerPower;
    engine::Ref<engine::Text> PlayerLaurel;
    engine::Ref<engine::Button> ChallengeBtn;
    engine::Ref<engine::Button> PlayerDetailInfoBtn;
    engine::Ref<engine::Text> CostText;  // optional
    engine::Color CostlessColor{1.0f, 0.0f, 0.0f, 1.0f};
    engine::NodeRef LaurelChangeEstimate;
    engine::Ref<engine::Text> WinLaurel;
    engine::Ref<engine::Text> LoseLaurel;
    engine::Ref<engine::Image> ArenaRankIcon;
    engine::Ref<engine::Text> RankArenaScoreText;
    engine::Ref<engine::Text> RankNameText;
    engine::Ref<engine::Text> TournamentScoreText;

    // Raised by a row's challenge button with the player's id.
    static inline Event<const std::string&> ChallengePlayerAction;

    // Fills the row for the player in the arena arenaId ("1…" ranked, "3…" tournament, else junior).
    void SetData(const ArenaPlayerBriefInfo& brief, const std::string& arenaId, bool challengeMode);
    const ArenaPlayerBriefInfo& Brief() const { return _brief; }
    const std::string& ArenaId() const { return _arenaId; }

    // Hands the opponent row template to the callback, loading it on first use into the static cache (null
    // when it does not load).
    static void ArenaMatchOpponentItemTemplateAsync(std::function<void(const engine::Template*)> callback);
    static const engine::Template* CachedOpponentItemTemplate() { return _opponentItemTemplate; }

    static void ResetStaticFields();
    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ChallengeClick();
    void DetailClick();

    ArenaPlayerBriefInfo _brief;
    std::string _arenaId;
    EventToken _challengeToken = 0;
    EventToken _detailToken = 0;
    static inline const engine::Template* _opponentItemTemplate = nullptr;
};
