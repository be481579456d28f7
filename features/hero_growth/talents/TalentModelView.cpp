/*
 * Keeps the selected hero as an id plus its position in a static list shared by every instance,
 * and turns a hero's talent text into the states of the tree's points. SetData and SetIndex change
 * the selection and then raise the data change event, while UpdateInternalData derives the other
 * fields from HeroId alone. Between Activate and Deactivate the event is also raised for hero
 * changes. BuildTree does not depend on the selection: it reads one digit per layer, and for an
 * unset layer the digit of the layer before it decides which points are open.
 */
#include "features/hero_growth/talents/TalentModelView.h"

#include <algorithm>

#include "features/hero_growth/commands/ActivateTalentCommand.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/GdsSharedEnums.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsHero.h"
#include "gamedata/units/GdsTalent.h"
#include "net/CommandChangeInfo.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Log.h"
#include "player/HeroData.h"
#include "player/UserData.h"
#include "ui/respond/AnyDataChangeListener.h"
#include "ui/respond/UserDataChangeTypeEnum.h"

namespace {

constexpr int32_t NotSet = static_cast<int32_t>(HeroTalentItemSettingEnum::NotSet);

// A learned digit doubles as the index of the chosen point, which is why PointState can compare it
// with a point's index.
bool Learned(int32_t digit) { return digit == 0 || digit == 1; }

bool IsTwoPointSelect(const TalentTreeLevel& level) {
    return level.LevelType == GdsTalentTreeLevelType::Select && level.TalentPoints.size() >= 2;
}

// The state of point index of a layer whose digit is a, under a layer whose digit is c (none for layer 0). The
// only point of a Switch layer is the one learned whichever side was sent.
TalentStatusEnum PointState(int32_t index, int32_t a, int32_t c, bool sameSideRule, bool firstLayer, bool onePoint) {
    // With a = 1, a two-point layer shows point 0 Inactive and point 1 Selected; in a one-point
    // layer point 0 is Selected although its index differs.
    if (Learned(a)) return index == a || onePoint ? TalentStatusEnum::Selected : TalentStatusEnum::Inactive;
    if (a != NotSet) return TalentStatusEnum::Unknown;
    if (firstLayer) return TalentStatusEnum::Pending;
    if (!Learned(c)) return TalentStatusEnum::Inactive;
    // The side chosen in the layer before carries on: with c = 0 only point 0 is Pending and point
    // 1 stays Inactive.
    if (sameSideRule) return index == c ? TalentStatusEnum::Pending : TalentStatusEnum::Inactive;
    return TalentStatusEnum::Pending;
}

}  // namespace

// TalentTree appends these names to "Line" and "ItemBack" to find sprites, so a changed string
// needs sprites of the matching name.
const char* TalentStatusName(TalentStatusEnum status) {
    switch (status) {
        case TalentStatusEnum::Inactive:
            return "Inactive";
        case TalentStatusEnum::Pending:
            return "Pending";
        case TalentStatusEnum::Selected:
            return "Selected";
        case TalentStatusEnum::Unknown:
            break;
    }
    return "Unknown";
}

// The listener captures this, so it has to be removed before the object goes away.
TalentModelView::~TalentModelView() { Unsubscribe(); }

void TalentModelView::SetData(const std::string& heroId, const std::vector<std::string>& heroIds) {
    TalentAvailableHeroIdList.clear();
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    for (const std::string& id : heroIds) {
        const ::HeroData* hero = user ? user->GetHeroDataByGuid(id) : nullptr;
        if (hero && ActivateTalentCommand::TalentAvailable(*hero)) TalentAvailableHeroIdList.push_back(id);
    }
    auto it = std::find(TalentAvailableHeroIdList.begin(), TalentAvailableHeroIdList.end(), heroId);
    if (it == TalentAvailableHeroIdList.end())
        engine::Log::Warning("TalentModelView: the hero " + heroId + " is not among the heroes with talents");
    // A hero outside the list is still shown, with position -1; for an id listed twice the first
    // position counts.
    _index = it == TalentAvailableHeroIdList.end() ? -1 : static_cast<int32_t>(it - TalentAvailableHeroIdList.begin());
    HeroId = heroId;
    InvokeDataChangeEvent();
}

void TalentModelView::SetIndex(int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= TalentAvailableHeroIdList.size()) return;
    // Choosing the position already shown raises no event.
    if (index == _index) return;
    _index = index;
    HeroId = TalentAvailableHeroIdList[static_cast<size_t>(index)];
    InvokeDataChangeEvent();
}

HeroData* TalentModelView::HeroData() const {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    return user ? user->GetHeroDataByGuid(HeroId) : nullptr;
}

void TalentModelView::UpdateInternalData() {
    if (HeroId.empty()) return;
    const auto& list = TalentAvailableHeroIdList;
    auto it = std::find(list.begin(), list.end(), HeroId);
    // Signed, so that -1 for an unlisted hero compares correctly. In a list of three, position 0
    // has only a next hero and position 2 only a last one.
    const int64_t p = it == list.end() ? -1 : it - list.begin();
    HasLast = p >= 1;
    HasNext = p + 1 < static_cast<int64_t>(list.size());
    // Cleared before the lookups, so that an early return does not leave the previous hero's tree
    // or item behind.
    GdsTalentTree = nullptr;
    ItemId.clear();
    const ::HeroData* hero = HeroData();
    const GdsHero* design = hero ? OptionalRecord(GdsManager::IdHeroDictionary, hero->BaseId) : nullptr;
    if (!design) return;
    HeroRealm = design->RealmEnum;
    HeroType = design->HeroType;
    Star = design->Star;
    HeroIsSpHero = design->IsSpHero;
    GdsTalentTree = ActivateTalentCommand::TreeOf(*hero);
    if (!GdsTalentTree || GdsTalentTree->Tree.empty() || !GdsTalentTree->Tree.front()) return;
    const auto& cost = GdsTalentTree->Tree.front()->UnlockCost;
    if (cost && cost->CostItemList && !cost->CostItemList->empty()) ItemId = cost->CostItemList->front().ItemId;
}

void TalentModelView::Activate() {
    ModelViewBase::Activate();
    // Dropping the old subscription first keeps a repeated Activate from leaving a listener whose
    // token is lost.
    Unsubscribe();
    dataChangeToken_ =
        AnyDataChangeListener::AnyDataChangeEvent.Add([this](UserDataChangeTypeEnum kind, const CommandChangeInfo&) {
            if (kind == UserDataChangeTypeEnum::HeroChange) InvokeDataChangeEvent();
        });
}

void TalentModelView::Deactivate() {
    ModelViewBase::Deactivate();
    Unsubscribe();
}

void TalentModelView::ClearData() {
    // An empty id makes DataReady false; the shared hero list is kept.
    HeroId.clear();
    _index = -1;
    GdsTalentTree = nullptr;
}

void TalentModelView::Unsubscribe() {
    // Token 0 stands for no subscription, which makes a second call harmless.
    if (dataChangeToken_) AnyDataChangeListener::AnyDataChangeEvent.Remove(dataChangeToken_);
    dataChangeToken_ = 0;
}

TalentModelView::TreeModel TalentModelView::BuildTree(const ::GdsTalentTree& tree, ::HeroData& hero) {
    const std::string& talent = hero.Talent();
    TreeModel model;
    model.reserve(tree.Tree.size());
    for (size_t n = 0; n < tree.Tree.size(); ++n) {
        std::vector<TalentItemData>& layer = model.emplace_back();
        // A null layer keeps its empty list, so that positions in the model still match the layers
        // and digits of the tree.
        if (!tree.Tree[n]) continue;
        const TalentTreeLevel& level = *tree.Tree[n];
        size_t count = level.LevelType == GdsTalentTreeLevelType::Switch
                           ? std::min<size_t>(level.TalentPoints.size(), 1)
                           : level.TalentPoints.size();
        if (count > 2) {
            engine::Log::Warning("Talent tree " + tree.Id + ": layer " + std::to_string(n) + " has " +
                                 std::to_string(count) + " points; the first two are shown");
            count = 2;
        }
        const int32_t a = ActivateTalentCommand::Digit(talent, n);
        const int32_t c = n > 0 ? ActivateTalentCommand::Digit(talent, n - 1) : NotSet;
        // The side carries over only between two adjacent two-point Select layers. After a learned
        // one-point layer both points become Pending.
        const bool sameSide =
            n > 0 && tree.Tree[n - 1] && IsTwoPointSelect(*tree.Tree[n - 1]) && IsTwoPointSelect(level);
        for (size_t i = 0; i < count; ++i) {
            TalentItemData& point = layer.emplace_back();
            point.Index = static_cast<int32_t>(i);
            point.Layer = static_cast<int32_t>(n);
            point.Cost = level.UnlockCost;
            point.GdsTalentPoint = OptionalRecord(GdsManager::IdTalentPointDictionary, level.TalentPoints[i]);
            if (!point.GdsTalentPoint)
                engine::Log::Error("Talent point not found: " + level.TalentPoints[i] + " (tree " + tree.Id + ")");
            point.TalentStatusEnum = PointState(point.Index, a, c, sameSide, n == 0, count == 1);
        }
    }
    return model;
}

int32_t TalentModelView::JustLearnedLayer(std::string_view talent) {
    // The unset digit is searched as one character. If it first occurs at position 2 the result is
    // 1; at position 0, or for an empty text, it is -1; a text of five learned digits gives 4.
    const size_t unset = talent.find(static_cast<char>('0' + NotSet));
    return unset == std::string_view::npos ? static_cast<int32_t>(talent.size()) - 1 : static_cast<int32_t>(unset) - 1;
}

void TalentModelView::ResetStaticFields() { TalentAvailableHeroIdList.clear(); }
