/*
 * Shows one lucky bag: which day can be opened, the point levels and the two countdowns. The view
 * loads the template named by the bag's design, then hands its model and the bag id to the content
 * component inside it. The model derives the shown day and the price from the design table and the
 * player's entry, and the content's Refresh draws them. Clicks send commands; their success events
 * make the model announce a change again.
 */
#include "features/luckybag/LuckyBagScreens.h"

#include <algorithm>

#include "base/NumberParse.h"
#include "features/luckybag/GetFuDaiInfoCommand.h"
#include "features/luckybag/LuckyBagCommands.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "gamedata/records/events/BoardRewards.h"
#include "gamedata/records/events/GdsLuckyBag.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/CommonData.h"
#include "net/UserDataUpdateManager.h"
#include "net/records/LuckyData.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "player/UserData.h"
#include "startup/assets/AssetBundleManager.h"
#include "ui/facade/ViewHelper.h"
#include "ui/forcepopup/ForcePopupMarks.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/widgets/ShowTimeText.h"
#include "ui/widgets/UiYield.h"

using PlinthUtils::Utility;
using V = ViewRespondListener;

namespace {

int64_t ServerNow() { return Foundation::Utility::GetServerTimeStamp(); }

// The pointer is borrowed from the table and holds only until the entry is replaced, so look it up
// again instead of keeping it past a reply.
const LuckyData* HeldBag(const std::string& id) {
    if (!CommonData::LuckyDataDicUserData) return nullptr;
    const std::shared_ptr<LuckyData>* bag = CommonData::LuckyDataDicUserData->LuckyDataDic.get(id);
    return bag ? bag->get() : nullptr;
}

// Only the first resource of a price counts on this screen. A null cost, a null list and an empty
// list all give null.
const ResourceNumberGroup* FirstResource(const std::shared_ptr<Cost>& cost) {
    return cost && cost->CostResourceList && !cost->CostResourceList->empty() ? &cost->CostResourceList->front()
                                                                              : nullptr;
}

void SetInteractable(const engine::Ref<engine::Button>& button, bool on) {
    if (engine::Button* b = button.Get()) b->interactable = on;
}

void SendRefresh(const std::string& bagId) {
    std::make_shared<GetFuDaiInfoCommand>(ServerNow(), UserDataUpdateManager::UserDataInstance, bagId, false)
        ->Execute();
}

}  // namespace

// ---- the model ----

bool FuDaiMainModelView::DataReady() const {
    if (Id.empty() || !OptionalRecord(GdsManager::IdLuckyBagDictionary, Id)) return false;
    const LuckyData* bag = HeldBag(Id);
    if (!bag) return false;
    if (!base::TryParseInt32(bag->CurrentIndex)) {
        // Logged once per SetData, as this check may run many times while the state stays
        // unreadable.
        if (!_badIndexLogged)
            engine::Log::Error("FuDaiMainView: the current day \"" + bag->CurrentIndex + "\" of bag " + Id +
                               " is not a number; the screen waits for a readable state");
        _badIndexLogged = true;
        return false;
    }
    return true;
}

void FuDaiMainModelView::SetData(const std::string& id) {
    Id = id;
    _badIndexLogged = false;
    InvokeDataChangeEvent();
}

void FuDaiMainModelView::UpdateInternalData() {
    const GdsLuckyBag* design = OptionalRecord(GdsManager::IdLuckyBagDictionary, Id);
    const LuckyData* bag = HeldBag(Id);
    // Leaving early keeps all values of the last successful update.
    if (!design || !bag) return;
    const std::optional<int32_t> today = base::TryParseInt32(bag->CurrentIndex);
    if (!today) return;

    ResignTimes = design->ResignTimes;
    RetroactiveCost = design->ResignCost;
    // Rebuilt from the parsed number, so it has the same form as CurrentShowIndex, which CanOpen
    // compares it with.
    SignDays = std::to_string(*today);
    IsRetroactive = false;
    NextCollectCountDown = bag->NextRefreshTime;

    // An index, not a count: seven days give 6, and an empty list gives -1.
    const int32_t lastDay = static_cast<int32_t>(design->TypeBagList.size()) - 1;
    int32_t shown = std::min(*today, lastDay);
    LeftTimes = 0;
    HaveCollectToday = false;
    // Missed days are offered only once today's bag is opened. With today 3 and days 0 and 3
    // opened but 1 and 2 not, LeftTimes becomes 2 and day 1, the earliest, is shown as a make-up.
    if (const bool* opened = bag->signDataDictionary.get(SignDays); opened && *opened) {
        HaveCollectToday = true;
        bool moved = false;
        for (const auto& [key, value] : bag->signDataDictionary) {
            const std::optional<int32_t> day = base::TryParseInt32(key);
            // Opened days, keys that are not numbers, and today or later are not make-ups.
            if (value || !day || *day >= *today) continue;
            ++LeftTimes;
            if (*day < shown) {
                shown = *day;
                IsRetroactive = true;
                moved = true;
            }
        }
        // With nothing to make up, the next day is shown as a preview: today 3 of seven days shows
        // 4. On the last day the shown day stays. CanOpen refuses the preview because it differs
        // from SignDays.
        if (!moved && shown < lastDay) shown = *today + 1;
    }
    CurrentShowIndex = std::to_string(shown);

    ProgressReward = design->ProgressReward;
    MaxSignTimes = lastDay;
    Point = bag->Point;
    EndTime = design->ChallengeTimeSchedule.ViewTimeEnd;
    // No day type for a bag without days: nothing is offered.
    BagType = shown >= 0 && shown <= lastDay ? design->TypeBagList[static_cast<size_t>(shown)] : 0;
}

bool FuDaiMainModelView::CanOpen() const {
    // MaxSignTimes is the last day's index, so a negative value means the bag has no days.
    if (MaxSignTimes < 0) return false;
    // A make-up is paid with the first resource of its price: without one it cannot be opened.
    if (IsRetroactive) return FirstResource(RetroactiveCost) != nullptr;
    // This admits only today's bag while it is unopened.
    return CurrentShowIndex == SignDays && !HaveCollectToday;
}

// Each level takes an equal share of the bar, whatever its star count, and the share fills evenly
// between two levels. For levels 10, 30, 60 and 100 with 45 points, two levels are reached: 0.5 +
// 0.25 * 15 / 30 = 0.625.
float FuDaiMainModelView::ProgressValue(int32_t point, const std::vector<std::shared_ptr<StarRewardClass>>& levels) {
    const size_t n = levels.size();
    if (n == 0) return 0.0f;
    auto starCount = [&](size_t i) { return levels[i] ? levels[i]->StarCount : 0; };
    const float a = 1.0f / static_cast<float>(n);
    size_t k = 0;
    // k ends one past the last level reached. The levels are expected in rising order, as the scan
    // does not stop at the first one out of reach.
    for (size_t i = 0; i < n; ++i)
        if (starCount(i) <= point) k = i + 1;
    if (k == n) return 1.0f;
    if (k == 0) {
        const int32_t first = starCount(0);
        // Keeps the division below from using a first level of zero.
        if (first <= 0) return 0.0f;
        // Below the first level the bar fills from zero: 5 points of 10 with four levels give
        // 0.125.
        return std::min(a * static_cast<float>(point) / static_cast<float>(first), 1.0f);
    }
    const int32_t below = starCount(k - 1);
    const int32_t span = starCount(k) - below;
    if (span <= 0) return std::min(a * static_cast<float>(k), 1.0f);
    return std::min(a * static_cast<float>(k) + a * static_cast<float>(point - below) / static_cast<float>(span), 1.0f);
}

// ---- a point level ----

void FuDaiPointItem::SetData(const std::string& bagId, int32_t index, int32_t state) {
    _bagId = bagId;
    _index = index;
    // An unknown bag, an index out of range or a null level leaves the row's number and rewards as
    // they were.
    if (const GdsLuckyBag* design = OptionalRecord(GdsManager::IdLuckyBagDictionary, bagId);
        design && index >= 0 && static_cast<size_t>(index) < design->ProgressReward.size())
        if (const auto& level = design->ProgressReward[static_cast<size_t>(index)]) {
            Utility::SetTextContent(NeedNumberText, level->StarCount);
            if (::UiYield* yield = UiYield.Get()) yield->Init(level->StarReward, false, nullptr, true);
        }
    // A state other than 0, 1 or 2 leaves the claim marks untouched. The content passes 0 for a
    // level that has no entry in the player's bag.
    if (state != 0 && state != 1 && state != 2) return;
    ShowClaimState(state == 2, state == 1);
}

void FuDaiPointItem::ButtonClick() {
    // The id is empty until the first SetData, so an unfilled row sends nothing.
    if (CanNotCollect || _bagId.empty()) return;
    ViewHelper::ShowCommonMask(true);
    std::make_shared<GetFuDaiPointRewardCommand>(ServerNow(), UserDataUpdateManager::UserDataInstance, _index, _bagId)
        ->Execute();
}

void FuDaiPointItem::OnEnable() {
    // Clears every listener on the button first, so repeated enabling leaves one click handler.
    if (engine::Button* button = Button.Get()) button->onClick.RemoveAllListeners();
    _click = Utility::AddButtonClickListener(Button, [this] { ButtonClick(); });
}

void FuDaiPointItem::OnDisable() {
    if (engine::Button* button = Button.Get()) button->onClick.RemoveAllListeners();
    _click = 0;
}

void FuDaiPointItem::RegisterType() {
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find(TypeName)) return;
    AddPrizeStepFields(registry.Register<FuDaiPointItem>(TypeName, engine::PhaseNone));
}

// ---- the content ----

void FuDaiMainComponent::Init(FuDaiMainModelView& model, FuDaiMainView& screen) {
    // The model is borrowed from the screen and must outlive its use here. Init has to come before
    // SetData, which does nothing without a model.
    _model = &model;
    _screen = engine::Ref<FuDaiMainView>(&screen);
}

void FuDaiMainComponent::SetData(const std::string& bagId) {
    if (!_model) return;
    // The model takes the id first, since RequestRefresh sends the model's id.
    _model->SetData(bagId);
    ForcePopupMarks::SetInt("LuckyBagPopup", 0);
    RequestRefresh();
}

void FuDaiMainComponent::RequestRefresh() {
    // One request at a time: the flag stays set until Refresh runs with a bag id.
    if (_refreshPending || !_model) return;
    _refreshPending = true;
    SendRefresh(_model->Id);
}

void FuDaiMainComponent::Refresh() {
    if (!_model || _model->Id.empty()) return;
    const FuDaiMainModelView& model = *_model;
    const int64_t now = ServerNow();
    const int32_t today = base::TryParseInt32(model.SignDays).value_or(0);
    // The mark counts days from one, so day index 0 is stored as "1". Widening before the addition
    // keeps the largest index from overflowing.
    ForcePopupMarks::SetText("LuckyBagPopupToday", std::to_string(static_cast<int64_t>(today) + 1));
    _refreshPending = false;

    // One row per point level, in list order.
    const LuckyData* bag = HeldBag(model.Id);
    // The rows are driven by level indices, so three levels give 0, 1, 2.
    std::vector<int32_t> indices(model.ProgressReward.size());
    for (size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<int32_t>(i);
    if (FuDaiPointItem* row = PointItem.Get(); row && Content) {
        const std::string id = model.Id;
        // The lambda holds the id by reference and the bag as a borrowed pointer, so it must not
        // be kept and run after this call.
        Utility::RefreshItemList<FuDaiPointItem, int32_t>(
            _items, &indices, row,
            [&id, bag](FuDaiPointItem* item, const int32_t& index) {
                // States are keyed by the level index as text, "2" for the third level.
                const int32_t* state = bag ? bag->MultiRewardDictionary.get(std::to_string(index)) : nullptr;
                item->SetData(id, index, state ? *state : 0);
            },
            Content.Get());
    }

    const engine::Ref<FuDaiMainComponent> self(this);
    // Runs only if another day comes before the bag ends. With now 840 and end 1000, a next time
    // of 900 gives 60, while a next time of 1000 starts no countdown.
    if (::ShowTimeText* next = NextCollectTime.Get();
        next && model.NextCollectCountDown - now > 0 && model.NextCollectCountDown < model.EndTime)
        next->SetTime(
            model.NextCollectCountDown - now, true,
            [self] {
                // Asks the server instead of redrawing, as the new day's state is known only from
                // its reply.
                if (FuDaiMainComponent* content = self.Get()) content->RequestRefresh();
            },
            false);
    if (::ShowTimeText* end = ActivityEndTime.Get(); end && model.EndTime - now > 0)
        end->SetTime(
            model.EndTime - now, true,
            [self] {
                if (FuDaiMainComponent* content = self.Get())
                    if (FuDaiMainView* screen = content->_screen.Get()) screen->CloseMethod();
            },
            false);

    if (engine::Slider* bar = ProcessSlider.Get())
        bar->SetValue(FuDaiMainModelView::ProgressValue(model.Point, model.ProgressReward));

    // Starts from the closed state, so whatever the last draw left on is reset and a case matching
    // neither branch below stays disabled.
    SetInteractable(OpenButton, false);
    Utility::SetActive(CanNotCollect, true);
    Utility::SetActive(CanBeCollect, false);
    Utility::SetActive(CanBeReplenishedNode, false);
    // The make-up panel appears even when the price is missing; it then shows 0 and CanOpen keeps
    // the button disabled.
    if (model.IsRetroactive) {
        const ResourceNumberGroup* price = FirstResource(model.RetroactiveCost);
        Utility::SetTextContent(NeedText, price ? price->ResourceNumber : 0);
        Utility::SetActive(CanBeReplenishedNode, true);
        Utility::SetTextContent(CanBeReplenished, I18N::GetString("ui_remedy_left", {model.LeftTimes}));
        Utility::SetActive(CanNotCollect, false);
        SetInteractable(OpenButton, model.CanOpen());
    } else if (model.CanOpen()) {
        Utility::SetActive(CanBeCollect, true);
        Utility::SetActive(CanNotCollect, false);
        SetInteractable(OpenButton, true);
    }

    // Type 1 gets the normal images; all other types, including the 0 of a bag without a valid
    // day, get the special ones.
    const bool normal = model.BagType == 1;
    Utility::SetActive(NormalImage, normal);
    Utility::SetActive(SpecialImage, !normal);
    Utility::SetActive(CanBeReplenishedNormal, normal);
    Utility::SetActive(CanBeReplenishedSpecial, !normal);

    // With seven days MaxSignTimes is 6: day index 5 still shows the countdown, and 6 shows the
    // all-collected node.
    const bool running = today < model.MaxSignTimes;
    Utility::SetActive(CollectAll, !running);
    Utility::SetActive(CountDownContent, running);
}

// Both open buttons lead here and Refresh disables only OpenButton, so the conditions are checked
// again.
void FuDaiMainComponent::OpenClick() {
    if (!_model || _model->Id.empty()) return;
    const FuDaiMainModelView& model = *_model;
    if (model.IsRetroactive) {
        const ResourceNumberGroup* price = FirstResource(model.RetroactiveCost);
        if (!price) return;
        const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
        // Without user data the held amount is 0, so any positive price ends in the not-enough
        // view.
        const int64_t held = user ? user->GetResourceCountByResourceType(price->ResourceType) : 0;
        if (held < price->ResourceNumber) {
            // Passes the shortfall: a price of 50 with 30 held gives 20.
            ViewHelper::ShowGemNotEnoughResourceView(price->ResourceNumber - held);
            return;
        }
        // OpenFuDaiCommand spends this amount locally as gems, so a price in any other resource is
        // passed as 0.
        Open(price->ResourceType == PlayerResourceEnum::Gem ? price->ResourceNumber : 0);
    } else if (model.CanOpen()) {
        Open(0);
    }
}

void FuDaiMainComponent::Open(int32_t gems) {
    // The opening effect plays again from its start.
    if (engine::Node* effect = OpenEffect.Get()) {
        // Activating a node that is already active changes nothing, so it is switched off first.
        effect->SetActive(false);
        effect->SetActive(true);
    }
    // The shown day is sent, not today: for a make-up that is the missed day. Both callers have
    // checked the model before this point.
    const int32_t day = base::TryParseInt32(_model->CurrentShowIndex).value_or(0);
    std::make_shared<OpenFuDaiCommand>(ServerNow(), UserDataUpdateManager::UserDataInstance, day, _model->Id, gems)
        ->Execute();
}

void FuDaiMainComponent::OnEnable() {
    Unbind();
    const engine::Ref<FuDaiMainComponent> self(this);
    Utility::AddButtonClickListener(CloseBtn, [self] {
        if (FuDaiMainComponent* content = self.Get())
            if (FuDaiMainView* screen = content->_screen.Get()) screen->CloseMethod();
    });
    Utility::AddButtonClickListener(OpenButton, [this] { OpenClick(); });
    Utility::AddButtonClickListener(OpenBeforeButton, [this] { OpenClick(); });
    // One handler serves all three replies and does not look at which bag a reply belongs to; the
    // model reads its own bag again.
    auto changed = [this] {
        if (_model) _model->InvokeDataChangeEvent();
    };
    // Unbind removes these handles by position, so both lists must keep the same order and length.
    _events = {V::GetFuDaiPointRewardSuccessEvent.Add(changed), V::GetFuDaiInfoSuccessEvent.Add(changed),
               V::GetFuDaiRewardSuccessEvent.Add(changed)};
}

void FuDaiMainComponent::OnDisable() { Unbind(); }

void FuDaiMainComponent::Unbind() {
    for (const engine::Ref<engine::Button>* button : {&CloseBtn, &OpenButton, &OpenBeforeButton})
        if (engine::Button* b = button->Get()) b->onClick.RemoveAllListeners();
    // The list is empty before the first OnEnable and after each Unbind, so a repeated call
    // removes nothing twice.
    if (_events.size() == 3) {
        V::GetFuDaiPointRewardSuccessEvent.Remove(_events[0]);
        V::GetFuDaiInfoSuccessEvent.Remove(_events[1]);
        V::GetFuDaiRewardSuccessEvent.Remove(_events[2]);
    }
    _events.clear();
}

void FuDaiMainComponent::RegisterType() {
    using engine::AddField;
    using T = FuDaiMainComponent;
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find(TypeName)) return;
    auto& type = registry.Register<T>(TypeName, engine::PhaseNone);
    AddField(type, "CloseBtn", &T::CloseBtn);
    AddField(type, "OpenButton", &T::OpenButton);
    AddField(type, "OpenBeforeButton", &T::OpenBeforeButton);
    AddField(type, "Content", &T::Content);
    AddField(type, "PointItem", &T::PointItem);
    AddField(type, "NextCollectTime", &T::NextCollectTime);
    AddField(type, "ActivityEndTime", &T::ActivityEndTime);
    AddField(type, "ProcessSlider", &T::ProcessSlider);
    AddField(type, "CanNotCollect", &T::CanNotCollect);
    AddField(type, "CanBeCollect", &T::CanBeCollect);
    AddField(type, "CanBeReplenishedNode", &T::CanBeReplenishedNode);
    AddField(type, "NeedText", &T::NeedText);
    AddField(type, "CanBeReplenished", &T::CanBeReplenished);
    AddField(type, "NormalImage", &T::NormalImage);
    AddField(type, "SpecialImage", &T::SpecialImage);
    AddField(type, "CanBeReplenishedNormal", &T::CanBeReplenishedNormal);
    AddField(type, "CanBeReplenishedSpecial", &T::CanBeReplenishedSpecial);
    AddField(type, "CollectAll", &T::CollectAll);
    AddField(type, "CountDownContent", &T::CountDownContent);
    AddField(type, "OpenEffect", &T::OpenEffect);
}

// ---- the screen ----

void FuDaiMainView::SetData(const std::any& param) {
    // The pointer form of any_cast gives null for another type instead of throwing, so a parameter
    // that is not a std::string is ignored.
    const std::string* id = std::any_cast<std::string>(&param);
    if (!id) return;
    if (FuDaiMainComponent* content = _content.Get()) {
        content->SetData(*id);
        return;
    }
    // Stored before the loading check, so an id that arrives during a load wins: "a" followed by
    // "b" fills the content with "b".
    _pendingId = *id;
    if (_loading) return;
    const GdsLuckyBag* design = OptionalRecord(GdsManager::IdLuckyBagDictionary, *id);
    if (!design) {
        engine::Log::Error("FuDaiMainView: no lucky bag " + *id + " in the tables");
        return;
    }
    // Set before the call, so a completion that runs at once can still clear it.
    _loading = true;
    AssetBundleManager::LoadAsync<engine::Template>(
        design->StyleTemplate,
        AssetBundleManager::LoadComplete<engine::Template>(
            [self = engine::Ref<FuDaiMainView>(this)](const std::string&, const engine::Template* loaded) {
                // The screen may be gone by the time the template arrives.
                FuDaiMainView* view = self.Get();
                if (!view) return;
                // Cleared before the result is checked, so after a failed load the next SetData
                // can try again.
                view->_loading = false;
                if (!loaded) return;
                engine::Node* node = view->GetEngine()->Instantiate(*loaded, view->GetNode());
                node->SetActive(true);
                engine::RectTransform& rect = node->Rect();
                // Zero offsets and unit scale make the content fill the area given by its anchors.
                rect.SetLocalPosition(engine::Vector3{0, 0, 0});
                rect.localScale = engine::Vector3{1, 1, 1};
                rect.SetOffsetMin(engine::Vector2{0, 0});
                rect.SetOffsetMax(engine::Vector2{0, 0});
                FuDaiMainComponent* content = node->GetComponent<FuDaiMainComponent>();
                if (!content) {
                    engine::Log::Error("FuDaiMainView: the bag's template carries no FuDaiMainComponent");
                    return;
                }
                view->_content = engine::Ref<FuDaiMainComponent>(content);
                // Init comes first, because SetData returns at once while the content has no
                // model.
                content->Init(view->ModelView(), *view);
                content->SetData(view->_pendingId);
            }),
        this);
}

void FuDaiMainView::Refresh() {
    // Changes announced before the template is loaded draw nothing; the content's own SetData
    // covers them later.
    if (FuDaiMainComponent* content = _content.Get()) content->Refresh();
}

void FuDaiMainView::Register() {
    // The row and content types come before the early return, so they are registered even if the
    // screen type already is.
    FuDaiPointItem::RegisterType();
    FuDaiMainComponent::RegisterType();
    if (engine::ComponentRegistry::Instance().Find(Name)) return;
    RegisterScreenType<FuDaiMainView>(Name);
}
