/*
 * Runs the alliance search from the keyword field to the rows of the result list. A click or
 * InitView leads to SearchAlliance, which subscribes to the answer events, marks the panel as
 * waiting and executes a command. The answer comes back through an event to Loaded, which keeps
 * the results and either shows them or leaves them for the next OnEnable. The list then asks RowAt
 * for rows, and each row copies one result into its model and draws itself in Refresh. The waiting
 * flag matters because the answer event is shared by several panels.
 */
#include "features/alliance/screens/AllianceSearchView.h"

#include "features/alliance/model/AllianceData.h"
#include "features/alliance/screens/AllianceSettingsText.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "gamedata/settings/GdsSetting.h"
#include "gamedata/store/GdsManager.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/LoopListView.h"
#include "player/UserData.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/facade/ViewHelper.h"
#include "ui/respond/AllianceChatRoutes.h"
#include "ui/respond/ViewRespondListener.h"

using PlinthUtils::Utility;

namespace {

// Returns null while the settings or their alliance part are absent, so callers need a fallback;
// those in this code use 0 or an empty text.
const Alliance* SearchSection() {
    const GdsSetting* setting = GdsManager::GdsSetting();
    return setting ? setting->Alliance.get() : nullptr;
}

}  // namespace

// Copies the stored result into plain fields for Refresh. The join type, flag and icon go through
// IndexOf to become numbers, and the word passed along names the field concerned. Without a result
// the fields keep their earlier values.
void AllianceSearchItemModel::UpdateInternalData() {
    if (!Alliance) return;
    const SearchData& a = *Alliance;
    AllianceName = a.AllianceName;
    AllianceLeaderName = a.AllianceLeaderName;
    CurrentMemberNum = a.CurrentMemberNum;
    AllianceScore = a.AllianceScore;
    JoinIndex = AllianceSettingsText::IndexOf(a.AllianceJoinType, "join type");
    FlagIndex = AllianceSettingsText::IndexOf(a.AllianceFlag, "flag");
    IconIndex = AllianceSettingsText::IndexOf(a.AllianceIcon, "icon");
    IsProtectKingdom = a.IsProtectKingdom;
    TitanStar = a.TitanStar;
}

void AllianceSearchItem::Refresh() {
    const AllianceSearchItemModel& model = ModelView();
    if (!model.Alliance) return;
    const Alliance* section = SearchSection();
    // FlagSprite and IconSprite take the index as text, so the number made by the model is turned
    // back into decimal text here.
    AllianceSettingsText::SetSprite(FlagImage, AllianceSettingsText::FlagSprite(std::to_string(model.FlagIndex)), this);
    AllianceSettingsText::SetSprite(IconImage, AllianceSettingsText::IconSprite(std::to_string(model.IconIndex)), this);
    Utility::SetTextContent(NameText, model.AllianceName);
    Utility::SetTextContent(LeaderText, model.AllianceLeaderName);
    // With 12 members and a capacity of 50 this reads "12/50"; without settings it reads "12/0".
    Utility::SetTextContent(MembersText, std::to_string(model.CurrentMemberNum) + "/" +
                                             std::to_string(section ? section->MemberCapacity : 0));
    Utility::SetTextContent(ScoreText, std::to_string(model.AllianceScore));
    // Starts empty and is written in either case, so a recycled row does not keep the join type of
    // the alliance it showed before.
    std::string joinText;
    // The sign is tested before the cast, since a negative index cast to size_t would become a
    // huge number. With three join types the indexes 0 to 2 give a name, and 3 leaves the text
    // empty.
    if (section && model.JoinIndex >= 0 && static_cast<size_t>(model.JoinIndex) < section->JoinTypes.size())
        joinText = AllianceSettingsText::JoinTypeName(section->JoinTypes[static_cast<size_t>(model.JoinIndex)]);
    Utility::SetTextContent(JoinTypeText, joinText);
    Utility::SetActive(ProtectionTip, model.IsProtectKingdom);
    Utility::SetTextContent(TitanStarText, I18N::GetString("ui_n_stars", {model.TitanStar}));
}

// Takes the id from the stored result, not from a copied field, so a row that has no result yet
// ignores the click.
void AllianceSearchItem::ViewAlliance() {
    const AllianceSearchItemModel& model = ModelView();
    if (!model.Alliance) return;
    ViewHelper::ShowAllianceInfoPopupView(model.Alliance->AllianceId, true, false, 0);
}

void AllianceSearchItem::OnEnable() {
    ViewBase<AllianceSearchItemModel>::OnEnable();
    // The handle in _click keeps the subscription, so it lives exactly from enabling to disabling.
    // The handler goes through a Ref and checks it, because the row may be gone when a click is
    // delivered.
    _click = AllianceSettingsText::HoldClick(ViewButton, [self = engine::Ref<AllianceSearchItem>(this)] {
        if (AllianceSearchItem* item = self.Get()) item->ViewAlliance();
    });
}

void AllianceSearchItem::OnDisable() {
    _click.reset();
    ViewBase<AllianceSearchItemModel>::OnDisable();
}

void AllianceSearchItem::RegisterType() {
    using engine::AddField;
    using V = AllianceSearchItem;
    auto& type = engine::ComponentRegistry::Instance().Register<V>("AllianceSearchItem", engine::PhaseEndOfFrame);
    AddField(type, "FlagImage", &V::FlagImage);
    AddField(type, "IconImage", &V::IconImage);
    AddField(type, "NameText", &V::NameText);
    AddField(type, "LeaderText", &V::LeaderText);
    AddField(type, "MembersText", &V::MembersText);
    AddField(type, "ScoreText", &V::ScoreText);
    AddField(type, "JoinTypeText", &V::JoinTypeText);
    AddField(type, "ProtectionTip", &V::ProtectionTip);
    AddField(type, "TitanStarText", &V::TitanStarText);
    AddField(type, "ViewButton", &V::ViewButton);
}

// Prepares the panel for a fresh opening. It does not touch _results or _awaiting, so it neither
// clears an earlier answer nor cancels a search under way.
void AllianceSearchView::InitView(bool search) {
    if (engine::InputField* field = KeywordInput.Get()) {
        const Alliance* section = SearchSection();
        field->characterLimit = section ? section->SearchCapacity : 0;
        // The field is emptied without raising its change notification, so listeners do not take
        // the reset for typing.
        field->SetTextWithoutNotify(std::string());
    }
    Utility::SetActive(WaitPanel, false);
    if (search) SearchAlliance(std::string());
}

// The order counts: the listeners and _awaiting must be in place before the command executes,
// because Loaded drops any answer that arrives while the panel is not waiting.
void AllianceSearchView::SearchAlliance(const std::string& keyWords) {
    HearAnswers();
    Utility::SetActive(WaitPanel, true);
    _awaiting = true;
    std::shared_ptr<AllianceData> alliance = UserDataUpdateManager::AllianceInstance;
    // One timestamp serves both the substitute mirror and the command, so the two agree on the
    // time of the request.
    const int64_t now = Foundation::Utility::GetServerTimeStamp();
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    // A missing user gives an empty id instead of a null access; the search is still sent.
    const std::string userId = user ? user->Id : std::string();
    // A player without a mirror searches through an empty one of now.
    if (!alliance) alliance = std::make_shared<AllianceData>(std::string(), now, userId);
    std::make_shared<SearchAllianceCommand>(now, alliance, userId, keyWords)->Execute();
}

void AllianceSearchView::Loaded(const std::vector<std::shared_ptr<SearchData>>& results) {
    // Another panel's search (the search pop-up's and the create screen's) is not this one's.
    if (!_awaiting) return;
    // Cleared at once, so a later answer to someone else's search does not replace these results.
    _awaiting = false;
    Utility::SetActive(WaitPanel, false);
    // Copies the vector of shared pointers, so the rows can read the results long after the event
    // has ended. RowAt reads this member, not the event's argument.
    _results = results;
    // A panel on a hidden page (the create screen opened on its create page) shows them once its page shows.
    _unshown = !GetNode()->ActiveInHierarchy();
    if (!_unshown) ShowResults();
}

void AllianceSearchView::ShowResults() {
    // Cleared before the early returns, so the same results, or the same notice of an empty
    // answer, are not shown again at each enabling.
    _unshown = false;
    const std::vector<std::shared_ptr<SearchData>>& results = _results;
    if (results.empty()) {
        CommonNoticeTip::ShowNoticeTipAction.Invoke(I18N::GetString("ui_alliance_search_none"), false);
        return;
    }
    engine::LoopListView* list = ListView.Get();
    if (!list) return;
    // Goes back to the first row before the refresh, so a new search does not open at the old
    // scroll position. The checks skip this for a list that is not set up or has no items.
    if (list->ListViewInited() && list->ItemTotalCount() > 0) list->MovePanelToItemIndex(0, 0);
    // The list keeps this callback and calls it for rows as they are needed, so it captures a Ref
    // to the panel and gives no row once the panel is gone.
    Utility::LoopListRefresh(
        *list,
        [self = engine::Ref<AllianceSearchView>(this)](engine::LoopListView& view, int index) -> engine::Node* {
            AllianceSearchView* panel = self.Get();
            return panel ? panel->RowAt(view, index) : nullptr;
        },
        static_cast<int32_t>(results.size()), true);
}

// The index and the entry are checked before a row is taken from the list, so no row is taken that
// could not be filled. With 5 results, the indexes 0 to 4 are valid and 5 gives null.
engine::Node* AllianceSearchView::RowAt(engine::LoopListView& list, int index) {
    if (index < 0 || static_cast<size_t>(index) >= _results.size() || !_results[static_cast<size_t>(index)])
        return nullptr;
    engine::Node* row = list.NewListViewItem(RowTemplateName);
    if (!row) return nullptr;
    if (AllianceSearchItem* item = row->GetComponent<AllianceSearchItem>())
        item->SetData(*_results[static_cast<size_t>(index)]);
    return row;
}

// Heard from the first search on for the panel's life, enabled or not: the create screen's SetData searches
// before it shows its page, and on its create page the panel is hidden (and may never have been created).
void AllianceSearchView::HearAnswers() {
    // Filled once and never emptied here, so repeated searches do not subscribe twice and one
    // answer is not handled several times.
    if (!_answers.empty()) return;
    using AllianceSettingsText::Hold;
    const engine::Ref<AllianceSearchView> self(this);
    _answers.push_back(Hold(ViewRespondListener::AllianceSearchLoadingEvent,
                            [self](const std::vector<std::shared_ptr<SearchData>>& results) {
                                if (AllianceSearchView* panel = self.Get()) panel->Loaded(results);
                            }));
    // A failure only ends the wait: the results and rows already there stay. The failure event is
    // shared too, hence the same test of _awaiting as in Loaded. The code it carries is not used.
    _answers.push_back(Hold(AllianceChatRoutes::SearchAllianceFailEvent, [self](int32_t) {
        AllianceSearchView* panel = self.Get();
        if (!panel || !panel->_awaiting) return;
        panel->_awaiting = false;
        Utility::SetActive(panel->WaitPanel, false);
    }));
}

void AllianceSearchView::OnEnable() {
    const engine::Ref<AllianceSearchView> self(this);
    _held.push_back(AllianceSettingsText::HoldClick(SearchButton, [self] {
        AllianceSearchView* panel = self.Get();
        if (!panel) return;
        const engine::InputField* field = panel->KeywordInput.Get();
        panel->SearchAlliance(field ? field->GetText() : std::string());
    }));
    // Delivers an answer that came while the panel was hidden; Loaded stored it and set _unshown
    // instead of filling the list.
    if (_unshown) ShowResults();
}

// Drops only the button's handle. The answer listeners in _answers stay, so a search started
// before hiding still gets its result.
void AllianceSearchView::OnDisable() { _held.clear(); }

void AllianceSearchView::RegisterType() {
    using engine::AddField;
    using V = AllianceSearchView;
    auto& type = engine::ComponentRegistry::Instance().Register<V>("AllianceSearchView", engine::PhaseNone);
    AddField(type, "KeywordInput", &V::KeywordInput);
    AddField(type, "SearchButton", &V::SearchButton);
    AddField(type, "WaitPanel", &V::WaitPanel);
    AddField(type, "ListView", &V::ListView);
}

// Ignores its parameter. Passing false leaves the list without a request until the player presses
// the search button.
void AllianceSearchPopupView::SetData(const std::any&) {
    if (AllianceSearchView* panel = SearchPanel.Get()) panel->InitView(false);
}

void AllianceSearchPopupView::RegisterType() {
    using engine::AddField;
    using V = AllianceSearchPopupView;
    // The type name differs from the view's Name, because "AllianceSearchView" is already the type
    // name of the panel inside this pop-up.
    auto& type = RegisterScreenType<V>("AllianceSearchPopupView");
    AddField(type, "SearchPanel", &V::SearchPanel);
}
