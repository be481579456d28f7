/*
 * Decodes and writes the titan settings by position, ending with the star levels as a counted run
 * of pairs.
 */
#include "gamedata/readers/GdsTitanSettingFormatter.h"

#include "gamedata/readers/ReaderChain.h"
#include "gamedata/readers/TableWriter.h"
#include "gamedata/records/towers/GdsTitanSetting.h"

std::shared_ptr<GdsTitanSetting> GdsTitanSettingFormatter::Deserialize(MessagePackReader& reader) {
    if (reader.TryReadNil()) return nullptr;
    DepthScope depth(reader);
    reader.ReadArrayHeader();  // the count is not consulted: the six values always follow
    auto titan = std::make_shared<GdsTitanSetting>();
    ReadInto(reader, titan->Id);
    ReadInto(reader, titan->Name);
    ReadInto(reader, titan->ABGroup);
    ReadInto(reader, titan->TitanDramaId);
    titan->TitanBattleTime = reader.ReadInt32();
    uint32_t entries = reader.ReadArrayHeader();
    // The map is created before the loop, so a header of 0 yields an empty map, not an absent one.
    auto& levels = titan->TitanStarLevel.emplace();
    for (uint32_t i = 0; i < entries; ++i) {
        // The key comes before its list: a header of 2 is followed by star count, levels, star
        // count, levels.
        int32_t stars = reader.ReadInt32();
        auto list = Formatter<std::vector<int32_t>>::Deserialize(reader);
        formatter_detail::AddUnique(levels, stars, std::move(list));
    }
    return titan;
}

void GdsTitanSettingFormatter::Serialize(TableWriter& writer, const GdsTitanSetting& titan) {
    writer.ArrayHeader(ElementCount).Str(titan.Id).Str(titan.Name).Str(titan.ABGroup).Str(titan.TitanDramaId);
    writer.Int(titan.TitanBattleTime);
    // An absent map takes the empty form, so it reads back as an empty map.
    writer.PairList(titan.TitanStarLevel.value_or(GdsTitanSetting::StarLevelMap{}));
}
