/*
 * Shows a junior arena's fight records as pooled rows and carries a row's strike-back through to
 * the challenge. The model turns the arena id into a sorted, capped list; Refresh writes the
 * texts, returns the old rows and requests the row template, whose callback places the new ones. A
 * revenge click travels from the row's static event to StartRevenge, and its lookup is answered in
 * OnTargetInfo or OnTargetError. Two pieces of state guard the late answers: _rowGeneration for
 * templates and _lookingUp for lookups.
 */
#include "features/arena/match/ArenaRecordPopupView.h"

#include <algorithm>

#include "features/arena/match/ArenaChallengeStart.h"
#include "features/arena/match/ArenaRecordItem.h"
#include "features/arena/match/ArenaRows.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "gamedata/records/arena/GdsArenaSetting.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/UserDataUpdateManager.h"
#include "net/records/ArenaLookupRecords.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Node.h"
#include "player/UserData.h"
#include "ui/facade/ViewHelper.h"
#include "ui/respond/ViewRespondListener.h"

using PlinthUtils::Utility;
namespace start = arena_challenge_start;

// ---- Model view.

void ArenaRecordPopupModelView::SetArenaId(const std::string& arenaId) {
    // The old list and the computed mark go before the change is raised, so that the next update
    // builds the list for the new id instead of keeping the last one.
    _records.reset();
    _computed = false;
    _arenaId = arenaId;
    InvokeDataChangeEvent();
}

void ArenaRecordPopupModelView::UpdateInternalData() {
    // Once per parameter: pushes that arrive while the pop-up is open do not move its list.
    if (_computed) return;
    // Set ahead of the early returns, so an arena without records counts as computed too and is
    // not searched again until the id is set anew or the data is cleared.
    _computed = true;
    _records.reset();
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    const auto* group = user ? user->ArenaRecords.get(_arenaId) : nullptr;
    if (!group || group->empty()) return;
    std::vector<std::shared_ptr<ArenaRecord>> records;
    for (const auto& [id, record] : *group)
        if (record) records.push_back(record);
    // A group holding only null records ends like an empty one, with _records null; the screen
    // relies on that to show its empty text.
    if (records.empty()) return;
    // Sorting comes before the cut, so the cut drops the oldest: of 25 records the 5 earliest go.
    // Records of equal time keep the group's order.
    std::ranges::stable_sort(records, [](const auto& a, const auto& b) { return a->Time > b->Time; });
    if (records.size() > MaxRecords) records.resize(MaxRecords);
    _records = std::move(records);
}

void ArenaRecordPopupModelView::ClearData() {
    _arenaId.clear();
    _records.reset();
    _computed = false;
}

// ---- Screen.

void ArenaRecordPopupView::SetData(const std::any& param) {
    if (const auto* arenaId = std::any_cast<std::string>(&param)) ModelView().SetArenaId(*arenaId);
}

void ArenaRecordPopupView::ReturnRows() {
    // Outdates a template request still waiting, since its callback carries the earlier number.
    // Without this, two refreshes during one load would place the rows twice.
    ++_rowGeneration;
    arena_rows::ReturnAll(_rows);
}

void ArenaRecordPopupView::PlaceRows(const engine::Template* rowTemplate, uint64_t generation) {
    // A refresh since the request has placed its own rows.
    if (generation != _rowGeneration || !rowTemplate) return;
    // Read again here instead of being captured with the request, so a model cleared in the
    // meantime places nothing.
    const auto& records = ModelView().ArenaRecords();
    if (!records) return;
    arena_rows::PlaceAll<ArenaRecordItem, std::shared_ptr<ArenaRecord>>(
        _rows, *rowTemplate, ArenaRecordItemContent.Get(), *records,
        [](ArenaRecordItem& item, const std::shared_ptr<ArenaRecord>& record) {
            item.SetData(record, GdsEnumArenaType::Junior);
        });
}

void ArenaRecordPopupView::Refresh() {
    ArenaRecordPopupModelView& model = ModelView();
    if (!model.DataReady()) return;
    const GdsArenaSetting* setting = OptionalRecord(GdsManager::IdArenaSettingDictionary, "1");
    // This limit is only shown in the text; the list itself is cut by MaxRecords in the model.
    const int32_t limit = setting ? setting->BattleRecordCount : 0;
    const auto& records = model.ArenaRecords();
    const int32_t shown = records ? static_cast<int32_t>(records->size()) : 0;
    Utility::SetTextContent(LimitText, I18N::GetString("ui_arena_record_limit", {shown, limit}));
    Utility::SetActive(EmptyText, !records);
    // Runs before the test for records, so that an arena without any also loses the rows shown
    // before, and before the request below, which must capture the new generation.
    ReturnRows();
    if (!records) return;
    // The load may outlast the pop-up, so the callback holds a Ref and tests it instead of
    // capturing this.
    ArenaRecordItem::ArenaRecordItemTemplateAsync(
        [ref = engine::Ref<ArenaRecordPopupView>(this), generation = _rowGeneration](const engine::Template* source) {
            if (ArenaRecordPopupView* view = ref.Get()) view->PlaceRows(source, generation);
        });
}

void ArenaRecordPopupView::StartRevenge(const std::string& targetId, bool isRevenge, const std::string& recordId) {
    // 1. Kept for the challenge.
    _isRevenge = isRevenge;
    _recordId = recordId;
    // 2 and 3.
    if (start::SeasonSettling()) return;
    if (!start::HasBattleEnergy()) {
        start::ShowEnergyShortage(true);
        return;
    }
    // 4.
    _lookingUp = true;
    // The flag goes up before the request, so an answer raised during the call is still taken as
    // this pop-up's.
    start::LookUpTarget(targetId);
}

// The flag is lowered at the first reply, so a second one is ignored. A version refusal leaves the
// pop-up open; it closes only after the challenge was opened with the values StartRevenge stored.
void ArenaRecordPopupView::OnTargetInfo(const std::shared_ptr<GetArenaTargetInfoResponseData>& reply) {
    if (!_lookingUp || !reply) return;
    _lookingUp = false;
    ViewHelper::ShowCommonMask(false);
    if (start::ClientTooOld(reply->ClientVersion)) return;
    start::OpenChallenge(*reply, _isRevenge, _recordId);
    CloseMethod();
}

void ArenaRecordPopupView::OnTargetError() {
    if (!_lookingUp) return;
    _lookingUp = false;
    start::ShowTargetError();
}

void ArenaRecordPopupView::CloseMethod() {
    // A reply that arrives after closing is then ignored and cannot open a challenge.
    _lookingUp = false;
    AbstractUiViewBase<ArenaRecordPopupModelView>::CloseMethod();
}

// These events outlive the pop-up and the handlers capture this, so each one added here must be
// removed in BeforeBaseOnDisable.
void ArenaRecordPopupView::BeforeBaseOnEnable() {
    _revengeToken = ArenaRecordItem::RevengeAction.Add(
        [this](const std::string& targetId, bool isRevenge, const std::string& recordId) {
            StartRevenge(targetId, isRevenge, recordId);
        });
    _targetToken = ViewRespondListener::GetArenaPlayerDetailInfoEvent.Add(
        [this](const std::shared_ptr<GetArenaTargetInfoResponseData>& reply) { OnTargetInfo(reply); });
    _targetErrorToken = ViewRespondListener::GetArenaTargetInfoErrorEvent.Add([this] { OnTargetError(); });
}

void ArenaRecordPopupView::BeforeBaseOnDisable() {
    ArenaRecordItem::RevengeAction.Remove(_revengeToken);
    ViewRespondListener::GetArenaPlayerDetailInfoEvent.Remove(_targetToken);
    ViewRespondListener::GetArenaTargetInfoErrorEvent.Remove(_targetErrorToken);
    _revengeToken = _targetToken = _targetErrorToken = 0;
    // Also raises the generation, so a template that finishes loading later puts no rows into the
    // disabled pop-up.
    ReturnRows();
}

void ArenaRecordPopupView::Register() {
    using engine::AddField;
    using V = ArenaRecordPopupView;
    // The component type keeps the class's name; the screen is registered under Name.
    auto& type = RegisterScreenType<V>("ArenaRecordPopupView");
    AddField(type, "ArenaRecordItemContent", &V::ArenaRecordItemContent);
    AddField(type, "LimitText", &V::LimitText);
    AddField(type, "EmptyText", &V::EmptyText);
}
