/*
 * Presents the outcome of a pull: the gained heroes and troops are revealed one by one, then laid
 * out as cards, and at the end the next pull is offered. SetData collects the ids, ShowResult
 * opens the next reveal whenever the last one closes, and once the count runs out or a skip comes
 * RefreshHeroAndTroop builds the cards and starts ShowAwardOneByOne. That routine uncovers the
 * cards, enables closing, plays the extra loot and fills the pull buttons from the model. The card
 * templates made in PreparePreLoadResources must still be held when the cards are built, or none
 * appear.
 */
#include "features/summon/SummonHeroReceive.h"

#include <algorithm>
#include <memory>

#include "battle/flow/BattleFeatureHooks.h"
#include "battle/flow/TutorialStepEventEnum.h"
#include "features/heroes/reveal/CollectHeroTroopShowView.h"
#include "features/heroes/reveal/ReceiveHeroListModelView.h"
#include "features/heroes/reveal/ShowStatusType.h"
#include "features/summon/SummonHeroReceiveEffect.h"
#include "features/tutorial/TutorialManager.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/game/GetSpriteUtil.h"
#include "gamedata/rules/UnifiedAttr.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/rules/YieldItem.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsHero.h"
#include "gamedata/units/GdsItem.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/Template.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/ScrollRect.h"
#include "player/HeroData.h"
#include "player/TroopData.h"
#include "player/UserData.h"
#include "player/records/SummonRecords.h"
#include "startup/boot/StartupHooks.h"
#include "ui/facade/ChargeYieldPopup.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"

using PlinthUtils::Utility;

namespace {

// The pool whose single pull shows its held items only after its first pull.
constexpr const char* FirstPullPool = "2";
constexpr const char* LowColour = "#F14845";
constexpr const char* EnoughColour = "#FFEDD1";

// Switches the widget's whole node. An unset reference is ignored, so callers need no check of
// their own.
template <class W>
void ShowWidget(const engine::Ref<W>& widget, bool show) {
    if (W* shown = widget.Get()) shown->GetNode()->SetActive(show);
}

void SetAlpha(engine::Image* image, float alpha) {
    if (image) image->color.a = alpha;
}

// Looks for the image on the button's own node, not on its children; null when either is absent,
// which SetAlpha accepts.
engine::Image* ButtonImage(const engine::Ref<engine::Button>& button) {
    engine::Button* shown = button.Get();
    return shown ? shown->GetNode()->GetComponent<engine::Image>() : nullptr;
}

// No request is made without a target image. The callback keeps a reference instead of a raw
// pointer because the sprite may arrive later.
void LoadInto(const std::string& path, const engine::Ref<engine::Image>& image) {
    if (!image.Get()) return;
    GetSpriteUtil::GetSpriteAsync(
        path, [image](const engine::AssetRef& sprite, engine::Object*) { Utility::SetImageSprite(image, sprite); },
        image.Get());
}

void DestroyChildren(const engine::NodeRef& holder) {
    if (engine::Node* node = holder.Get()) Utility::DestroyAllChildren(*node);
}

}  // namespace

// Resets the previous showing before it checks the parameter, so a parameter of the wrong type or
// without a result leaves both nodes hidden and the lists empty.
void SummonHeroReceive::SetData(const std::any& param) {
    Utility::SetActive(SummonResultShowNode, false);
    Utility::SetActive(SummonButtonsNode, false);
    _receiveHeroList.clear();
    _receiveTroopList.clear();
    _monthHeroList.clear();
    // The parameter may hold the data by shared pointer or by value. The pointer form of any_cast
    // yields null on a type mismatch instead of throwing, so the two can be tried in turn.
    const auto* shared = std::any_cast<std::shared_ptr<SummonPara>>(&param);
    const SummonPara* para = shared ? shared->get() : std::any_cast<SummonPara>(&param);
    if (!para || !para->SummonDataReturn) return;
    const SummonDataReturn& result = *para->SummonDataReturn;
    _skipShowProcess = para->IsSkipAll;
    // A result the player data does not hold cannot be shown; the rest still is.
    const std::shared_ptr<UserData> user = ModelView().UserData();
    // Only the id is kept; ShowResult later takes the base id from the player's own record.
    if (result.HeroDic)
        for (const auto& [id, baseId] : *result.HeroDic) {
            if (user && user->GetHeroDataByGuid(id)) {
                _receiveHeroList.push_back(id);
                continue;
            }
            engine::Log::Error("SummonHeroReceive: the player has no hero \"" + id + "\"");
        }
    // ShowResult and the card layout both walk this list by index, so the sort decides the order
    // on screen. Troops keep the order of their dictionary.
    std::ranges::sort(_receiveHeroList, CompareHeroId);
    if (result.TroopDic)
        for (const auto& [id, baseId] : *result.TroopDic) {
            if (user && user->GetTroopDataById(id)) {
                _receiveTroopList.push_back(id);
                continue;
            }
            engine::Log::Error("SummonHeroReceive: the player has no troop \"" + id + "\"");
        }
    _monthHeroList = result.MonthHeroId;
    // These are the starting values for the fades in ShowAwardOneByOne, which brings the button to
    // 0.8 and the image to 1 and makes the button usable again after the last card.
    SetAlpha(ButtonImage(CloseButton), 0.25f);
    SetAlpha(CloseImage.Get(), 0.0f);
    Utility::SetInteractable(CloseButton, false);
    _showedCount = 0;
    ModelView().SetData(para->SummonId, para->SummonDataReturn);
}

// SummonButtonClick also leaves through here, so the HeroConfirm step is broadcast for a further
// pull as well as for a plain close.
void SummonHeroReceive::CloseMethod() {
    AbstractUiViewBase<SummonHeroReceiveModelView>::CloseMethod();
    BattleFeatureHooks::BroadcastTutorialStep(TutorialStepEventEnum::HeroConfirm);
}

bool SummonHeroReceive::IsMonthHero(const std::string& id) const {
    return std::ranges::find(_monthHeroList, id) != _monthHeroList.end();
}

// Treats heroes and troops as one sequence counted by _showedCount, heroes first. With 2 heroes
// and 3 troops, a count of 1 reveals the second hero, a count of 4 reveals troop 4 - 2 = 2, the
// last one, and a count of 5 goes on to the cards.
void SummonHeroReceive::ShowResult() {
    const auto heroes = static_cast<int32_t>(_receiveHeroList.size());
    const auto count = heroes + static_cast<int32_t>(_receiveTroopList.size());
    // An empty result meets this at once, 0 >= 0, and goes straight to the card layout.
    if (_showedCount >= count || _skipShowProcess) {
        RefreshHeroAndTroop();
        return;
    }
    const std::shared_ptr<UserData> user = ModelView().UserData();
    if (!user) return;
    CollectHeroTroopShowParam reveal;
    if (_showedCount < heroes) {
        const std::string& id = _receiveHeroList[static_cast<size_t>(_showedCount)];
        // A record that has gone since SetData gives an empty base id, not a null dereference.
        const HeroData* hero = user->GetHeroDataByGuid(id);
        reveal = {hero ? hero->BaseId : std::string(),
                  IsMonthHero(id) ? ShowStatusType::MonthHeroBySummon : ShowStatusType::HeroBySummonNoMonth};
    } else {
        const TroopData* troop = user->GetTroopDataById(_receiveTroopList[static_cast<size_t>(_showedCount - heroes)]);
        reveal = {troop ? troop->BaseId : std::string(), ShowStatusType::TroopBySummon};
    }
    // Closing the reveal raises ViewCloseAction, which calls ShowResult again; that is what drives
    // the sequence forward.
    if (UiManager* manager = UiManager::Instance()) manager->ShowUi(RevealScreen, reveal, true, false);
    StartupHooks::PlayBaseSound(RevealSound);
    ++_showedCount;
}

// Makes one card under the holder. The result is null without a template or holder, or when the
// new node lacks the effect component, in which case the node is destroyed again; callers skip a
// null card.
SummonHeroReceiveEffect* SummonHeroReceive::MakeCard(const engine::Template* source, const engine::NodeRef& parent) {
    engine::Node* holder = parent.Get();
    if (!source || !holder) return nullptr;
    engine::Engine* engine = GetNode()->GetEngine() ? GetNode()->GetEngine() : engine::Engine::Current();
    engine::Node* node = engine->Instantiate(*source, holder);
    auto* card = node->GetComponent<SummonHeroReceiveEffect>();
    if (!card) {
        engine::Log::Error("SummonHeroReceive: a card template carries no SummonHeroReceiveEffect");
        engine->Destroy(node);
        return nullptr;
    }
    // Sets the scale to 1 and the depth to 0 under the new parent, while x and y stay as they are.
    node->Rect().localScale = {1.0f, 1.0f, 1.0f};
    engine::Vector3 at = node->Rect().LocalPosition();
    at.z = 0.0f;
    node->Rect().SetLocalPosition(at);
    return card;
}

// Appends to the list without clearing it. A month hero uses its own template, and the flag is
// stored beside the card because ShowAwardOneByOne picks the pause after each card from it.
void SummonHeroReceive::RefreshSummonItemList(HeroCards& itemList, const std::vector<std::string>& ids,
                                              const engine::NodeRef& parent) {
    for (const std::string& id : ids) {
        const bool month = IsMonthHero(id);
        const auto& unit = month ? _receiveSummonMonthHeroCardResource : _receiveSummonHeroCardResource;
        SummonHeroReceiveEffect* card = MakeCard(unit ? unit->Resource : nullptr, parent);
        if (!card) continue;
        card->SetData(id, true);
        itemList.emplace_back(engine::Ref<SummonHeroReceiveEffect>(card), month);
    }
}

// Troops share the normal hero template; the false passed to SetData is what marks the card as a
// troop.
void SummonHeroReceive::AddTroopCards(TroopCards& itemList, const std::vector<std::string>& ids,
                                      const engine::NodeRef& parent) {
    for (const std::string& id : ids) {
        SummonHeroReceiveEffect* card =
            MakeCard(_receiveSummonHeroCardResource ? _receiveSummonHeroCardResource->Resource : nullptr, parent);
        if (!card) continue;
        card->SetData(id, false);
        itemList.emplace_back(card);
    }
}

void SummonHeroReceive::RefreshHeroAndTroop() {
    // This drops only the references. The card nodes belong to their holders and are destroyed
    // with the holders' children in BeforeBaseOnDisable.
    for (HeroCards* list : {&_receiveHeroCards, &_receiveHeroRightCards, &_receiveOverHeroRightCards}) list->clear();
    for (TroopCards* list : {&_receiveTroopCards, &_receiveTroopRightCards, &_receiveOverTroopRightCards})
        list->clear();
    CloseSummonEffectAction.Invoke();
    const auto& heroes = _receiveHeroList;
    const auto& troops = _receiveTroopList;
    const size_t h = heroes.size(), t = troops.size(), n = h + t;
    // Copies the half-open range from..to. Equal bounds give an empty list, so a remainder of 0
    // adds no cards.
    auto slice = [](const std::vector<std::string>& ids, size_t from, size_t to) {
        return std::vector<std::string>(ids.begin() + static_cast<std::ptrdiff_t>(from),
                                        ids.begin() + static_cast<std::ptrdiff_t>(to));
    };
    // Also covers an empty result: the single-card layout is chosen and stays without a card.
    if (n <= 1) {
        RefreshSummonItemList(_receiveHeroCards, heroes, GetOneContent);
        AddTroopCards(_receiveTroopCards, troops, GetOneContent);
    } else if (n == 2) {
        // Two of a kind are split by position, first left and second right; in a mixed pair the
        // hero goes left and the troop right.
        if (h == 2) {
            RefreshSummonItemList(_receiveHeroCards, slice(heroes, 0, 1), GetTwoLeftContent);
            RefreshSummonItemList(_receiveHeroRightCards, slice(heroes, 1, 2), GetTwoRightContent);
        } else if (t == 2) {
            AddTroopCards(_receiveTroopCards, slice(troops, 0, 1), GetTwoLeftContent);
            AddTroopCards(_receiveTroopRightCards, slice(troops, 1, 2), GetTwoRightContent);
        } else {
            RefreshSummonItemList(_receiveHeroCards, heroes, GetTwoLeftContent);
            AddTroopCards(_receiveTroopCards, troops, GetTwoRightContent);
        }
    } else {
        // A template row of 0 would divide by zero; one card a row is the nearest sound layout.
        const size_t row = static_cast<size_t>(std::max(1, OneRowCount));
        // The size of the last, incomplete row; 0 when the rows come out even. Cards of that row
        // go to GetMoreOverContent, the full rows to GetMoreContent.
        const size_t r = n % row;
        // With 11 heroes and rows of 5, r is 1: ten heroes fill the full rows and the last one
        // goes to the extra row.
        if (t == 0) {
            RefreshSummonItemList(_receiveHeroCards, slice(heroes, 0, h - r), GetMoreContent);
            RefreshSummonItemList(_receiveOverHeroRightCards, slice(heroes, h - r, h), GetMoreOverContent);
        } else if (r >= 1 && r <= t) {
            // The incomplete row consists of troops alone. With 7 heroes, 4 troops and rows of 5,
            // r is 1: the heroes and 3 troops fill two rows and 1 troop is left over.
            RefreshSummonItemList(_receiveHeroCards, heroes, GetMoreContent);
            AddTroopCards(_receiveTroopCards, slice(troops, 0, t - r), GetMoreContent);
            AddTroopCards(_receiveOverTroopRightCards, slice(troops, t - r, t), GetMoreOverContent);
        } else {
            // Taken when the rows come out even or the troops are too few to make up the last row.
            // With 7 heroes, 1 troop and rows of 5, r is 3 and last is 2: five heroes fill a row,
            // and two heroes and the troop share the extra one. With 3 troops, r is 0 and the same
            // split puts five cards there.
            const size_t last = h % row;
            RefreshSummonItemList(_receiveHeroCards, slice(heroes, 0, h - last), GetMoreContent);
            RefreshSummonItemList(_receiveOverHeroRightCards, slice(heroes, h - last, h), GetMoreOverContent);
            AddTroopCards(_receiveOverTroopRightCards, troops, GetMoreOverContent);
        }
    }
    // Cards start hidden at their holder's origin; ShowAwardOneByOne switches them on in turn.
    auto park = [](SummonHeroReceiveEffect* card) {
        if (!card) return;
        card->GetNode()->SetActive(false);
        card->GetNode()->Rect().SetLocalPosition({0.0f, 0.0f, 0.0f});
    };
    for (HeroCards* list : {&_receiveHeroCards, &_receiveHeroRightCards, &_receiveOverHeroRightCards})
        for (auto& [card, month] : *list) park(card.Get());
    for (TroopCards* list : {&_receiveTroopCards, &_receiveTroopRightCards, &_receiveOverTroopRightCards})
        for (auto& card : *list) park(card.Get());
    Utility::SetActive(GetOne, n <= 1);
    Utility::SetActive(GetTwo, n == 2);
    Utility::SetActive(GetMore, n > 2);
    // An uncovering still under way must not run beside the new one, and both skipping and the
    // last reveal can lead here. This ends every routine of the screen, not just that one.
    StopAllRoutines();
    StartRoutine(ShowAwardOneByOne());
}

// Runs the closing part of the screen as one timed sequence. It works on the card lists as they
// are when it starts, so RefreshHeroAndTroop fills them first.
engine::Routine SummonHeroReceive::ShowAwardOneByOne() {
    Utility::SetActive(SummonResultShowNode, true);
    if (engine::Image* image = CloseImage.Get()) engine::TweenFade(*image, 1.0f, 0.25);
    if (engine::Image* image = ButtonImage(CloseButton)) engine::TweenFade(*image, 0.8f, 0.25);
    ShowWidget(CollectButton, true);
    // Copies: the lists are emptied when the grid is laid out again.
    std::vector<std::pair<engine::Ref<SummonHeroReceiveEffect>, bool>> order;
    for (HeroCards* list : {&_receiveHeroCards}) order.insert(order.end(), list->begin(), list->end());
    for (auto& card : _receiveTroopCards) order.emplace_back(card, false);
    // A pair fills only the plain and right lists, a larger result only the plain and over lists.
    // This one order therefore uncovers left before right and the full rows before the incomplete
    // one, heroes before troops.
    order.insert(order.end(), _receiveOverHeroRightCards.begin(), _receiveOverHeroRightCards.end());
    order.insert(order.end(), _receiveHeroRightCards.begin(), _receiveHeroRightCards.end());
    for (auto& card : _receiveTroopRightCards) order.emplace_back(card, false);
    for (auto& card : _receiveOverTroopRightCards) order.emplace_back(card, false);
    for (auto& [card, month] : order) {
        if (SummonHeroReceiveEffect* shown = card.Get()) shown->GetNode()->SetActive(true);
        if (engine::ScrollRect* scroll = ScrollRect.Get()) {
            // The layout is rebuilt at once so that the scroll position is applied to a content
            // size that includes the new card. Position 0 is the bottom, which keeps the newest
            // row in view.
            if (engine::Node* content = scroll->content.Get())
                engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
            scroll->SetVerticalNormalizedPosition(0.0f);
        }
        // Real time is used, so the pace does not follow the game's time scale. A month hero is
        // held for waitTimeMax, other cards for waitTimeMin.
        co_await engine::WaitForSecondsRealtime(month ? waitTimeMax : waitTimeMin);
    }
    Utility::SetInteractable(CloseButton, true);
    BattleFeatureHooks::BroadcastTutorialStep(TutorialStepEventEnum::RewardOpen);
    // Without a pool id, or during the guide, the sequence ends here: closing works, but
    // SummonButtonsNode stays hidden as SetData left it.
    if (ModelView().SummonId.empty() || TutorialManager::IsGuiding) co_return;
    // The buttons wait until all extra-loot segments have been played and their pop-ups closed.
    co_await RefreshSeasonHeroInfo();
    ShowButtonDescription();
    Utility::SetActive(SummonButtonsNode, true);
}

// Plays the extra-loot progress segment by segment, reusing one set of widgets. Each segment takes
// 0.5 + 1.0 + 0.5 = 2 seconds, plus the time the player keeps its reward pop-up open.
engine::Routine SummonHeroReceive::RefreshSeasonHeroInfo() {
    SummonHeroReceiveModelView& model = ModelView();
    if (!model.HasExtraLoot) {
        Utility::SetActive(ExtraLootNode, false);
        co_return;
    }
    Utility::SetActive(ExtraLootNode, true);
    // The six lists are read with one index, so the shortest sets the limit. If one list has 1
    // entry and the others 2, a single segment is played.
    const size_t segments =
        std::min({model.ExtraLootNumerator.size(), model.ExtraLootDenominator.size(), model.ExtraLootStartRate.size(),
                  model.ExtraLootEndRate.size(), model.ExtraLootYieldItem.size(), model.ExtraLootValue.size()});
    for (size_t i = 0; i < segments; ++i) {
        // Exactly one of the two images is shown for an item or a hero. A yield of another kind
        // leaves both as they were.
        if (const auto* attr = dynamic_cast<const YieldItemUnifiedAttr*>(model.ExtraLootYieldItem[i].get())) {
            if (const auto* item = dynamic_cast<const UnifiedAttrItem*>(attr->UnifiedAttr.get())) {
                if (const GdsItem* design = OptionalRecord(GdsManager::IdItemDictionary, item->Id))
                    LoadInto(design->IconPath, ExtraLootItemImg);
                ShowWidget(ExtraLootItemImg, true);
                ShowWidget(ExtraLootHeroImg, false);
            }
        } else if (const auto* hero = dynamic_cast<const YieldItemHero*>(model.ExtraLootYieldItem[i].get())) {
            if (const GdsHero* design = OptionalRecord(GdsManager::IdHeroDictionary, hero->BaseId.value_or("")))
                LoadInto(design->Avatar, ExtraLootHeroImg);
            ShowWidget(ExtraLootHeroImg, true);
            ShowWidget(ExtraLootItemImg, false);
        }
        Utility::SetTextContent(SeasonHeroExtraLootProgressText, std::to_string(model.ExtraLootNumerator[i]) + "/" +
                                                                     std::to_string(model.ExtraLootDenominator[i]));
        Utility::SetTextContent(ExtraLootValueText, model.ExtraLootValue[i]);
        // The bar is put at its start value while the group is about to turn transparent; TweenBar
        // then takes the bar's current value as its starting point.
        Utility::SetSlider(SeasonHeroExtraLootProgressBar, model.ExtraLootStartRate[i]);
        if (engine::CanvasGroup* group = ExtraLootCanvasGroup.Get()) {
            group->alpha = 0.0f;
            engine::TweenFade(*group, 1.0f, 0.5);
        }
        co_await engine::WaitForSecondsRealtime(0.5);
        TweenBar(model.ExtraLootEndRate[i]);
        co_await engine::WaitForSecondsRealtime(1.0);
        // ShowReward clears the flag for this segment, so the wait ends on this pop-up's close and
        // not on an earlier one.
        if (ShowReward(i)) co_await engine::WaitUntil([this] { return _rewardClosed; });
        if (engine::CanvasGroup* group = ExtraLootCanvasGroup.Get()) engine::TweenFade(*group, 0.0f, 0.5);
        co_await engine::WaitForSecondsRealtime(0.5);
    }
    Utility::SetActive(ExtraLootNode, false);
}

// The tween holds its own reference to the slider and not the screen. If the slider goes away
// midway, the getter answers 0 and the setter does nothing. Its one second matches the wait that
// follows the call.
void SummonHeroReceive::TweenBar(float end) {
    if (!SeasonHeroExtraLootProgressBar.Get()) return;
    const engine::Ref<engine::Slider> bar = SeasonHeroExtraLootProgressBar;
    engine::Tweens::To<float>([bar] { return bar.Get() ? bar->Value() : 0.0f; },
                              [bar](const float& value) {
                                  if (engine::Slider* slider = bar.Get()) slider->SetValue(value);
                              },
                              end, 1.0);
}

// Opens the pop-up for one segment's reward and tells the caller whether a close will be reported.
// A segment beyond the reward list opens nothing and returns false.
bool SummonHeroReceive::ShowReward(size_t segment) {
    const auto& rewards = ModelView().CurrentDrawGainYieldList;
    if (!rewards || segment >= rewards->size()) return false;
    // A reward the pop-up does not show (a lone gem point, a pass) never reports a close: no wait then.
    const std::shared_ptr<Yield>& reward = (*rewards)[segment];
    const bool shows = ChargeYieldOpensReceivePopup(reward.get());
    // Cleared before the pop-up is requested; cleared afterwards, it could wipe out a close
    // reported during the call.
    _rewardClosed = false;
    // The callback keeps a reference to the screen, not a bare this, because the pop-up may close
    // after the screen is gone.
    ViewHelper::ShowChargeYieldPopup(reward, [self = engine::Ref<SummonHeroReceive>(this)](const std::any&) {
        if (SummonHeroReceive* view = self.Get()) view->_rewardClosed = true;
    });
    return shows;
}

// Only the held amount changes colour. Holding 3 of 10 shows the 3 in LowColour; holding 10 of 10
// counts as enough, since the test is strictly less than.
void SummonHeroReceive::ShowCounter(const engine::Ref<engine::Text>& text, int32_t held, int32_t needed) {
    Utility::SetTextContent(text, "<color=" + std::string(held < needed ? LowColour : EnoughColour) + ">" +
                                      std::to_string(held) + "</color>/<color= #FFEDD1>" + std::to_string(needed) +
                                      "</color>");
}

// Chooses the price icon: the item's own sprite when an item pays, otherwise the gem icon, for
// which the path is ignored.
void SummonHeroReceive::SetSprite(bool condition, const std::string& path, const engine::Ref<engine::Image>& image) {
    if (condition) {
        LoadInto(path, image);
        return;
    }
    if (!image.Get()) return;
    GetSpriteUtil::GetResourceIconByResourceTypeAsync(
        PlayerResourceEnum::Gem,
        [image](const engine::AssetRef& sprite, engine::Object*) { Utility::SetImageSprite(image, sprite); },
        image.Get());
}

// Fills the three pull buttons from the model after asking it to refresh its button values. The
// sections run in the order single, ten, thirty, and this matters: the single section may fill the
// ten counter and the ten section the thirty counter, and the later section then overwrites it
// with its own values.
void SummonHeroReceive::ShowButtonDescription() {
    SummonHeroReceiveModelView& m = ModelView();
    m.GetSummonButtonChange();
    ShowWidget(SummonButton2, m.HaveThirtyTimes);
    // Both counters start hidden because the sections below only switch them on when they have
    // something to show.
    Utility::SetActive(TokenInventoryTen, false);
    Utility::SetActive(TokenInventoryThirty, false);

    if (m.CostUseFreeTimes1 || m.IsShowGuideFree) {
        // When both kinds of free pull apply, the guide's image wins over the ordinary free mark.
        if (m.IsShowGuideFree) {
            ShowWidget(SingleTimesFreeImageX, false);
            Utility::SetActive(EpicFreeImage, true);
        } else {
            ShowWidget(SingleTimesFreeImageX, true);
        }
        ShowWidget(SingleTimesText, false);
        ShowWidget(SingleTimesImage, false);
        Utility::SetActive(TokenInventory, false);
    } else {
        // IsShowGuideFree is false in this branch, so this hides the image left by an earlier
        // guide pull.
        Utility::SetActive(EpicFreeImage, m.IsShowGuideFree);
        ShowWidget(SingleTimesFreeImageX, false);
        ShowWidget(SingleTimesText, true);
        ShowWidget(SingleTimesImage, true);
        if (m.CostUseItem1) {
            Utility::SetTextContent(SingleTimesText, m.CostItemNum);
            LoadInto(m.CostIconPath1, TokenInventoryIcon);
            // This plain value stays only for a price of one item; from two items on, the block
            // below replaces it with a held/needed counter.
            Utility::SetTextContent(TokenInventoryNum, m.Cost1);
            ShowCounter(TokenInventoryNumTen, m.OwnItemNumTen, m.CostItemNumTen);
            Utility::SetActive(TokenInventoryTen, m.CostItemNumTen > 0);
            // When an item pays for the ten pull, its section loads the icon itself. Skipping the
            // load here avoids two pending requests for the same image.
            if (!m.CostUseItem10) LoadInto(m.CostIconPath1, TokenInventoryIconTen);
        } else {
            Utility::SetTextContent(SingleTimesText, m.Cost1);
        }
        // Does not depend on CostUseItem1: a price of several items shows the held amount even
        // when the pull is not paid with them.
        if (m.CostItemNum >= 2) {
            ShowCounter(TokenInventoryNum, m.OwnItemNum, m.CostItemNum);
            LoadInto(m.CostIconPath1, TokenInventoryIcon);
        }
        SetSprite(m.CostUseItem1, m.CostIconPath1, SingleTimesImage);
        bool inventory = m.CostUseItem1 || m.CostItemNum > 1;
        // For this pool the counter also needs the entry "1" of the first-pull dictionary to exist
        // and be true. A missing user, pool, dictionary or entry hides it.
        if (m.SummonId == FirstPullPool) {
            const std::shared_ptr<UserData> user = m.UserData();
            const SummonClass* pool =
                user && user->SummonDictionary ? user->SummonDictionary->get(FirstPullPool) : nullptr;
            const bool* first = pool && pool->PoolFirstDictionary ? pool->PoolFirstDictionary->get("1") : nullptr;
            inventory = inventory && first && *first;
        }
        Utility::SetActive(TokenInventory, inventory);
    }

    if (m.CostUseFreeTimes10) {
        ShowWidget(ManyTimesFreeText, true);
        ShowWidget(ManyTimesText, false);
        ShowWidget(ManyTimesImage, false);
    } else {
        ShowWidget(ManyTimesFreeText, false);
        ShowWidget(ManyTimesText, true);
        ShowWidget(ManyTimesImage, true);
        Utility::SetTextContent(ManyTimesText, m.Cost10);
        SetSprite(m.CostUseItem10, m.CostIconPath10, ManyTimesImage);
        // The price text written above is replaced by the number of items when an item pays.
        if (m.CostUseItem10) {
            Utility::SetTextContent(ManyTimesText, m.CostItemNumTen);
            ShowCounter(TokenInventoryNumTen, m.OwnItemNumTen, m.CostItemNumTen);
            Utility::SetActive(TokenInventoryTen, true);
            LoadInto(m.CostIconPath10, TokenInventoryIconTen);
            if (m.HaveThirtyTimes) {
                // Compares the items held for the ten pull with the price of thirty. If an item
                // pays for thirty too, the last section rewrites the counter with
                // OwnItemNumThirty.
                ShowCounter(TokenInventoryNumThirty, m.OwnItemNumTen, m.CostItemNumThirty);
                Utility::SetActive(TokenInventoryThirty, m.CostItemNumThirty > 0);
                if (!m.CostUseItem30) LoadInto(m.CostIconPath10, TokenInventoryIconThirty);
            }
        }
    }

    // A pool without a thirty pull takes the paid branch even if its free flag is set;
    // SummonButton2 has already been hidden above.
    if (m.HaveThirtyTimes && m.CostUseFreeTimes30) {
        ShowWidget(ThirtyTimesFreeText, true);
        ShowWidget(ThirtyTimesText, false);
        ShowWidget(ThirtyTimesImage, false);
    } else {
        ShowWidget(ThirtyTimesFreeText, false);
        ShowWidget(ThirtyTimesText, true);
        ShowWidget(ThirtyTimesImage, true);
        Utility::SetTextContent(ThirtyTimesText, m.Cost30);
        SetSprite(m.CostUseItem30, m.CostIconPath30, ThirtyTimesImage);
        if (m.CostUseItem30) {
            Utility::SetTextContent(ThirtyTimesText, m.CostItemNumThirty);
            ShowCounter(TokenInventoryNumThirty, m.OwnItemNumThirty, m.CostItemNumThirty);
            Utility::SetActive(TokenInventoryThirty, true);
            LoadInto(m.CostIconPath30, TokenInventoryIconThirty);
        }
    }

    std::string free = I18N::GetString("ui_free");
    // The suffix is one more than the stored extra count: 2 extra pulls give "X3", and with 0 the
    // label carries no number.
    if (const std::shared_ptr<UserData> user = m.UserData(); user && user->ExtraFreeDailySummonTimes > 0)
        free += "X" + std::to_string(user->ExtraFreeDailySummonTimes + 1);
    Utility::SetTextContent(SingleTimesFreeText, free);
}

// The event goes out before the close, while the screen still has its pool id. The index is the
// button's position: 0 single, 1 ten, 2 thirty.
void SummonHeroReceive::SummonButtonClick(int32_t index) {
    if (!SummonClickEvent.Empty()) SummonClickEvent.Invoke(index, ModelView().SummonId);
    CloseMethod();
}

// Each unit is held twice: in the preload list and in a member from which the card builders read
// the loaded template.
void SummonHeroReceive::PreparePreLoadResources() {
    _receiveSummonHeroCardResource =
        std::make_shared<TemplateUnit>(NormalCardPath, this, AssetBundleManager::UnloadEnum::WithDelegator);
    _receiveSummonMonthHeroCardResource =
        std::make_shared<TemplateUnit>(MonthHeroCardPath, this, AssetBundleManager::UnloadEnum::WithDelegator);
    PreloadResourceUnits.push_back(_receiveSummonHeroCardResource);
    PreloadResourceUnits.push_back(_receiveSummonMonthHeroCardResource);
}

// After this the members are null, and RefreshSummonItemList and AddTroopCards pass no template,
// so no card is made.
void SummonHeroReceive::ClearPreloadResources() {
    AbstractUiViewBase<SummonHeroReceiveModelView>::ClearPreloadResources();
    _receiveSummonHeroCardResource = nullptr;
    _receiveSummonMonthHeroCardResource = nullptr;
}

// Subscribes the screen to the reveal's static events and to its own buttons. Each token is kept
// because BeforeBaseOnDisable needs it to remove exactly these listeners. CollectButton stays
// hidden until the cards are uncovered.
void SummonHeroReceive::BeforeBaseOnEnable() {
    ShowWidget(CollectButton, false);
    closeToken_ = Utility::AddButtonClickListener(CloseButton, [this] { CloseMethod(); });
    revealCloseToken_ = CollectHeroTroopShowView::ViewCloseAction.Add([this] { ShowResult(); });
    revealSkipToken_ = CollectHeroTroopShowView::SkipAnimationEvent.Add([this] { RefreshHeroAndTroop(); });
    ControlSummonScroll.Invoke(true);
    const engine::Ref<engine::Button>* buttons[] = {&SummonButton0, &SummonButton1, &SummonButton2};
    // The index is captured by value, since the loop variable is gone when the click comes. The
    // button is stored with its token so that removal reaches the same button.
    for (int32_t i = 0; i < 3; ++i)
        summonTokens_.emplace_back(*buttons[i],
                                   Utility::AddButtonClickListener(*buttons[i], [this, i] { SummonButtonClick(i); }));
}

void SummonHeroReceive::BeforeBaseOnDisable() {
    // The routines stop first: they hold references to cards that are destroyed a few lines below.
    StopAllRoutines();
    ControlSummonScroll.Invoke(false);
    CollectHeroTroopShowView::ViewCloseAction.Remove(revealCloseToken_);
    CollectHeroTroopShowView::SkipAnimationEvent.Remove(revealSkipToken_);
    Utility::RemoveButtonClickListener(CloseButton, closeToken_);
    // Zeroed so that the destructor does not try to remove the same subscriptions again with used
    // tokens.
    closeToken_ = revealCloseToken_ = revealSkipToken_ = 0;
    // Cards are appended under these holders, so those of this showing must go before the screen
    // is filled again.
    for (const engine::NodeRef* holder :
         {&GetOneContent, &GetTwoRightContent, &GetTwoLeftContent, &GetMoreContent, &GetMoreOverContent})
        DestroyChildren(*holder);
    for (auto& [button, token] : summonTokens_) Utility::RemoveButtonClickListener(button, token);
    summonTokens_.clear();
}

// A screen destroyed without being hidden (the engine going down) still leaves the static events.
SummonHeroReceive::~SummonHeroReceive() {
    // The subscribed callbacks capture this, so leaving them in the static events would have a
    // later reveal call into a destroyed screen.
    CollectHeroTroopShowView::ViewCloseAction.Remove(revealCloseToken_);
    CollectHeroTroopShowView::SkipAnimationEvent.Remove(revealSkipToken_);
}

// These events are static and outlive each screen, so their listeners stay until they are cleared
// here.
void SummonHeroReceive::ResetStaticFields() {
    CloseSummonEffectAction.Clear();
    SummonClickEvent.Clear();
    ControlSummonScroll.Clear();
}

void SummonHeroReceive::Register() {
    using engine::AddField;
    using V = SummonHeroReceive;
    // A second call finds the name registered and adds nothing, so the fields are not bound twice.
    if (engine::ComponentRegistry::Instance().Find(Name)) return;
    auto& type = RegisterScreenType<V>(Name);
    AddField(type, "SkipButton", &V::SkipButton);
    AddField(type, "CollectButton", &V::CollectButton);
    AddField(type, "GetOne", &V::GetOne);
    AddField(type, "GetTwo", &V::GetTwo);
    AddField(type, "GetMore", &V::GetMore);
    AddField(type, "GetOneContent", &V::GetOneContent);
    AddField(type, "GetTwoLeftContent", &V::GetTwoLeftContent);
    AddField(type, "GetTwoRightContent", &V::GetTwoRightContent);
    AddField(type, "GetMoreContent", &V::GetMoreContent);
    AddField(type, "GetMoreOverContent", &V::GetMoreOverContent);
    AddField(type, "ScrollRect", &V::ScrollRect);
    AddField(type, "CloseButton", &V::CloseButton);
    AddField(type, "CloseImage", &V::CloseImage);
    AddField(type, "SummonResultShowNode", &V::SummonResultShowNode);
    // Bound like the widgets, so the row length and the two pauses can be set from outside; the
    // layout code clamps the row length to at least 1 before dividing by it.
    AddField(type, "OneRowCount", &V::OneRowCount);
    AddField(type, "waitTimeMin", &V::waitTimeMin);
    AddField(type, "waitTimeMax", &V::waitTimeMax);
    AddField(type, "SummonButtonsNode", &V::SummonButtonsNode);
    AddField(type, "SummonButton0", &V::SummonButton0);
    AddField(type, "SummonButton1", &V::SummonButton1);
    AddField(type, "SummonButton2", &V::SummonButton2);
    AddField(type, "SingleTimesText", &V::SingleTimesText);
    AddField(type, "ManyTimesText", &V::ManyTimesText);
    AddField(type, "ThirtyTimesText", &V::ThirtyTimesText);
    AddField(type, "SingleTimesImage", &V::SingleTimesImage);
    AddField(type, "ManyTimesImage", &V::ManyTimesImage);
    AddField(type, "ThirtyTimesImage", &V::ThirtyTimesImage);
    AddField(type, "SingleTimesFreeText", &V::SingleTimesFreeText);
    AddField(type, "ManyTimesFreeText", &V::ManyTimesFreeText);
    AddField(type, "ThirtyTimesFreeText", &V::ThirtyTimesFreeText);
    AddField(type, "SingleTimesFreeImageX", &V::SingleTimesFreeImageX);
    AddField(type, "EpicFreeImage", &V::EpicFreeImage);
    AddField(type, "TokenInventory", &V::TokenInventory);
    AddField(type, "TokenInventoryTen", &V::TokenInventoryTen);
    AddField(type, "TokenInventoryThirty", &V::TokenInventoryThirty);
    AddField(type, "TokenInventoryIcon", &V::TokenInventoryIcon);
    AddField(type, "TokenInventoryIconTen", &V::TokenInventoryIconTen);
    AddField(type, "TokenInventoryIconThirty", &V::TokenInventoryIconThirty);
    AddField(type, "TokenInventoryNum", &V::TokenInventoryNum);
    AddField(type, "TokenInventoryNumTen", &V::TokenInventoryNumTen);
    AddField(type, "TokenInventoryNumThirty", &V::TokenInventoryNumThirty);
    AddField(type, "ExtraLootNode", &V::ExtraLootNode);
    AddField(type, "ExtraLootCanvasGroup", &V::ExtraLootCanvasGroup);
    AddField(type, "ExtraLootValueText", &V::ExtraLootValueText);
    AddField(type, "SeasonHeroExtraLootProgressText", &V::SeasonHeroExtraLootProgressText);
    AddField(type, "SeasonHeroExtraLootProgressBar", &V::SeasonHeroExtraLootProgressBar);
    AddField(type, "ExtraLootItemImg", &V::ExtraLootItemImg);
    AddField(type, "ExtraLootHeroImg", &V::ExtraLootHeroImg);
}
