/*
 * Draws the pieces of the dice board and keeps them in step with the player's record of one event.
 * Shared helpers look up the event's design row and the record by event id and combine them into
 * star progress, star prizes and tile levels; the views call these helpers on each redraw and
 * cache little beyond an id, an index and a shown level. The star panel builds one prize item per
 * prize of the current star level. A click on a prize starts a collect command, and both panel and
 * items redraw on the collect success event. Listeners are attached on enable and dropped on
 * disable, and the types must be registered before use.
 */
#include "features/hopscotch/HopscotchBoardItems.h"

#include <algorithm>

#include "base/CompositeFormat.h"
#include "features/hopscotch/HopscotchCommands.h"
#include "features/hopscotch/HopscotchTileInfoPopupView.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/game/GetSpriteUtil.h"
#include "foundation/ui/FloatTarget.h"
#include "gamedata/records/events/GdsHopscotch.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"
#include "player/UserData.h"
#include "player/records/SummonRecords.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/widgets/CollectFlyAnimationManager.h"
#include "ui/widgets/FloatView.h"
#include "ui/widgets/FloatViewType.h"
#include "ui/widgets/UiYield.h"

using PlinthUtils::Utility;

// ---- shared rules ----

float Hopscotch::StarProgress(const std::vector<std::shared_ptr<StarRewardClass>>& prizes, int32_t points) {
    const size_t n = prizes.size();
    if (n == 0) return 0.0f;
    // A missing prize entry counts as a threshold of 0.
    auto threshold = [&](size_t i) { return prizes[i] ? prizes[i]->StarCount : 0; };
    // The last prize is the fallback when every threshold is reached, so points beyond the last
    // one extrapolate above 1. With thresholds 10, 30, 60 and 90 points, k is 2 and the result is
    // (60 / 30 + 2) / 3, about 1.33.
    size_t k = n - 1;
    for (size_t i = 0; i < n; ++i)
        if (points < threshold(i)) {
            k = i;
            break;
        }
    const float count = static_cast<float>(n);
    const float p = static_cast<float>(points);
    // The first prize has no predecessor, so its share is filled from 0: 5 points towards 10 with
    // three prizes give 5 / 10 / 3, about 0.17.
    if (k == 0) {
        const float first = static_cast<float>(threshold(0));
        // A prize due at 0 points or below is reached: nothing to divide by.
        if (first <= 0.0f) return 1.0f / count;
        return p / first / count;
    }
    const float previous = static_cast<float>(threshold(k - 1));
    const float span = static_cast<float>(threshold(k)) - previous;
    // With ascending thresholds this is met only through the fallback, when the last two are
    // equal: 10, 30, 30 and 40 points give 3 / 3, a full bar.
    if (span == 0.0f) return static_cast<float>(k + 1) / count;
    // The k shares before this one are full and the current one is partly filled. Thresholds 10,
    // 30, 60 with 20 points give (10 / 20 + 1) / 3 = 0.5.
    return ((p - previous) / span + static_cast<float>(k)) / count;
}

std::pair<const std::vector<std::shared_ptr<StarRewardClass>>*, int32_t> Hopscotch::StarState(const std::string& id) {
    // Static, because the function returns a pointer to it; callers dereference the list pointer
    // without a null check, so it must be non-null on each path.
    static const std::vector<std::shared_ptr<StarRewardClass>> none;
    const GdsHopscotch* design = OptionalRecord(GdsManager::IdHopscotchDictionary, id);
    const HopscotchData* record = Hopscotch::Record(id);
    const int32_t level = record ? record->CurrentStarYieldLevel : 0;
    const int32_t points = record ? record->StarPoint : 0;
    // The sign is tested before the cast, since a negative level would turn into a huge index. The
    // points are still returned with the empty list.
    if (!design || level < 0 || static_cast<size_t>(level) >= design->StarYield.size()) return {&none, points};
    return {&design->StarYield[static_cast<size_t>(level)], points};
}

const PlotYieldClass* Hopscotch::TileEntry(const PlotYieldList& tile, int32_t level) {
    const auto& levels = tile.PlotYieldClasses;
    // Must come before the clamp: size() - 1 on an empty list would wrap to the largest size_t.
    if (levels.empty()) return nullptr;
    // With three levels listed, level -1 reads entry 0 and level 5 reads entry 2. The pointer
    // returned is owned by the tile's design data, not by the caller.
    const size_t at = std::min(static_cast<size_t>(std::max(level, 0)), levels.size() - 1);
    return levels[at].get();
}

const PlotYieldList* Hopscotch::Tile(const std::string& id, int32_t tile) {
    const GdsHopscotch* design = OptionalRecord(GdsManager::IdHopscotchDictionary, id);
    if (!design || tile < 0 || static_cast<size_t>(tile) >= design->PlotYield.size()) return nullptr;
    return design->PlotYield[static_cast<size_t>(tile)].get();
}

int32_t Hopscotch::TileLevel(const std::string& id, int32_t tile) {
    const HopscotchData* record = Hopscotch::Record(id);
    if (!record || !record->CardLevelDictionary) return 0;
    // The dictionary is keyed by the tile index as decimal text, so tile 7 is found under "7".
    const int32_t* level = record->CardLevelDictionary->get(std::to_string(tile));
    return level ? *level : 0;
}

namespace hopscotch_items {

GetSpriteUtil::SpriteAction ShowOn(engine::Image* image) {
    // The callback keeps an engine reference and resolves it when the sprite arrives, so an image
    // that is gone by then is skipped.
    return [target = engine::Ref<engine::Image>(image)](const engine::AssetRef& sprite, engine::Object*) {
        if (engine::Image* shown = target.Get()) shown->sprite = sprite;
    };
}

template <class T>
engine::ComponentType* NewType(const char* name) {
    auto& registry = engine::ComponentRegistry::Instance();
    // Null tells the caller that the type is already registered, so its fields are not added a
    // second time.
    if (registry.Find(name)) return nullptr;
    return &registry.Register<T>(name, engine::PhaseNone);
}

}  // namespace hopscotch_items

// ---- dice ----

void HopscotchDiceView::SetNum(int32_t n) { Utility::SetTextContent(NumText, n); }

void HopscotchDiceView::SetImage(const std::string& path) {
    engine::Image* face = FaceImage.Get();
    if (!face) return;
    // Each load gets a new number, and the callback compares its own with the latest. If face 1 is
    // requested and then face 2, a late sprite for face 1 finds the counter at 2 and is dropped.
    const uint64_t request = ++_faceRequest;
    GetSpriteUtil::GetSpriteAsync(
        path,
        [self = engine::Ref<HopscotchDiceView>(this), request](const engine::AssetRef& sprite, engine::Object*) {
            HopscotchDiceView* dice = self.Get();
            engine::Image* image = dice ? dice->FaceImage.Get() : nullptr;
            if (!image || dice->_faceRequest != request) return;
            image->sprite = sprite;
            // The node is switched on only after the sprite is set, so the previous face does not
            // flash up.
            image->GetNode()->SetActive(true);
        },
        face);
}

void HopscotchDiceView::ShowDice(bool show) {
    // A face still loading stays hidden.
    if (!show) ++_faceRequest;
    // Showing acts at once with whatever sprite the image holds; it neither waits for nor cancels
    // a pending load.
    if (engine::Image* face = FaceImage.Get()) face->GetNode()->SetActive(show);
}

void HopscotchDiceView::ControlAnimation(bool show) { Utility::SetActive(RollAnimation, show); }

void HopscotchDiceView::RegisterType() {
    using T = HopscotchDiceView;
    if (engine::ComponentType* type = hopscotch_items::NewType<T>(TypeName)) {
        engine::AddField(*type, "NumText", &T::NumText);
        engine::AddField(*type, "FaceImage", &T::FaceImage);
        engine::AddField(*type, "RollAnimation", &T::RollAnimation);
    }
}

// ---- tile ----

void HopscotchRewardItemView::SetData(const std::string& eventId, int32_t index, int32_t level) {
    // Item views can be given new data repeatedly, so this method resets what an earlier tile may
    // have left before it fills in the parts that belong to the new tile type.
    _eventId = eventId;
    _index = index;
    const PlotYieldList* tile = Hopscotch::Tile(eventId, index);
    const int32_t listed = tile ? static_cast<int32_t>(tile->PlotYieldClasses.size()) : 0;
    // A level past the listed ones shows the last listed one.
    _level = listed > 0 ? std::clamp(level, 0, listed - 1) : std::max(level, 0);
    Utility::ShowOneNode(&LevelNodes, _level);
    // Levels are zero-based in the data and one-based on screen: level 0 reads "Lv.1".
    Utility::SetTextContent(LevelText, base::Format("Lv.{0}", {_level + 1}));
    // Drops the click handler of the previous tile; only the FlopPlot case sets one again. The
    // leading :: is needed because the member FloatTarget hides the class of the same name.
    if (::FloatTarget* target = FloatTarget.Get()) target->ClickDownEvent = nullptr;
    const PlotYieldClass* entry = tile ? Hopscotch::TileEntry(*tile, _level) : nullptr;
    engine::Image* icon = Icon.Get();
    // Visibility follows the entry of the shown level, while the sprite loaded below comes from
    // the first level's entry.
    if (icon) icon->GetNode()->SetActive(entry && !entry->IconPath.empty());
    // Level nodes, level text and icon visibility are already updated here; without an entry the
    // number and reward list keep their earlier content.
    if (!entry) return;
    const PlotYieldClass* first = Hopscotch::TileEntry(*tile, 0);
    switch (entry->PlotType) {
        case PlotType::StarPlot:
            LoadIcon(first->IconPath);
            Utility::SetTextContent(NumberText, entry->PlotValue);
            break;
        case PlotType::FlopPlot:
            LoadIcon(first->IconPath);
            // The handler holds an engine reference rather than this, so a click that outlives the
            // tile does nothing.
            if (::FloatTarget* target = FloatTarget.Get())
                target->ClickDownEvent = [self = engine::Ref<HopscotchRewardItemView>(this)](FloatViewAlignmentType,
                                                                                             float, float) {
                    if (HopscotchRewardItemView* item = self.Get()) item->ShowFloatTip();
                };
            break;
        case PlotType::BlankPlot:
            if (::UiYield* rewards = RewardList.Get()) rewards->Init(entry->PlotYield);
            break;
    }
}

void HopscotchRewardItemView::LoadIcon(const std::string& path) {
    engine::Image* icon = Icon.Get();
    // An empty path starts no load and leaves the present sprite in place.
    if (icon && !path.empty()) GetSpriteUtil::GetSpriteAsync(path, hopscotch_items::ShowOn(icon), icon);
}

void HopscotchRewardItemView::ShowFloatTip() {
    // The tip is anchored to the icon, or to the tile's own node when no icon is bound.
    const engine::NodeRef place(Icon.Get() ? Icon.Get()->GetNode() : GetNode());
    const ::FloatTarget* target = FloatTarget.Get();
    const float x = target ? target->DisX : 0.0f, y = target ? target->DisY : 0.0f;
    const std::string title = I18N::GetString(FloatTitleKey), desc = I18N::GetString(FloatDescKey);
    // The lambda copies only locals, not this, so the window can be filled in even if the tile has
    // gone by the time the view is handed over.
    ViewHelper::ShowNormalFloatWindow(FloatViewType::Normal, [=](FloatView* view) {
        if (view) view->NormalSetData(place.Get(), title, desc, FloatViewAlignmentType::BottomMiddle, x, y);
    });
}

void HopscotchRewardItemView::ShowLevel(bool show) { Utility::SetActive(LevelUpEffect, show); }

void HopscotchRewardItemView::FlyAnimation(engine::Node* target) {
    // The icon flight and the reward flight are independent: a missing widget skips only its own,
    // and the target applies to the icon alone.
    if (engine::Image* icon = Icon.Get())
        CollectFlyAnimationManager::FlyBetweenUi(icon->GetNode(), icon->sprite, icon->GetNode(), target,
                                                 FlyType::NormalItem);
    if (::UiYield* rewards = RewardList.Get()) rewards->FlyAnimation();
}

void HopscotchRewardItemView::DescriptionButtonClick() {
    // The popup gets the level from the record, not _level, which is clamped to the listed levels
    // and dates from the last SetData.
    if (UiManager* manager = UiManager::Instance())
        manager->ShowUi(HopscotchTileInfoPopupView::Name,
                        HopscotchTileLevel{_eventId, _index, Hopscotch::TileLevel(_eventId, _index)});
}

void HopscotchRewardItemView::OnEnable() {
    // The listener captures this directly, so it has to be removed in OnDisable before the
    // component can go away.
    _descToken = Utility::AddButtonClickListener(DescriptionButton, [this] { DescriptionButtonClick(); });
}

void HopscotchRewardItemView::OnDisable() {
    if (_descToken) Utility::RemoveButtonClickListener(DescriptionButton, _descToken);
    // Token 0 means no listener, which makes a repeated disable do nothing.
    _descToken = 0;
}

void HopscotchRewardItemView::RegisterType() {
    using T = HopscotchRewardItemView;
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find(TypeName)) return;
    auto& type = registry.Register<T>(TypeName);
    engine::AddField(type, "LevelNodes", &T::LevelNodes);
    engine::AddField(type, "LevelText", &T::LevelText);
    engine::AddField(type, "Icon", &T::Icon);
    engine::AddField(type, "NumberText", &T::NumberText);
    engine::AddField(type, "RewardList", &T::RewardList);
    engine::AddField(type, "FloatTarget", &T::FloatTarget);
    engine::AddField(type, "LevelUpEffect", &T::LevelUpEffect);
    engine::AddField(type, "DescriptionButton", &T::DescriptionButton);
    engine::AddField(type, "FloatTitleKey", &T::FloatTitleKey);
    engine::AddField(type, "FloatDescKey", &T::FloatDescKey);
}

// ---- star prize ----

void HopscotchViewPrizeItem::SetData(const std::pair<std::string, int32_t>& prize) {
    _eventId = prize.first;
    _index = prize.second;
    RefreshView();
}

void HopscotchViewPrizeItem::RefreshView() {
    const auto [prizes, points] = Hopscotch::StarState(_eventId);
    // An index outside the current star level's prizes, such as the initial -1, leaves the widgets
    // as they are.
    if (_index < 0 || static_cast<size_t>(_index) >= prizes->size() || !(*prizes)[static_cast<size_t>(_index)]) return;
    const StarRewardClass& prize = *(*prizes)[static_cast<size_t>(_index)];
    Utility::SetTextContent(NeedText, prize.StarCount);
    if (::UiYield* rewards = RewardList.Get()) rewards->Init(prize.StarReward);
    const HopscotchData* record = Hopscotch::Record(_eventId);
    // States are keyed by the prize index as text. Only the value 1 means collected; a missing
    // record, dictionary or key counts as not collected.
    const int32_t* state =
        record && record->MultiRewardDictionary ? record->MultiRewardDictionary->get(std::to_string(_index)) : nullptr;
    // Collected whatever the points say.
    const bool collected = state && *state == 1;
    // Reaching the threshold exactly is enough: 30 points make a prize of 30 collectable, unless
    // its state is already 1.
    const bool collectable = !collected && points >= prize.StarCount;
    Utility::SetActive(CollectedMark, collected);
    if (engine::Button* button = CollectButton.Get()) button->GetNode()->SetActive(collectable);
    Utility::SetActive(CollectablePanel, collectable);
}

void HopscotchViewPrizeItem::CollectButtonClick() {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    if (!user || _eventId.empty()) return;
    // The mask goes up before the command runs. The item is not redrawn here but when the collect
    // success event arrives.
    ViewHelper::ShowCommonMask(true);
    std::make_shared<CollectHopscotchCommand>(UserDataUpdateManager::Time, user, _eventId, _index)->Execute();
}

void HopscotchViewPrizeItem::OnEnable() {
    _collectToken = Utility::AddButtonClickListener(CollectButton, [this] { CollectButtonClick(); });
    _collected = ViewRespondListener::CollectHopscotchSuccessEvent.Subscribe([this] { RefreshView(); });
}

void HopscotchViewPrizeItem::OnDisable() {
    if (_collectToken) Utility::RemoveButtonClickListener(CollectButton, _collectToken);
    _collectToken = 0;
    // Ends the event subscription, whose callback also captures this.
    _collected.Reset();
}

void HopscotchViewPrizeItem::RegisterType() {
    using T = HopscotchViewPrizeItem;
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find(TypeName)) return;
    auto& type = registry.Register<T>(TypeName);
    engine::AddField(type, "NeedText", &T::NeedText);
    engine::AddField(type, "RewardList", &T::RewardList);
    engine::AddField(type, "CollectButton", &T::CollectButton);
    engine::AddField(type, "CollectablePanel", &T::CollectablePanel);
    engine::AddField(type, "CollectedMark", &T::CollectedMark);
}

// ---- star bar ----

void HopscotchViewTopPanel::SetData(const std::string& eventId) {
    _eventId = eventId;
    RefreshView();
}

void HopscotchViewTopPanel::HopscotchRefresh() {
    // The success event can arrive while the panel is enabled but has not been given an event id
    // yet.
    if (!_eventId.empty()) RefreshView();
}

void HopscotchViewTopPanel::RefreshView() {
    const auto [prizes, points] = Hopscotch::StarState(_eventId);
    Utility::SetTextContent(StarText, points);
    // StarProgress may exceed 1 once the last threshold is passed, so it is capped for the slider
    // here.
    Utility::SetSlider(StarBar, std::min(1.0f, Hopscotch::StarProgress(*prizes, points)));
    // Rebuilt on each redraw because a collect reply can change the star level, and with it the
    // number of prizes.
    _prizeData.clear();
    for (size_t i = 0; i < prizes->size(); ++i) _prizeData.emplace_back(_eventId, static_cast<int32_t>(i));
    HopscotchViewPrizeItem* prizeTemplate = PrizeTemplate.Get();
    // Text and slider are already up to date at this point; only the prize list needs the
    // template.
    if (!prizeTemplate) return;
    // The template serves as the model for the items and is not itself a prize, so it stays
    // hidden.
    prizeTemplate->GetNode()->SetActive(false);
    // Items go under PrizeContent, or beside the template when no container is bound. SetData
    // redraws each item, so after a collect an enabled item may redraw twice, with the same
    // result.
    Utility::RefreshItemList<HopscotchViewPrizeItem, std::pair<std::string, int32_t>>(
        _prizes, &_prizeData, prizeTemplate,
        [](HopscotchViewPrizeItem* item, const std::pair<std::string, int32_t>& prize) { item->SetData(prize); },
        PrizeContent.Get() ? PrizeContent.Get() : prizeTemplate->GetNode()->Parent());
}

void HopscotchViewTopPanel::OnEnable() {
    _collected = ViewRespondListener::CollectHopscotchSuccessEvent.Subscribe([this] { HopscotchRefresh(); });
}

void HopscotchViewTopPanel::OnDisable() { _collected.Reset(); }

void HopscotchViewTopPanel::RegisterType() {
    using T = HopscotchViewTopPanel;
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find(TypeName)) return;
    auto& type = registry.Register<T>(TypeName);
    engine::AddField(type, "StarText", &T::StarText);
    engine::AddField(type, "StarBar", &T::StarBar);
    engine::AddField(type, "PrizeContent", &T::PrizeContent);
    engine::AddField(type, "PrizeTemplate", &T::PrizeTemplate);
}

void RegisterHopscotchBoardItems() {
    // Calling this again changes nothing, since each RegisterType first checks the registry for
    // its name.
    HopscotchDiceView::RegisterType();
    HopscotchRewardItemView::RegisterType();
    HopscotchViewPrizeItem::RegisterType();
    HopscotchViewTopPanel::RegisterType();
}
