// The handbook tab of the hero list page: the model's page layout and the page's handbook redraw.

#include <algorithm>

#include "features/heroes/commands/ActivateHeroCommand.h"
#include "features/heroes/handbook/PictorialBookCardView.h"
#include "features/heroes/handbook/PictorialBookRewardModelView.h"
#include "features/heroes/list/HeroListPageModelView.h"
#include "features/heroes/list/HeroListPageView.h"
#include "foundation/PlinthUtils.h"
#include "foundation/ui/QelToggleButton.h"
#include "foundation/ui/RedPointButton.h"
#include "gamedata/records/campaign/GdsHandBook.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsHero.h"
#include "gamedata/units/GdsKingdom.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/ScrollRect.h"
#include "player/UserData.h"
#include "ui/framework/UiManager.h"
#include "ui/respond/ViewRespondListener.h"

namespace {

// Realm pages list the heroes of their realm; Han and Xian heroes are on the page All only.
bool OnPage(PictorialBookPageType page, RealmEnum realm) {
    // The default case lists nothing, so a page value without a case here never picks up heroes by
    // accident.
    switch (page) {
        case PictorialBookPageType::All: return true;
        case PictorialBookPageType::Wei: return realm == RealmEnum::Wei;
        case PictorialBookPageType::Shu: return realm == RealmEnum::Shu;
        case PictorialBookPageType::Wu: return realm == RealmEnum::Wu;
        case PictorialBookPageType::Qun: return realm == RealmEnum::Qun;
        default: return false;
    }
}

// Gives 0 both when the player has no activation table and when the design has no entry, so a
// caller can compare the result with a state value and needs no null check of its own.
int32_t ActivationState(const UserData& user, const std::string& heroBaseId) {
    if (!user.ActivateHero) return 0;
    auto it = user.ActivateHero->find(heroBaseId);
    return it == user.ActivateHero->end() ? 0 : it->second;
}

}  // namespace

int32_t HeroListPageModelView::GetActivateHeroNum() const { return ActivatedHeroCount(); }

// Works in two stages. The counts are refreshed on whichever tab is open; the layout below runs
// only on the handbook tab. The early return therefore leaves HeroAllNum at the full size of the
// book on other tabs, before hidden entries are taken off, and leaves the rows as they were.
void HeroListPageModelView::UpdateInternalData() {
    const std::shared_ptr<::UserData> user = UserData();
    const GdsHandBook* book = user ? OptionalRecord(GdsManager::IdHandBookDictionary, user->GetHandBookId()) : nullptr;
    HeroAllNum = book ? static_cast<int32_t>(book->HeroHandBooks.size()) : 0;
    HaveHeroNum = GetActivateHeroNum();
    if (PageType != HeroListPageType::PictorialBook) return;

    // Page values are one higher than array positions: value 1 uses index 0. For a value outside
    // the range validPage stays false; the heroes are still counted, but none is put on a page.
    const auto pageIndex = static_cast<int32_t>(CurrentPageType) - 1;
    const bool validPage = pageIndex >= 0 && pageIndex < PictorialBookPageCount;
    // Only the open page is refilled, so only its group lists are emptied. Without this each
    // redraw would append the same heroes again. The other pages keep their lists until they are
    // opened.
    if (validPage) PictorialBookCardIdLists[static_cast<size_t>(pageIndex)].Clear();
    if (book && user) {
        const GdsKingdom* kingdom = OptionalRecord(GdsManager::IdKingdomSettingDictionary, user->KingdomId);
        const int64_t now = UserDataUpdateManager::Time;
        // HeroAllNum starts at the size of the book and loses one for each entry that cannot be
        // shown. For 60 entries, with 3 not yet due, 1 without a hero record and 2 closed to the
        // kingdom's area, the total ends at 54.
        for (const auto& [heroId, entry] : book->HeroHandBooks) {
            // An entry whose ShowTime equals the current time already counts; only later times are
            // held back.
            if (!entry || entry->ShowTime > now) {
                --HeroAllNum;
                continue;
            }
            const GdsHero* hero = OptionalRecord(GdsManager::IdHeroDictionary, heroId);
            if (!hero) {
                // A listed design without a record cannot be shown.
                --HeroAllNum;
                continue;
            }
            // An empty OpArea list means no restriction. With a list, the hero counts only if the
            // kingdom's own area is in it, so a player whose kingdom has no record sees none of
            // the restricted heroes.
            if (!hero->OpArea.empty() &&
                (!kingdom || std::ranges::find(hero->OpArea, kingdom->OpArea) == hero->OpArea.end())) {
                --HeroAllNum;
                continue;
            }
            // The page filter comes after the counting, so the total covers all realms and stays
            // the same when the player changes the page. Grouping goes by RealStar, while the
            // order inside a group goes by Star.
            if (validPage && OnPage(CurrentPageType, hero->RealmEnum)) GetPictorialBookList(heroId, hero->RealStar);
        }
    }

    // The rows, the row counts, the id list and the activatable hero describe one layout and are
    // reset together. Groups are then appended in ascending order, which lets the view compute a
    // row's position from CountList alone.
    PictorialBookCardIdList.clear();
    CountList.assign(::PictorialBookCardIdList::GroupCount, 0);
    HaveCanActivityHero = false;
    PictorialBookHeroIdList.clear();
    for (int32_t group = 0; group < ::PictorialBookCardIdList::GroupCount; ++group) GetPictorialBookIdList(group);
}

// The caller must have checked that the page is in range, because the index is used here without a
// test. A star value for which GroupOf gives a negative group puts the hero on no page, though it
// still counts in HeroAllNum.
void HeroListPageModelView::GetPictorialBookList(const std::string& heroBaseId, int32_t realStar) {
    const int32_t group = ::PictorialBookCardIdList::GroupOf(realStar);
    if (group < 0) return;
    const auto pageIndex = static_cast<size_t>(static_cast<int32_t>(CurrentPageType) - 1);
    PictorialBookCardIdLists[pageIndex].Group(group).push_back(heroBaseId);
}

// Appends one group to the page: its header row, then its cards cut into rows. It must run once
// per group, in order, after the shared lists were cleared.
void HeroListPageModelView::GetPictorialBookIdList(int32_t group) {
    const auto pageIndex = static_cast<int32_t>(CurrentPageType) - 1;
    std::vector<std::string> empty;
    // The reference makes the sort reorder the stored list itself. The empty local stands in for a
    // page out of range, so that the group still gets its header row and a row count of 0.
    std::vector<std::string>& list = pageIndex >= 0 && pageIndex < PictorialBookPageCount
                                         ? PictorialBookCardIdLists[static_cast<size_t>(pageIndex)].Group(group)
                                         : empty;
    // Higher stars first, then the lower realm.
    std::ranges::stable_sort(list, [](const std::string& a, const std::string& b) {
        const GdsHero* x = OptionalRecord(GdsManager::IdHeroDictionary, a);
        const GdsHero* y = OptionalRecord(GdsManager::IdHeroDictionary, b);
        // Ids enter these lists only after their record was found, so this is a guard against a
        // null access. Heroes equal in star and realm keep the order in which the book was walked.
        if (!x || !y) return false;
        if (x->Star != y->Star) return x->Star > y->Star;
        return static_cast<int32_t>(x->RealmEnum) < static_cast<int32_t>(y->RealmEnum);
    });
    // A header is a row with a single cell: the header id and the group number. It is added even
    // for an empty group, so a group takes one position plus its number of card rows.
    PictorialBookCardIdList.push_back({{PictorialBookHeaderId, group}});
    int32_t& rows = CountList[static_cast<size_t>(group)];
    PictorialBookRow pending;
    for (const std::string& id : list) {
        PictorialBookHeroIdList.push_back(id);
        // The count holds finished rows only, so adding 1 gives the row this card will land in.
        // With rows of five, the fifth id still sees 0 and gets row 1; the sixth sees 1 and gets
        // row 2.
        GetActivityHero(id, group, rows + 1);
        pending.emplace_back(id, group);
        if (static_cast<int32_t>(pending.size()) == PictorialBookRowSize) {
            PictorialBookCardIdList.push_back(std::move(pending));
            // A moved-from container may hold anything, so it is emptied before the next row is
            // collected in it.
            pending.clear();
            ++rows;
        }
    }
    // The last row may be short and still counts as one. Seven cards make a row of five and a row
    // of two, and a row count of 2.
    if (!pending.empty()) {
        PictorialBookCardIdList.push_back(std::move(pending));
        ++rows;
    }
}

// Keeps the first match in display order, that is, the lowest group and then the sort order within
// it. When no hero matches, ItemIndex and ChildIndex keep their old values, so HaveCanActivityHero
// has to be tested before they are read.
void HeroListPageModelView::GetActivityHero(const std::string& heroBaseId, int32_t group, int32_t row) {
    if (HaveCanActivityHero) return;
    const std::shared_ptr<::UserData> user = UserData();
    if (!user || ActivationState(*user, heroBaseId) != ActivateHeroCommand::Collected) return;
    HaveCanActivityHero = true;
    ItemIndex = group;
    ChildIndex = row;
}

void PictorialBookHeroContent::Describe(engine::RecordDescription<PictorialBookHeroContent>& d) {
    d.Field("Content", &PictorialBookHeroContent::Content).Field("LoopListView", &PictorialBookHeroContent::LoopListView);
}

// Called while the page is being enabled. The tokens go into the lists that BeforeBaseOnDisable
// empties, which matters because the handlers capture this page.
void HeroListPageView::SubscribePictorialBook() {
    // Each showing of the page jumps to an activatable hero once more.
    _haveRefreshPictorial = false;
    // Unset buttons are skipped without shifting the others: the captured i stays the array
    // position that SelectPage turns into a page.
    for (size_t i = 0; i < PageSignButtons.size(); ++i)
        if (PageSignButtons[i].Get())
            buttonTokens_.emplace_back(PageSignButtons[i], PlinthUtils::Utility::AddButtonClickListener(
                                                               PageSignButtons[i], [this, i] {
                                                                   SelectPage(static_cast<int32_t>(i));
                                                               }));
    if (RedPointButton* reward = RewardButton.Get(); reward && reward->Btn.Get())
        buttonTokens_.emplace_back(reward->Btn, PlinthUtils::Utility::AddButtonClickListener(
                                                    reward->Btn, [this] { OpenPictorialBookReward(); }));
    // An activation updates the counter and the red points only; this handler does not lay out the
    // rows again.
    pictorialBook_.push_back(ViewRespondListener::ActivateHeroSuccessEvent.Subscribe([this] { RefreshPictorialBooKRed(); }));
    pictorialBook_.push_back(
        ViewRespondListener::ClaimHandBookMissionSuccessEvent.Subscribe([this] { RefreshPictorialBooKRewardRed(); }));
}

// The button at position 0 stands for page value 1, the reverse of the subtraction used when the
// lists are indexed. The flag is cleared before the page is set, so a redraw raised by the change
// may already jump.
void HeroListPageView::SelectPage(int32_t index) {
    _haveRefreshPictorial = false;
    ModelView().SetCurrentPageType(static_cast<PictorialBookPageType>(index + 1));
}

void HeroListPageView::OpenPictorialBookReward() {
    const std::shared_ptr<::UserData> user = ModelView().UserData();
    if (!user) return;
    if (UiManager* manager = UiManager::Instance()) manager->ShowUi(PictorialBookRewardView, user->GetHandBookId());
}

// Draws what UpdateInternalData laid out. The list is refreshed before the jump, so the scroll
// position is set against the new rows.
void HeroListPageView::RefreshPictorialBook() {
    HeroListPageModelView& model = ModelView();
    const std::shared_ptr<::UserData> user = model.UserData();
    // For a page value of 0 the subtraction gives -1, which becomes a huge unsigned number. It
    // then matches no button and fails the size checks below.
    const auto current = static_cast<size_t>(static_cast<int32_t>(model.CurrentPageType) - 1);
    for (size_t i = 0; i < PageSignButtons.size(); ++i) {
        engine::Button* button = PageSignButtons[i].Get();
        if (!button) continue;
        const bool selected = i == current;
        // The button of the open page cannot be pressed, so a page is not selected twice in a row.
        button->interactable = !selected;
        if (auto* label = button->GetNode()->GetComponentInChildren<engine::Text>(true))
            label->color = selected ? SelectColor : NormalColor;
    }
    RefreshPictorialBooKRewardRed();
    PlinthUtils::Utility::SetTextContent(CollectProgress,
                                         std::to_string(model.HaveHeroNum) + "/" + std::to_string(model.HeroAllNum));

    // JumpToActive works on this copy of the row counts, so it has to be taken before the jump
    // below.
    _treeItemCountMgr = model.CountList;
    // Each group adds one header to its card rows. With three groups of 2, 0 and 1 rows the total
    // is 3 + 3 = 6, the number of rows in the model's list.
    int32_t total = ::PictorialBookCardIdList::GroupCount;
    for (int32_t rows : model.CountList) total += rows;
    engine::LoopListView* list =
        current < PictorialBookHeroContent.size() ? PictorialBookHeroContent[current].LoopListView.Get() : nullptr;
    if (list)
        PlinthUtils::Utility::LoopListRefresh(
            *list, [this](engine::LoopListView& view, int index) { return OnGetItemByIndex(view, index); }, total,
            true);

    // The flag limits the jump to once per showing, tab choice or page choice, so later redraws
    // leave the player's scroll position alone. A row no further down than
    // PictorialBookHeroDefaultColumeTop is passed as 0, which scrolls to the group's header; with
    // a limit of 2, row 3 is the first to be scrolled to directly.
    if (model.HaveCanActivityHero && !_haveRefreshPictorial) {
        _haveRefreshPictorial = true;
        JumpToActive(model.ItemIndex, model.ChildIndex > PictorialBookHeroDefaultColumeTop ? model.ChildIndex : 0);
    }

    PlinthUtils::Utility::SetActive(PictorialBookPanel, true);
    for (size_t i = 0; i < PictorialBookHeroContent.size(); ++i)
        PlinthUtils::Utility::SetActive(PictorialBookHeroContent[i].Content, i == current);
}

// Turns a group and a 1-based row into a list position, then into a scroll offset. A child below 1
// means the group's header.
void HeroListPageView::JumpToActive(int32_t group, int32_t child) {
    if (group < 0 || static_cast<size_t>(group) >= _treeItemCountMgr.size()) return;
    // A group's header is its begin index: the headers and rows of the groups before it come first.
    int32_t begin = 0;
    for (int32_t g = 0; g < group; ++g) begin += 1 + _treeItemCountMgr[static_cast<size_t>(g)];
    const int32_t rows = _treeItemCountMgr[static_cast<size_t>(group)];
    // With row counts 2, 0 and 3, group 2 begins at (1 + 2) + (1 + 0) = 4, and its second row is
    // at 4 + 2 = 6. A child beyond the last row is clamped to that row, so the jump never runs
    // into the next group.
    const int32_t index = child < 1 || rows == 0 ? begin : begin + std::clamp(child, 1, rows);
    _lastJumpIndex = index;

    HeroListPageModelView& model = ModelView();
    const auto current = static_cast<size_t>(static_cast<int32_t>(model.CurrentPageType) - 1);
    engine::LoopListView* list =
        current < PictorialBookHeroContent.size() ? PictorialBookHeroContent[current].LoopListView.Get() : nullptr;
    auto* scroll = list ? list->GetNode()->GetComponent<engine::ScrollRect>() : nullptr;
    if (!scroll) return;
    // The item's top: headers take their template's height, card rows PictorialBookHeroItemHeight.
    float headerHeight = PictorialBookHeroItemHeight;
    // The header height is read from its template by name. If no such template is found, headers
    // are taken to be as high as card rows.
    for (const engine::Ref<engine::Node>& item : list->itemTemplates)
        if (item.Get() && item->Name() == PictorialBookHeaderTemplate) headerHeight = item->Rect().sizeDelta.y;
    // Adds up everything above the target, with the padding after each item. With headers of 60,
    // rows of 200 and a padding of 10, position 2 starts at 70 + 210 = 280.
    float top = 0;
    for (int32_t k = 0; k < index && static_cast<size_t>(k) < model.PictorialBookCardIdList.size(); ++k) {
        const PictorialBookRow& row = model.PictorialBookCardIdList[static_cast<size_t>(k)];
        const bool header = !row.empty() && row.front().first == PictorialBookHeaderId;
        top += (header ? headerHeight : PictorialBookHeroItemHeight) + list->itemPadding;
    }
    // The list follows its content's position in its late update.
    if (engine::Node* content = scroll->content.Get()) content->Rect().anchoredPosition.y = top - _headItemHeight;
}

// The list calls this with a position in the model's row list. A position out of range, an empty
// row or an unknown group gives null, so no item is made from it.
engine::Node* HeroListPageView::OnGetItemByIndex(engine::LoopListView& list, int32_t index) {
    const HeroListPageModelView& model = ModelView();
    if (index < 0 || static_cast<size_t>(index) >= model.PictorialBookCardIdList.size()) return nullptr;
    const PictorialBookRow& row = model.PictorialBookCardIdList[static_cast<size_t>(index)];
    if (row.empty()) return nullptr;
    const int32_t group = row.front().second;
    if (group < 0 || group >= ::PictorialBookCardIdList::GroupCount) return nullptr;
    // The first cell tells a header from cards, as in JumpToActive; both must use the same test or
    // the offsets no longer fit the items.
    if (row.front().first == PictorialBookHeaderId) {
        engine::Node* item = list.NewListViewItem(PictorialBookHeaderTemplate);
        if (auto* header = item ? item->GetComponentInChildren<PictorialBookNameView>(true) : nullptr)
            header->Init(group);
        return item;
    }
    engine::Node* item = list.NewListViewItem(PictorialBookRowTemplate);
    if (!item) return nullptr;
    if (auto* cards = item->GetComponentInChildren<PictorialBookCardRow>(true))
        cards->Init(row, model.PictorialBookHeroIdList);
    // Only the height is replaced and the width stays as the template has it. The height must be
    // the one JumpToActive adds per card row.
    engine::Vector2 size = item->Rect().sizeDelta;
    size.y = PictorialBookHeroItemHeight;
    item->Rect().sizeDelta = size;
    return item;
}

void HeroListPageView::RefreshPictorialBooKRed() {
    HeroListPageModelView& model = ModelView();
    const std::shared_ptr<::UserData> user = model.UserData();
    if (!user) return;
    RefreshPictorialBooKRewardRed();
    // The model does not recount here, so the activated number is brought up to date before the
    // text is built. The total is unchanged by an activation.
    model.HaveHeroNum = model.GetActivateHeroNum();
    PlinthUtils::Utility::SetTextContent(CollectProgress,
                                         std::to_string(model.HaveHeroNum) + "/" + std::to_string(model.HeroAllNum));
}

// The reward button shows the reward count alone, while the tab adds the other handbook count to
// it. RefreshTabs builds the same sum, so the two must be changed together.
void HeroListPageView::RefreshPictorialBooKRewardRed() {
    const std::shared_ptr<::UserData> user = ModelView().UserData();
    if (!user) return;
    if (RedPointButton* reward = RewardButton.Get()) reward->Refresh(user->GetPictorialBookReward(), false);
    if (QelToggleButton* toggle = PictorialBookToggle.Get())
        toggle->SetRedPoint(user->GetPictorialBookRedNum() + user->GetPictorialBookReward(), true);
}
