/*
 * Fills a battle layout from one JSON row: the base class takes its keys first, then a second
 * reader over the same row converts the remaining members by key.
 */
#include "gamedata/settings/GdsBattleView.h"

#include "gamedata/store/JsonRows.h"

namespace {
template <class T>
std::vector<std::shared_ptr<T>> Objects(const GdsJsonRow& array) {
    // Iterating a JSON object would visit its member values and a null would give an empty list,
    // so other types are refused before the loop.
    if (!array.is_array()) throw std::invalid_argument("an array of objects is expected");
    std::vector<std::shared_ptr<T>> list;
    list.reserve(array.size());
    for (const auto& object : array) list.push_back(std::make_shared<T>(object));
    return list;
}
}  // namespace

GdsBattleView::GdsBattleView(const GdsJsonRow& row)
    : GdsAbstractBase(json_rows::RecordRow::WithBaseKeys("GdsBattleView", row)) {
    json_rows::RecordRow reader("GdsBattleView", row);
    MaxWave = reader.Get<int32_t>("max_wave");
    Enemies = reader.Read("enemies", Objects<StageEnemy>);
    Formation = reader.Read("formation", Objects<StageFormation>);
    // A single object, unlike "formation", which holds an array of them.
    BossWaveFormation = reader.Read("boss_wave_formation",
                                    [](const GdsJsonRow& object) { return std::make_shared<StageFormation>(object); });
    BossId = reader.Read("boss_id", GdsAbstractBase::GetListFromData<std::string>);
    BgTop = reader.Get<std::string>("bg_top");
    BgBottom = reader.Get<std::string>("bg_bottom");
    BgTint = reader.Get<std::string>("bg_tint");
    // The key starts with "bg_" although the member does not.
    BattleTopImg = reader.Get<std::string>("bg_top_img");
    TopEffect = reader.Get<std::string>("top_effect");
}
