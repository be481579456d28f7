/*
 * Runs the dice board page from showing to hiding. SetData asks the server for the event's record,
 * and the replies arrive through the events subscribed in OnEnable: a record sets the model's id,
 * a single throw starts StartWalk, and ten throws open a popup. Refresh redraws the page from the
 * model and takes a copy of the tile levels, which the next walk compares with the record to find
 * a level-up. _walking blocks a second normal throw, and _pieceTile holds the slot the piece
 * stands on.
 */
#include "features/hopscotch/HopscotchView.h"

#include <algorithm>

#include "base/TextSplit.h"
#include "features/hopscotch/HopscotchBoardItems.h"
#include "features/hopscotch/HopscotchCommands.h"
#include "features/hopscotch/HopscotchGetNormalDiceView.h"
#include "features/hopscotch/HopscotchTileInfoPopupView.h"
#include "features/hopscotch/HopscotchTrioPopupView.h"
#include "features/hopscotch/HopscotchViewLuckyDice.h"
#include "features/hopscotch/ThrowDiceReceivePopup.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "gamedata/records/events/GdsHopscotch.h"
#include "gamedata/records/social/GdsPlayerAvatar.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/Settings.h"
#include "platform/engine/Template.h"
#include "platform/engine/tween/Tweens.h"
#include "player/UserData.h"
#include "player/records/SummonRecords.h"
#include "startup/assets/AssetBundleManager.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"
#include "ui/respond/RespondRoutes.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/widgets/AsynchronousLoadSpriteComponent.h"
#include "ui/widgets/CollectFlyAnimationManager.h"
#include "ui/widgets/FixedNativeBugToggle.h"
#include "ui/widgets/ShowTimeText.h"

using PlinthUtils::Utility;

namespace hopscotch_page {

std::shared_ptr<UserData> User() { return UserDataUpdateManager::UserDataInstance; }
int64_t ServerNow() { return Foundation::Utility::GetServerTimeStamp(); }

void Show(const std::string& name, const std::any& param = {}) {
    if (UiManager* manager = UiManager::Instance()) manager->ShowUi(name, param);
}

// Where a node stands in the world, on the plane of z 0.
engine::Vector3 Flat(const engine::Node& node) {
    // Dropping the depth lets the piece move between slots in one plane, whatever depth the slots
    // have.
    engine::Vector3 at = node.Rect().Position();
    at.z = 0;
    return at;
}

}  // namespace hopscotch_page

// ---- model view ----

void HopscotchModelView::UpdateInternalData() {
    const HopscotchData* record = Hopscotch::Record(_hopscotchId);
    const GdsHopscotch* design = OptionalRecord(GdsManager::IdHopscotchDictionary, _hopscotchId);
    if (!record || !design) return;
    PlotYieldClass = design->PlotYield;
    NormalDice = design->NormalDice;
    LuckyDice = design->LuckyDice;
    StarYieldRefresh = design->StarYieldRefresh;
    const std::shared_ptr<UserData> user = hopscotch_page::User();
    NormalDiceNum = user ? user->GetItemCountByItemId(NormalDice) : 0;
    LuckyDiceNum = user ? user->GetItemCountByItemId(LuckyDice) : 0;
    CurrentPosition = record->CurrentIndex;
    NextRefreshPurchaseDiceTime = record->NextRefreshTime;
    // The refresh countdown shows only once the period's purchases are used up: with a limit of 5
    // it is hidden at 4 bought and shown at 5.
    ShowRefreshCD = record->ItemBuyTimes >= design->DicePurchaseLimit;
    EventTimeSchedule = design->TimeSchedule;
}

// ---- page ----

HopscotchDiceView* HopscotchView::Dice() const {
    // Null until LoadDice has finished and again after OnDisable, so callers test the result each
    // time.
    engine::Node* node = _dice.Get();
    return node ? node->GetComponent<HopscotchDiceView>() : nullptr;
}

// Missing settings or a key never written mean that the animation plays.
bool HopscotchView::SkipAnimation() const {
    const engine::Settings* settings = engine::Engine::CurrentSettings();
    return settings && settings->GetInt(SkipAnimationKey, 0) == 1;
}

// Starts the page for an event. The mask put up here comes down in the CreateHopscotchSuccessEvent
// handler, so the page must already be enabled when the answer arrives.
void HopscotchView::SetData(const std::string& eventId) {
    _walking = false;
    _eventId = eventId;
    ViewHelper::ShowCommonMask(true);
    Utility::SetActive(ExpiredMask, false);
    Utility::SetActive(DiceContainer, false);
    Utility::SetActive(DicePointWaiting, false);

    const std::shared_ptr<UserData> user = hopscotch_page::User();
    std::string avatar = UnknownAvatar;
    if (user && !user->Avatar.empty()) {
        // Only the part before the first dash is the key: "12-3" looks up "12". An avatar that is
        // empty or not in the table keeps the UnknownAvatar picture.
        const std::vector<std::string_view> parts = base::SplitText(user->Avatar, '-');
        if (!parts.empty())
            if (const GdsPlayerAvatar* record = OptionalRecord(GdsManager::IdPlayerAvatarDictionary, parts[0]))
                avatar = record->IconPath;
    }
    if (AsynchronousLoadSpriteComponent* picture = PieceAvatar.Get()) picture->LoadSpriteByPath(avatar);

    if (user) std::make_shared<CreateHopscotchCommand>(UserDataUpdateManager::Time, user, _eventId)->Execute();
}

void HopscotchView::OpenPurchase() {
    hopscotch_page::Show(HopscotchGetNormalDiceView::Name,
                         std::pair<std::string, BuyActiveItemEnum>(_eventId, BuyActiveItemEnum::Hopscotch));
}

// Throws one normal dice, or opens the purchase when none is left. The roll starts at once, before
// the server answers, and StartWalk later stops it on the real number.
void HopscotchView::NormalDiceButtonClick() {
    if (_walking) return;
    _isLucky = false;
    if (ModelView().NormalDiceNum < 1) {
        OpenPurchase();
        return;
    }
    const std::shared_ptr<UserData> user = hopscotch_page::User();
    if (!user) return;
    // Set only after the early returns; set sooner, a click that sends nothing would block the
    // button until the next refresh.
    _walking = true;
    // StartWalk subtracts the time since this press from the roll, so a slow answer does not
    // lengthen it.
    _pressTime = hopscotch_page::ServerNow();
    Utility::SetActive(DicePointWaiting, true);
    const bool skip = SkipAnimation();
    // With the animation skipped nothing rolls on screen, so the mask covers the wait instead. The
    // throw event's handler takes it down.
    if (skip) ViewHelper::ShowCommonMask(true);
    Utility::SetActive(DiceContainer, !skip);
    if (HopscotchDiceView* dice = Dice()) {
        dice->ShowDice(false);
        dice->ControlAnimation(!skip);
    }
    std::make_shared<ThrowDiceHopscotchCommand>(UserDataUpdateManager::Time, user, _eventId, false, 0)->Execute();
}

void HopscotchView::TenDiceButtonClick() {
    const std::shared_ptr<UserData> user = hopscotch_page::User();
    // Ten dice are enough and nine are not. A missing user also ends in the purchase screen.
    if (ModelView().NormalDiceNum <= 9 || !user) {
        OpenPurchase();
        return;
    }
    ViewHelper::ShowCommonMask(true);
    std::make_shared<ThrowMultiDiceCommand>(UserDataUpdateManager::Time, user, _eventId, Hopscotch::MultiDiceCount)
        ->Execute();
}

void HopscotchView::LuckyDiceButtonClick() {
    if (ModelView().LuckyDiceNum < 1) {
        CommonNoticeTip::ShowNoticeTipAction.Invoke(I18N::GetString("no_lucky_dice_tip"), false);
        return;
    }
    // The popup hands the chosen point back later, when this page may be gone, so the callback
    // keeps a reference and tests it.
    hopscotch_page::Show(HopscotchViewLuckyDice::Name, std::make_shared<HopscotchViewLuckyDiceParam>(
                                                           [self = engine::Ref<HopscotchView>(this)](int32_t point) {
                                                               if (HopscotchView* view = self.Get())
                                                                   view->ConfirmLuckyDice(point);
                                                           }));
}

void HopscotchView::ConfirmLuckyDice(int32_t point) {
    const std::shared_ptr<UserData> user = hopscotch_page::User();
    if (!user) return;
    // Tells StartWalk to leave out the roll wait, since no press time was taken for a lucky throw.
    _isLucky = true;
    Utility::SetActive(DicePointWaiting, true);
    std::make_shared<ThrowDiceHopscotchCommand>(UserDataUpdateManager::Time, user, _eventId, true, point)->Execute();
}

// ---- refresh ----

void HopscotchView::Refresh() {
    // Redraws everything from the model. It also ends a walk's lock and puts the piece on the
    // recorded tile, so running it during a walk would make the piece jump.
    const HopscotchModelView& model = ModelView();
    _walking = false;
    Utility::SetActive(RefreshCountdownNode, model.ShowRefreshCD);
    LoadDice();
    if (HopscotchViewTopPanel* top = TopPanel.Get()) top->SetData(_eventId);
    // Tiles are built once and then only given new data by the loop at the end.
    if (_tiles.empty()) CreateTiles();
    PlacePiece(model.CurrentPosition);
    const HopscotchData* record = Hopscotch::Record(_eventId);
    // The levels as the player last saw them. StartWalk must compare against this copy before the
    // next refresh replaces it, or a level-up would not be noticed.
    _levelCopy = record && record->CardLevelDictionary ? *record->CardLevelDictionary : Dict<int32_t>{};
    Utility::SetTextContent(NormalDiceText, model.NormalDiceNum);
    Utility::SetTextContent(LuckyDiceText, model.LuckyDiceNum);
    StartCountdowns();
    for (size_t i = 0; i < _tiles.size(); ++i)
        if (HopscotchRewardItemView* tile = _tiles[i].Get())
            tile->SetData(_eventId, static_cast<int32_t>(i), Hopscotch::TileLevel(_eventId, static_cast<int32_t>(i)));
}

// Loads the dice once per showing. A dice already there or a load under way ends the call, so
// repeated refreshes do not produce a second dice.
void HopscotchView::LoadDice() {
    if (_dice.Get() || _diceLoading) return;
    _diceLoading = true;
    const uint64_t request = ++_diceRequest;
    AssetBundleManager::LoadAsync<engine::Template>(
        DiceTemplate,
        AssetBundleManager::LoadComplete<engine::Template>(
            [self = engine::Ref<HopscotchView>(this), request](const std::string&, const engine::Template* loaded) {
                HopscotchView* view = self.Get();
                // OnDisable raises the number, so a load begun in an earlier showing is dropped
                // here. The test stands before the loading flag is cleared, because an old answer
                // must not clear the flag of a newer load.
                if (!view || view->_diceRequest != request) return;
                view->_diceLoading = false;
                engine::Node* container = view->DiceContainer.Get();
                if (!loaded || !container) return;
                engine::Node* dice = view->GetEngine()->Instantiate(*loaded, container, "HopscotchDice");
                dice->Rect().SetLocalPosition({0, 0, 0});
                dice->Rect().localScale = {1.0f, 1.0f, 1.0f};
                view->_dice = engine::NodeRef(dice);
                if (HopscotchDiceView* face = view->Dice()) {
                    face->ControlAnimation(false);
                    face->ShowDice(false);
                }
            }),
        this, AssetBundleManager::UnloadEnum::WithDelegator);
}

// Puts one tile into each slot and picks the template by the tile's first level: a star plot takes
// the star template, a blank plot with at least two levels the normal one, and the rest the
// special one. A blank plot with a single level is therefore special, as is a slot the design has
// no tile for.
void HopscotchView::CreateTiles() {
    const HopscotchModelView& model = ModelView();
    for (size_t i = 0; i < Slots.size(); ++i) {
        const int32_t index = static_cast<int32_t>(i);
        const PlotYieldList* tile = i < model.PlotYieldClass.size() ? model.PlotYieldClass[i].get() : nullptr;
        const PlotYieldClass* first = tile ? Hopscotch::TileEntry(*tile, 0) : nullptr;
        HopscotchRewardItemView* itemTemplate = nullptr;
        if (first && first->PlotType == PlotType::StarPlot) {
            itemTemplate = StarItemTemplate.Get();
            _starIconPath = first->IconPath;
        } else if (first && first->PlotType == PlotType::BlankPlot && tile->PlotYieldClasses.size() >= 2) {
            itemTemplate = NormalItemTemplate.Get();
        } else {
            itemTemplate = SpecialItemTemplate.Get();
        }
        engine::Node* slot = Slots[i].Get();
        if (!itemTemplate || !slot) {
            // An empty entry keeps _tiles in step with Slots, since other methods use the slot
            // number as the index into both.
            _tiles.emplace_back();
            continue;
        }
        engine::Node* node = GetEngine()->Instantiate(*itemTemplate->GetNode(), slot, "Tile" + std::to_string(i));
        node->Rect().SetLocalPosition({0, 0, 0});
        node->Rect().localScale = {1.0f, 1.0f, 1.0f};
        auto* item = node->GetComponent<HopscotchRewardItemView>();
        _tiles.emplace_back(item);
        if (!item) continue;
        item->SetData(_eventId, index, Hopscotch::TileLevel(_eventId, index));
        // Switched on last, so the copy appears with its data already set.
        node->SetActive(true);
    }
}

// Wraps a tile index that is past the board: with 20 slots, tile 22 stands on slot 2. Negative
// indexes come back unchanged, so callers sort them out first, and a board without slots returns
// early to avoid dividing by zero.
int32_t HopscotchView::SlotOf(int32_t index) const {
    const int32_t slots = static_cast<int32_t>(Slots.size());
    if (index < slots || slots == 0) return index;
    engine::Log::Warning("HopscotchView: tile " + std::to_string(index) + " of event " + _eventId + " is past the " +
                         std::to_string(slots) + " slots; shown on slot " + std::to_string(index % slots));
    return index % slots;
}

// Sets the piece down without a movement. A negative index means the start node, and _pieceTile
// keeps it so that the next step leads to slot 0.
void HopscotchView::PlacePiece(int32_t index) {
    _pieceTile = index;
    engine::Node* piece = Piece.Get();
    if (!piece) return;
    engine::Node* place = nullptr;
    if (index < 0) {
        place = StartNode.Get();
    } else if (!Slots.empty()) {
        _pieceTile = SlotOf(index);
        place = Slots[static_cast<size_t>(_pieceTile)].Get();
    }
    if (place) piece->Rect().SetPosition(hopscotch_page::Flat(*place));
}

// Both timers receive the time left, not the end time: an end at 1000 with the clock at 940 gives
// 60. Their callbacks may run after the page is gone and so hold a reference.
void HopscotchView::StartCountdowns() {
    const HopscotchModelView& model = ModelView();
    const int64_t now = hopscotch_page::ServerNow();
    const engine::Ref<HopscotchView> self(this);
    if (ShowTimeText* time = EventCountdown.Get())
        time->SetTime(
            model.EventTimeSchedule.FightTimeEnd - now, true,
            [self] {
                if (HopscotchView* view = self.Get()) Utility::SetActive(view->ExpiredMask, true);
            },
            false);
    ShowTimeText* refresh = RefreshCountdown.Get();
    // A refresh time already past would ask for the record again on every reply: only a time ahead counts.
    if (!refresh || model.NextRefreshPurchaseDiceTime <= now) return;
    refresh->SetTime(
        model.NextRefreshPurchaseDiceTime - now, true,
        [self] {
            HopscotchView* view = self.Get();
            const std::shared_ptr<UserData> user = hopscotch_page::User();
            if (!view || !user) return;
            // The period is over, so the record is fetched again; its answer runs the same handler
            // as the first request of SetData.
            std::make_shared<CreateHopscotchCommand>(UserDataUpdateManager::Time, user, view->_eventId)->Execute();
            Utility::SetActive(view->RefreshCountdownNode, false);
        },
        false);
}

// ---- the walk ----

engine::Routine HopscotchView::StartWalk(int32_t step, std::shared_ptr<ThrowDiceData> data) {
    // Plays a throw's result: the rest of the roll, the face, the steps, the level-up and then the
    // rewards. The data is taken by value because the routine is suspended many times and must
    // keep it alive; it must not be null.
    if (!_isLucky && !SkipAnimation()) {
        // Waits only for what is left of the roll. If 1 second has passed since the press, the
        // wait is RollSeconds less 1, and an answer later than the whole roll waits no more.
        const double wait = std::max(RollSeconds - static_cast<double>(hopscotch_page::ServerNow() - _pressTime), 0.0);
        if (wait > 0) co_await engine::WaitForSeconds(wait);
    }
    Utility::SetActive(DiceContainer, true);
    // The dice is looked up anew after each wait, since it may have been destroyed in the
    // meantime.
    if (HopscotchDiceView* dice = Dice()) {
        dice->ControlAnimation(false);
        dice->SetNum(step);
        dice->SetImage(std::string(DiceFacePrefix) + std::to_string(step));
    }
    co_await engine::WaitForSeconds(FaceSeconds);
    if (HopscotchDiceView* dice = Dice()) dice->ShowDice(false);

    const int32_t slots = static_cast<int32_t>(Slots.size());
    for (int32_t i = 0; i < step && slots > 0; ++i) {
        const HopscotchData* record = Hopscotch::Record(_eventId);
        // The record is read again before each step and ends the walk early once the piece stands
        // on its tile, so the piece does not pass the recorded place even if the step count is
        // larger.
        if (!record || _pieceTile == record->CurrentIndex) break;
        // Goes round the board: with 10 slots, three steps from slot 8 visit 9, 0 and 1. From the
        // start at -1 the next slot is 0, and lower values also lead to 0.
        _pieceTile = _pieceTile + 1 >= slots || _pieceTile < -1 ? 0 : _pieceTile + 1;
        engine::Node* piece = Piece.Get();
        engine::Node* slot = Slots[static_cast<size_t>(_pieceTile)].Get();
        if (piece && slot) {
            // The tween calls these functions on later frames, so they hold a testable reference
            // to the piece.
            const engine::NodeRef moved(piece);
            engine::Tweens::To<engine::Vector3>(
                [moved] { return moved ? moved->Rect().Position() : engine::Vector3{}; },
                [moved](const engine::Vector3& at) {
                    if (engine::Node* node = moved.Get()) node->Rect().SetPosition(at);
                },
                hopscotch_page::Flat(*slot), MoveSeconds)
                ->SetEase(engine::Ease::Flash)
                .SetTarget(piece);
        }
        co_await engine::WaitForSeconds(MoveSeconds);
        // Started as a routine of its own, so the stars fly while the walk goes on to the next
        // slot.
        StartRoutine(WaitForFly(_pieceTile));
        co_await engine::WaitForSeconds(MovePauseSeconds);
    }

    const HopscotchData* record = Hopscotch::Record(_eventId);
    // The record, not the walked slot, says where the throw ended, so a level-up shows on the
    // right tile even when the walk stopped short.
    const int32_t stop = record ? record->CurrentIndex : _pieceTile;
    HopscotchRewardItemView* stopped = nullptr;
    if (stop >= 0 && slots > 0) {
        const int32_t slot = SlotOf(stop);
        stopped = static_cast<size_t>(slot) < _tiles.size() ? _tiles[static_cast<size_t>(slot)].Get() : nullptr;
    }
    // A tile missing from the copy counts as level 0. A copied level of 1 and a recorded level of
    // 2 shows the level-up; equal levels show nothing.
    const int32_t* before = _levelCopy.get(std::to_string(stop));
    if (stopped && Hopscotch::TileLevel(_eventId, stop) > (before ? *before : 0)) stopped->ShowLevel(true);
    co_await engine::WaitForSeconds(LevelUpSeconds);

    if (stopped) stopped->ShowLevel(false);
    Utility::SetActive(DicePointWaiting, false);
    // Prizes not won mean the throw ended in a card choice, so the card popup receives the whole
    // result. Otherwise the rewards are shown directly.
    if (data->ExpiredYieldResult.empty())
        RespondRows::ShowRewards(data->YieldResult);
    else
        hopscotch_page::Show(HopscotchTrioPopupView::Name, data);
    _walking = false;
    // Brings the dice counts up to date and renews the level copy, which is why it comes after the
    // level comparison.
    ModelView().Refresh();
}

// Only star tiles send something to the top panel. The panel is refreshed after the flight time,
// so its numbers change when the stars arrive and not before.
engine::Routine HopscotchView::WaitForFly(int32_t slot) {
    const PlotYieldList* tile = Hopscotch::Tile(_eventId, slot);
    const PlotYieldClass* first = tile ? Hopscotch::TileEntry(*tile, 0) : nullptr;
    if (!first || first->PlotType != PlotType::StarPlot) co_return;
    if (static_cast<size_t>(slot) < _tiles.size())
        if (HopscotchRewardItemView* item = _tiles[static_cast<size_t>(slot)].Get())
            item->FlyAnimation(CollectFlyAnimationManager::GeTransformByEndType(EndPosType::Diy));
    co_await engine::WaitForSeconds(FlySeconds);
    if (HopscotchViewTopPanel* top = TopPanel.Get()) top->HopscotchRefresh();
}

// ---- showing and hiding ----

void HopscotchView::OnEnable() {
    // Clears old listeners first, so enabling twice in a row does not make one click act twice.
    Unbind();
    ViewBase::OnEnable();
    auto bind = [this](const engine::Ref<engine::Button>& button, std::function<void()> action) {
        if (button.Get()) _clicks.emplace_back(button, Utility::AddButtonClickListener(button, std::move(action)));
    };
    bind(NormalDiceButton, [this] { NormalDiceButtonClick(); });
    bind(TenDiceButton, [this] { TenDiceButtonClick(); });
    bind(GetMoreDiceButton, [this] { OpenPurchase(); });
    bind(LuckyDiceButton, [this] { LuckyDiceButtonClick(); });
    bind(RuleButton, [] { hopscotch_page::Show(HopscotchRulePopupView::Name); });
    if (FixedNativeBugToggle* toggle = SkipToggle.Get()) {
        // Set without notice and before the listener is added, so that showing the stored choice
        // does not write it back to the settings.
        toggle->SetIsOnWithoutNotify(SkipAnimation());
        _skipToken = toggle->onValueChanged.AddListener([](bool on) {
            if (engine::Settings* settings = engine::Engine::CurrentSettings()) {
                settings->SetInt(SkipAnimationKey, on ? 1 : 0);
                settings->Save();
            }
        });
    }
    _created = ViewRespondListener::CreateHopscotchSuccessEvent.Subscribe([this] {
        ModelView().SetHopscotchId(_eventId);
        ViewHelper::ShowCommonMask(false);
    });
    // Normal and lucky throws use the same command and end in this one handler; _isLucky tells
    // StartWalk which kind it was.
    _thrown = ViewRespondListener::ThrowDiceHopscotchSuccessEvent.Subscribe(
        [this](const std::shared_ptr<ThrowDiceData>& data) {
            ViewHelper::ShowCommonMask(false);
            if (data) StartRoutine(StartWalk(data->Step, data));
        });
    // Ten throws have no walk. The refresh puts the piece straight on its final tile, and the
    // popup gets the star icon that CreateTiles found.
    _thrownTen = ViewRespondListener::ThrowMultiDiceHopscotchSuccessEvent.Subscribe(
        [this](const std::shared_ptr<ThrowDiceData>& data) {
            ViewHelper::ShowCommonMask(false);
            if (data)
                hopscotch_page::Show(ThrowDiceReceivePopup::Name,
                                     std::make_shared<ThrowDiceReceivePopupIPs>(data, _starIconPath));
            ModelView().Refresh();
        });
    // A purchase changes the dice counts, so the model is read again.
    _purchased = ViewRespondListener::HopscotchViewEvent.Subscribe([this] { ModelView().Refresh(); });
}

void HopscotchView::OnDisable() {
    Unbind();
    // The dice goes with the showing; the next refresh loads a new one.
    if (engine::Node* dice = _dice.Get()) GetEngine()->Destroy(dice);
    _dice = engine::NodeRef();
    // A load still under way will be turned away by its old number and never reach the line that
    // clears this flag. Left set, it would keep the next showing from loading a dice.
    _diceLoading = false;
    ++_diceRequest;
    ViewBase::OnDisable();
}

// Used on showing and on hiding, so it must also work when nothing is bound: the click list is
// then empty and a token of 0 means that the toggle has no listener.
void HopscotchView::Unbind() {
    for (auto& [button, token] : _clicks) Utility::RemoveButtonClickListener(button, token);
    _clicks.clear();
    if (FixedNativeBugToggle* toggle = SkipToggle.Get(); toggle && _skipToken)
        toggle->onValueChanged.RemoveListener(_skipToken);
    _skipToken = 0;
    _created.Reset();
    _thrown.Reset();
    _thrownTen.Reset();
    _purchased.Reset();
}

void HopscotchView::RegisterType() {
    using T = HopscotchView;
    // Comes before the check on the page's own type, so the board items are registered even if the
    // page already is. A repeated call then adds no field twice.
    RegisterHopscotchBoardItems();
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find(TypeName)) return;
    auto& type = registry.Register<T>(TypeName);
    engine::AddField(type, "NormalDiceButton", &T::NormalDiceButton);
    engine::AddField(type, "TenDiceButton", &T::TenDiceButton);
    engine::AddField(type, "GetMoreDiceButton", &T::GetMoreDiceButton);
    engine::AddField(type, "LuckyDiceButton", &T::LuckyDiceButton);
    engine::AddField(type, "RuleButton", &T::RuleButton);
    engine::AddField(type, "SkipToggle", &T::SkipToggle);
    engine::AddField(type, "NormalDiceText", &T::NormalDiceText);
    engine::AddField(type, "LuckyDiceText", &T::LuckyDiceText);
    engine::AddField(type, "ExpiredMask", &T::ExpiredMask);
    engine::AddField(type, "DiceContainer", &T::DiceContainer);
    engine::AddField(type, "DicePointWaiting", &T::DicePointWaiting);
    engine::AddField(type, "RefreshCountdownNode", &T::RefreshCountdownNode);
    engine::AddField(type, "EventCountdown", &T::EventCountdown);
    engine::AddField(type, "RefreshCountdown", &T::RefreshCountdown);
    engine::AddField(type, "Piece", &T::Piece);
    engine::AddField(type, "PieceAvatar", &T::PieceAvatar);
    engine::AddField(type, "StartNode", &T::StartNode);
    engine::AddField(type, "Slots", &T::Slots);
    engine::AddField(type, "NormalItemTemplate", &T::NormalItemTemplate);
    engine::AddField(type, "SpecialItemTemplate", &T::SpecialItemTemplate);
    engine::AddField(type, "StarItemTemplate", &T::StarItemTemplate);
    engine::AddField(type, "TopPanel", &T::TopPanel);
}
