/*
 * Answers for one building in the city whether it is selected, how much it has produced and
 * whether it offers a collection. The selected and about-to-be-selected positions are static and
 * shared by the models, so a change raises one static event that each active model passes on as
 * its own data change. Production and capacity are computed on request from the building and time
 * held by the base class. The amount last collected arrives separately, through the global data
 * change event, between Activate and Deactivate.
 */
#include "features/buildings/model/BuildingModelView.h"

#include <charconv>
#include <utility>

#include "base/Wrapping.h"
#include "features/buildings/commands/BuildingCollectCommand.h"
#include "gamedata/settings/ExtraAttrItem.h"
#include "net/records/BuildingCollectData.h"
#include "platform/engine/Log.h"
#include "player/BuildingData.h"
#include "player/UserData.h"
#include "ui/respond/AnyDataChangeListener.h"

bool BuildingModelView::Selected() const { return _selectedPosition && *_selectedPosition == _id; }

bool BuildingModelView::HighLight() const {
    return (_willSelectedPosition && *_willSelectedPosition == _id) || Selected();
}

::BuildingEnum BuildingModelView::BuildingEnum() const {
    return BuildingData ? BuildingData->BuildingEnum() : ::BuildingEnum::None;
}

void BuildingModelView::SetSelectedPosition(std::optional<std::string> position) {
    // An unchanged position returns before the event, so selecting the same building again
    // refreshes nothing.
    if (_selectedPosition == position) return;
    _selectedPosition = std::move(position);
    SelectedOrWillSelectedChanged.Invoke();
}

void BuildingModelView::SetWillSelectedPosition(std::optional<std::string> position) {
    if (_willSelectedPosition == position) return;
    _willSelectedPosition = std::move(position);
    SelectedOrWillSelectedChanged.Invoke();
}

void BuildingModelView::WillSelect() { SetWillSelectedPosition(_id); }

// The selection is set before the other mark is cleared. Each real change raises the event at
// once, and in this order HighLight stays true for this building in between; the reverse order
// would announce a moment without highlight.
void BuildingModelView::Select() {
    SetSelectedPosition(_id);
    SetWillSelectedPosition(std::nullopt);
}

void BuildingModelView::UnSelectAll() { SetSelectedPosition(std::nullopt); }

int64_t BuildingModelView::GetProduction(bool isIron) const {
    if (_time == 0 || !BuildingData) return 0;
    const ::BuildingData& building = *BuildingData;
    const int64_t rate = BuildingCollectCommand::GetExtraAttr(
        building, isIron ? ExtraAttrEnum::IronProduction : ExtraAttrEnum::FoodProduction);
    // Multiplied before dividing, since dividing first would lose the part of an hour: 90 s at a
    // rate of 120 give 10800 / 3600 = 3, while 90 / 3600 would already be 0.
    const int64_t made = base::WrapMul(base::WrapSub(_time, building.ResourceCollectTime), rate) / 3600;
    return base::WrapAdd(isIron ? building.AccumulateIron : building.AccumulateFood, made);
}

int64_t BuildingModelView::GetCapacity(bool isIron) const {
    if (!BuildingData) return 0;
    return BuildingCollectCommand::GetExtraAttr(*BuildingData,
                                                isIron ? ExtraAttrEnum::IronCapacity : ExtraAttrEnum::FoodCapacity);
}

bool BuildingModelView::IsCollectFull() const {
    switch (BuildingEnum()) {
        case ::BuildingEnum::WatchTower:
            // The tower counts as full only when both resources are; one full store is not enough.
            return GetProduction(false) >= GetCapacity(false) && GetProduction(true) >= GetCapacity(true);
        case ::BuildingEnum::Mine:
            return GetProduction(true) >= GetCapacity(true);
        case ::BuildingEnum::Farm:
            return GetProduction(false) >= GetCapacity(false);
        default:
            return false;
    }
}

bool BuildingModelView::CanCollect() const {
    const ::BuildingEnum kind = BuildingEnum();
    switch (kind) {
        case ::BuildingEnum::WatchTower:
            // Reaching this case implies a building, because the kind is None without one and
            // falls to the default.
            return BuildingData->CheckWatchTowerTime(_time).first;
        case ::BuildingEnum::Farm:
        case ::BuildingEnum::Mine: {
            // Work in progress hides the collection.
            if (WorkProgress) return false;
            const bool iron = kind == ::BuildingEnum::Mine;
            // With a capacity of 200 the offer appears at 20 produced. The comparison is
            // inclusive, so a capacity of 0 is met by a production of 0.
            return static_cast<float>(GetProduction(iron)) >=
                   static_cast<float>(GetCapacity(iron)) * MinShowCollectRate;
        }
        case ::BuildingEnum::TrainingCamp:
        case ::BuildingEnum::Forge:
            return ::UserData::HaveSomethingToCollect(*BuildingData, _time);
        default:
            return false;
    }
}

// The exchange returns the old value and stores false, so a second call answers false until the
// flag is set again.
bool BuildingModelView::AfterBuild() { return std::exchange(_afterBuild, false); }

void BuildingModelView::Activate() {
    // Both handlers capture this model, so they must not outlive its active time; Deactivate drops
    // them.
    selection_ = SelectedOrWillSelectedChanged.Subscribe([this] { InvokeDataChangeEvent(); });
    collect_ = AnyDataChangeListener::AnyDataChangeEvent.Subscribe(
        [this](UserDataChangeTypeEnum kind, const CommandChangeInfo& info) { CollectChange(kind, info); });
    BuildingModelViewBase::Activate();
}

void BuildingModelView::Deactivate() {
    BuildingModelViewBase::Deactivate();
    selection_.Reset();
    collect_.Reset();
}

// The event reports changes of the whole player, so everything but a food or iron collection of
// this very building is passed over.
void BuildingModelView::CollectChange(UserDataChangeTypeEnum kind, const CommandChangeInfo& info) {
    if (kind != UserDataChangeTypeEnum::ResourceChange) return;
    const std::shared_ptr<BuildingCollectData> collect = info.As<BuildingCollectData>();
    if (!collect || collect->BuildingId != _id) return;
    if (collect->CollectType != CollectType::CollectFood && collect->CollectType != CollectType::CollectIron) return;
    const std::shared_ptr<std::string> text = collect->CollectData.As<std::string>();
    int32_t amount = 0;
    // Without a text the default result carries no error code, which is why the check below tests
    // the text itself first.
    const auto [end, error] =
        text ? std::from_chars(text->data(), text->data() + text->size(), amount) : std::from_chars_result{};
    // The whole text must be one int32 number: an empty text, "12x" and a number out of range are
    // all refused. Parsing into a local keeps CollectNumber untouched in those cases.
    if (!text || error != std::errc() || end != text->data() + text->size()) {
        engine::Log::Error("BuildingModelView: the collection of building \"" + _id +
                           "\" carries no amount; the last amount stays");
        return;
    }
    CollectNumber = amount;
}

void BuildingModelView::ResetStaticFields() {
    // Subscribers go first and the positions are then reset directly, so no model is notified
    // during the reset.
    SelectedOrWillSelectedChanged.Clear();
    _selectedPosition.reset();
    _willSelectedPosition.reset();
}
