#include "features/coop/coop/GveSimpleRecordViews.h"

#include <algorithm>
#include <exception>

#include "features/alliance/model/AllianceData.h"
#include "features/coop/coop/GveMapViewManager.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "gamedata/records/alliance/GdsGveSeason.h"
#include "gamedata/records/alliance/GdsGveStage.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace {

using PlinthUtils::Utility;

// Below this age a note reads "now".
constexpr int64_t kNoteNowSeconds = 61;
// SecondsFormat's form with only the largest unit.
constexpr int32_t kNoteAgeFormat = 1;

// The stage's name in the province of the map scene's season that holds it; empty when the design lacks it.
std::string StageName(const std::string& stageId) {
    const AllianceData* alliance = UserDataUpdateManager::AllianceInstance.get();
    const GveData* map = alliance ? alliance->FindGve(GveMapViewManager::GveId.value_or(std::string())) : nullptr;
    const GdsGveSeason* season =
        map ? OptionalRecord(GdsManager::IdGveSeasonDictionary, map->ChoiceGveSeasonId) : nullptr;
    const GdsGveStage* stage = OptionalRecord(GdsManager::IdGveStageDictionary, stageId);
    if (!stage) return {};
    try {
        return stage->GetStageName(season ? season->GetGveStageForProvince(stageId).value_or(std::string())
                                          : std::string());
    } catch (const std::exception& e) {
        engine::Log::Error("GveSimpleRecordItemCard: the name of stage " + stageId + " does not read: " + e.what());
        return {};
    }
}

}  // namespace

void GveSimpleRecordItemCard::SetData(const SimpleRecord& record) {
    Utility::SetTextContent(
        ContentText, I18N::GetString("ui_gve_boradcast_info",
                                     {record.PlayerName, StageName(record.GveStageId), record.Damage, record.Score}));
    const int64_t age = Foundation::Utility::GetServerTimeStamp() - record.Time;
    Utility::SetTextContent(TimeText, age < kNoteNowSeconds ? I18N::GetString("ui_now")
                                                            : Foundation::Utility::SecondsFormat(age, kNoteAgeFormat) +
                                                                  I18N::GetString("ui_ago"));
}

std::vector<SimpleRecord> GveSimpleRecordItemCard::SortedRecords(const std::string& gveId) {
    std::vector<SimpleRecord> records;
    const AllianceData* alliance = UserDataUpdateManager::AllianceInstance.get();
    const GveData* map = alliance ? alliance->FindGve(gveId) : nullptr;
    if (!map) return records;
    for (const auto& [id, record] : map->SimpleRecord) records.push_back(record);
    std::stable_sort(records.begin(), records.end(),
                     [](const SimpleRecord& a, const SimpleRecord& b) { return a.Time > b.Time; });
    return records;
}

void GveSimpleRecordItemCard::RegisterType() {
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find("GveSimpleRecordItemCard")) return;
    using T = GveSimpleRecordItemCard;
    auto& type = registry.Register<T>("GveSimpleRecordItemCard", engine::PhaseNone);
    engine::AddField(type, "ContentText", &T::ContentText);
    engine::AddField(type, "TimeText", &T::TimeText);
}

void GveSimpleRecordPopupView::SetData(const std::any& param) {
    if (const std::string* gveId = std::any_cast<std::string>(&param)) {
        _gveId = *gveId;
        Refresh();
        return;
    }
    CloseMethod();
}

void GveSimpleRecordPopupView::CloseMethod() {
    GveMapViewManager::SetCameraCanMove(true);
    AbstractUiViewBase<ModelViewBase>::CloseMethod();
}

void GveSimpleRecordPopupView::Refresh() {
    const std::vector<SimpleRecord> records = GveSimpleRecordItemCard::SortedRecords(_gveId);
    if (GveSimpleRecordItemCard* card = GveSimpleRecordItemTemplate.Get())
        Utility::RefreshItemList<GveSimpleRecordItemCard, SimpleRecord>(_cards, &records, card,
                                                                        &GveSimpleRecordItemCard::Init, Content.Get());
}

void GveSimpleRecordPopupView::RegisterType() {
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find(Name)) return;
    using V = GveSimpleRecordPopupView;
    auto& type = RegisterScreenType<V>(Name);
    engine::AddField(type, "Content", &V::Content);
    engine::AddField(type, "GveSimpleRecordItemTemplate", &V::GveSimpleRecordItemTemplate);
}
