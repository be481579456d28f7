#pragma once
// The dice board's page in the event hub: the ring of tiles with their levels, the player's piece, the dice
// counts and buttons, the star bar, the event countdown and the purchase-refresh countdown. Every showing asks
// the server for the player's record; a single throw rolls the dice and walks the piece tile by tile (stars
// fly to the bar on the way), then shows the reward or the pick-a-card result; ten dice show their result
// pop-up and place the piece at once.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/Event.h"
#include "gamedata/rules/TimeSchedules.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Widgets.h"
#include "player/records/RecordMaps.h"
#include "ui/framework/ModelViewBase.h"
#include "ui/framework/ViewBase.h"

class AsynchronousLoadSpriteComponent;
class FixedNativeBugToggle;
class HopscotchDiceView;
class HopscotchRewardItemView;
class HopscotchViewTopPanel;
class PlotYieldList;
class ShowTimeText;
struct ThrowDiceData;

class HopscotchModelView : public ModelViewBase {
public:
    bool DataReady() const override { return !_hopscotchId.empty(); }
    const std::string& HopscotchId() const { return _hopscotchId; }
    // Posts the change notice only for a different id.
    void SetHopscotchId(std::string id) { SetValue(_hopscotchId, std::move(id)); }
    void Refresh() { InvokeDataChangeEvent(); }
    // Nothing while the player has no record of the event.
    void UpdateInternalData() override;

    std::vector<std::shared_ptr<::PlotYieldList>> PlotYieldClass;
    std::string NormalDice;
    std::string LuckyDice;
    bool StarYieldRefresh = false;
    int32_t NormalDiceNum = 0;
    int32_t LuckyDiceNum = 0;
    int32_t CurrentPosition = -1;
    int64_t NextRefreshPurchaseDiceTime = 0;
    bool ShowRefreshCD = false;
    ::EventTimeSchedule EventTimeSchedule;

private:
    std::string _hopscotchId;
};

class HopscotchView : public ViewBase<HopscotchModelView> {
public:
    static constexpr const char* TypeName = "HopscotchView";
    // Followed by the point in decimal.
    static constexpr const char* DiceFacePrefix = "Hopscotch/Sprites/DiceNumber_0";
    static constexpr const char* DiceTemplate = "Hopscotch/Prefabs/HopscotchDice";
    // Device setting: 1 while the skip-animation toggle is on.
    static constexpr const char* SkipAnimationKey = "HopscotchSkipDiceAnimation";
    static constexpr const char* UnknownAvatar = "Common/Sprites/UnknownPlayer";
    // Seconds: the roll shown from the press at most, the face shown, one move's tween, the pause after a move,
    // the level-up effect shown, and the wait before the star bar follows a flight.
    static constexpr double RollSeconds = 1.3;
    static constexpr double FaceSeconds = 1.0;
    static constexpr double MoveSeconds = 0.5;
    static constexpr double MovePauseSeconds = 0.1;
    static constexpr double LevelUpSeconds = 0.5;
    static constexpr double FlySeconds = 1.0;

    engine::Ref<engine::Button> NormalDiceButton;
    engine::Ref<engine::Button> TenDiceButton;
    engine::Ref<engine::Button> GetMoreDiceButton;
    engine::Ref<engine::Button> LuckyDiceButton;
    engine::Ref<engine::Button> RuleButton;
    engine::Ref<FixedNativeBugToggle> SkipToggle;
    engine::Ref<engine::Text> NormalDiceText;
    engine::Ref<engine::Text> LuckyDiceText;
    engine::NodeRef ExpiredMask;
    engine::NodeRef DiceContainer;
    engine::NodeRef DicePointWaiting;
    engine::NodeRef RefreshCountdownNode;
    engine::Ref<ShowTimeText> EventCountdown;
    engine::Ref<ShowTimeText> RefreshCountdown;
    engine::NodeRef Piece;
    engine::Ref<AsynchronousLoadSpriteComponent> PieceAvatar;
    engine::NodeRef StartNode;
    // The ring's slots in tile order; one tile item is placed in each.
    std::vector<engine::NodeRef> Slots;
    engine::Ref<HopscotchRewardItemView> NormalItemTemplate;
    engine::Ref<HopscotchRewardItemView> SpecialItemTemplate;
    engine::Ref<HopscotchRewardItemView> StarItemTemplate;
    engine::Ref<HopscotchViewTopPanel> TopPanel;

    // Each time the hub shows the tab: the piece's picture, and the player's record asked for again.
    void SetData(const std::string& eventId);
    void NormalDiceButtonClick();
    void TenDiceButtonClick();
    void LuckyDiceButtonClick();
    void ConfirmLuckyDice(int32_t point);
    void OpenPurchase();

    const std::string& EventId() const { return _eventId; }
    // The tile the piece stands on (-1: the start node).
    int32_t PieceTile() const { return _pieceTile; }
    bool Walking() const { return _walking; }
    const std::vector<engine::Ref<HopscotchRewardItemView>>& Tiles() const { return _tiles; }
    HopscotchDiceView* Dice() const;
    const std::string& StarIconPath() const { return _starIconPath; }

    static void RegisterType();

protected:
    void Refresh() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool SkipAnimation() const;
    void LoadDice();
    void CreateTiles();
    // The slot of a tile index; an index at or past the slots wraps round them (logged).
    int32_t SlotOf(int32_t index) const;
    void PlacePiece(int32_t index);
    void StartCountdowns();
    void Unbind();
    engine::Routine StartWalk(int32_t step, std::shared_ptr<ThrowDiceData> data);
    engine::Routine WaitForFly(int32_t slot);

    std::string _eventId;
    int32_t _pieceTile = -1;
    bool _isLucky = false;
    int64_t _pressTime = 0;
    bool _walking = false;
    Dict<int32_t> _levelCopy;
    std::vector<engine::Ref<HopscotchRewardItemView>> _tiles;
    engine::NodeRef _dice;
    bool _diceLoading = false;
    uint64_t _diceRequest = 0;
    std::string _starIconPath;

    std::vector<std::pair<engine::Ref<engine::Button>, EventToken>> _clicks;
    EventToken _skipToken = 0;
    Event<>::Subscription _created, _purchased;
    Event<const std::shared_ptr<ThrowDiceData>&>::Subscription _thrown, _thrownTen;
};
