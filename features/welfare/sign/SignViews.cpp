/*
 * Drives the sign-in page and its day cards from the design and the player's record.
 * SignView::SetData makes its model request the current record and recompute; Refresh then places
 * one card per day and gives it its index, from which the card's own model looks up the day's
 * status. A collect click sends the claim, and the collect and refresh success events make the
 * page recompute. The models share no state directly: each reads the player's SignDictionary anew
 * when it recomputes.
 */
#include <algorithm>
#include <charconv>

#include "features/welfare/sign/SignCommands.h"
#include "features/welfare/sign/SignItemView.h"
#include "features/welfare/sign/SignView.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "gamedata/records/events/GdsSign.h"
#include "gamedata/rules/UnifiedAttr.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/rules/YieldItem.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsItem.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "player/UserData.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/facade/ViewHelper.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/widgets/ShowTimeText.h"
#include "ui/widgets/UiYield.h"

namespace {

using PlinthUtils::Utility;
constexpr int64_t DaySeconds = 86400;

const GdsSign* SignDesign(const std::string& id) { return OptionalRecord(GdsManager::IdSignDictionary, id); }

const SignData* SignViewsPlayerSign(const std::string& id) {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    if (!user || !user->SignDictionary) return nullptr;
    auto it = user->SignDictionary->find(id);
    return it == user->SignDictionary->end() ? nullptr : &it->second;
}

// Accepts a key only when all of it is a number: "3" gives 3, while "", "3a" and values beyond
// int32_t give nullopt instead of throwing.
std::optional<int32_t> DayOf(const std::string& key) {
    int32_t value = 0;
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), value);
    if (error != std::errc() || end != key.data() + key.size()) return std::nullopt;
    return value;
}

void SetSignText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.Get()) t->text = value;
}

}  // namespace

// ---- The page.

void SignModelView::SetData(const std::string& signId) {
    _signId = signId;
    // Needs the id set above. The event that follows shows the record already at hand, without
    // waiting for the reply.
    RefreshCommand();
    InvokeDataChangeEvent();
}

void SignModelView::RefreshCommand() {
    if (_signId.empty() || _haveSent) return;
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    if (!user) return;
    _haveSent = true;
    std::make_shared<RefreshDailyBonusCommand>(UserDataUpdateManager::Time, user, _signId)->Execute();
}

void SignModelView::UpdateInternalData() {
    // Lets the next RefreshCommand send again. Recomputing sends nothing itself, so a refresh's
    // success event, which leads here, does not start a chain of requests.
    _haveSent = false;
    const GdsSign* design = SignDesign(_signId);
    // An unknown design leaves the values of the previous computation in place.
    if (!design) return;
    IndexList.clear();
    for (size_t i = 0; i < design->DailyRewards.size(); ++i) IndexList.push_back(static_cast<int32_t>(i));
    SpecialSignRewardIndex = design->ImportRewardsIndex;
    EndAlTogether = design->EndAltogether && design->Duration > 0;
    Duration = design->Duration;
    const SignData* sign = SignViewsPlayerSign(_signId);
    EndTime = sign ? sign->EndTime : 0;
}

void SignView::SetData(const std::string& signId) {
    _signId = signId;
    ModelView().SetData(signId);
}

engine::Node* SignView::Card(int32_t index) const {
    const std::string key = std::to_string(index);
    // An entry can hold an empty reference, since Refresh adds the key before it knows whether a
    // card can be made; such an entry is passed over.
    for (const auto* table : {&_signItemView, &_specialSignItemView})
        if (auto it = table->find(key); it != table->end())
            if (engine::Node* node = it->second.Get()) return node;
    return nullptr;
}

void SignView::Refresh() {
    const SignModelView& model = ModelView();
    // A positive duration shows the countdown, even for a design without a common end: an end of
    // 10000 at time 9400 counts 600 seconds. Otherwise the text node is shown unless the sign-in
    // ends altogether, in which case it keeps its state.
    if (::ShowTimeText* countdown = EndTime.Get(); countdown && model.Duration > 0) {
        Utility::SetActive(AllHaveSignText, false);
        countdown->SetTime(
            model.EndTime - UserDataUpdateManager::Time, true, [this] { ExpirationTime(); }, false);
    } else if (!model.EndAlTogether) {
        Utility::SetActive(AllHaveSignText, true);
    }
    for (int32_t index : model.IndexList) {
        engine::Node* slot =
            index >= 0 && static_cast<size_t>(index) < RewardContent.size() ? RewardContent[index].Get() : nullptr;
        // Days without a slot get no card: seven rewards on a page with five slots show days 0 to
        // 4.
        if (!slot) continue;
        const bool special =
            std::ranges::find(model.SpecialSignRewardIndex, index) != model.SpecialSignRewardIndex.end();
        auto& table = special ? _specialSignItemView : _signItemView;
        const std::string key = std::to_string(index);
        engine::Node* card = table[key].Get();
        // Refresh runs many times while the page is open, so a card is created only when its table
        // has none and is reused afterwards.
        if (!card) {
            const engine::Node* prototype = (special ? SpecialSignItemView : SignItemView).Get();
            if (!prototype) continue;
            card = ViewHelper::InstantiateTemplate(*prototype, slot);
            if (!card) continue;
            table[key] = card;
        }
        // Applied to reused cards too, so each one returns to its slot at the slot's origin and at
        // full scale.
        card->SetParent(slot, false);
        card->Rect().SetLocalPosition({0, 0, 0});
        card->Rect().localScale = {1, 1, 1};
        if (auto* item = card->GetComponent<::SignItemView>()) item->SetData(index, _signId);
        card->SetActive(true);
    }
}

void SignView::ClosePopUpFun() {
    ClosePopUpEvent.Invoke();
    if (_isFirstDayReward) {
        // Cleared before the event goes out, so a listener that closes the page again does not
        // raise it twice.
        _isFirstDayReward = false;
        CollectNewbieFirstDayReward.Invoke();
    }
}

void SignView::ExpirationTime() {
    CloseEventView.Invoke();
    CommonNoticeTip::ShowNoticeTipAction.Invoke(I18N::GetString("ui_ce_ended_info"), false);
}

void SignView::OnEnable() {
    ViewBase<SignModelView>::OnEnable();
    // Both successes only recompute from the stored record; neither sends another request.
    collectToken_ = ViewRespondListener::CollectSignRewardSuccess.Add([this] { ModelView().RefreshData(); });
    refreshToken_ = ViewRespondListener::RefreshSignEventSuccess.Add([this] { ModelView().RefreshData(); });
    // Cards raise this on each collect click, with false for other days. The last click before the
    // close therefore decides: day 0 of a newbie sign-in followed by day 1 leaves the flag false.
    firstDayToken_ = ::SignItemView::IsFirstDayReward.Add([this](bool first) { JudgeNewbieSignFirstDay(first); });
    closeToken_ = Utility::AddButtonClickListener(ClosePopUp, [this] { ClosePopUpFun(); });
}

void SignView::OnDisable() {
    // These events are static and outlive the page, so a listener left behind would call into a
    // page that is off or gone.
    ViewRespondListener::CollectSignRewardSuccess.Remove(collectToken_);
    ViewRespondListener::RefreshSignEventSuccess.Remove(refreshToken_);
    ::SignItemView::IsFirstDayReward.Remove(firstDayToken_);
    Utility::RemoveButtonClickListener(ClosePopUp, closeToken_);
    collectToken_ = refreshToken_ = firstDayToken_ = closeToken_ = 0;
    DestroyCards();
    ViewBase<SignModelView>::OnDisable();
}

// Emptying the tables along with destroying the nodes makes the next Refresh build its cards from
// the prototypes again.
void SignView::DestroyCards() {
    for (auto* table : {&_signItemView, &_specialSignItemView}) {
        for (auto& [key, card] : *table)
            if (engine::Node* node = card.Get()) node->GetEngine()->Destroy(node);
        table->clear();
    }
}

void SignView::RegisterType() {
    using engine::AddField;
    using V = SignView;
    auto& registry = engine::ComponentRegistry::Instance();
    // A repeated call returns here, before the fields are added a second time.
    if (registry.Find(V::TypeName)) return;
    auto& type = registry.Register<V>(V::TypeName, engine::PhaseEndOfFrame);
    AddField(type, "RewardContent", &V::RewardContent);
    AddField(type, "SignItemView", &V::SignItemView);
    AddField(type, "SpecialSignItemView", &V::SpecialSignItemView);
    AddField(type, "ClosePopUp", &V::ClosePopUp);
    AddField(type, "EndTime", &V::EndTime);
    AddField(type, "AllHaveSignText", &V::AllHaveSignText);
    ::SignItemView::RegisterType();
}

// ---- The day card.

void SignItemModelView::SetData(const std::string& signId, int32_t index) {
    _signId = signId;
    _index = index;
    // The record keys its day statuses by the index as decimal text, so day 2 is looked up as "2".
    _rewardId = std::to_string(index);
    InvokeDataChangeEvent();
}

void SignItemModelView::UpdateInternalData() {
    if (_rewardId.empty()) return;
    const GdsSign* design = SignDesign(_signId);
    const SignData* sign = SignViewsPlayerSign(_signId);
    // Without a design or a record the earlier values stay; on a new card these are the defaults,
    // with the day not yet due.
    if (!design || !sign) return;
    YieldReward = _index >= 0 && static_cast<size_t>(_index) < design->DailyRewards.size()
                      ? design->DailyRewards[_index]
                      : nullptr;
    // The field has the same name as its enum. Before :: the lookup ignores variables, so the
    // right side still means the enum.
    SignRewardStatus = SignRewardStatus::UnCollect;
    HaveCanCollect = false;
    const auto& statuses = sign->DailyBonusRewardStatus;
    // Starts at the last day and is lowered to the smallest day not yet due: with four statuses
    // where day 0 is collected and days 1 to 3 are not due, it goes from 3 to 1. Comparing numbers
    // makes the order of the text keys irrelevant, where "10" may come before "2". Without
    // statuses it is -1, which matches no card.
    UnCollectMinIndex = statuses ? static_cast<int32_t>(statuses->size()) - 1 : -1;
    if (statuses) {
        if (auto it = statuses->find(_rewardId); it != statuses->end()) SignRewardStatus = it->second;
        for (const auto& [key, status] : *statuses) {
            const std::optional<int32_t> day = DayOf(key);
            if (status == SignRewardStatus::UnCollect && day && *day < UnCollectMinIndex) UnCollectMinIndex = *day;
            if (status == SignRewardStatus::CanCollect) HaveCanCollect = true;
        }
    }
    IsReceiveReward = design->IsReceiveReward;
    EndAltogether = design->EndAltogether;
    ForceDailyClaim = design->ForceDailyClaim;
    IsNewbieSign = design->IsNewbieSign;
    RewardsDuration = design->RewardsDuration;
    NextCollectTime = sign->NextCollectTime;
    CreateTime = sign->CreateTime;
    StartTime = sign->StartTime;
}

void SignItemModelView::ClaimReward() {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    if (!user || _signId.empty()) return;
    // Changes nothing locally; the day keeps its status until the reply's record is stored and the
    // card recomputes.
    std::make_shared<ClaimDailyBonusRewardCommand>(UserDataUpdateManager::Time, user, _signId, _index)->Execute();
}

std::string SignItemModelView::GetDisplay() const {
    if (!YieldReward || YieldReward->Items.empty()) return {};
    // Only the first item counts, and each step down to the design record may fail: another kind
    // of item or an id the design does not know gives an empty key.
    const auto* attr = dynamic_cast<const YieldItemUnifiedAttr*>(YieldReward->Items.front().get());
    const auto* item = attr ? dynamic_cast<const UnifiedAttrItem*>(attr->UnifiedAttr.get()) : nullptr;
    if (!item) return {};
    const GdsItem* record = OptionalRecord(GdsManager::IdItemDictionary, item->Id);
    return record ? record->DisplayName : std::string();
}

void SignItemView::SetData(int32_t index, const std::string& signId) {
    _index = index;
    _signId = signId;
    ModelView().SetData(signId, index);
}

void SignItemView::ShowTitle(bool title, const std::string& text) {
    if (engine::Text* t = TitleText.Get()) {
        t->GetNode()->SetActive(title);
        if (title) t->text = text;
    }
    // Title and countdown are shown in turn, never both from here. The scale is restored because
    // Refresh sets it to 0 for the unseen claim countdown, and a later visible countdown would
    // otherwise stay invisible.
    if (::ShowTimeText* countdown = ShowTimeText.Get()) {
        countdown->GetNode()->SetActive(!title);
        countdown->GetNode()->Rect().localScale = {1, 1, 1};
    }
}

void SignItemView::Countdown(int64_t seconds, void (SignItemView::*end)()) {
    if (::ShowTimeText* countdown = ShowTimeText.Get())
        countdown->SetTime(
            seconds, true,
            [self = engine::Ref<SignItemView>(this), end] {
                if (SignItemView* view = self.Get()) (view->*end)();
            },
            false);
}

void SignItemView::Refresh() {
    Utility::SetActive(CanCollect, false);
    Utility::SetActive(HaveCollected, false);
    const SignItemModelView& m = ModelView();
    const int64_t now = UserDataUpdateManager::Time;
    // Days count from the common start when the sign-in ends altogether, else from the time the
    // player's own sign-in was created.
    const int64_t base = m.EndAltogether ? m.StartTime : m.CreateTime;
    // Day n is due after n periods and its claim period ends one period later: with a base of
    // 1000, a period of 86400 and index 2, unlock is 173800 and deadline 260200.
    const int64_t unlock = base + m.RewardsDuration * _index;
    const int64_t deadline = base + m.RewardsDuration * (_index + 1);
    switch (m.SignRewardStatus) {
        case SignRewardStatus::UnCollect:
            if (m.IsReceiveReward) {
                // In this mode days open one after another, so only the lowest day not yet due
                // counts down to NextCollectTime, and only while no other day waits to be
                // collected. The rest show as locked.
                if (!m.HaveCanCollect && _index == m.UnCollectMinIndex) {
                    ShowTitle(false);
                    Countdown(m.NextCollectTime - now, &SignItemView::RefreshReward);
                } else {
                    ShowTitle(true, I18N::GetString("ui_locked"));
                }
            } else if (unlock - now > DaySeconds) {
                // Whole days, rounded down: 200000 seconds left show 2 days. Exactly 86400 seconds
                // no longer count as more than a day and show the countdown instead.
                ShowTitle(true, I18N::GetString("ui_in_n_days", {(unlock - now) / DaySeconds}));
            } else {
                ShowTitle(false);
                Countdown(unlock - now, &SignItemView::RefreshReward);
            }
            break;
        case SignRewardStatus::CanCollect:
            Utility::SetActive(CanCollect, true);
            ShowTitle(true, I18N::GetString("ui_be_collected"));
            // ShowTitle has just hidden the countdown, so it is switched on again below. With less
            // than one second left no countdown starts and the card keeps the status of the
            // record.
            if (m.ForceDailyClaim && deadline - now >= 1)
                if (::ShowTimeText* countdown = ShowTimeText.Get()) {
                    // Counts unseen beside the title; at zero the day turns missed.
                    countdown->GetNode()->SetActive(true);
                    countdown->GetNode()->Rect().localScale = {0, 0, 0};
                    Countdown(deadline - now, &SignItemView::RefreshForceDailyClaimReward);
                }
            break;
        case SignRewardStatus::HaveCollected:
            Utility::SetActive(HaveCollected, true);
            Utility::SetActive(CollectImage, true);
            ShowTitle(true, I18N::GetString("ui_collected"));
            break;
        case SignRewardStatus::Expire:
            // A missed day uses the same node as a collected one; CollectImage tells them apart.
            Utility::SetActive(HaveCollected, true);
            Utility::SetActive(CollectImage, false);
            ShowTitle(true, I18N::GetString("expired_title"));
            break;
    }
    if (::UiYield* rewards = RewardUiyield.Get()) {
        // The same card is refreshed repeatedly, so the old reward entries go before the new ones
        // are set.
        rewards->ClearList();
        rewards->Init(m.YieldReward);
    }
    if (ItemDescText.Get()) {
        const std::string key = m.GetDisplay();
        // An empty key writes an empty text, so a reused card does not keep an earlier
        // description.
        SetSignText(ItemDescText, key.empty() ? std::string() : I18N::GetString(key));
    }
}

void SignItemView::RefreshReward() {
    // Only the widgets change; the model's status stays as the record gave it, and the next
    // Refresh draws the card from that again.
    Utility::SetActive(CanCollect, true);
    ShowTitle(true, I18N::GetString("ui_be_collected"));
}

void SignItemView::RefreshForceDailyClaimReward() {
    SignItemModelView& m = ModelView();
    // The countdown was started while the day was due, but the day may have been collected since;
    // it must not turn into a missed one then.
    if (m.SignRewardStatus != SignRewardStatus::CanCollect) return;
    if (::ShowTimeText* countdown = ShowTimeText.Get()) {
        // Undoes the zero scale from Refresh before hiding the node, so that its next use is
        // visible.
        countdown->GetNode()->Rect().localScale = {1, 1, 1};
        countdown->GetNode()->SetActive(false);
    }
    Utility::SetActive(CanCollect, false);
    // Held in the model only, not in the player's record, so it lasts until the next recompute
    // reads the record again.
    m.SignRewardStatus = SignRewardStatus::Expire;
    Utility::SetActive(HaveCollected, true);
    SetSignText(TitleText, I18N::GetString("expired_title"));
    if (engine::Text* t = TitleText.Get()) t->GetNode()->SetActive(true);
    Utility::SetActive(CollectImage, false);
}

void SignItemView::NormalCollect() {
    SignItemModelView& m = ModelView();
    m.ClaimReward();
    ViewHelper::ShowCommonMask(true);
    // Sent at the click, before the reply arrives. Other days send false, which resets the flag a
    // page keeps.
    IsFirstDayReward.Invoke(m.IsNewbieSign && _index == 0);
}

void SignItemView::OnEnable() {
    ViewBase<SignItemModelView>::OnEnable();
    collectToken_ = Utility::AddButtonClickListener(NormalCollectButton, [this] { NormalCollect(); });
}

void SignItemView::OnDisable() {
    // Mirrors OnEnable in reverse: the listener goes first and the base is disabled last.
    Utility::RemoveButtonClickListener(NormalCollectButton, collectToken_);
    collectToken_ = 0;
    ViewBase<SignItemModelView>::OnDisable();
}

void SignItemView::RegisterType() {
    using engine::AddField;
    using V = SignItemView;
    auto& registry = engine::ComponentRegistry::Instance();
    // SignView::RegisterType also registers this type, so a further call has to be harmless and
    // ends here.
    if (registry.Find(V::TypeName)) return;
    auto& type = registry.Register<V>(V::TypeName, engine::PhaseEndOfFrame);
    AddField(type, "TitleText", &V::TitleText);
    AddField(type, "CanCollect", &V::CanCollect);
    AddField(type, "HaveCollected", &V::HaveCollected);
    AddField(type, "NormalCollectButton", &V::NormalCollectButton);
    AddField(type, "RewardUiyield", &V::RewardUiyield);
    AddField(type, "ShowTimeText", &V::ShowTimeText);
    AddField(type, "ItemDescText", &V::ItemDescText);
    AddField(type, "CollectImage", &V::CollectImage);
}
