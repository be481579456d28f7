/*
 * Drives the board from one number, the unlock index that RefreshView asks of the player's data:
 * it lights the dots, limits the rows, picks the countdown and stops drags into locked rows.
 * SelectPage sets the difficulty and the province count, then runs RefreshView and only then the
 * list, which relies on the fresh index. When the countdown to a province ends, AutoRefresh renews
 * all of this in place. Each row loads the season's stage item template and fills itself when the
 * load completes.
 */
#include "features/events/spseason/SpQuestStageListBoardView.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "features/quest/SpQuestStageItemData.h"
#include "features/quest/SpQuestStageItemView.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/game/GetSpriteUtil.h"
#include "foundation/ui/QelToggleButton.h"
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
#include "platform/engine/ui/LoopListView.h"
#include "player/UserData.h"
#include "startup/assets/AssetBundleManager.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/widgets/ShowTimeText.h"

using PlinthUtils::Utility;

namespace {

const GdsSPQuestSets* SetOf(const std::string& id) { return OptionalRecord(GdsManager::IdSPQuestSetsDictionary, id); }

int32_t DifficultyOf(SpQuestStageListBoardViewPageType page) {
    return page == SpQuestStageListBoardViewPageType::Easy ? 0 : 1;
}

}  // namespace

void SpQuestStageListBoardTip::Describe(engine::RecordDescription<SpQuestStageListBoardTip>& d) {
    d.Field("UnlockNode", &SpQuestStageListBoardTip::UnlockNode);
    d.Field("SelectNode", &SpQuestStageListBoardTip::SelectNode);
}

// ---- the board ----

void SpQuestStageListBoardView::SetData(const std::any& param) {
    const auto* triple = std::any_cast<SpQuestStageListBoardParam>(&param);
    if (!triple) return;
    // Hidden before the model announces, since a refresh for a set already over shows the tip
    // again.
    Utility::SetActive(EndTip, false);
    _page = std::get<2>(*triple);
    SpQuestStageListBoardModelView& model = ModelView();
    // SetDifficulty gives no notice, so it goes first and the single notice of SetData covers the
    // page and the ids together.
    model.SetDifficulty(_page);
    model.SetData(std::get<1>(*triple).value_or(""), std::get<0>(*triple).value_or(""));
}

void SpQuestStageListBoardView::Refresh() {
    const SpQuestStageListBoardModelView& model = ModelView();
    if (!model.BannerImg.empty())
        GetSpriteUtil::GetSpriteAsync(
            model.BannerImg,
            [image = BannerImage](const engine::AssetRef& sprite, engine::Object*) {
                Utility::SetImageSprite(image, sprite);
            },
            this);
    Utility::SetTextContent(DisPlayName, I18N::GetString(model.DisplayName));
    SelectPage(static_cast<int32_t>(_page));
}

// Counts every province of the page, open or not; OnGetGridItem decides which of them get a row.
// HardList belongs to the page named Normal.
int SpQuestStageListBoardView::ListLength() {
    const SpQuestStageListBoardModelView& model = ModelView();
    switch (_page) {
        case PageType::Easy:
            return static_cast<int>(model.EasyList.size());
        case PageType::Normal:
            return static_cast<int>(model.HardList.size());
    }
    return 0;
}

void SpQuestStageListBoardView::RefreshList() {
    engine::LoopListView* list = LoopListView.Get();
    if (!list) return;
    // The list takes its row callback once; after that just the count changes. The refresh that
    // follows is needed because row 0 of Easy and row 0 of Normal share an index but show
    // different provinces.
    if (!list->ListViewInited())
        list->InitListView(ListLength(),
                           [this](engine::LoopListView& l, int index) { return OnGetGridItem(l, index); });
    else
        list->SetListItemCount(ListLength(), false);
    list->RefreshAllShownItem();
}

void SpQuestStageListBoardView::SelectPage(int32_t index) {
    _page = static_cast<PageType>(index);
    SpQuestStageListBoardModelView& model = ModelView();
    model.SetDifficulty(_page);
    // The count of the page's schedule; the design is read again for the page chosen.
    model.StageCount =
        static_cast<int32_t>(SpQuestStageListBoardModelView::Schedules(model.SeasonStageId, model.Difficulty).size());
    // Needs the StageCount set above: RefreshView compares the unlock index with it before it
    // indexes the schedules.
    RefreshView();
    if (_page != PageType::Easy && _page != PageType::Normal) return;
    RefreshList();
    // Starts as the last open row and stays there without player data or when the lookup throws.
    int32_t current = _currentUnlockIndex;
    if (const UserData* user = UserDataUpdateManager::UserDataInstance.get()) {
        try {
            current = user->GetCurrentStagePageIndex(model.QuestStageId, model.SeasonStageId, model.Difficulty,
                                                     _currentUnlockIndex);
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("SpQuestStageListBoardView: ") + e.what());
        }
    }
    if (engine::LoopListView* list = LoopListView.Get()) list->MovePanelToItemIndex(current, 0);
}

void SpQuestStageListBoardView::RefreshView() {
    SpQuestStageListBoardModelView& model = ModelView();
    for (size_t i = 0; i < PageSignButtons.size(); ++i)
        if (QelToggleButton* toggle = PageSignButtons[i].Get())
            toggle->SetSelected(static_cast<int32_t>(i) == static_cast<int32_t>(_page));
    // The same table list that SelectPage took StageCount from, so the two agree in size and the
    // index of the next province below stays in range.
    const auto& schedules = SpQuestStageListBoardModelView::Schedules(model.SeasonStageId, model.Difficulty);
    _currentUnlockIndex = 0;
    const UserData* user = UserDataUpdateManager::UserDataInstance.get();
    if (user && !schedules.empty()) {
        try {
            _currentUnlockIndex =
                user->GetSpQuestUnlockIndex(model.QuestStageId, model.SeasonStageId, model.Difficulty);
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("SpQuestStageListBoardView: ") + e.what());
        }
    }
    // A page without provinces has none open.
    const int32_t open = schedules.empty() ? -1 : _currentUnlockIndex;
    for (size_t i = 0; i < SpQuestStageListBoardTips.size(); ++i)
        Utility::SetActive(SpQuestStageListBoardTips[i].UnlockNode, open >= static_cast<int32_t>(i));

    const GdsSPQuestSets* set = SetOf(model.QuestStageId);
    const int64_t now = UserDataUpdateManager::Time;
    ::ShowTimeText* time = ShowTimeText.Get();
    // The countdown may end after the view is gone, so its callbacks hold this reference and check
    // it first.
    const engine::Ref<SpQuestStageListBoardView> self(this);
    // While a province is still to open, the countdown runs to it. With 4 provinces and unlock
    // index 1 the next entry is 2; a set start of 1000 plus that entry's StartLimit of 300 gives
    // 1300, so at 1200 the time left is 100. At index 3 the other branch counts to the set's end.
    // StageCount is signed, so an empty page compares 0 < -1 and reads no schedule.
    if (set && _currentUnlockIndex < model.StageCount - 1) {
        const auto& next = schedules[static_cast<size_t>(_currentUnlockIndex + 1)];
        const int64_t at = set->StartTime + (next ? next->StartLimit : 0);
        // In the very second of an opening the unlock index (strictly after) has not moved yet: waiting 0
        // would refresh again at once, so the board looks again a second later.
        const int64_t left = at > now ? at - now : 1;
        if (time)
            time->SetTime(
                left, true,
                [self] {
                    if (SpQuestStageListBoardView* view = self.Get()) view->AutoRefresh();
                },
                false);
    } else if (time) {
        time->SetTime(
            set ? set->EndTime - now : 0, true,
            [self] {
                if (SpQuestStageListBoardView* view = self.Get()) view->EndQuest();
            },
            false);
    }
    // Shows the end tip at once for a set already over, also when the countdown above was set for
    // a province and not for the end.
    if (set && set->EndTime <= now) EndQuest();
}

void SpQuestStageListBoardView::EndQuest() { Utility::SetActive(EndTip, true); }

// RefreshView comes first: it moves the unlock index, which the rows made by RefreshList and the
// event both use. It also starts the next countdown, so one opening leads to the following one
// without the player acting.
void SpQuestStageListBoardView::AutoRefresh() {
    RefreshView();
    RefreshList();
    RefreshSpQuestItemStatus.Invoke(_currentUnlockIndex);
}

engine::Node* SpQuestStageListBoardView::OnGetGridItem(engine::LoopListView& list, int index) {
    if (index < 0 || (_page != PageType::Easy && _page != PageType::Normal)) return nullptr;
    // The list is told the full province count, so it may ask for locked rows too and gets null
    // for them. With 5 provinces and unlock index 2, rows 0 to 2 are made and index 3 is refused.
    // On an empty page min(0, -1) is -1, which refuses index 0 as well.
    if (index > std::min(_currentUnlockIndex, ListLength() - 1)) return nullptr;
    engine::Node* item = list.NewListViewItem(ItemTemplateName);
    if (!item) return nullptr;
    if (auto* row = item->GetComponent<SpQuestStageDifficultyView>())
        row->SetData(ModelView().SeasonStageId, index, _page, _currentUnlockIndex);
    return item;
}

void SpQuestStageListBoardView::UpdateAllDots(int index) {
    if (index < 0 || static_cast<size_t>(index) >= SpQuestStageListBoardTips.size()) return;
    for (size_t i = 0; i < SpQuestStageListBoardTips.size(); ++i)
        Utility::SetActive(SpQuestStageListBoardTips[i].SelectNode, static_cast<int>(i) == index);
}

// A fast release moves on to the neighbour when the row's offset and the speed have the same sign.
// With n = 3, y = 40 and v = 120 give 4, and y = -40 and v = -120 give 2; y = 40 and v = -120 stay
// at 3, as does v = 30 at any y.
int SpQuestStageListBoardView::SnapTarget(int n, float v, float y) {
    if (std::fabs(v) < SnapVelocity) return n;
    if (y > 0 && v > 0) return n + 1;
    if (y < 0 && v <= 0) return n - 1;
    if (y == 0) return v > 0 ? n - 1 : n + 1;
    return n;
}

void SpQuestStageListBoardView::OnEndDrag() {
    engine::LoopListView* list = LoopListView.Get();
    if (!list) return;
    const int n = list->CurSnapNearestItemIndex();
    const std::optional<engine::Vector2> corner = list->ItemTopLeftInViewport(n);
    if (!corner) {
        list->ClearSnapData();
        return;
    }
    list->SetSnapTargetItemIndex(SnapTarget(n, list->VerticalVelocity(), corner->y), MoveVec);
}

void SpQuestStageListBoardView::OnDraging() {
    engine::LoopListView* list = LoopListView.Get();
    if (!list) return;
    const int n = list->CurSnapNearestItemIndex();
    // Leaves the drag alone while the nearest row lies before the last open one, and also once the
    // last province is open, since nothing locked follows it. With 5 provinces and unlock index 2,
    // nearest row 2 goes on to the checks below; with unlock index 4 no row does.
    if (n < _currentUnlockIndex || _currentUnlockIndex >= ModelView().StageCount - 1) return;
    const std::optional<engine::Vector2> corner = list->ItemTopLeftInViewport(n);
    if (!corner || corner->y <= 0 || list->VerticalVelocity() == 0) return;
    list->SetSnapTargetItemIndex(n, MoveVec);
    CommonNoticeTip::ShowNoticeTipAction.Invoke(I18N::GetString(NotUnlockedKey), false);
}

void SpQuestStageListBoardView::OnEnable() {
    AbstractUiViewBase::OnEnable();
    // The handlers capture this and the button's position, which is the page number, so the
    // buttons must be listed in page order. OnDisable takes the handlers off again.
    for (size_t i = 0; i < PageSignButtons.size(); ++i)
        if (QelToggleButton* toggle = PageSignButtons[i].Get())
            toggle->ToggleClickEvent = [this, i] { SelectPage(static_cast<int32_t>(i)); };
    if (engine::LoopListView* list = LoopListView.Get()) {
        // Dropping the old subscriptions first keeps a second enable from handling one drag twice.
        _drags.clear();
        _drags.push_back(list->OnEndDragAction.Subscribe([this] { OnEndDrag(); }));
        _drags.push_back(list->OnDragingAction.Subscribe([this] { OnDraging(); }));
        _drags.push_back(list->OnBeginDragAction.Subscribe([] {}));
        _snap = list->OnSnapNearestChanged.Subscribe([this](int index) { UpdateAllDots(index); });
    }
}

void SpQuestStageListBoardView::OnDisable() {
    for (const auto& toggle : PageSignButtons)
        if (QelToggleButton* t = toggle.Get()) t->ToggleClickEvent = nullptr;
    _drags.clear();
    _snap.Reset();
    AbstractUiViewBase::OnDisable();
}

void SpQuestStageListBoardView::Register() {
    SpQuestStageDifficultyView::Register();
    if (engine::ComponentRegistry::Instance().Find(Name)) return;
    using V = SpQuestStageListBoardView;
    auto& type = RegisterScreenType<V>(Name);
    engine::AddField(type, "PageSignButtons", &V::PageSignButtons);
    engine::AddField(type, "ShowTimeText", &V::ShowTimeText);
    engine::AddField(type, "SpQuestStageListBoardTips", &V::SpQuestStageListBoardTips);
    engine::AddField(type, "LoopListView", &V::LoopListView);
    engine::AddField(type, "EndTip", &V::EndTip);
    engine::AddField(type, "BannerImage", &V::BannerImage);
    engine::AddField(type, "DisPlayName", &V::DisPlayName);
}

// ---- one province row ----

void SpQuestStageDifficultyView::SetData(const std::string& seasonId, int32_t provinceIndex,
                                         SpQuestStageListBoardViewPageType pageType, int32_t /*currentIndex*/) {
    // Stored before the load, because Fill reads these fields when the load completes.
    _provinceIndex = provinceIndex;
    _seasonId = seasonId;
    _pageType = pageType;
    if (engine::Node* content = Content.Get())
        for (engine::Node* child : content->Children()) GetEngine()->DestroyImmediate(child);
    _items.clear();
    const GdsSPSeasons* season = OptionalRecord(GdsManager::IdSPSeasonsDictionary, seasonId);
    if (!season) return;
    // A row can be given another province while its template still loads; the number lets just the
    // latest load fill it.
    const int32_t generation = ++_generation;
    AssetBundleManager::LoadAsync<engine::Template>(
        season->QuestStageItem,
        AssetBundleManager::LoadComplete<engine::Template>(
            [self = engine::Ref<SpQuestStageDifficultyView>(this), generation](const std::string& address,
                                                                               const engine::Template* loaded) {
                SpQuestStageDifficultyView* row = self.Get();
                if (!row || row->_generation != generation) return;
                if (!row->_spQuestStageItem) {
                    if (!loaded) {
                        engine::Log::Error("SpQuestStageDifficultyView: the stage item " + address + " did not load");
                        return;
                    }
                    // Placed under the row's own node and not under Content, whose children
                    // SetData destroys, so one instance can serve several calls.
                    engine::Node* node = row->GetEngine()->Instantiate(*loaded, row->GetNode());
                    auto* item = node->GetComponent<SpQuestStageItemView>();
                    if (!item) {
                        engine::Log::Error("SpQuestStageDifficultyView: the stage item " + address +
                                           " carries no SpQuestStageItemView");
                        // The reference stays empty after this, so the next SetData tries again.
                        row->GetEngine()->DestroyImmediate(node);
                        return;
                    }
                    // Hidden, because it is just the pattern from which Fill has the visible items
                    // made.
                    node->SetActive(false);
                    node->Rect().SetLocalPosition(engine::Vector3{0, 0, 0});
                    node->Rect().localScale = engine::Vector3{1, 1, 1};
                    row->_spQuestStageItem = engine::Ref<SpQuestStageItemView>(item);
                }
                row->Fill(row->_spQuestStageItem.Get());
            }),
        this);
}

// Makes one entry per stage of the schedule entry's first province, so three stages give the stage
// indices 0, 1 and 2. A missing schedule or province leaves the data empty, and the item list is
// still refreshed with it.
void SpQuestStageDifficultyView::Fill(SpQuestStageItemView* item) {
    const auto& schedules = SpQuestStageListBoardModelView::Schedules(_seasonId, DifficultyOf(_pageType));
    std::vector<SpQuestStageItemData> data;
    if (_provinceIndex >= 0 && static_cast<size_t>(_provinceIndex) < schedules.size()) {
        const auto& schedule = schedules[static_cast<size_t>(_provinceIndex)];
        const GdsSPProvinces* province =
            schedule && !schedule->Province.empty()
                ? OptionalRecord(GdsManager::IdSPProvincesDictionary, schedule->Province.front())
                : nullptr;
        const size_t count = province ? province->Stages.size() : 0;
        for (size_t i = 0; i < count; ++i)
            data.push_back({_seasonId, _provinceIndex, static_cast<int32_t>(i), _pageType});
    }
    Utility::RefreshItemList<SpQuestStageItemView, SpQuestStageItemData>(
        _items, &data, item, &SpQuestStageItemView::ProcessItemCard, Content.Get());
}

// Gives up the hidden pattern; the next load finds the reference empty and makes a new one.
void SpQuestStageDifficultyView::OnDisable() {
    if (SpQuestStageItemView* held = _spQuestStageItem.Get()) GetEngine()->Destroy(held->GetNode());
    _spQuestStageItem = {};
}

void SpQuestStageDifficultyView::Register() {
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find(TypeName)) return;
    auto& type = registry.Register<SpQuestStageDifficultyView>(TypeName, engine::PhaseNone);
    engine::AddField(type, "Content", &SpQuestStageDifficultyView::Content);
}
