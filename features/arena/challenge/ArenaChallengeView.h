#pragma once
// The screen "ArenaChallengeView", the last one before every fight of the junior arena, the ranked arena and
// the tournament: the player and the chosen opponent side by side (names, alliances, laurels or scores, ranks
// or tiers, power), the player's attacking teams in a paged row and the opponent's defence team, the stakes,
// and the fight button. The button runs the kind's checks, then one routine preloads the battle's assets,
// sends the kind's fight-begin command, waits for its reply, opens the battle interface and enters the battle
// scene; clearing the Normal layer at its end closes this screen.

#include <any>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Event.h"
#include "features/arena/challenge/ArenaChallengeModelView.h"
#include "foundation/ui/FloatTarget.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Widgets.h"
#include "ui/cards/TeamEditorState.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/UiLayerEnum.h"
#include "ui/params/ArenaParams.h"

class ArenaTeamItem;
class PlayerAvatarUi;
class SpecialScrollRect;
class TeamData;

namespace engine {
class Animator;
}

class ArenaChallengeView : public AbstractUiViewBase<ArenaChallengeModelView> {
public:
    using ArenaChallengeViewParam = ::ArenaChallengeViewParam;

    static constexpr const char* Name = "ArenaChallengeView";
    static constexpr const char* Path = "Arena/Templates/ArenaChallengeView";
    static constexpr UiLayerEnum Layer = UiLayerEnum::Normal;
    static constexpr const char* OpponentPopupName = "ArenaMatchOpponentPopup";
    static constexpr const char* SearchViewName = "RankArenaSearchView";
    static constexpr const char* ClientNotMatchDialogName = "ClientNotMatchDialog";
    static constexpr const char* AttackTeamKeyFormat = "{0}-Season{1}-AttackTeam";

    // The team the screen shows and fights with; none while no challenge screen is open.
    static inline std::optional<std::string> SelectTeamId;
    // The five hero positions in order; never reset.
    static constexpr const std::array<std::string_view, 5>& HeroKeyList = TeamEditorState::HeroKeyList;
    // Raised when the screen closes: true when the opponent search should open again.
    static inline Event<bool> NeedAutoShowSearchViewAction;

    // Own side.
    engine::Ref<engine::Text> MyName;
    engine::Ref<engine::Text> MyAllianceName;
    engine::Ref<engine::Text> MyLaurel;
    engine::Ref<engine::Text> MyRank;
    engine::Ref<engine::Text> MyPower;
    engine::Ref<engine::Text> MyRankArenaRankName;
    engine::Ref<::PlayerAvatarUi> MyAvatar;
    engine::Ref<engine::Image> CupImg;
    // Opponent side.
    engine::Ref<engine::Text> EnemyName;
    engine::Ref<engine::Text> EnemyAllianceName;
    engine::Ref<engine::Text> EnemyLaurel;
    engine::Ref<engine::Text> EnemyRank;
    engine::Ref<engine::Text> EnemyRankArenaRankName;
    engine::Ref<engine::Text> EnemyPower;
    engine::Ref<engine::Text> DefentTeamName;
    engine::Ref<::PlayerAvatarUi> EnemyAvatar;
    engine::Ref<engine::Image> EnemyCupImg;
    engine::Ref<ArenaTeamItem> EnemyTeamItem;
    // Own teams.
    engine::Ref<::SpecialScrollRect> ScrollRect;
    engine::NodeRef MyTeamItemContent;
    std::vector<engine::NodeRef> TeamMark;
    engine::Ref<engine::Text> CurrentTeamIndexText;
    // Stakes.
    engine::Ref<engine::Text> WinLaurel;
    engine::Ref<engine::Text> LoseLaurel;
    engine::NodeRef LootInfo;
    engine::NodeRef RankingFightInfo;
    engine::Ref<engine::AdvancedText> RankingIntegral;
    engine::Ref<engine::AdvancedText> RankingScore;
    engine::NodeRef TournamentFightInfo;
    engine::Ref<engine::AdvancedText> TournamentWinScoreText;
    engine::NodeRef EnergyBox;
    engine::NodeRef TournamentEnergyBox;
    // Buttons.
    engine::Ref<engine::Button> FightButton;
    engine::Ref<engine::Button> RematchButton;
    engine::Ref<engine::Button> InfoButton;
    engine::Ref<engine::Button> EditTeamButton;
    engine::Ref<engine::Button> PlayerDetailBtn;
    engine::Ref<engine::Button> FunctionalCloseBtn;
    engine::Ref<::FloatTarget> InfoTarget;
    engine::Ref<engine::Text> TitleText;
    engine::Ref<engine::Animator> Animator;

    // Keys of the player's teams sorted as integers; the ranked and tournament's single attacking team.
    std::vector<std::string> KeyList;
    const std::vector<std::string> RankArenaTeamKeyList{"0"};

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, Layer); }
    std::function<void()> BeClosedByEscapeBtnEvent() override;

    // An ArenaChallengeViewParam (shared) becomes the model's data; anything else is ignored.
    void SetData(const std::any& param) override;

    void FightButtonClick();
    void NormalArenaFightButtonClick();
    void RankArenaFightButtonClick();
    void TournamentFightButtonClick();
    void ConfirmFight();
    void RematchButtonClick();
    void InfoButtonClick();
    void InfoClick(FloatViewAlignmentType alignment, float disX, float disY);
    void EditTeamButtonClick();
    void PlayerDetailBtnClick();
    void ScrollTeam(SpecialScrollRect* scroll, int32_t index, bool flag);
    void RefreshTeamIndex(int32_t index);
    void ManualClose();
    void CloseMethod() override;

    const std::vector<engine::Ref<ArenaTeamItem>>& ArenaTeamItems() const { return _arenaTeamItems; }
    bool NeedAutoShowSearchView() const { return _needAutoShowSearchView; }
    bool Fighting() const { return _startFightCor.IsRunning(); }

    static void ResetStaticFields();
    static void Register();

protected:
    void Refresh() override;
    void PreparePreLoadResources() override;
    void ClearPreloadResources() override;
    void ShowDefaultData() override;
    void TransFromDefaultDataToRealData() override;
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    engine::Routine StartFightRoutine();
    engine::Routine SendCommandRoutine();
    // Ends a start that cannot go on: the mask goes, the button and the back key work again.
    void EndFightRun();
    // The row data of the kind: every junior team, else the single team "0".
    const std::vector<std::string>& RowKeys();
    // The kind's team set; null for another kind or without a player.
    const Dict<TeamData>* KindTeams();
    // The team of the kind's set, or null when the set lacks it.
    const TeamData* KindTeam(const std::string& teamId);
    void ShowPower();
    void ShowOwnRows();
    void ShowEnemyTeam();
    void ShowFormationName();
    // The notice tip of a team without heroes when the kind's set lacks the team or it has none.
    bool TipWhenEmpty(const std::string& teamId);

    std::vector<engine::Ref<ArenaTeamItem>> _arenaTeamItems;
    engine::RoutineHandle _startFightCor;
    int32_t _winChange = 0;
    int32_t _loseChange = 0;
    bool _needAutoShowSearchView = true;
    bool _isRevenge = false;
    std::optional<std::string> _recordId;
    std::shared_ptr<TemplateUnit> _arenaTeamItemResource;
    std::vector<std::pair<engine::Ref<engine::Button>, EventToken>> _buttonTokens;
    EventToken _scrollToken = 0;
};
