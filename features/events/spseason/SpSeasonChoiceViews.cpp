/*
 * Lets the player pick one season of a quest set, in three steps that hand the ids along. The list
 * view loads the seasons' banners in turn, a banner opens the confirmation with its set and
 * season, and the confirmation issues the command. It waits for the success event before it closes
 * itself and the list and opens the board. Screens are opened by name with a std::any, so the
 * parameter must have exactly the type the receiver casts to, or it is ignored.
 */
#include "features/events/spseason/SpSeasonChoiceViews.h"

#include <algorithm>
#include <memory>

#include "features/events/spseason/ChooseSpSeasonCommand.h"
#include "features/events/spseason/SpQuestStageItemModelView.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "gamedata/records/campaign/GdsSPQuestSets.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/Template.h"
#include "platform/engine/ui/Canvas.h"
#include "player/UserData.h"
#include "startup/assets/AssetBundleManager.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/widgets/FloatView.h"
#include "ui/widgets/FloatViewType.h"

using PlinthUtils::Utility;

namespace {

void Show(const std::string& name, const std::any& param) {
    if (UiManager* manager = UiManager::Instance()) manager->ShowUi(name, param);
}

}  // namespace

// ---- the season list ----

void SpListModelView::SetData(const std::string& setId) {
    QuestStageId = setId;
    InvokeDataChangeEvent();
}

void SpListModelView::UpdateInternalData() {
    const GdsSPQuestSets* set = OptionalRecord(GdsManager::IdSPQuestSetsDictionary, QuestStageId);
    if (!set) {
        engine::Log::Error("SpListView: no special quest set " + QuestStageId + " in the tables");
        // An empty list makes LoadNext finish at once, so no banner of an earlier set is loaded
        // again.
        SeasonList.clear();
        return;
    }
    StartTime = set->StartTime;
    EndTime = set->EndTime;
    SeasonList = set->SeasonLists;
    ChooseCount = set->ChooseCount;
}

void SpListView::SetData(const std::any& param) {
    // The cast matches the exact type, so a plain string literal as parameter would be ignored
    // like any other type.
    if (const std::string* id = std::any_cast<std::string>(&param)) ModelView().SetData(*id);
}

void SpListView::Refresh() {
    // Restarts the chain: the index goes back to the first season, and the new generation makes a
    // load still under way from the last refresh drop out when it completes.
    _loadIndex = 0;
    ++_generation;
    if (engine::Node* list = QuestLoopView.Get()) {
        // Walks a copy of the child list, so that destroying nodes does not disturb the loop.
        std::vector<engine::Node*> children(list->Children().begin(), list->Children().end());
        for (engine::Node* child : children) GetEngine()->DestroyImmediate(child);
    }
    LoadNext();
}

void SpListView::SetListAlpha(float alpha) {
    engine::Node* list = QuestLoopView.Get();
    if (!list) return;
    engine::CanvasGroup* group = list->GetComponent<engine::CanvasGroup>();
    if (!group) group = list->AddComponent<engine::CanvasGroup>();
    group->alpha = alpha;
}

// Loads the banners one after another: each completion raises the index and calls this again. That
// keeps them in the order of the season list however long a single load takes, and the list stays
// at alpha 0 until the index passes the last season. With two seasons it loads at index 0 and 1
// and shows the list at index 2; an empty season list is shown at once.
void SpListView::LoadNext() {
    SetListAlpha(0);
    const SpListModelView& model = ModelView();
    if (_loadIndex >= static_cast<int32_t>(model.SeasonList.size())) {
        SetListAlpha(1);
        return;
    }
    // Copied, because the callback needs the id later, when the model's list may have changed.
    const std::string seasonId = model.SeasonList[static_cast<size_t>(_loadIndex)];
    const GdsSPSeasons* season = OptionalRecord(GdsManager::IdSPSeasonsDictionary, seasonId);
    if (!season) {
        // A season the tables lack has no banner; the others still show.
        engine::Log::Error("SpListView: no special season " + seasonId + " in the tables");
        ++_loadIndex;
        LoadNext();
        return;
    }
    const int32_t generation = _generation;
    AssetBundleManager::LoadAsync<engine::Template>(
        season->Banner,
        AssetBundleManager::LoadComplete<engine::Template>(
            [self = engine::Ref<SpListView>(this), generation, seasonId](const std::string& address,
                                                                         const engine::Template* loaded) {
                SpListView* view = self.Get();
                // A stale completion must not touch the index: Refresh has set it back to 0, and
                // raising it here would skip a season of the new run.
                if (!view || view->_generation != generation) return;
                engine::Node* list = view->QuestLoopView.Get();
                if (loaded && list) {
                    engine::Node* node = view->GetEngine()->Instantiate(*loaded, list);
                    node->SetActive(true);
                    node->Rect().SetLocalPosition(engine::Vector3{0, 0, 0});
                    if (auto* banner = node->GetComponent<SpQuestChooseBannerView>())
                        banner->SetData(view->ModelView().QuestStageId, seasonId);
                    else
                        engine::Log::Error("SpListView: the banner " + address + " carries no SpQuestChooseBannerView");
                } else if (!loaded) {
                    engine::Log::Error("SpListView: the banner " + address + " did not load");
                }
                // Also reached after a failed load or a banner without its component, so one bad
                // asset does not keep the whole list hidden.
                ++view->_loadIndex;
                view->LoadNext();
            }),
        this);
}

void SpListView::Register() {
    if (engine::ComponentRegistry::Instance().Find(Name)) return;
    auto& type = RegisterScreenType<SpListView>(Name);
    engine::AddField(type, "QuestLoopView", &SpListView::QuestLoopView);
}

// ---- one season's banner ----

void SpQuestChooseBannerView::SetData(const std::string& setId, const std::string& seasonId) {
    _spQuestId = setId;
    _spSeasonId = seasonId;
}

void SpQuestChooseBannerView::Enter() {
    Show(SPOnlyChooseOneTimeView::Name, SpSeasonChoiceParam{_spQuestId, _spSeasonId});
}

void SpQuestChooseBannerView::ShowItemTip(FloatViewAlignmentType alignment, float disX, float disY) {
    const GdsSPSeasons* season = OptionalRecord(GdsManager::IdSPSeasonsDictionary, _spSeasonId);
    // The window shows just the first of the season's items; an unknown season or an empty item
    // list opens none.
    if (!season || season->ShowItems.empty()) return;
    const std::string itemId = season->ShowItems.front();
    // The callback captures this reference and copies of the item id and the offsets, not the
    // banner, so it does not depend on the banner still existing when the window is ready.
    const engine::NodeRef place(ItemFloatTarget.Get() ? ItemFloatTarget.Get()->GetNode() : nullptr);
    ViewHelper::ShowNormalFloatWindow(FloatViewType::Item, [=](FloatView* view) {
        if (view) view->ItemSetData(place.Get(), itemId, true, alignment, disX, disY);
    });
}

void SpQuestChooseBannerView::OnEnable() {
    _enter = Utility::AddButtonClickListener(SpEnterButton, [this] { Enter(); });
    if (::FloatTarget* target = ItemFloatTarget.Get())
        target->ClickDownEvent = [self = engine::Ref<SpQuestChooseBannerView>(this)](FloatViewAlignmentType alignment,
                                                                                     float disX, float disY) {
            if (SpQuestChooseBannerView* banner = self.Get()) banner->ShowItemTip(alignment, disX, disY);
        };
}

void SpQuestChooseBannerView::OnDisable() {
    // Removal needs the handle that OnEnable stored; it is set back to 0 once used.
    Utility::RemoveButtonClickListener(SpEnterButton, _enter);
    _enter = 0;
    if (::FloatTarget* target = ItemFloatTarget.Get()) target->ClickDownEvent = nullptr;
}

void SpQuestChooseBannerView::Register() {
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find(TypeName)) return;
    auto& type = registry.Register<SpQuestChooseBannerView>(TypeName, engine::PhaseNone);
    engine::AddField(type, "SpEnterButton", &SpQuestChooseBannerView::SpEnterButton);
    engine::AddField(type, "ItemFloatTarget", &SpQuestChooseBannerView::ItemFloatTarget);
}

// ---- the confirmation ----

void SPOnlyChooseOneTimeView::SetData(const std::any& param) {
    const auto* pair = std::any_cast<SpSeasonChoiceParam>(&param);
    if (!pair) return;
    // Both ids are set before the model's SetData, because Refresh reads the season from this view
    // and not from the model.
    _questId = pair->first;
    _seasonId = pair->second;
    ModelView().SetData();
}

void SPOnlyChooseOneTimeView::Refresh() {
    const GdsSPSeasons* season = OptionalRecord(GdsManager::IdSPSeasonsDictionary, _seasonId);
    const std::string name = season ? I18N::GetString(season->DisplayName) : std::string();
    Utility::SetTextContent(TipText, I18N::GetString("only_choose_one", {name}));
}

void SPOnlyChooseOneTimeView::Confirm() {
    // Never older than the player state: a change stamped with the server time directly can run up to a second
    // ahead of the held clock, and the choice would be refused as stale.
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    // With a held clock of 1000 and a player state updated at 1001 this gives 1001; without a
    // player the held clock is used.
    const int64_t now = std::max(UserDataUpdateManager::Time, user ? user->UpdateTime : int64_t{0});
    std::make_shared<ChooseSpSeasonCommand>(now, user, _questId, _seasonId)->Execute();
    ViewHelper::ShowCommonMask(true);
}

void SPOnlyChooseOneTimeView::OnChosen() {
    // Copied before CloseMethod, so that nothing below reads this view's fields after it has
    // closed.
    const std::string questId = _questId;
    const std::string seasonId = _seasonId;
    CloseMethod();
    if (UiManager* manager = UiManager::Instance()) manager->CloseUi(SpListView::Name);
    // The set comes before the season, as in the board's tuple; both are strings, so swapping them
    // would still compile.
    Show("SpQuestStageListBoardView",
         SpQuestStageListBoardParam{questId, seasonId, SpQuestStageListBoardViewPageType::Easy});
}

void SPOnlyChooseOneTimeView::OnEnable() {
    AbstractUiViewBase::OnEnable();
    _confirm = Utility::AddButtonClickListener(ConfirmButton, [this] { Confirm(); });
    // The change of screens hangs on the success event and not on the button, so a choice that
    // does not succeed leaves this view open.
    _chosen = ViewRespondListener::ChooseSpSeasonSuccessEvent.Subscribe([this] { OnChosen(); });
}

void SPOnlyChooseOneTimeView::OnDisable() {
    Utility::RemoveButtonClickListener(ConfirmButton, _confirm);
    _confirm = 0;
    _chosen.Reset();
    AbstractUiViewBase::OnDisable();
}

void SPOnlyChooseOneTimeView::Register() {
    if (engine::ComponentRegistry::Instance().Find(Name)) return;
    auto& type = RegisterScreenType<SPOnlyChooseOneTimeView>(Name);
    engine::AddField(type, "ConfirmButton", &SPOnlyChooseOneTimeView::ConfirmButton);
    engine::AddField(type, "TipText", &SPOnlyChooseOneTimeView::TipText);
}
