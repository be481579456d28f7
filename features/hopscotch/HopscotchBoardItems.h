#pragma once
// The parts of the dice board page: the dice (its face, number and rolling animation), one tile of the ring
// (its level, icon, points or rewards, level-up effect and level table), the star bar over the prizes of the
// player's star level, and one star prize with its collect button.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"

class FloatTarget;
class PlotYieldClass;
class PlotYieldList;
class StarRewardClass;
class UiYield;

namespace Hopscotch {
// The share of the star bar reached with `points` over prizes of ascending thresholds: each prize owns an equal
// share, filled linearly from the previous threshold to its own; not capped at 1. A first threshold of 0 or
// below counts as reached instead of being divided by, and so does a threshold equal to the one before it.
float StarProgress(const std::vector<std::shared_ptr<StarRewardClass>>& prizes, int32_t points);
// The star prizes of the player's current star level (level 0 without a record) and the star points held;
// an empty list when the event or the level is unknown.
std::pair<const std::vector<std::shared_ptr<StarRewardClass>>*, int32_t> StarState(const std::string& id);
// The tile's content at a level; a level past the listed ones gives the last listed one, a negative one the
// first. Null for a tile without levels.
const PlotYieldClass* TileEntry(const PlotYieldList& tile, int32_t level);
// The tile's levels in the event's design; null when the event or the tile is unknown.
const PlotYieldList* Tile(const std::string& id, int32_t tile);
// The record's level of a tile (0 when the record or the tile has none).
int32_t TileLevel(const std::string& id, int32_t tile);
}  // namespace Hopscotch

class HopscotchDiceView : public engine::Component {
public:
    static constexpr const char* TypeName = "HopscotchDiceView";

    engine::Ref<engine::Text> NumText;
    engine::Ref<engine::Image> FaceImage;
    engine::NodeRef RollAnimation;

    void SetNum(int32_t n);
    // Loads the face's sprite and shows the face when it arrives (unless hidden again meanwhile).
    void SetImage(const std::string& path);
    void ShowDice(bool show);
    void ControlAnimation(bool show);

    static void RegisterType();

private:
    uint64_t _faceRequest = 0;
};

class HopscotchRewardItemView : public engine::Component {
public:
    static constexpr const char* TypeName = "HopscotchRewardItemView";

    // One node per level; only the node of the tile's level shows.
    std::vector<engine::NodeRef> LevelNodes;
    engine::Ref<engine::Text> LevelText;
    engine::Ref<engine::Image> Icon;
    engine::Ref<engine::Text> NumberText;
    engine::Ref<::UiYield> RewardList;
    engine::Ref<::FloatTarget> FloatTarget;
    engine::NodeRef LevelUpEffect;
    engine::Ref<engine::Button> DescriptionButton;
    // Text keys of a card-flop tile's float tip.
    std::string FloatTitleKey;
    std::string FloatDescKey;

    void SetData(const std::string& eventId, int32_t index, int32_t level);
    void ShowLevel(bool show);
    // Flies the icon to the target as an item and plays the reward list's flight.
    void FlyAnimation(engine::Node* target);
    void DescriptionButtonClick();

    int32_t Index() const { return _index; }
    int32_t Level() const { return _level; }

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void LoadIcon(const std::string& path);
    void ShowFloatTip();

    std::string _eventId;
    int32_t _index = -1;
    int32_t _level = 0;
    EventToken _descToken = 0;
};

class HopscotchViewPrizeItem : public engine::Component {
public:
    static constexpr const char* TypeName = "HopscotchViewPrizeItem";

    engine::Ref<engine::Text> NeedText;
    engine::Ref<::UiYield> RewardList;
    engine::Ref<engine::Button> CollectButton;
    engine::NodeRef CollectablePanel;
    engine::NodeRef CollectedMark;

    // (event id, prize index).
    void SetData(const std::pair<std::string, int32_t>& prize);
    void RefreshView();
    void CollectButtonClick();

    int32_t Index() const { return _index; }

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string _eventId;
    int32_t _index = -1;
    EventToken _collectToken = 0;
    Event<>::Subscription _collected;
};

class HopscotchViewTopPanel : public engine::Component {
public:
    static constexpr const char* TypeName = "HopscotchViewTopPanel";

    engine::Ref<engine::Text> StarText;
    engine::Ref<engine::Slider> StarBar;
    engine::NodeRef PrizeContent;
    engine::Ref<HopscotchViewPrizeItem> PrizeTemplate;

    void SetData(const std::string& eventId);
    // Redraws when an event is set.
    void HopscotchRefresh();
    void RefreshView();

    const std::vector<engine::Ref<HopscotchViewPrizeItem>>& Prizes() const { return _prizes; }

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string _eventId;
    std::vector<engine::Ref<HopscotchViewPrizeItem>> _prizes;
    std::vector<std::pair<std::string, int32_t>> _prizeData;
    Event<>::Subscription _collected;
};

void RegisterHopscotchBoardItems();
