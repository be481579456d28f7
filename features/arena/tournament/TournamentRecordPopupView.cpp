/*
 * Shows the player's tournament attacks or defences in one grid, with a tip on the defence
 * scoring. A tab choice enters through SetData, which stores it and raises the model's change;
 * UpdateInternalData prepares both lists, the win rate and the tip text, and Refresh draws the
 * chosen tab from them. Both lists are kept until ClearData, so changing tabs neither sorts nor
 * splits the records again. The season's end arrives as a command success, which the model passes
 * on as TournamentEndEvent and the pop-up answers by closing.
 */
#include "features/arena/tournament/TournamentRecordPopupView.h"

#include <algorithm>

#include "base/Exceptions.h"
#include "base/NumberParse.h"
#include "base/Wrapping.h"
#include "features/arena/ArenaAutoCommands.h"
#include "features/arena/match/ArenaRecordItem.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "foundation/ui/FloatTarget.h"
#include "foundation/ui/QelToggleButton.h"
#include "gamedata/records/arena/GdsTournamentDefenceGrade.h"
#include "gamedata/records/arena/GdsTournamentSetting.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/CommonData.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "player/PlayerEnums.h"
#include "player/UserData.h"
#include "startup/loading/I18NLoadingItem.h"
#include "ui/facade/ViewHelper.h"
#include "ui/widgets/FloatView.h"
#include "ui/widgets/FloatViewType.h"

using PlinthUtils::Utility;

namespace tournament_record_popup {

using Records = std::vector<std::shared_ptr<ArenaRecord>>;

// Newest first by the low 32 bits of the times.
void NewestFirst(Records& records) {
    // Going through uint32_t drops the high bits before the value is read as signed: a time of
    // 4294967301 (2^32 + 5) compares as 5.
    auto low = [](int64_t time) { return static_cast<int32_t>(static_cast<uint32_t>(time)); };
    // The sort is stable, so records with equal times keep the order in which the dictionary gave
    // them.
    std::ranges::stable_sort(records, [&](const auto& a, const auto& b) { return low(a->Time) > low(b->Time); });
}

// A missing setting or key counts as 0, so the tip can be built without either.
int32_t Killing(const GdsTournamentSetting* setting, int32_t key) {
    const int32_t* score = setting ? setting->KillingScore.get(key) : nullptr;
    return score ? *score : 0;
}

}  // namespace tournament_record_popup

using namespace tournament_record_popup;

// ---- Model view.

void TournamentRecordModelView::SetData(bool showAttackRecord) {
    // The tab and the ready mark are set before the event, because whoever handles it reads the
    // model, including SelectedList, in its new state.
    ShowAttackRecord = showAttackRecord;
    _dataReady = true;
    InvokeDataChangeEvent();
}

// Takes the grade ids as numbers, since the table's keys are text: as text "10" would come before
// "9". Keys that do not parse as an integer are left out, and places without a grade keep the
// blank default.
std::array<TournamentRecordModelView::DefenceGrade, TournamentRecordModelView::TipGradeCount>
TournamentRecordModelView::TipGrades() {
    std::array<DefenceGrade, TipGradeCount> grades{};
    const auto& table = GdsManager::IdTournamentDefenceGradeDictionary;
    if (!table) return grades;
    std::vector<std::pair<int64_t, std::string>> ids;
    for (const std::string& id : table->Keys())
        if (const std::optional<int64_t> number = base::TryParseInt64(id)) ids.emplace_back(*number, id);
    // Pairs compare by their first member, so the number decides; the original key stays beside it
    // for the lookups below.
    std::ranges::sort(ids);
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    const GdsTournamentSetting* setting = user ? user->GdsTournamentSetting : nullptr;
    const std::string language = I18NLoadingItem::GetLanguage();
    for (size_t i = 0; i < ids.size() && i < TipGradeCount; ++i) {
        const std::string& id = ids[i].second;
        DefenceGrade& grade = grades[i];
        // An id without a record leaves only the name empty; range and score are still looked up.
        if (const GdsTournamentDefenceGrade* record = OptionalRecord(table, id))
            grade.Name = record->GetCurrentLanguageContent(language);
        // Without settings the grade keeps its name, with an empty range and score 0.
        if (!setting) continue;
        // A grade the settings give no rate has no range.
        try {
            grade.Range = setting->GetDefenceGradeRange(id);
        } catch (const KeyNotFoundException&) {
            grade.Range.clear();
        }
        const int32_t* score = setting->DefenceGradeScore.get(id);
        grade.Score = score ? *score : 0;
    }
    return grades;
}

void TournamentRecordModelView::UpdateInternalData() {
    // 1.
    CurrentScore = CommonData::TournamentScore;
    // An empty grade is shown as "-", on the defence tab too.
    CurrentRate = CommonData::TournamentDefenseGrade.empty() ? "-" : CommonData::TournamentDefenseGrade;
    // 2.
    DefenceWinRate = 0;
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    // Points into the user's own dictionary, so ArenaRecords must not change while this method
    // uses it. Only the first group whose key starts with "3_" is read.
    const Dict<std::shared_ptr<ArenaRecord>>* group = nullptr;
    if (user)
        for (const auto& [key, records] : user->ArenaRecords)
            if (key.starts_with("3_")) {
                group = &records;
                break;
            }
    // Without records the lists are left as they are, which after ClearData means unset, and the
    // rate stays 0.
    if (group && !group->empty()) {
        // 3. Built on the first recompute of an opening only.
        if (!AttackRecordList || !DefendRecordList) {
            // Records that come in while both lists exist do not appear until ClearData has reset
            // them.
            Records attacks, defences;
            for (const auto& [id, record] : *group) {
                // A group is found only through a user, so user is not null here. Every record the
                // player did not start as attacker counts as a defence.
                if (!record) continue;
                (record->AttackerId == user->Id ? attacks : defences).push_back(record);
            }
            NewestFirst(attacks);
            NewestFirst(defences);
            // Each list is set only when missing, so one that already exists is not replaced.
            if (!AttackRecordList) AttackRecordList = std::move(attacks);
            if (!DefendRecordList) DefendRecordList = std::move(defences);
        }
        // 4.
        if (!DefendRecordList->empty()) {
            const auto wins = std::ranges::count_if(*DefendRecordList, [](const auto& record) { return record->Win; });
            // The factor 100.0f makes this a float percentage: 3 wins in 8 defences give 37.5. The
            // check for an empty list prevents a division by zero.
            DefenceWinRate = static_cast<float>(wins) * 100.0f / static_cast<float>(DefendRecordList->size());
        }
    }
    // 5 and 6.
    const std::array<DefenceGrade, TipGradeCount> grades = TipGrades();
    const GdsTournamentSetting* setting = user ? user->GdsTournamentSetting : nullptr;
    // The text takes its arguments by position, so their order and number must stay in step with
    // it. Counting from 0: the win rate is 0, the names 1 to 5, the ranges 6 to 10, the scores 11
    // to 15 and the two killing values 16 and 17.
    std::vector<base::FormatArg> args;
    args.emplace_back(Foundation::Utility::FloatToString(DefenceWinRate) + "%");
    for (const DefenceGrade& grade : grades) args.emplace_back(grade.Name);
    for (const DefenceGrade& grade : grades) args.emplace_back(grade.Range);
    for (const DefenceGrade& grade : grades) args.emplace_back(grade.Score);
    args.emplace_back(Killing(setting, 1));
    // What key 5 scores beyond keys 4 and 1 together: scores of 50, 30 and 10 give 10. WrapSub
    // lets an overflow wrap around instead of being undefined.
    args.emplace_back(base::WrapSub(base::WrapSub(Killing(setting, 5), Killing(setting, 4)), Killing(setting, 1)));
    FloatDescInfo = I18N::GetString("ui_tournament_defense_level_desc", std::span<const base::FormatArg>(args));
}

// Dropping the lists is what makes the next recompute build them from the user's current records.
void TournamentRecordModelView::ClearData() {
    _dataReady = false;
    AttackRecordList.reset();
    DefendRecordList.reset();
}

void TournamentRecordModelView::Activate() {
    // The kind of execution is not checked, so any success of the season-end command counts. The
    // handler holds a bare this, so Deactivate has to drop the subscription.
    _successSubscription = AbstractCommand::ExecuteSuccessEvent.Subscribe(
        [this](AbstractCommand& command, AbstractCommand::CommandExecuteEnum, const CommandChangeInfo&) {
            if (command.Name() == std::string(TournamentEndAutoCommand::WireName)) TournamentEndEvent.Invoke();
        });
    ModelViewBase::Activate();
}

void TournamentRecordModelView::Deactivate() {
    _successSubscription.Reset();
    ModelViewBase::Deactivate();
}

// ---- Pop-up.

void TournamentRecordPopupView::SetData(const std::any& param) {
    // The pointer form of any_cast gives null for an empty or differently typed parameter, where
    // the reference form would throw.
    const bool* attack = std::any_cast<bool>(&param);
    ModelView().SetData(attack ? *attack : true);
}

void TournamentRecordPopupView::Refresh() {
    const TournamentRecordModelView& model = ModelView();
    // 1.
    if (QelToggleButton* attack = ShowAttackButton.Get(); attack && attack->Bg)
        attack->SetSelected(model.ShowAttackRecord);
    // A toggle whose Bg is not set is skipped, as for the attack button above.
    if (QelToggleButton* defend = ShowDefendButton.Get(); defend && defend->Bg)
        defend->SetSelected(!model.ShowAttackRecord);
    // 2.
    if (model.ShowAttackRecord) {
        // Both tabs share these two text fields, so each branch has to write both of them.
        Utility::SetTextContent(TopTextKey, I18N::GetString("ui_current_score") + ":");
        Utility::SetTextContent(TopTextValue, std::to_string(model.CurrentScore));
    } else {
        Utility::SetTextContent(TopTextKey, I18N::GetString("ui_current_defence_grade") + ":");
        Utility::SetTextContent(TopTextValue, model.CurrentRate);
    }
    // 3.
    Utility::SetActive(EmptyMark, true);
    // The empty state is set first, so the early return below can simply leave it standing. A
    // missing grid ends there as well, even if there are records.
    engine::LoopGridView* grid = RecordGridView.Get();
    if (grid) grid->GetNode()->SetActive(false);
    const auto& list = model.SelectedList();
    if (!list || list->empty() || !grid) return;
    Utility::SetActive(EmptyMark, false);
    grid->GetNode()->SetActive(true);
    // Rows are filled on request: the grid calls back with a flat index, and the row and column
    // numbers are ignored.
    Utility::LoopGridRefresh(
        *grid, [this](engine::LoopGridView& g, int index, int, int) { return GetItemByRowColumn(g, index); },
        static_cast<int32_t>(list->size()), true);
}

engine::Node* TournamentRecordPopupView::GetItemByRowColumn(engine::LoopGridView& grid, int index) {
    // 4.
    const auto& list = ModelView().SelectedList();
    // The list is read anew at each call, so the index is checked against its present size, not
    // the one given at the refresh.
    if (!list || index < 0 || index >= static_cast<int>(list->size())) return nullptr;
    engine::Node* item = grid.NewListViewItem(ItemTemplate);
    if (!item) return nullptr;
    // An item without the row component is still returned, only unfilled.
    if (auto* row = item->GetComponent<ArenaRecordItem>())
        row->SetData((*list)[static_cast<size_t>(index)], GdsEnumArenaType::Tournament);
    return item;
}

void TournamentRecordPopupView::BeforeBaseOnEnable() {
    // A tap does not select the toggle here; it changes the model, and Refresh then sets both
    // toggles from ShowAttackRecord.
    if (QelToggleButton* attack = ShowAttackButton.Get())
        attack->ToggleClickEvent = [this] { ModelView().SetData(true); };
    if (QelToggleButton* defend = ShowDefendButton.Get())
        defend->ToggleClickEvent = [this] { ModelView().SetData(false); };
    // 5.
    if (::FloatTarget* target = FloatTarget.Get())
        target->ClickDownEvent = [this, ref = engine::Ref<::FloatTarget>(target)](FloatViewAlignmentType, float disX,
                                                                                  float disY) {
            ::FloatTarget* source = ref.Get();
            if (!source) return;
            // The window is filled in a callback that may run later. It therefore holds a node
            // reference and a copy of the text, and nothing of this pop-up.
            const engine::NodeRef place(source->GetNode());
            const std::string desc = ModelView().FloatDescInfo;
            ViewHelper::ShowNormalFloatWindow(FloatViewType::Normal, [=](FloatView* view) {
                if (view)
                    view->NormalSetData(place.Get(), I18N::GetString("ui_tournament_scores"), desc,
                                        FloatViewAlignmentType::BottomMiddle, disX, disY);
            });
        };
    // Held only while the pop-up is enabled; BeforeBaseOnDisable ends it.
    _endSubscription = ModelView().TournamentEndEvent.Subscribe([this] { CloseMethod(); });
}

// The handlers set on enabling capture this, so they are taken off the widgets before the pop-up
// goes out of use.
void TournamentRecordPopupView::BeforeBaseOnDisable() {
    if (QelToggleButton* attack = ShowAttackButton.Get()) attack->ToggleClickEvent = nullptr;
    if (QelToggleButton* defend = ShowDefendButton.Get()) defend->ToggleClickEvent = nullptr;
    if (::FloatTarget* target = FloatTarget.Get()) target->ClickDownEvent = nullptr;
    _endSubscription.Reset();
}

void TournamentRecordPopupView::Register() {
    using engine::AddField;
    using V = TournamentRecordPopupView;
    // The strings are the names the fields are registered under; renaming a member does not change
    // them.
    auto& type = RegisterScreenType<V>(Name);
    AddField(type, "TopTextKey", &V::TopTextKey);
    AddField(type, "TopTextValue", &V::TopTextValue);
    AddField(type, "ShowAttackButton", &V::ShowAttackButton);
    AddField(type, "ShowDefendButton", &V::ShowDefendButton);
    AddField(type, "RecordGridView", &V::RecordGridView);
    AddField(type, "EmptyMark", &V::EmptyMark);
    AddField(type, "FloatTarget", &V::FloatTarget);
}
