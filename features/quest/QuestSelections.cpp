/*
 * Fills a recycling list with the quest sets the player holds and builds the per-quest key under
 * which played dialogues are stored. Pushed quest sets, and completions while the state is Map,
 * raise the model's DataChangeEvent instead of touching rows directly. Refresh sizes the list from
 * the model, and the list calls OnGetItemByIndex for the rows it needs, which goes from held set
 * to design to province to row template. The handlers taken on enable must be given up on disable,
 * as they capture the screen itself.
 */
#include "features/quest/QuestSelections.h"

#include <memory>

#include "features/quest/QuestSetItemView.h"
#include "foundation/PlinthUtils.h"
#include "gamedata/records/campaign/GdsProvince.h"
#include "gamedata/records/campaign/GdsQuestSet.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/UserDataUpdateManager.h"
#include "player/UserData.h"
#include "ui/framework/UiManager.h"
#include "ui/respond/ViewRespondListener.h"

// The index and province are part of the key, so a set that moves to its next province gets a new
// key and its dialogues count as unplayed again. Callers put a prefix such as QuestBegin in front.
// Changing the order or format of the parts would orphan the flags already stored.
std::string QuestListView::GetSavedQuestKey(std::string_view questSetId) {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    if (questSetId.empty() || !user || !user->QuestSets) return {};
    auto held = user->QuestSets->find(questSetId);
    if (held == user->QuestSets->end()) return {};
    const int32_t index = held->second.ProvinceIndex;
    // With player "u1", set "set7", index 2 and easy province "p9" the key becomes "u1set72p9"; if
    // the easy list has only two entries it stays "u1set72".
    std::string key = user->Id + std::string(questSetId) + std::to_string(index);
    const GdsQuestSet* design = OptionalRecord(GdsManager::IdQuestSetDictionary, questSetId);
    if (design && index >= 0 && index < static_cast<int32_t>(design->EasyQuestList.size()))
        key += design->EasyQuestList[static_cast<size_t>(index)];
    return key;
}

void QuestListView::BeforeBaseOnEnable() {
    closeToken_ = PlinthUtils::Utility::AddButtonClickListener(CloseButton, [this] { OnCloseClick(); });
    backToken_ = PlinthUtils::Utility::AddButtonClickListener(BottomBackButton, [this] { OnCloseClick(); });
    pushSubscription_ = ViewRespondListener::PushNewQuestSetEvent.Subscribe(
        [this](const CommandChangeInfo&) { ModelView().DataChangeEvent.Invoke(); });
    // While a quest's screens are open the routing itself brings the list back.
    completeSubscription_ = ViewRespondListener::QuestCompleteEvent.Subscribe([this](const CommandChangeInfo&) {
        if (CurQuestState == QuestState::Map) ModelView().DataChangeEvent.Invoke();
    });
}

void QuestListView::BeforeBaseOnDisable() {
    PlinthUtils::Utility::RemoveButtonClickListener(CloseButton, closeToken_);
    PlinthUtils::Utility::RemoveButtonClickListener(BottomBackButton, backToken_);
    pushSubscription_ = {};
    completeSubscription_ = {};
}

// Holds a Ref instead of the raw pointer, so a callback kept longer than the screen finds nothing
// and does nothing.
std::function<void()> QuestListView::BeClosedByEscapeBtnEvent() {
    return [ref = engine::Ref<QuestListView>(this)] {
        if (QuestListView* view = ref.Get()) view->OnCloseClick();
    };
}

void QuestListView::Refresh() {
    const std::vector<PlayerQuestSet*>& list = ModelView().QuestSetList;
    if (list.empty()) return;
    if (engine::LoopListView* loop = QuestLoopView.Get()) {
        const int count = static_cast<int>(list.size());
        // The list is initialised once with its row callback; later refreshes only adjust it. The
        // shown rows are rebound even when the count is equal, because three sets can be replaced
        // by three others.
        if (loop->ListViewInited()) {
            if (loop->ItemTotalCount() != count) loop->SetListItemCount(count, true);
            loop->RefreshAllShownItem();
        } else {
            loop->InitListView(count,
                               [this](engine::LoopListView& view, int index) { return OnGetItemByIndex(view, index); });
        }
    }
    if (engine::Button* ads = AdsPveButton.Get()) ads->GetNode()->SetActive(false);
}

engine::Node* QuestListView::OnGetItemByIndex(engine::LoopListView& listView, int index) {
    const std::vector<PlayerQuestSet*>& list = ModelView().QuestSetList;
    if (index < 0 || index >= static_cast<int>(list.size()) || !list[static_cast<size_t>(index)]) return nullptr;
    const PlayerQuestSet& set = *list[static_cast<size_t>(index)];
    const GdsQuestSet* design = OptionalRecord(GdsManager::IdQuestSetDictionary, set.Id);
    // The index is checked for both ends before the cast, since a negative one would turn into a
    // huge size_t.
    if (!design || set.ProvinceIndex < 0 || set.ProvinceIndex >= static_cast<int32_t>(design->EasyQuestList.size()))
        return nullptr;
    const GdsProvince* province =
        OptionalRecord(GdsManager::IdProvinceDictionary, design->EasyQuestList[static_cast<size_t>(set.ProvinceIndex)]);
    if (!province) return nullptr;
    const std::string& path = province->ProvinceTemplate;
    // The row template is named by the last path segment: "a/b/ItemA" has its last slash at 3, so
    // the name is "ItemA". A path without a slash is used whole.
    const size_t slash = path.rfind('/');
    const std::string templateName = slash == std::string::npos ? path : path.substr(slash + 1);
    engine::Node* item = listView.NewListViewItem(templateName);
    if (!item) return nullptr;
    // Rows are recycled, so the set id and the node name are written on each call; template
    // "ItemA" at index 2 is named "ItemA2".
    if (QuestSetItemView* view = item->GetComponent<QuestSetItemView>()) view->SetData(set.Id, set.IsNew);
    item->SetName(templateName + std::to_string(index));
    return item;
}

// Shared by both buttons and the escape callback. The hub is requested before this screen closes,
// and only if the stack does not hold it, which avoids a second one.
void QuestListView::OnCloseClick() {
    if (UiManager* manager = UiManager::Instance())
        if (!manager->CheckUiExistInStack(PveListView)) manager->ShowUi(PveListView);
    CloseMethod();
}

void QuestListView::Register() {
    using engine::AddField;
    using V = QuestListView;
    auto& type = RegisterScreenType<V>("QuestListView");
    AddField(type, "QuestLoopView", &V::QuestLoopView);
    AddField(type, "CloseButton", &V::CloseButton);
    AddField(type, "BottomBackButton", &V::BottomBackButton);
    AddField(type, "AdsPveButton", &V::AdsPveButton);
}
