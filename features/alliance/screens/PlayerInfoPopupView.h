#pragma once
// The player card "PlayerInfoPopupView": another player's profile as "show_player" returns it (name, avatar,
// rank, laurels, kingdom, ranked arena, online state, the shown team and its power, alliance and position,
// achievements), and for a fellow member whom the viewer's position outranks, the kick and appointment buttons.

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "player/PlayerEnums.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ModelViewBase.h"
#include "ui/params/PlayerInfoPopupViewParam.h"

class PlayerAchievementItemCard;
class PlayerAvatarUi;
class PlayerInfoHeroAndTroopItemCard;
struct ShowPlayerInfoReturnDataUserData;

class PlayerInfoPopupViewModelView : public ModelViewBase {};

class PlayerInfoPopupView : public AbstractUiViewBase<PlayerInfoPopupViewModelView> {
public:
    using ViewParam = PlayerInfoPopupViewParam;
    static constexpr const char* Name = "PlayerInfoPopupView";
    static constexpr const char* ConfirmViewName = "AllianceChangeJurisdictionConfirmPopupView";
    static constexpr const char* VersionDialogName = "ClientNotMatchDialog";
    static constexpr int32_t NoAlliance = -2;
    static constexpr int32_t KickValue = -1;
    static constexpr int32_t MemberPosition = 7;

    engine::NodeRef StartPanel;
    engine::NodeRef InfoPanel;
    engine::Ref<engine::Text> VersionText;
    engine::Ref<engine::Text> NameText;
    engine::Ref<PlayerAvatarUi> Avatar;
    engine::Ref<engine::Text> RankText;
    engine::Ref<engine::Text> LaurelText;
    engine::Ref<engine::Text> KingdomText;
    engine::NodeRef RankArenaBlock;
    engine::Ref<engine::Text> ScoreText;
    engine::Ref<engine::Text> RankNameText;
    engine::NodeRef OnlineMark;
    engine::Ref<engine::Text> OnlineText;
    engine::Ref<engine::Text> TeamTitleText;
    engine::Ref<engine::Text> TeamPowerText;
    std::vector<engine::Ref<PlayerInfoHeroAndTroopItemCard>> SlotCards;
    engine::NodeRef AllianceBlock;
    engine::NodeRef NoAllianceText;
    engine::Ref<engine::Text> AllianceNameText;
    engine::Ref<engine::Text> PositionText;
    engine::Ref<engine::Text> JoinedText;
    engine::Ref<engine::Image> FlagImage;
    engine::Ref<engine::Image> IconImage;
    engine::Ref<engine::Button> KickButton;
    engine::Ref<engine::Button> AppointButton;
    engine::Ref<engine::Text> AppointText;
    engine::Ref<engine::Button> AllianceDetailsButton;
    engine::NodeRef AchievementParent;
    engine::Ref<PlayerAchievementItemCard> AchievementTemplate;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }
    // A ViewParam asks for the player; anything else is ignored.
    void SetData(const std::any& param) override;

    // The viewer of position a may act on a member of position v.
    static bool Permit(int32_t a, int32_t v);
    // The positions the viewer of position a may offer; none for a above 2.
    static std::vector<int32_t> OfferedPositions(int32_t a);
    // How many members a position holds at most (1 to 6); 0 for any other.
    static int32_t Capacity(int32_t position);
    // The label and value of an achievement key; none for no row.
    std::optional<std::pair<std::string, std::string>> AchievementInfo(const std::string& key) const;

    void KickClick();
    void AppointClick();
    void PositionChosen(int32_t position);
    void AllianceDetailsClick();
    int32_t ChangeValue() const { return _changeValue; }
    const std::shared_ptr<ShowPlayerInfoReturnDataUserData>& Record() const { return _record; }

    static void RegisterType();

protected:
    void Refresh() override {}
    void AfterBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    void Received(const std::shared_ptr<ShowPlayerInfoReturnDataUserData>& record);
    void Draw();
    void DrawAlliance();
    void DrawPositionButtons();
    void DrawAchievements();
    void Confirm();
    int32_t ShownPosition() const;
    std::optional<int32_t> ViewerPosition() const;

    std::string _playerId;
    std::string _playerName;
    std::string _arenaId;
    std::string _shownTeamId;
    GdsEnumSpecialTeamType _shownTeamType = GdsEnumSpecialTeamType::None;
    int32_t _changeValue = NoAlliance;
    std::shared_ptr<ShowPlayerInfoReturnDataUserData> _record;
    std::vector<engine::Ref<PlayerAchievementItemCard>> _achievements;
    std::vector<std::pair<engine::Ref<engine::Button>, EventToken>> _tokens;
    std::shared_ptr<void> _positionSubscription;
};
