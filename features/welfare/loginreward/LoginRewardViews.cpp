/*
 * Runs the login reward screen, its day cards and the HUD entry that leads to it. The screen reads
 * the reward list from its model, requests a cell for each small card asynchronously and places
 * the cells once all requests are answered; the last reward fills a card fixed in the layout. Each
 * card works out its status from the registration time and the collected map, and a press executes
 * the command. Cards, screen and entry talk through static events, so a card holds no pointer to
 * its screen. Handlers are added on enable and removed by token on disable, because those events
 * outlive the objects.
 */
#include <algorithm>

#include "battle/flow/TutorialStepEventEnum.h"
#include "features/tutorial/TutorialManager.h"
#include "features/welfare/loginreward/LoginRewardCommand.h"
#include "features/welfare/loginreward/LoginRewardView.h"
#include "foundation/I18N.h"
#include "foundation/Messenger.h"
#include "foundation/PlinthUtils.h"
#include "foundation/StaticResetRegistry.h"
#include "foundation/Utility.h"
#include "foundation/ui/FloatTarget.h"
#include "foundation/ui/RedPointButton.h"
#include "gamedata/records/events/NoviceEvent.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/rules/YieldItem.h"
#include "gamedata/settings/GdsClientSettings.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsHero.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/anim/Animator.h"
#include "player/UserData.h"
#include "ui/facade/ViewHelper.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/widgets/UiYieldItem.h"

namespace {

using PlinthUtils::Utility;
// Taken from the entry's constant so that cards and entry put the day boundaries at the same
// second.
constexpr int64_t Day = LoginRewardEntryView::Time;
// The last day boundary that still changes the count: day 7 opens 6 days after registration.
constexpr int64_t LastOpening = 6 * Day;

std::shared_ptr<UserData> User() { return UserDataUpdateManager::UserDataInstance; }

// The map is keyed by the zero-based day index as a decimal string, "0" for the first day, and
// only the value 1 counts as collected. A missing map or key means not collected.
bool Collected(const UserData& user, int32_t index) {
    if (!user.LoginRewardDictionary) return false;
    auto it = user.LoginRewardDictionary->find(std::to_string(index));
    return it != user.LoginRewardDictionary->end() && it->second == 1;
}

// A standard exception from the broadcast is logged and ends here, so it cannot cut short the
// click or update that reported the step.
void StepEvent(TutorialStepEventEnum step) {
    try {
        Messenger::Broadcast<TutorialStepEventEnum>(TutorialStepEventName, step);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("LoginReward: the tutorial step went unheard: ") + e.what());
    }
}

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.Get()) t->text = value;
}

}  // namespace

// ---- The model.

void LoginRewardModelView::UpdateInternalData() {
    // Cleared first, so that a missing channel setting or novice event leaves an empty list, which
    // Refresh reports, and not the rewards of an earlier call.
    LoginRewardList.clear();
    const GdsChannelSetting* setting = GdsManager::GdsChannelSetting();
    if (setting && setting->NoviceEvent) LoginRewardList = setting->NoviceEvent->LoginReward;
}

// ---- The day card.

void LoginRewardCardView::Init(int32_t index, std::shared_ptr<YieldItem> item) {
    _loginRewardId = index;
    _item = std::move(item);
    // Only a hero item fills the stars and the name; other kinds leave those nodes as the template
    // has them. An id without a design record shows no stars and an empty name.
    if (const auto* hero = dynamic_cast<const YieldItemHero*>(_item.get())) {
        const GdsHero* record = OptionalRecord(GdsManager::IdHeroDictionary, hero->BaseId.value_or(""));
        Utility::ShowNodeCount(&Stars, record ? record->Star : 0);
        SetText(HeroNameText, record ? I18N::GetString(record->Name) : std::string());
    }
    const std::shared_ptr<UserData> user = User();
    // CanCollect is not chosen here: an uncollected card starts as UnCollect, and OnUpdate moves
    // it on once its day has come.
    _status = user && Collected(*user, index) ? CollectionStatus::HaveCollected : CollectionStatus::UnCollect;
    Redraw();
}

// Counts down until the card opens; after that the first test ends each call. With a day of 86400
// seconds, index 2 and a registration 86390 seconds ago, 172800 - 86390 = 86410 remain, so the
// title says 86410 / 86400 = 1 day. Below a full day it becomes a clock.
void LoginRewardCardView::OnUpdate() {
    if (_status != CollectionStatus::UnCollect) return;
    const std::shared_ptr<UserData> user = User();
    if (!user) return;
    _remaining = user->RegisterTime + _loginRewardId * Day - UserDataUpdateManager::Time;
    // The times are whole seconds, so below 1 means zero or past: the card opens at exactly index
    // days after registration.
    if (_remaining < 1) {
        _status = CollectionStatus::CanCollect;
        Redraw();
    } else if (_remaining < Day) {
        SetText(TitleText, Foundation::Utility::SecondsToDayHourMinuteSecond(_remaining, false));
    } else {
        SetText(TitleText, I18N::GetString("ui_in_n_days", {_remaining / Day}));
    }
}

void LoginRewardCardView::Redraw() {
    if (_status == CollectionStatus::CanCollect) {
        SetText(TitleText, I18N::GetString("day_n", {_loginRewardId + 1}));
    } else if (_status == CollectionStatus::HaveCollected) {
        SetText(TitleText, I18N::GetString("ui_collected"));
        // A collected card opens no float tip.
        if (auto* tip = GetNode()->GetComponent<FloatTarget>()) tip->SetEnabled(false);
    }
    Utility::SetActive(ToBeCollected, _status == CollectionStatus::CanCollect);
    Utility::SetActive(CanColletEffect, _status == CollectionStatus::CanCollect);
    Utility::SetActive(Received, _status == CollectionStatus::HaveCollected);
}

void LoginRewardCardView::CollectClick() {
    // The order matters. StartCollect goes first, so the screen's mask is up before a success can
    // lower it. LoginRewardChanged follows Execute, which marks an accepted day in the player's
    // map before the reply, so the entry's Recount already finds it.
    StartCollect.Invoke(_loginRewardId);
    if (const std::shared_ptr<UserData> user = User())
        std::make_shared<LoginRewardCommand>(UserDataUpdateManager::Time, user, _loginRewardId)->Execute();
    LoginRewardChanged.Invoke();
    _status = CollectionStatus::HaveCollected;
    Redraw();
    if (TutorialManager::IsGuiding && _loginRewardId == 0) StepEvent(TutorialStepEventEnum::LoginRewardFirstDayClicked);
}

void LoginRewardCardView::HeroDetailClick() {
    const auto* hero = dynamic_cast<const YieldItemHero*>(_item.get());
    if (!hero) return;
    ViewHelper::OpenHeroDetailPage(std::nullopt, "", hero->BaseId.value_or(""), LoginRewardView::Name);
    CloseLoginReward.Invoke();
}

void LoginRewardCardView::OnEnable() {
    collectToken_ = Utility::AddButtonClickListener(CollectButton, [this] { CollectClick(); });
    heroToken_ = Utility::AddButtonClickListener(HeroDetailButton, [this] { HeroDetailClick(); });
}

void LoginRewardCardView::OnDisable() {
    Utility::RemoveButtonClickListener(CollectButton, collectToken_);
    Utility::RemoveButtonClickListener(HeroDetailButton, heroToken_);
    collectToken_ = heroToken_ = 0;
}

void LoginRewardCardView::RegisterType() {
    using engine::AddField;
    using V = LoginRewardCardView;
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find(V::TypeName)) return;
    auto& type = registry.Register<V>(V::TypeName, engine::PhaseUpdate);
    // These strings are the keys by which layout data fills the members, so both sides must agree
    // letter for letter, CanColletEffect included.
    AddField(type, "TitleText", &V::TitleText);
    AddField(type, "Stars", &V::Stars);
    AddField(type, "HeroNameText", &V::HeroNameText);
    AddField(type, "HeroDetailButton", &V::HeroDetailButton);
    AddField(type, "CollectButton", &V::CollectButton);
    AddField(type, "ToBeCollected", &V::ToBeCollected);
    AddField(type, "CanColletEffect", &V::CanColletEffect);
    AddField(type, "Received", &V::Received);
}

// ---- The screen.

void LoginRewardView::OnCreate() {
    AbstractUiViewBase<LoginRewardModelView>::OnCreate();
    _templates = {{"u", UnifiedAttrPath}, {"h", HeroPath}, {"t", TroopPath}, {"ps", PassPath}};
}

// Sorts a copy, because cells are recorded as they arrive and this may be called before the last
// one is in. Nodes destroyed since then are left out.
std::vector<LoginRewardCardView*> LoginRewardView::Cards() const {
    auto loaded = _loaded;
    std::ranges::sort(loaded, {}, &std::pair<int32_t, engine::NodeRef>::first);
    std::vector<LoginRewardCardView*> cards;
    for (const auto& [day, ref] : loaded)
        if (engine::Node* node = ref.Get())
            if (auto* card = node->GetComponent<LoginRewardCardView>()) cards.push_back(card);
    return cards;
}

// Rebuilds the small cards from nothing. Raising the generation makes answers to an earlier call
// stale, even when the list is empty and the function returns early. With seven rewards, indices 0
// to 5 request cells and index 6 goes to DaySevenTran.
void LoginRewardView::Refresh() {
    for (engine::NodeRef& ref : _cards)
        if (engine::Node* node = ref.Get()) GetEngine()->Destroy(node);
    _cards.clear();
    _loaded.clear();
    _answered = 0;
    const uint64_t generation = ++_generation;
    const auto& rewards = ModelView().LoginRewardList;
    // The first item of each day's reward; a day without one gets no card.
    auto firstItem = [&](size_t i) -> std::shared_ptr<YieldItem> {
        if (rewards[i] && !rewards[i]->Items.empty() && rewards[i]->Items.front()) return rewards[i]->Items.front();
        engine::Log::Error("LoginRewardView: the reward of day index " + std::to_string(i) + " has no item; no card");
        return nullptr;
    };
    if (rewards.empty()) {
        engine::Log::Error("LoginRewardView: the login rewards are empty; no cards");
        return;
    }
    std::vector<std::pair<int32_t, std::shared_ptr<YieldItem>>> small;
    for (size_t i = 0; i + 1 < rewards.size(); ++i)
        if (std::shared_ptr<YieldItem> item = firstItem(i)) small.emplace_back(static_cast<int32_t>(i), item);
    // Set before the first request, so that an answer arriving within the loop cannot pass for the
    // last one. Days without an item are not counted, or Arrive would wait for cells that nobody
    // asked for.
    _expected = small.size();
    for (const auto& [index, item] : small)
        UiYield::GetYieldItemAsync(
            item, _templates, [self = engine::Ref<LoginRewardView>(this), generation, index, item](UiYieldItem* cell) {
                // The answer can come after the screen is gone. The cell then has no owner, so the
                // callback destroys it through the cell's own engine.
                if (LoginRewardView* view = self.Get())
                    view->Arrive(generation, index, item, cell);
                else if (cell)
                    cell->GetNode()->GetEngine()->Destroy(cell->GetNode());
            });
    // The empty list has already returned, so the unsigned subtraction cannot wrap around.
    const size_t last = rewards.size() - 1;
    if (LoginRewardCardView* seventh = DaySevenTran.Get())
        if (std::shared_ptr<YieldItem> item = firstItem(last)) seventh->Init(static_cast<int32_t>(last), item);
}

void LoginRewardView::Arrive(uint64_t generation, int32_t index, const std::shared_ptr<YieldItem>& item,
                             UiYieldItem* cell) {
    // An answer to a superseded Refresh. Its cell is destroyed and not counted, since _answered
    // and _expected now belong to the newer call.
    if (generation != _generation) {
        if (cell) GetEngine()->Destroy(cell->GetNode());
        return;
    }
    // A null cell counts as an answer too, so one failed load does not hold back the other cards.
    ++_answered;
    if (cell) {
        engine::Node* node = cell->GetNode();
        _cards.emplace_back(node);
        node->SetName("7DaysLoginReward" + std::to_string(index));
        cell->Init(item);
        if (auto* card = node->GetComponent<LoginRewardCardView>()) {
            card->Init(index, item);
            _loaded.emplace_back(index, engine::NodeRef(node));
        }
    }
    // Cells may arrive in any order; waiting for the last one lets the sorted list enter Content
    // in day order in a single pass.
    if (_answered < _expected) return;
    std::ranges::sort(_loaded, {}, &std::pair<int32_t, engine::NodeRef>::first);
    engine::Node* content = Content.Get();
    for (auto& [day, ref] : _loaded)
        if (engine::Node* node = ref.Get(); node && content) {
            node->SetParent(content, false);
            node->SetSiblingIndex(static_cast<int32_t>(content->ChildCount()) - 1);
            node->Rect().localScale = {1, 1, 1};
            node->Rect().SetLocalPosition({0, 0, 0});
        }
}

void LoginRewardView::BeforeBaseOnEnable() {
    startToken_ = LoginRewardCardView::StartCollect.Add([this](int32_t index) {
        // Follows the latest press: index 0 sets the flag and any other day clears it.
        _firstDayReward = index == 0;
        ViewHelper::ShowCommonMask(true);
    });
    successToken_ = ViewRespondListener::LoginRewardSuccessEvent.Add([] { ViewHelper::ShowCommonMask(false); });
    closeToken_ = LoginRewardCardView::CloseLoginReward.Add([this] { CloseMethod(); });
    buttonToken_ = Utility::AddButtonClickListener(CloseButton, [this] { CloseButtonClick(); });
}

void LoginRewardView::BeforeBaseOnDisable() {
    LoginRewardCardView::StartCollect.Remove(startToken_);
    ViewRespondListener::LoginRewardSuccessEvent.Remove(successToken_);
    LoginRewardCardView::CloseLoginReward.Remove(closeToken_);
    Utility::RemoveButtonClickListener(CloseButton, buttonToken_);
    startToken_ = successToken_ = closeToken_ = buttonToken_ = 0;
}

// The close button and a card's CloseLoginReward both end here, so LoginRewardAllCollect fires on
// either route, whether or not a day was collected.
void LoginRewardView::CloseMethod() {
    AbstractUiViewBase<LoginRewardModelView>::CloseMethod();
    LoginRewardAllCollect.Invoke();
}

void LoginRewardView::CloseButtonClick() {
    CloseMethod();
    // FirstRewardCollect fires only from the close button, not when a hero card closes the screen.
    // The flag is cleared first, so a listener that leads back here does not fire the event twice.
    if (_firstDayReward) {
        _firstDayReward = false;
        FirstRewardCollect.Invoke();
    }
}

void LoginRewardView::OnUpdate() {
    if (!TutorialManager::IsGuiding || !_isFirstPlayAnim) return;
    engine::Animator* animator = Animator.Get();
    if (!animator) return;
    const engine::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    // A normalized time of 1 is one full play: 2 seconds into a 3 second clip it is about 0.67,
    // and the wait goes on. The name check keeps the time of another state from counting.
    if (info.shortNameHash != engine::Animator::StringToHash("PopupAppear") || info.normalizedTime < 1) return;
    _isFirstPlayAnim = false;
    StepEvent(TutorialStepEventEnum::LoginRewardViewOpen);
}

void LoginRewardView::RegisterType() {
    using engine::AddField;
    using V = LoginRewardView;
    if (engine::ComponentRegistry::Instance().Find(V::Name)) return;
    auto& type = RegisterScreenType<V>(V::Name);
    type.phases |= engine::PhaseUpdate;
    AddField(type, "Content", &V::Content);
    AddField(type, "DaySevenTran", &V::DaySevenTran);
    AddField(type, "UnifiedAttrPath", &V::UnifiedAttrPath);
    AddField(type, "HeroPath", &V::HeroPath);
    AddField(type, "TroopPath", &V::TroopPath);
    AddField(type, "PassPath", &V::PassPath);
    AddField(type, "Animator", &V::Animator);
    AddField(type, "CloseButton", &V::CloseButton);
}

// ---- The HUD entry.

void LoginRewardEntryView::Recount() {
    const std::shared_ptr<UserData> user = User();
    if (!user) return;
    const int64_t elapsed = UserDataUpdateManager::Time - user->RegisterTime;
    // The first day is open from registration, hence the + 1: two and a half days in, 2 + 1 = 3
    // days are open. Past the last boundary the count stays at 7, however long the player was
    // away.
    const int32_t open = elapsed <= LastOpening ? static_cast<int32_t>(elapsed / Day) + 1 : 7;
    int32_t collected = 0;
    if (user->LoginRewardDictionary)
        for (const auto& [day, value] : *user->LoginRewardDictionary)
            if (value == 1) ++collected;
    _waiting = open - collected;
    // With nothing waiting in the first five days no text is written here; OnUpdate shows the
    // countdown then.
    if (_waiting > 0)
        SetText(CountDownText, I18N::GetString("ui_be_collected"));
    else if (elapsed > 5 * Day)
        SetText(CountDownText, I18N::GetString("last_day"));
    // More marks than open days would make _waiting negative, so the badge gets at least 0.
    if (::RedPointButton* red = RedPoint.Get()) red->Refresh(std::max(_waiting, 0), false);
}

void LoginRewardEntryView::OnUpdate() {
    const std::shared_ptr<UserData> user = User();
    if (!user) return;
    const int64_t now = UserDataUpdateManager::Time;
    const int64_t elapsed = now - user->RegisterTime;
    if (elapsed > LastOpening) return;
    // True during the second of a day boundary, when one more day opens and the count has to
    // follow.
    if (static_cast<int32_t>(elapsed) % Day == 0) Recount();
    // The next boundary is the start of the current day plus one day: at 86399 seconds, 86400 -
    // 86399 = 1 second is left. Beyond five days the last-day text from Recount stands.
    if (elapsed <= 5 * Day && _waiting <= 0)
        SetText(CountDownText, Foundation::Utility::SecondsToDayHourMinuteSecond(
                                   user->RegisterTime + (elapsed / Day) * Day + Day - now, false));
}

void LoginRewardEntryView::OnEnable() {
    // Counts at once, since days may have opened or been collected while the entry was disabled
    // and heard no event.
    Recount();
    changedToken_ = LoginRewardCardView::LoginRewardChanged.Add([this] { Recount(); });
    buttonToken_ = Utility::AddButtonClickListener(Button, [] { ViewHelper::ShowLoginReward(); });
}

void LoginRewardEntryView::OnDisable() {
    LoginRewardCardView::LoginRewardChanged.Remove(changedToken_);
    Utility::RemoveButtonClickListener(Button, buttonToken_);
    changedToken_ = buttonToken_ = 0;
}

void LoginRewardEntryView::RegisterType() {
    using engine::AddField;
    using V = LoginRewardEntryView;
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find(V::TypeName)) return;
    auto& type = registry.Register<V>(V::TypeName, engine::PhaseUpdate);
    AddField(type, "CountDownText", &V::CountDownText);
    AddField(type, "RedPoint", &V::RedPoint);
    AddField(type, "Button", &V::Button);
}

void RegisterLoginRewardScreens() {
    LoginRewardCardView::RegisterType();
    LoginRewardView::RegisterType();
    LoginRewardEntryView::RegisterType();
    // LoginRewardView's reset is registered with the HUD, which listens to it.
    StaticResetRegistry::Add("LoginRewardCardView", &LoginRewardCardView::ResetStaticFields);
}
