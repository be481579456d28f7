/*
 * Draws one season's reward track: level cards in a loop list, the experience bar, the countdowns,
 * a preview of the next special reward and the buttons for buying and claiming. SetData sends a
 * refresh request and hands the season id to the model. The model listens for the replies and
 * raises its change event; UpdateInternalData derives its lists and flags from the player's record
 * and the season's static row, and Refresh draws them. Scrolling takes its own path, moving the
 * buy-level widget and choosing the preview. NotRefreshPos links the two classes: claims and level
 * purchases set it so that the next Refresh leaves the scroll position alone.
 */
#include "features/welfare/battlepass/BattlePassView.h"

#include <algorithm>
#include <cfloat>

#include "features/buildings/BuildingConfirmCostGemView.h"
#include "features/welfare/battlepass/BattlePassProgressItem.h"
#include "features/welfare/battlepass/BattlePassPurchaseViews.h"
#include "features/welfare/battlepass/BattlePassRules.h"
#include "features/welfare/battlepass/BattlePassSeasonCommands.h"
#include "features/welfare/hub/WharfView.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "gamedata/records/events/GdsBattlePass.h"
#include "net/AbstractCommand.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/LoopListSnap.h"
#include "platform/engine/ui/LoopListView.h"
#include "platform/engine/ui/ScrollRect.h"
#include "player/UserData.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/widgets/ShowTimeText.h"
#include "ui/widgets/UiYield.h"

namespace {

using PlinthUtils::Utility;

// The pointer outlives the local user because UserDataInstance still holds the same object. It
// must not be kept across a reply, which replaces the record.
const BattlePassData* PassRecord(const std::string& id) {
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    return user && user->BattlePassDataDic ? user->BattlePassDataDic->get(id) : nullptr;
}

void ShowButton(const engine::Ref<engine::Button>& button, bool show) {
    if (engine::Button* b = button.Get()) b->GetNode()->SetActive(show);
}

void SetPassText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.Get()) t->text = text;
}

// An end that has passed gives 0 instead of a negative time: end 500 at time 620 gives 0, not
// -120.
int64_t Remaining(int64_t end) { return std::max<int64_t>(0, end - UserDataUpdateManager::Time); }

}  // namespace

// ---- The model view.

void BattlePassModelView::Activate() {
    ModelViewBase::Activate();
    // A nonzero token means the handler is already in place. Subscribing twice would run it twice
    // per reply and lose the first token, so Deactivate could not remove it.
    if (successToken_) return;
    successToken_ = AbstractCommand::ExecuteSuccessEvent.Add(
        [this](AbstractCommand& command, AbstractCommand::CommandExecuteEnum kind, const CommandChangeInfo&) {
            // The event is shared by all commands and several stages of each; this handler waits
            // for the server's reply, when the record has new values to draw.
            if (kind != AbstractCommand::CommandExecuteEnum::Response) return;
            const std::string name = command.Name().value_or("");
            // The two commands are told apart by wire name. A bought level is not handled here but
            // reaches the view through GainBattlePassLevelEventSuccess.
            if (name != RefreshBattlePassCommand::WireName && name != ClaimBattlePassRewardCommand::WireName) return;
            // A claim leaves the list where the player is looking, while a plain refresh lets it
            // scroll to the claimable level. The flag must be set before the event leads to a
            // Refresh.
            if (name == ClaimBattlePassRewardCommand::WireName) NotRefreshPos = true;
            _getResponse = true;
            InvokeDataChangeEvent();
        });
}

void BattlePassModelView::Deactivate() {
    if (successToken_) AbstractCommand::ExecuteSuccessEvent.Remove(successToken_);
    // The zero is what lets the next Activate subscribe again.
    successToken_ = 0;
    ModelViewBase::Deactivate();
}

void BattlePassModelView::UpdateInternalData() {
    if (_battlePassId.empty()) return;
    const BattlePassData* d = PassRecord(_battlePassId);
    const GdsBattlePass* row = battle_pass_rules::SeasonRow(_battlePassId);
    // Without a record or a static row the previous values stay as they are.
    if (!d || !row) return;
    const int32_t n = battle_pass_rules::LevelCount(*row);
    HaveGainPass = d->BattlePassGainStatus == BattlePassStatus::HaveGain;
    // The lists are rebuilt on each update, so they are emptied first; otherwise every reply would
    // append the levels again.
    RewardList.clear();
    SpecialRewardList.clear();
    for (int32_t i = 0; i < n; ++i) {
        // The entries are level indexes as text: three levels give "0", "1" and "2". MakeCard
        // passes them on to the cards.
        RewardList.push_back(std::to_string(i));
        // A level may lack a reward entry and still gets its card. The indexes are added in
        // ascending order, which the first-match search in UpdateSpecialTip depends on.
        if (row->BattlePassRewards[i] && row->BattlePassRewards[i]->ImportantReward) SpecialRewardList.push_back(i);
    }
    // Takes HaveGainPass as input, so that flag has to be set before this line.
    CurrentCanCollectIndex = battle_pass_rules::CurrentCanCollectIndex(*row, *d, HaveGainPass);
    HaveRewardCanCollect = battle_pass_rules::HaveRewardCanCollect(*d);
    ViewEndTime = d->ViewEndTime;
    FightEndTime = d->EndTime;
}

// ---- The screen.

void BattlePassView::SetData(const std::any& param) {
    // The pointer form of any_cast gives null for any other type, such as a const char*, and the
    // call is then ignored.
    const auto* id = std::any_cast<std::string>(&param);
    if (!id) return;
    BattlePassModelView& model = ModelView();
    // A newly given season may scroll to its claimable level, even if an earlier claim had asked
    // to keep the position.
    model.NotRefreshPos = false;
    // Hidden until PlaceGetLevelNode finds the card it belongs to, so it does not stand at the
    // previous season's level.
    Utility::SetActive(GetLevelNode, false);
    if (const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance)
        std::make_shared<RefreshBattlePassCommand>(UserDataUpdateManager::Time, user, *id)->Execute();
    // The id is kept twice: the two purchase pop-ups are opened with the view's copy, while
    // drawing, claiming and the later refreshes read the model's.
    _battlePassId = *id;
    model.SetBattlePassId(*id);
}

void BattlePassView::BeforeBaseOnEnable() {
    // Each button is stored with its token, so disabling can remove them all in one loop. An unset
    // button leaves no entry.
    auto add = [this](const engine::Ref<engine::Button>& button, std::function<void()> action) {
        if (button.Get())
            buttonTokens_.emplace_back(button, Utility::AddButtonClickListener(button, std::move(action)));
    };
    add(GetLevelButton, [this] { OnGetLevelButton(); });
    add(GetBattlePassButton, [this] {
        if (UiManager* manager = UiManager::Instance()) manager->ShowUi(GetHighBattlePassView::Name, _battlePassId);
    });
    add(InfoButton, [] {
        if (UiManager* manager = UiManager::Instance()) manager->ShowUi(BattlePassRulePopupView::Name);
    });
    add(GetAllRewardButton, [this] { OnGetAllRewardButton(); });
    add(SkipToSpecialItem, [this] { JumpToSpecialItem(); });
    if (engine::ScrollRect* scroll = ScrollArea.Get())
        scrollToken_ = scroll->onValueChanged.Add([this](engine::Vector2 p) { OnScrollChanged(p); });
    eventTokens_.push_back(ViewRespondListener::GainBattlePassLevelEventSuccess.Add([this] {
        // The player stays at the place where the level was bought; the flag has to be set before
        // the Refresh that reads it.
        ModelView().NotRefreshPos = true;
        ModelView().Refresh();
    }));
    // The event brings no data, so the season's record is requested again and drawn when the reply
    // arrives.
    getHighToken_ = BattlePassUpgradePopupView::BattlePassGetHigh.Add([this] {
        const std::string& id = ModelView().BattlePassId();
        if (const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance; user && !id.empty())
            std::make_shared<RefreshBattlePassCommand>(UserDataUpdateManager::Time, user, id)->Execute();
    });
    closeToken_ = WharfView::CloseBattlePassView.Add([this] { ModelView().ResetData(); });
}

void BattlePassView::BeforeBaseOnDisable() {
    for (auto& [button, token] : buttonTokens_) Utility::RemoveButtonClickListener(button, token);
    buttonTokens_.clear();
    if (engine::ScrollRect* scroll = ScrollArea.Get()) scroll->onValueChanged.Remove(scrollToken_);
    scrollToken_ = 0;
    // Every token in this list belongs to this one event. A token from another event needs its own
    // member, or it would be removed from the wrong place.
    for (EventToken token : eventTokens_) ViewRespondListener::GainBattlePassLevelEventSuccess.Remove(token);
    eventTokens_.clear();
    BattlePassUpgradePopupView::BattlePassGetHigh.Remove(getHighToken_);
    WharfView::CloseBattlePassView.Remove(closeToken_);
    getHighToken_ = closeToken_ = 0;
}

// The list calls this for each card it needs. Index 0 is level 1 and takes the odd template, index
// 1 is level 2 and takes the even one; an index outside RewardList gives null.
engine::Node* BattlePassView::MakeCard(int32_t index) {
    engine::LoopListView* list = LoopListView.Get();
    const BattlePassModelView& model = ModelView();
    if (!list || index < 0 || index >= static_cast<int32_t>(model.RewardList.size())) return nullptr;
    // The template names the parity of the level number index + 1.
    engine::Node* card = list->NewListViewItem(index % 2 == 1 ? EvenLevelCard : OddLevelCard);
    if (!card) return nullptr;
    if (auto* item = card->GetComponentInChildren<BattlePassProgressItem>(true))
        item->SetData(model.RewardList[index], model.BattlePassId());
    // The buy-one-level widget draws above the cards.
    if (engine::Node* widget = GetLevelNode.Get())
        widget->SetSiblingIndex(static_cast<int>(widget->Parent()->ChildCount()) - 1);
    return card;
}

void BattlePassView::Refresh() {
    const BattlePassModelView& model = ModelView();
    const BattlePassData* d = PassRecord(model.BattlePassId());
    const GdsBattlePass* row = battle_pass_rules::SeasonRow(model.BattlePassId());
    if (!d || !row) return;
    const int32_t n = battle_pass_rules::LevelCount(*row);
    const int32_t level = d->BattlePassLevel;

    // The two buttons are never shown together: one needs the pass not yet gained, the other needs
    // it gained and something to collect.
    ShowButton(GetBattlePassButton, !model.HaveGainPass);
    ShowButton(GetAllRewardButton, model.HaveGainPass && model.HaveRewardCanCollect);

    if (engine::LoopListView* list = LoopListView.Get()) {
        // The list is set up once with the card callback. Later calls set the count without
        // resetting the position and redraw the shown cards, whose reward states may have changed
        // although the count has not.
        if (!list->ListViewInited())
            list->InitListView(n, [this](engine::LoopListView&, int index) { return MakeCard(index); });
        else {
            list->SetListItemCount(n, false);
            list->RefreshAllShownItem();
        }
        // Leaves one card above the claimable one: index 5 moves to item 4. The lower bound keeps
        // index 0, or a negative one, at item 0.
        if (!model.NotRefreshPos) list->MovePanelToItemIndex(std::max(0, model.CurrentCanCollectIndex - 1), 0);
    }
    // The flag holds for a single Refresh; left set, it would stop the list from scrolling for a
    // later season or refresh.
    ModelView().NotRefreshPos = false;
    if (engine::Node* widget = GetLevelNode.Get())
        if (engine::Node* parent = widget->Parent())
            widget->SetSiblingIndex(static_cast<int>(parent->ChildCount()) - 1);
    engine::ScrollRect* scroll = ScrollArea.Get();
    // Called by hand because the level or the cards may have changed without any scrolling. With
    // no scroll area it still places the buy-level widget and then stops.
    OnScrollChanged(scroll ? scroll->NormalizedPosition() : engine::Vector2{0, 1});

    SetPassText(LevelText, std::to_string(level));
    if (level < n) {
        // The points needed to leave the current level. Zero or less fills the bar and avoids a
        // division by zero; 150 points of 100 also stop at 1.0, while the text still reads
        // 150/100.
        const int32_t need = battle_pass_rules::Experience(*row, level);
        if (engine::Slider* slider = ExpSlider.Get())
            slider->SetValueWithoutNotify(
                need <= 0 ? 1.0f : std::min(1.0f, static_cast<float>(d->BattlePassPoint) / static_cast<float>(need)));
        SetPassText(ExpNumberText, std::to_string(d->BattlePassPoint) + "/" + std::to_string(need));
    } else {
        // The top level has no next requirement, so the bar is full and a text replaces the
        // numbers.
        if (engine::Slider* slider = ExpSlider.Get()) slider->SetValueWithoutNotify(1.0f);
        SetPassText(ExpNumberText, I18N::GetString("barrack_troop_max_level_info"));
    }
    StartCountdowns();
}

void BattlePassView::StartCountdowns() {
    const BattlePassModelView& model = ModelView();
    const int64_t viewEnd = model.ViewEndTime;
    auto endDisplay = [] { CloseViewEvent.Invoke(); };
    // Two phases follow each other. With the fight ending at 1000 and the display at 1500, time
    // 900 counts down 100 and then starts a second countdown of about 500; time 1200 skips the
    // first and counts 300.
    if (UserDataUpdateManager::Time < model.FightEndTime) {
        SetPassText(TimeTextDesc, I18N::GetString("ui_countdown"));
        Utility::SetActive(ShowEndTip, false);
        if (::ShowTimeText* countdown = ShowTimeText.Get())
            countdown->SetTime(
                Remaining(model.FightEndTime), true,
                [ref = engine::Ref<BattlePassView>(this), viewEnd, endDisplay] {
                    // The countdown can finish after the view has gone, so the view is reached
                    // through a Ref and tested.
                    BattlePassView* view = ref.Get();
                    if (!view) return;
                    SetPassText(view->TimeTextDesc, I18N::GetString("battlepass_start_in"));
                    if (::ShowTimeText* again = view->ShowTimeText.Get())
                        again->SetTime(Remaining(viewEnd), true, endDisplay, false);
                },
                false);
        return;
    }
    SetPassText(TimeTextDesc, I18N::GetString("battlepass_start_in"));
    if (::ShowTimeText* countdown = ShowTimeText.Get()) countdown->SetTime(Remaining(viewEnd), true, endDisplay, false);
    Utility::SetActive(ShowEndTip, true);
    if (::ShowTimeText* tip = EndTimeTip.Get()) tip->SetTime(Remaining(viewEnd), true, endDisplay, false);
}

void BattlePassView::OnScrollChanged(engine::Vector2 position) {
    // Runs before the checks below because the widget needs the list but not the scroll area.
    PlaceGetLevelNode();
    engine::LoopListView* list = LoopListView.Get();
    engine::ScrollRect* scroll = ScrollArea.Get();
    const GdsBattlePass* row = battle_pass_rules::SeasonRow(ModelView().BattlePassId());
    if (!list || !scroll || !row) return;
    int32_t snap = engine::ItemNearestSnapPoint(*list, *scroll);
    // At the last card the index moves past the end, so nothing matches and the preview hides:
    // with 30 levels, 29 becomes 30 and no special index is that high.
    if (snap >= battle_pass_rules::LevelCount(*row) - 1) ++snap;
    UpdateSpecialTip(snap, position.y < FLT_MIN);
}

void BattlePassView::PlaceGetLevelNode() {
    engine::Node* widget = GetLevelNode.Get();
    engine::LoopListView* list = LoopListView.Get();
    const BattlePassData* d = PassRecord(ModelView().BattlePassId());
    const GdsBattlePass* row = battle_pass_rules::SeasonRow(ModelView().BattlePassId());
    if (!widget || !list || !d || !row) return;
    const int32_t level = d->BattlePassLevel;
    // The card index equals the level held: at level 4, index 4 is the card of level 5, the next
    // one to buy. At the top level, or when that card is not shown, the widget hides.
    engine::Node* card = level < battle_pass_rules::LevelCount(*row) ? list->ShownItemByIndex(level) : nullptr;
    if (!card) {
        widget->SetActive(false);
        return;
    }
    engine::Vector3 position = widget->Rect().LocalPosition();
    // Only the height follows the card, and at level 0 it sits 10 units lower. The local positions
    // are used directly, so the widget and the cards need the same parent space.
    position.y = card->Rect().LocalPosition().y - (level == 0 ? 10.0f : 0.0f);
    widget->Rect().SetLocalPosition(position);
    widget->SetActive(true);
}

void BattlePassView::UpdateSpecialTip(int32_t k, bool hide) {
    const BattlePassModelView& model = ModelView();
    // Takes the first special level at or after k: with special indexes 4, 9 and 14, k = 5 picks
    // 9, shown as level 10.
    const auto found = std::find_if(model.SpecialRewardList.begin(), model.SpecialRewardList.end(),
                                    [k](int32_t index) { return index >= k; });
    // Kept even when the tip is hidden below, as JumpToSpecialItem reads it; -1 means there is no
    // special level ahead.
    _specialIndex = found == model.SpecialRewardList.end() ? -1 : *found;
    const GdsBattlePass* row = battle_pass_rules::SeasonRow(model.BattlePassId());
    // The first level is never previewed: the list starts there.
    if (_specialIndex <= 0 || hide || !row || !row->BattlePassRewards[_specialIndex]) {
        Utility::SetActive(SpecialRewardTip, false);
        return;
    }
    const BattlePassReward& level = *row->BattlePassRewards[_specialIndex];
    if (UiYield* paid = SpecialReward.Get()) paid->Init(level.CostReward);
    if (UiYield* free = SpecialFreeReward.Get()) free->Init(level.FreeReward);
    SetPassText(SpecialRewardLevel, std::to_string(_specialIndex + 1));
    Utility::SetActive(SpecialRewardTip, true);
}

void BattlePassView::JumpToSpecialItem() {
    engine::LoopListView* list = LoopListView.Get();
    engine::ScrollRect* scroll = ScrollArea.Get();
    engine::Node* content = scroll ? scroll->content.Get() : nullptr;
    if (!list || !content || _specialIndex < 0) return;
    // Ends any leftover scrolling, which would otherwise move the content at the same time as the
    // tween.
    scroll->StopMovement();
    const float cardHeight = ContentTransform.Get() ? ContentTransform.Get()->Rect().GetRect().height : 0.0f;
    const float widgetHeight = GetLevelNode.Get() ? GetLevelNode.Get()->Rect().GetRect().height : 0.0f;
    const int snapIndex = engine::ItemNearestSnapPoint(*list, *scroll);
    // Distance from the snapped card to the special one, less the widget's height. Card height
    // 200, widget 80, special index 9 and snap index 5 give 200 * 5 - 80 = 920.
    const float h = cardHeight * static_cast<float>(_specialIndex - snapIndex + 1) - widgetHeight;
    // Zero or less means there is nothing to travel forward, and it would also give the tween no
    // usable duration.
    if (h <= 0) return;
    // The duration grows with the distance, so the speed stays the same: 920 units take 1.84.
    engine::TweenAnchorPosY(*content, content->Rect().anchoredPosition.y + h, h / 500.0);
}

void BattlePassView::OnGetLevelButton() {
    const BattlePassData* d = PassRecord(_battlePassId);
    const GdsBattlePass* row = battle_pass_rules::SeasonRow(_battlePassId);
    if (!d || !row) return;
    // Nothing is bought here; the button opens the purchase pop-up for the season, or shows a
    // notice when the top level is reached.
    if (d->BattlePassLevel < battle_pass_rules::LevelCount(*row)) {
        if (UiManager* manager = UiManager::Instance()) manager->ShowUi(GainBattlePassLevelView::Name, _battlePassId);
        return;
    }
    CommonNoticeTip::ShowNoticeTipAction.Invoke(I18N::GetString("ui_max"), false);
}

void BattlePassView::OnGetAllRewardButton() {
    if (!ModelView().HaveRewardCanCollect) return;
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    if (!user) return;
    // Raised after the checks, right before the request: nothing in this method lowers it, so an
    // early return after it would leave the mask up.
    ViewHelper::ShowCommonMask(true);
    // The reply reaches the model's handler by its wire name, which redraws the cards and keeps
    // the scroll position.
    std::make_shared<ClaimBattlePassRewardCommand>(UserDataUpdateManager::Time, user, ClaimBattlePassRewardEnum::Free,
                                                   "0", ModelView().BattlePassId(), true)
        ->Execute();
}

void BattlePassView::RegisterType() {
    using engine::AddField;
    using V = BattlePassView;
    if (engine::ComponentRegistry::Instance().Find(V::Name)) return;
    auto& type = RegisterScreenType<V>(V::Name);
    AddField(type, "LevelText", &V::LevelText);
    AddField(type, "ExpSlider", &V::ExpSlider);
    AddField(type, "ExpNumberText", &V::ExpNumberText);
    AddField(type, "LoopListView", &V::LoopListView);
    AddField(type, "ScrollArea", &V::ScrollArea);
    AddField(type, "ContentTransform", &V::ContentTransform);
    AddField(type, "GetLevelNode", &V::GetLevelNode);
    AddField(type, "GetLevelButton", &V::GetLevelButton);
    AddField(type, "GetBattlePassButton", &V::GetBattlePassButton);
    AddField(type, "GetAllRewardButton", &V::GetAllRewardButton);
    AddField(type, "InfoButton", &V::InfoButton);
    AddField(type, "SpecialRewardTip", &V::SpecialRewardTip);
    AddField(type, "SpecialReward", &V::SpecialReward);
    AddField(type, "SpecialFreeReward", &V::SpecialFreeReward);
    AddField(type, "SpecialRewardLevel", &V::SpecialRewardLevel);
    AddField(type, "SkipToSpecialItem", &V::SkipToSpecialItem);
    AddField(type, "TimeTextDesc", &V::TimeTextDesc);
    AddField(type, "ShowTimeText", &V::ShowTimeText);
    AddField(type, "ShowEndTip", &V::ShowEndTip);
    AddField(type, "EndTimeTip", &V::EndTimeTip);
    // The cards that MakeCard takes from the list hold this component, so its type is registered
    // along with the screen.
    BattlePassProgressItem::RegisterType();
}

// This screen registers no fields of its own; the info button opens it by name.
void BattlePassRulePopupView::RegisterType() {
    if (engine::ComponentRegistry::Instance().Find(Name)) return;
    RegisterScreenType<BattlePassRulePopupView>(Name);
}
