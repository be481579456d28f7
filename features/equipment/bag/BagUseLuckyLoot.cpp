/*
 * Runs the opening of a lucky loot item or a box, from choosing a count to revealing the units and
 * the reward. SetData stores the parameter and fills the model view, Refresh works out how many
 * openings are possible, and UseButtonClick starts the animation and sends the command. A success
 * event leads through Finish to a timed reveal, after which ShowResult is called again each time a
 * unit reveal closes, until both queues are empty. The _opening flag admits one opening at a time,
 * and _revealing marks the stretch in which closing reveals concern this screen.
 */
#include "features/equipment/bag/BagUseLuckyLoot.h"
#include "features/equipment/bag/BagScreens.h"

#include <algorithm>

#include "features/equipment/bag/BagCommandMask.h"
#include "features/equipment/bag/RepeatHold.h"
#include "features/heroes/reveal/CollectHeroTroopShowView.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/game/GetSpriteUtil.h"
#include "foundation/ui/RepeatButton.h"
#include "gamedata/records/summon/GdsSummon.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsItem.h"
#include "net/BagCommands.h"
#include "net/CommandCatalogue.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/anim/Animator.h"
#include "player/HeroData.h"
#include "player/TroopData.h"
#include "player/UserData.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/dialogues/LuckyItemFloatViewParam.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/widgets/FloatView.h"

namespace {

using U = PlinthUtils::Utility;

// The reveal's steps, in seconds.
constexpr double kCastShowSeconds = 0.15;
// Counted from the start of StartShowAward, the box is hidden after 0.15 s, the result is shown
// after 0.25 s and the cast content is hidden after about 0.30 s.
constexpr double kHideBoxSeconds = 0.1;
constexpr double kResultSeconds = 0.05;

constexpr const char* kBoxCommand = "open_summon_loot";

// A missing yield and one without items both count as no reward. The answer decides whether the
// description opens a window or a float tip.
bool HasReward(const std::shared_ptr<Yield>& yield) { return yield && !yield->Items.empty(); }

}  // namespace

// ---- Model view ---------------------------------------------------------------------------------------------

void BagUseLuckyLootModelView::SetData(std::string itemId, LuckyLootUseType useType) {
    // Both values are stored before the event, because the update picks the table by the type and
    // the record by the id.
    _itemId = std::move(itemId);
    _luckyLootUseType = useType;
    InvokeDataChangeEvent();
}

void BagUseLuckyLootModelView::Deactivate() {
    ModelViewBase::Deactivate();
    // An empty id makes UpdateInternalData return at once, so no record is looked up while the
    // screen is inactive.
    _itemId.clear();
}

void BagUseLuckyLootModelView::UpdateInternalData() {
    if (_itemId.empty()) return;
    if (_luckyLootUseType == LuckyLootUseType::AmBox) {
        // A box id names a box record; the item table need not hold it.
        const GdsAmBox* box = OptionalRecord(GdsManager::IdAmBoxDictionary, _itemId);
        if (!box) {
            engine::Log::Error("BagUseLuckyLoot: no box record " + _itemId);
            return;
        }
        IconPath = box->ImagePath;
        ItemName = box->AmBoxName;
        AnimationOpenedPath = box->AnimationOpenedPath;
        AnimationStandbyPath = box->AnimationStandbyPath;
        AnimationOpeningPath = box->AnimationOpeningPath;
        // A box has no cost; Refresh sets its count without dividing. The yield is cleared as
        // well, so that the reward of an item shown earlier does not stay on a box.
        LuckyCostNum = 0;
        UseDesc.clear();
        ItemUsedDesc.clear();
        YieldResult.reset();
        return;
    }
    const GdsItem* item = OptionalRecord(GdsManager::IdItemDictionary, _itemId);
    if (!item) {
        engine::Log::Error("BagUseLuckyLoot: no item record " + _itemId);
        return;
    }
    IconPath = item->IconPath;
    ItemName = item->DisplayName;
    // A missing path becomes an empty one, for which no template is preloaded and Spawn later
    // returns null.
    AnimationOpenedPath = item->AnimationOpenedPath.value_or("");
    AnimationStandbyPath = item->AnimationStandbyPath.value_or("");
    AnimationOpeningPath = item->AnimationOpeningPath.value_or("");
    LuckyCostNum = item->LuckyCostNum;
    UseDesc = item->Use;
    ItemUsedDesc = item->Use;
    YieldResult = item->YieldItemTemplate;
}

// ---- Screen -------------------------------------------------------------------------------------------------

void BagUseLuckyLoot::SetData(const std::any& param) {
    const std::shared_ptr<LuckyLootPara> para = UiViewParam::ParamAs<LuckyLootPara>(param);
    // A parameter of another type leaves the screen's state untouched.
    if (!para) return;
    // The type and the held count must be in place before the model is filled, since the redraw
    // that follows computes the openings from them.
    _itemId = para->Id;
    _lootUseType = para->LuckyLootUseType;
    _ownAllNum = para->OwnNum;
    _opening = false;
    _revealing = false;
    _luckyLootReturn.reset();
    ModelView().SetData(_itemId, _lootUseType);
    ShowFilledElements(true);
    U::SetNodeShow(BgChestLoopContent, false);
    U::SetNodeShow(BgChestCastContent, false);
    if (engine::Button* close = BgCloseNode.Get()) close->interactable = true;
    // Hidden until Finish has a result to skip to.
    if (engine::Button* skip = SkipButton.Get()) skip->GetNode()->SetActive(false);
}

void BagUseLuckyLoot::ShowFilledElements(bool shown) {
    U::SetNodeShow(BottomNode, shown);
    U::SetNodeShow(DescButton.Get() ? engine::NodeRef(DescButton->GetNode()) : engine::NodeRef(), shown);
    U::SetNodeShow(UseDescText.Get() ? engine::NodeRef(UseDescText->GetNode()) : engine::NodeRef(), shown);
    U::SetNodeShow(DescText.Get() ? engine::NodeRef(DescText->GetNode()) : engine::NodeRef(), shown);
    // Hiding leaves the name and the box in view, because the box still plays its animation during
    // the opening. StartShowAward hides these two later, and a call with true brings them back.
    if (!shown) return;
    U::SetNodeShow(NameText.Get() ? engine::NodeRef(NameText->GetNode()) : engine::NodeRef(), true);
    U::SetNodeShow(LuckyBoxNode, true);
}

void BagUseLuckyLoot::PreparePreLoadResources() {
    ViewBaseComponent::PreparePreLoadResources();
    const BagUseLuckyLootModelView& model = ModelView();
    auto add = [this](const std::string& path) -> std::shared_ptr<TemplateUnit> {
        if (path.empty()) return nullptr;
        AddPreloadTemplate(path);
        // The new unit is taken from the back of the list, which relies on AddPreloadTemplate
        // appending one unit per call.
        return PreloadResourceUnits.back();
    };
    _standbyTemplate = add(model.AnimationStandbyPath);
    _openedTemplate = add(model.AnimationOpenedPath);
    _openingTemplate = add(model.AnimationOpeningPath);
}

void BagUseLuckyLoot::ShowDefaultData() {
    ViewBaseComponent::ShowDefaultData();
    // The button returns at the end of Refresh, once the counts behind a tap are known.
    if (engine::Button* use = UseButton.Get()) use->GetNode()->SetActive(false);
}

engine::Node* BagUseLuckyLoot::Spawn(const std::shared_ptr<TemplateUnit>& unit, const engine::NodeRef& parent) {
    // Yields null when the template was not loaded, the parent is unset or there is no engine.
    // Callers wrap the result in a NodeRef, so a missing animation becomes an empty reference and
    // the flow goes on without it.
    if (!unit || !unit->Loaded || !unit->Resource || !parent.Get() || !GetEngine()) return nullptr;
    return GetEngine()->Instantiate(*unit->Resource, parent.Get());
}

void BagUseLuckyLoot::SetBoxAnimation(bool playing) {
    engine::Node* box = LuckyBoxNode.Get();
    if (engine::Animator* animator = box ? box->GetComponent<engine::Animator>() : nullptr)
        animator->SetEnabled(playing);
}

void BagUseLuckyLoot::Refresh() {
    const BagUseLuckyLootModelView& model = ModelView();
    if (!model.DataReady()) return;
    if (engine::Text* text = OwnNumText.Get()) text->text = std::to_string(_ownAllNum);
    if (engine::Text* text = UseDescText.Get()) text->text = I18N::GetString(model.UseDesc);
    if (_lootUseType == LuckyLootUseType::AmBox) {
        // One box per tap; the box command itself opens as many as the summon count allows.
        _ownNum = 1;
    } else {
        // Rounds down to whole openings: 17 held at a cost of 5 give 3, and 4 held give 0. A zero
        // cost gives 0 instead of a division by zero.
        _ownNum = model.LuckyCostNum == 0 ? 0 : _ownAllNum / model.LuckyCostNum;
    }
    // The selection starts at the maximum, so the player counts down from it.
    _useNum = _ownNum;
    SetOwnOrUseShow();
    if (engine::Button* use = UseButton.Get()) use->interactable = _ownNum > 0;

    // Refresh can run again for the same screen, so the box spawned by the previous run is
    // destroyed before a new one takes its place.
    if (engine::Node* old = _luckyBoxNode.Get(); old && GetEngine()) GetEngine()->Destroy(old);
    _luckyBoxNode = engine::NodeRef(Spawn(_standbyTemplate, LuckyBoxNode));
    SetBoxAnimation(false);
    if (engine::Node* box = LuckyBoxNode.Get()) {
        // The callback holds a reference to the image instead of a pointer, as the sprite may
        // arrive after the image is gone.
        engine::Ref<engine::Image> icon(box->GetComponentInChildren<engine::Image>(true));
        GetSpriteUtil::GetSpriteAsync(
            model.IconPath,
            [icon](const engine::AssetRef& sprite, engine::Object*) {
                if (engine::Image* image = icon.Get()) image->sprite = sprite;
            },
            this);
    }
    if (engine::Text* text = NameText.Get()) text->text = I18N::GetString(model.ItemName);
    if (engine::Button* use = UseButton.Get()) use->GetNode()->SetActive(true);
}

void BagUseLuckyLoot::SetOwnOrUseShow() {
    if (engine::Text* text = CanUseNumText.Get()) text->text = std::to_string(_ownNum);
    if (engine::Text* text = UseNumText.Get()) text->text = std::to_string(_useNum);
    if (engine::Text* text = UseButtonText.Get())
        text->text = I18N::GetString(_useNum > 1 ? "ui_luckyitem_more" : "ui_luckyitem_use");
    // With 3 possible openings, a selection of 3 allows only removing, 2 allows both and 1 allows
    // only adding. With none possible both flags are false.
    _addBtnCanPress = _useNum < _ownNum;
    _removeBtnCanPress = _useNum > 1;
}

void BagUseLuckyLoot::AddButtonClick() {
    // Checked here as well as in the flag, so the selection stays within _ownNum whoever calls.
    if (_useNum >= _ownNum) return;
    ++_useNum;
    SetOwnOrUseShow();
}

void BagUseLuckyLoot::RemoveButtonClick() {
    // Stops at 1; a selection of 0, when nothing can be opened, stays at 0.
    if (_useNum <= 1) return;
    --_useNum;
    SetOwnOrUseShow();
}

void BagUseLuckyLoot::DescButtonClick() {
    // DescButtonClick and DescFloatTip split the work by this test: with reward items the button
    // opens the reward window, without them the touch shows the text tip.
    if (!HasReward(ModelView().YieldResult)) return;
    OpenBagScreen(FloatViewName,
                  std::shared_ptr<UiViewParam>(std::make_shared<LuckyItemFloatViewParam>(_itemId, false, nullptr)));
}

void BagUseLuckyLoot::DescFloatTip(FloatViewAlignmentType alignment, float disX, float disY) {
    const BagUseLuckyLootModelView& model = ModelView();
    if (HasReward(model.YieldResult)) return;
    const std::string title = I18N::GetString(model.ItemName);
    const std::string text = I18N::GetString(model.ItemUsedDesc);
    // Texts and target are copied up front, so the callback needs nothing from this screen when
    // the window is ready.
    const engine::NodeRef target(DescFloatTarget.Get() ? DescFloatTarget->GetNode() : nullptr);
    ViewHelper::ShowNormalFloatWindow(FloatViewType::Normal, [=](FloatView* view) {
        if (view) view->NormalSetData(target.Get(), title, text, alignment, disX, disY);
    });
}

void BagUseLuckyLoot::UseButtonClick() {
    // Further taps are ignored until Finish, ReturnToFilled or UseFail clears the flag.
    if (_opening) return;
    if (engine::Button* close = BgCloseNode.Get()) close->interactable = false;
    // The opening state comes first because the command may fail inside SendOpening.
    // ReturnToFilled then undoes what StartOpen did; in the reverse order the screen would end up
    // in the opening state with no command running.
    StartOpen();
    SendOpening();
}

void BagUseLuckyLoot::StartOpen() {
    _opening = true;
    SetBoxAnimation(true);
    // ReadyToShowAward measures the shortest length of the opening animation from this moment.
    _startTime = UserDataUpdateManager::Time;
    U::SetNodeShow(BgChestLoopContent, true);
    if (engine::Node* old = _bgChestLoopNode.Get(); old && GetEngine()) GetEngine()->Destroy(old);
    _bgChestLoopNode = engine::NodeRef(Spawn(_openingTemplate, BgChestLoopContent));
    ShowFilledElements(false);
}

void BagUseLuckyLoot::SendOpening() {
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    if (_lootUseType == LuckyLootUseType::AmBox) {
        // The summon feature owns the box command.
        _lootCommand = CommandCatalogue::Create<int64_t, std::shared_ptr<Data>, std::string>(
            kBoxCommand, UserDataUpdateManager::Time, std::shared_ptr<Data>(user), _itemId);
        if (!_lootCommand) {
            engine::Log::Error("BagUseLuckyLoot: no command " + std::string(kBoxCommand));
            ReturnToFilled();
            return;
        }
        // Sent directly and not through BagCommandMask; a box reports its refusal through
        // UseAmBoxFailEvent, which ends in UseFail.
        _lootCommand->Execute();
        return;
    }
    // The number sent counts openings, not items: with 17 held at a cost of 5 it is at most 3. The
    // command is stored before it is executed, because the failure handler recognises it by
    // comparing with _lootCommand.
    _lootCommand = std::make_shared<OpenConditionalLootCommand>(UserDataUpdateManager::Time, user, _itemId,
                                                                std::min(_ownNum, _useNum));
    BagCommandMask::Execute(_lootCommand);
}

void BagUseLuckyLoot::ReturnToFilled() {
    // Routines stop first, so that no pending reveal runs on after the screen is back in its
    // filled state. The selected count is not touched and the player can try again with it.
    StopAllRoutines();
    _opening = false;
    _lootCommand.reset();
    SetBoxAnimation(false);
    if (engine::Node* loop = _bgChestLoopNode.Get(); loop && GetEngine()) GetEngine()->Destroy(loop);
    _bgChestLoopNode = {};
    U::SetNodeShow(BgChestLoopContent, false);
    ShowFilledElements(true);
    if (engine::Button* close = BgCloseNode.Get()) close->interactable = true;
}

void BagUseLuckyLoot::Finish(const std::shared_ptr<LuckyLootReturn>& reply) {
    // The success events are static and may arrive when this screen has nothing under way, or a
    // second time. Only the first one during an opening is taken.
    if (!_opening) return;
    _opening = false;
    _lootCommand.reset();
    // Kept in a member so that SkipButtonClick can start the reveal from it. A box success passes
    // null.
    _luckyLootReturn = reply;
    if (engine::Button* skip = SkipButton.Get()) skip->GetNode()->SetActive(true);
    StartRoutine(ReadyToShowAward());
}

engine::Routine BagUseLuckyLoot::ReadyToShowAward() {
    // A quick reply waits until WaitTime has passed since StartOpen, while a slower one goes
    // straight on to the reveal.
    const int64_t until = _startTime + WaitTime;
    if (UserDataUpdateManager::Time < until)
        co_await engine::WaitUntil([until] { return UserDataUpdateManager::Time >= until; });
    StartRoutine(StartShowAward(_luckyLootReturn));
}

// The reply is taken by value and so lives in the coroutine's frame. It stays valid across the
// waits even if SetData resets _luckyLootReturn meanwhile.
engine::Routine BagUseLuckyLoot::StartShowAward(std::shared_ptr<LuckyLootReturn> reply) {
    U::SetNodeShow(BgChestCastContent, true);
    if (engine::Node* old = _bgChestCastNode.Get(); old && GetEngine()) GetEngine()->Destroy(old);
    _bgChestCastNode = engine::NodeRef(Spawn(_openedTemplate, BgChestCastContent));
    co_await engine::WaitForSeconds(kCastShowSeconds);
    // The box, the loop effect and the name disappear only after the cast effect has been up for a
    // moment, so the effect covers the change.
    U::SetNodeShow(LuckyBoxNode, false);
    U::SetNodeShow(BgChestLoopContent, false);
    U::SetNodeShow(NameText.Get() ? engine::NodeRef(NameText->GetNode()) : engine::NodeRef(), false);
    co_await engine::WaitForSeconds(kHideBoxSeconds);
    // A null reply gives no yield and two empty queues, so ShowResult finds no unit to reveal and
    // goes straight to closing.
    _yieldResult = reply ? reply->YieldResult : nullptr;
    _heroList =
        reply ? std::deque<std::string>(reply->HeroList.begin(), reply->HeroList.end()) : std::deque<std::string>();
    _troopList =
        reply ? std::deque<std::string>(reply->TroopList.begin(), reply->TroopList.end()) : std::deque<std::string>();
    // Must be set before the call below, which returns at once without it.
    _revealing = true;
    ShowResult();
    co_await engine::WaitForSeconds(kResultSeconds);
    U::SetNodeShow(BgChestCastContent, false);
}

void BagUseLuckyLoot::SkipButtonClick() {
    const std::shared_ptr<LuckyLootReturn>& reply = _luckyLootReturn;
    // Without a reply, or with one that holds no units and no items, there is nothing to skip to.
    if (!reply || (reply->HeroList.empty() && reply->TroopList.empty() && !HasReward(reply->YieldResult))) return;
    // Ends the wait in ReadyToShowAward, so that it does not start a second reveal beside the one
    // begun here.
    StopAllRoutines();
    StartRoutine(StartShowAward(reply));
}

void BagUseLuckyLoot::ShowResult() {
    // Reveal screens of other openers close while this pop-up waits; only its own reveal goes on.
    if (!_revealing) return;
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    // Opens the reveal of the queue's first unit the player holds; false once the queue is used up.
    auto revealNext = [&user](std::deque<std::string>& queue, auto lookup, ShowStatusType status) {
        // A unit missing from the player data is logged and passed over. With two ids of which the
        // first is unknown, the second is opened and the queue is left empty.
        while (!queue.empty()) {
            const std::string id = queue.front();
            queue.pop_front();
            if (const auto* unit = user ? ((*user).*lookup)(id) : nullptr) {
                OpenBagScreen(CollectHeroTroopShowView::Name, CollectHeroTroopShowParam{unit->BaseId, status});
                return true;
            }
            engine::Log::Error("BagUseLuckyLoot: the new unit " + id + " is not in the player data");
        }
        return false;
    };
    // Heroes come before troops, and one call opens at most one reveal. For two heroes and one
    // troop, all held, the method runs four times: three calls open reveals and the fourth closes
    // the screen and shows the reward.
    if (revealNext(_heroList, &UserData::GetHeroDataByGuid, ShowStatusType::HeroByLuckyLoot)) return;
    if (revealNext(_troopList, &UserData::GetTroopDataById, ShowStatusType::TroopByLuckyLoot)) return;
    _revealing = false;
    // Held in a local, so nothing is read from the screen after CloseMethod.
    std::shared_ptr<Yield> reward = _yieldResult;
    CloseMethod();
    ViewHelper::ShowChargeYieldPopup(std::move(reward));
}

void BagUseLuckyLoot::UseFail(const std::string& text) {
    // The response route hands over the text already localised.
    CommonNoticeTip::ShowNoticeTipAction.Invoke(text, false);
    // Cleared before closing, so a success event that still arrives is ignored by Finish.
    _opening = false;
    CloseMethod();
}

void BagUseLuckyLoot::BeforeBaseOnEnable() {
    auto bind = [this](const engine::Ref<engine::Button>& button, std::function<void()> action) {
        // Each token is stored with its button for removal on disable; a button not set in the
        // template is skipped.
        if (engine::Button* b = button.Get())
            _buttonTokens.emplace_back(button, b->onClick.AddListener(std::move(action)));
    };
    bind(UseButton, [this] { UseButtonClick(); });
    bind(DescButton, [this] { DescButtonClick(); });
    bind(SkipButton, [this] { SkipButtonClick(); });
    if (::FloatTarget* target = DescFloatTarget.Get())
        target->ClickDownEvent = [self = engine::Ref<BagUseLuckyLoot>(this)](FloatViewAlignmentType alignment,
                                                                             float disX, float disY) {
            if (BagUseLuckyLoot* view = self.Get()) view->DescFloatTip(alignment, disX, disY);
        };
    // The hold scheme of both count buttons, without sound.
    if (RepeatButton* add = AddRepeatButton.Get())
        BindRepeatHold(
            *add, _addBtnPress, _addBtnCanPress, [this] { AddButtonClick(); }, nullptr, _subscriptions);
    if (RepeatButton* remove = RemoveRepeatButton.Get())
        BindRepeatHold(
            *remove, _removeBtnPress, _removeBtnCanPress, [this] { RemoveButtonClick(); }, nullptr, _subscriptions);
    _boxFailed = ViewRespondListener::UseAmBoxFailEvent.Subscribe([this](const std::string& key) { UseFail(key); });
    // The box event carries no reply, so the reveal runs without units or a yield.
    _subscriptions.push_back(ViewRespondListener::UseAmBoxSuccessEvent.Subscribe([this] { Finish(nullptr); }));
    _lootOpened = ViewRespondListener::BagItemLuckyLootSuccess.Subscribe(
        [this](const std::shared_ptr<LuckyLootReturn>& reply) { Finish(reply); });
    // Closing one unit's reveal asks for the next, which is how the queues are worked through.
    _subscriptions.push_back(CollectHeroTroopShowView::ViewCloseAction.Subscribe([this] { ShowResult(); }));
    // A refused loot opening returns to the filled state instead of staying stuck in the opening.
    _commandFailed = AbstractCommand::ExecuteFailEvent.Subscribe(
        [this](AbstractCommand& command, AbstractCommand::CommandExecuteEnum, int32_t) {
            // The failure event is raised for commands of other senders too, hence the comparison
            // by address. Boxes are left out because UseFail handles them.
            if (_lootCommand.get() == &command && _lootUseType == LuckyLootUseType::LuckyLoot) ReturnToFilled();
        });
    // Starting values, replaced when SetOwnOrUseShow derives both flags from the counts.
    _addBtnCanPress = false;
    _removeBtnCanPress = true;
}

void BagUseLuckyLoot::BeforeBaseOnDisable() {
    for (auto& [button, token] : _buttonTokens)
        if (engine::Button* b = button.Get()) b->onClick.RemoveListener(token);
    _buttonTokens.clear();
    if (::FloatTarget* target = DescFloatTarget.Get()) target->ClickDownEvent = nullptr;
    // The handlers capture this directly, so they are released here and later events do not reach
    // a disabled screen.
    _subscriptions.clear();
    _boxFailed.Reset();
    _lootOpened.Reset();
    _commandFailed.Reset();
    DestroySpawned();
}

// Clears each reference along with its node, so the next opening starts without leftovers. Nodes
// already gone are passed over.
void BagUseLuckyLoot::DestroySpawned() {
    for (engine::NodeRef* spawned : {&_luckyBoxNode, &_bgChestCastNode, &_bgChestLoopNode}) {
        if (engine::Node* node = spawned->Get(); node && GetEngine()) GetEngine()->Destroy(node);
        *spawned = {};
    }
}

void BagUseLuckyLoot::RegisterType() {
    using engine::AddField;
    using V = BagUseLuckyLoot;
    // The registered names are plain strings, so renaming a member does not change the name it is
    // registered under.
    auto& type = RegisterScreenType<V>(Name);
    AddField(type, "NameText", &V::NameText);
    AddField(type, "DescText", &V::DescText);
    AddField(type, "UseButton", &V::UseButton);
    AddField(type, "UseButtonText", &V::UseButtonText);
    AddField(type, "BgCloseNode", &V::BgCloseNode);
    AddField(type, "LuckyBoxNode", &V::LuckyBoxNode);
    AddField(type, "BgChestLoopContent", &V::BgChestLoopContent);
    AddField(type, "BgChestCastContent", &V::BgChestCastContent);
    AddField(type, "DescButton", &V::DescButton);
    AddField(type, "DescFloatTarget", &V::DescFloatTarget);
    AddField(type, "BottomNode", &V::BottomNode);
    AddField(type, "OwnNumText", &V::OwnNumText);
    AddField(type, "CanUseNumText", &V::CanUseNumText);
    AddField(type, "UseNumText", &V::UseNumText);
    AddField(type, "UseDescText", &V::UseDescText);
    AddField(type, "AddRepeatButton", &V::AddRepeatButton);
    AddField(type, "RemoveRepeatButton", &V::RemoveRepeatButton);
    AddField(type, "SkipButton", &V::SkipButton);
}
