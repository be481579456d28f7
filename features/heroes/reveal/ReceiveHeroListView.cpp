/*
 * Runs the reveals of received heroes and troops one after another and then lays out their cards.
 * SetData turns either a list of trained hero ids or a summon result into the model's lists, and
 * Refresh starts the first reveal or goes straight to the cards. Each reveal that closes or is
 * skipped calls DetailPageViewClose, which starts the next one or, after the last,
 * RefreshHeroAndTroop. _showedCount ties these steps together: it is the number of reveals started
 * and also the index of the next entry, with heroes counted before troops.
 */
#include "features/heroes/reveal/ReceiveHeroListView.h"

#include <memory>

#include "battle/flow/BattleFeatureHooks.h"
#include "battle/flow/TutorialStepEventEnum.h"
#include "features/heroes/reveal/CollectHeroTroopShowView.h"
#include "features/heroes/reveal/ReceiveHeroCard.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsHero.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/ScrollRect.h"
#include "player/HeroData.h"
#include "player/UserData.h"
#include "startup/boot/StartupHooks.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"
#include "ui/widgets/LabelButton.h"

using PlinthUtils::Utility;

namespace {

// Trained heroes of fewer stars are not revealed.
constexpr int32_t RevealStar = 3;

// A reference whose card is already gone is passed over, and the list ends up empty either way.
template <class Card>
void DestroyCards(std::vector<engine::Ref<Card>>& cards) {
    for (const engine::Ref<Card>& card : cards)
        if (Card* shown = card.Get()) {
            engine::Engine* engine = shown->GetNode()->GetEngine();
            (engine ? engine : engine::Engine::Current())->Destroy(shown->GetNode());
        }
    cards.clear();
}

}  // namespace

// The type held in the parameter selects the case: a vector of ids for training, a shared
// SummonPara for a summon. Anything else, a null pointer or a summon without data leaves the view
// and its model as they were.
void ReceiveHeroListView::SetData(const std::any& param) {
    ReceiveHeroListModelView& model = ModelView();
    if (const auto* ids = std::any_cast<std::vector<std::string>>(&param)) {
        _receiveHeroCards.clear();
        _receiveTroopCards.clear();
        Utility::SetActive(SkipDropCardButton.Get() ? engine::NodeRef(SkipDropCardButton->GetNode()) : nullptr,
                           false);
        _whereUse = WhereUse::TrainHero;
        _isStopAll = false;
        model.NewLists();
        auto data = std::make_shared<SummonDataReturn>();
        // The map is optional and has to exist before the inserts below; Reveal later reads the
        // design ids from it.
        data->HeroDic.emplace();
        const std::shared_ptr<UserData> user = ReceiveHeroListModelView::UserData();
        std::vector<std::string> revealedDesigns;
        for (const std::string& id : *ids) {
            const HeroData* hero = user ? user->GetHeroDataByGuid(id) : nullptr;
            if (!hero) {
                engine::Log::Error("ReceiveHeroListView: the player has no hero \"" + id + "\"");
                continue;
            }
            data->HeroDic->insert_or_assign(id, hero->BaseId);
            // Added before the star and duplicate tests, because every hero found gets a card even
            // when it gets no reveal.
            model.HeroListAll->push_back(id);
            const GdsHero* design = OptionalRecord(GdsManager::IdHeroDictionary, hero->BaseId);
            if (!design || design->Star < RevealStar) continue;
            // One reveal per design: two trained copies of the same 4 star hero give two cards but
            // a single reveal.
            if (std::ranges::find(revealedDesigns, hero->BaseId) != revealedDesigns.end()) continue;
            revealedDesigns.push_back(hero->BaseId);
            model.HeroList->push_back(id);
        }
        // Set last, since the model counts as ready once it has data and the lists must be
        // complete by then.
        model.SetDataList(std::move(data));
        return;
    }
    if (const auto* summon = std::any_cast<std::shared_ptr<SummonPara>>(&param); summon && *summon) {
        const SummonPara& para = **summon;
        if (!para.SummonDataReturn) return;
        _receiveHeroCards.clear();
        _receiveTroopCards.clear();
        _isStopAll = para.IsSkipAll;
        Utility::SetActive(SkipDropCardButton.Get() ? engine::NodeRef(SkipDropCardButton->GetNode()) : nullptr,
                           false);
        _whereUse = WhereUse::Summon;
        model.NewLists();
        // A map the reply did not carry lists nothing.
        if (const auto& heroes = para.SummonDataReturn->HeroDic)
            for (const auto& [id, baseId] : *heroes) {
                // Summoned heroes are not filtered by star or design, so each of them gets both a
                // reveal and a card.
                model.HeroList->push_back(id);
                model.HeroListAll->push_back(id);
            }
        if (const auto& troops = para.SummonDataReturn->TroopDic)
            for (const auto& [id, baseId] : *troops) model.TroopList->push_back(id);
        model.SetDataList(para.SummonDataReturn);
    }
}

// Counts reveals, not cards: HeroListAll is left out. The cast is needed because ModelView is
// called on a non-const view.
int32_t ReceiveHeroListView::ItemCount() const {
    auto& model = const_cast<ReceiveHeroListView*>(this)->ModelView();
    return static_cast<int32_t>(model.HeroList->size() + model.TroopList->size());
}

// The lists hold instance ids but the reveal screen takes a design id, so the received data
// translates one into the other. An id that is missing there shows nothing. Both statuses used
// here are ones for which the reveal screen offers its skip button.
void ReceiveHeroListView::Reveal(const std::string& instanceId, bool hero) {
    const std::shared_ptr<SummonDataReturn>& data = ModelView().DataList;
    if (!data) return;
    const OptDict<std::string>& dic = hero ? data->HeroDic : data->TroopDic;
    if (!dic) return;
    auto it = dic->find(instanceId);
    if (it == dic->end()) return;
    const ShowStatusType status = hero ? ShowStatusType::HeroBySummonNoMonth : ShowStatusType::TroopBySummon;
    if (UiManager* manager = UiManager::Instance())
        manager->ShowUi(RevealScreen, CollectHeroTroopShowParam{it->second, status});
}

void ReceiveHeroListView::Refresh() {
    ReceiveHeroListModelView& model = ModelView();
    const int32_t items = ItemCount();
    // Starting here sets the count back to 1, so a refresh during the reveals begins again with
    // the first entry.
    if (!_isStopAll && _showedCount <= items && items > 0) {
        _showedCount = 1;
        if (!model.HeroList->empty())
            Reveal(model.HeroList->front(), true);
        else
            Reveal(model.TroopList->front(), false);
        StartupHooks::PlayBaseSound(RevealSound);
        if (engine::ScrollRect* scroll = ScrollView.Get()) scroll->SetNormalizedPosition({0.0f, 0.0f});
        // The card area stays hidden during the reveals; RefreshHeroAndTroop shows it again.
        Utility::SetActive(Content, false);
        return;
    }
    // Reached when there is nothing to reveal or the reveals are to be skipped. Two trained 2 star
    // heroes leave HeroList empty but HeroListAll with two entries, so their cards appear at once;
    // with no heroes at all and no skip, nothing is shown.
    if (!_isStopAll && model.HeroListAll->empty()) return;
    RefreshHeroAndTroop();
}

// With two heroes and one troop, Refresh shows hero 0 and sets the count to 1. The first close
// shows hero 1, the second shows troop 0 because 2 - 2 = 0, and the third finds the count at 3 and
// lays out the cards.
void ReceiveHeroListView::DetailPageViewClose() {
    ReceiveHeroListModelView& model = ModelView();
    const int32_t items = ItemCount();
    if (_showedCount >= items) {
        RefreshHeroAndTroop();
        return;
    }
    const auto heroes = static_cast<int32_t>(model.HeroList->size());
    if (_showedCount < heroes)
        Reveal((*model.HeroList)[static_cast<size_t>(_showedCount)], true);
    else
        Reveal((*model.TroopList)[static_cast<size_t>(_showedCount - heroes)], false);
    StartupHooks::PlayBaseSound(RevealSound);
    ++_showedCount;
}

void ReceiveHeroListView::RefreshHeroAndTroop() {
    Utility::SetActive(Content, true);
    if (CloseSummonEffectAction) CloseSummonEffectAction();
    ReceiveHeroListModelView& model = ModelView();
    const size_t entries = model.HeroListAll->size() + model.TroopList->size();
    // Up to four cards use the middle pivot; from five on the row uses the left one.
    if (engine::Node* content = CardContent.Get()) content->Rect().pivot = entries < 5 ? _middle : _left;

    // Templates may arrive after the view is gone, so both callbacks hold a reference and test it
    // instead of using this.
    engine::Ref<ReceiveHeroListView> self(this);
    ReceiveHeroCard::ReceiveHeroCardTemplateAsync([self](ReceiveHeroCard* card) {
        ReceiveHeroListView* view = self.Get();
        if (!view) return;
        Utility::RefreshItemList<ReceiveHeroCard, std::string>(
            view->_receiveHeroCards, view->ModelView().HeroListAll.get(), card,
            [](ReceiveHeroCard* item, const std::string& id) { item->SetData(id); }, view->CardContent.Get());
        // Requested from inside the hero callback so that the hero cards are placed first; both
        // kinds share CardContent as their parent.
        ReceiveTroopCard::ReceiveTroopCardTemplateAsync([self](ReceiveTroopCard* troopCard) {
            ReceiveHeroListView* again = self.Get();
            if (!again) return;
            Utility::RefreshItemList<ReceiveTroopCard, std::string>(
                again->_receiveTroopCards, again->ModelView().TroopList.get(), troopCard,
                [](ReceiveTroopCard* item, const std::string& id) { item->SetData(id); }, again->CardContent.Get());
        });
    });
    // Sent without waiting for the templates, so a listener cannot count on the cards being there
    // yet.
    BattleFeatureHooks::BroadcastTutorialStep(TutorialStepEventEnum::RewardOpen);
}

void ReceiveHeroListView::ClaimBtnClick() {
    // The hook is optional, and calling an empty std::function would throw.
    if (ControlSummonScroll) ControlSummonScroll(false);
    ViewHelper::ShowUi(SummonShowEffectView, false);
    BattleFeatureHooks::BroadcastTutorialStep(TutorialStepEventEnum::HeroConfirm);
}

void ReceiveHeroListView::OnCreate() {
    AbstractUiViewBase<ReceiveHeroListModelView>::OnCreate();
    if (LabelButton* claim = ClaimBtn.Get()) claim->SetText(I18N::GetString("ui_claim"));
    Utility::SetTextContent(Title, I18N::GetString("yield_popup_title"));
}

// Close and skip lead to the same handler, so a skip moves on by one entry and does not end the
// whole sequence.
void ReceiveHeroListView::BeforeBaseOnEnable() {
    if (LabelButton* claim = ClaimBtn.Get())
        claimToken_ = Utility::AddButtonClickListener(claim->Btn, [this] { ClaimBtnClick(); });
    closeToken_ = CollectHeroTroopShowView::ViewCloseAction.Add([this] { DetailPageViewClose(); });
    skipToken_ = CollectHeroTroopShowView::SkipAnimationEvent.Add([this] { DetailPageViewClose(); });
    CanNotScroll = true;
}

// The reveal events are static and their handlers capture this, so they must be removed before the
// view can go away. The cards are destroyed and the count returns to 0, ready for the next
// opening.
void ReceiveHeroListView::BeforeBaseOnDisable() {
    if (LabelButton* claim = ClaimBtn.Get()) Utility::RemoveButtonClickListener(claim->Btn, claimToken_);
    CollectHeroTroopShowView::ViewCloseAction.Remove(closeToken_);
    CollectHeroTroopShowView::SkipAnimationEvent.Remove(skipToken_);
    claimToken_ = closeToken_ = skipToken_ = 0;
    DestroyCards(_receiveHeroCards);
    DestroyCards(_receiveTroopCards);
    _showedCount = 0;
    CanNotScroll = false;
}

// Clears this class's own flag and hooks; the reveal events are cleared by
// CollectHeroTroopShowView.
void ReceiveHeroListView::ResetStaticFields() {
    CanNotScroll = false;
    CloseSummonEffectAction = nullptr;
    ControlSummonScroll = nullptr;
}

namespace {

// Both receive screens have the same fields, so one template registers each under its own name,
// and a name already known is left alone.
template <class V>
void RegisterReceiveScreen(const char* name) {
    using engine::AddField;
    if (engine::ComponentRegistry::Instance().Find(name)) return;
    auto& type = RegisterScreenType<V>(name);
    AddField(type, "Title", &V::Title);
    AddField(type, "ClaimBtn", &V::ClaimBtn);
    AddField(type, "CardContent", &V::CardContent);
    AddField(type, "ScrollView", &V::ScrollView);
    AddField(type, "Content", &V::Content);
    AddField(type, "SkipDropCardButton", &V::SkipDropCardButton);
}

}  // namespace

void ReceiveHeroListView::Register() { RegisterReceiveScreen<ReceiveHeroListView>(Name); }

void ReceiveTrainHeroListView::Register() { RegisterReceiveScreen<ReceiveTrainHeroListView>(Name); }
