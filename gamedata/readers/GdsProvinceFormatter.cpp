/*
 * Decodes and writes a province as twenty-two values matched to members by position alone. Most go
 * through the shared readers; the colour and the star boxes have local helpers because their
 * stored form differs from the member's type. A read added, dropped or moved shifts the values
 * after it onto the wrong members, so both methods must change together.
 */
#include "gamedata/readers/GdsProvinceFormatter.h"

#include <string>

#include "base/Exceptions.h"
#include "base/NumberParse.h"
#include "gamedata/readers/ReaderChain.h"
#include "gamedata/readers/TableWriter.h"
#include "gamedata/records/campaign/GdsProvince.h"
#include "gamedata/rules/Yield.h"


namespace {
// Decimal text, surrounding blanks and a sign allowed; nil, empty or other text fails.
ElementEnum ReadElementText(MessagePackReader& reader) {
    // The optional is tested before it is parsed, so a missing string raises the format error. The
    // text "3" gives the element numbered 3, with no check that such a member exists.
    auto text = reader.ReadString();
    if (!text) throw FormatException();
    return static_cast<ElementEnum>(base::ParseInt32(*text));
}

// A pair list: a header counting the pairs, then a byte stage mode and a star-box list per pair.
std::optional<GdsProvince::StarRewardMap> ReadStarRewards(MessagePackReader& reader) {
    // No header value gives an absent map, while a header of 0 gives an empty one. A header of 2
    // is followed by four values: mode, boxes, mode, boxes.
    auto count = reader.TryReadArrayHeader();
    if (!count) return std::nullopt;
    GdsProvince::StarRewardMap map;
    for (uint32_t i = 0; i < *count; ++i) {
        auto mode = static_cast<GdsEnumStageMode>(formatter_detail::ReadKey<uint8_t>(reader));
        auto boxes = Formatter<std::vector<std::shared_ptr<StarReward>>>::Deserialize(reader);
        formatter_detail::AddUnique(map, mode, std::move(boxes));
    }
    return map;
}
}  // namespace

std::shared_ptr<GdsProvince> GdsProvinceFormatter::Deserialize(MessagePackReader& reader) {
    if (reader.TryReadNil()) return nullptr;
    DepthScope depth(reader);
    reader.ReadArrayHeader();  // the count is not consulted: the twenty-two values always follow
    auto province = std::make_shared<GdsProvince>();
    ReadInto(reader, province->Id);
    ReadInto(reader, province->Name);
    // The result is dropped, but the read must stay: it moves the cursor past position 2, and
    // without it Title would receive the test group's text.
    reader.ReadString();  // the test group is stored but not kept
    ReadInto(reader, province->Title);
    ReadInto(reader, province->DisplayName);
    ReadInto(reader, province->Stages);
    ReadInto(reader, province->StartDialogue);
    ReadInto(reader, province->EndDialogue);
    ReadInto(reader, province->DurationTime);
    ReadInto(reader, province->ProvinceTemplate);
    ReadInto(reader, province->StageListTitleTemplate);
    ReadInto(reader, province->IconPath);
    ReadInto(reader, province->Illustration);
    ReadInto(reader, province->RomanceChapter);
    ReadInto(reader, province->RomanceButtonIndex);
    ReadInto(reader, province->RomanceButtonText);
    ReadInto(reader, province->FirstFinishYieldProvince);
    ReadInto(reader, province->DailyQuestUnlockLevel);
    ReadInto(reader, province->DailyQuestIconPaths);
    ReadInto(reader, province->DailyQuestBigBg);
    // Positions 20 and 21 close the record, and the order of these two reads matters as much as
    // those above.
    province->DailyQuestElementColor = ReadElementText(reader);
    province->StarReward = ReadStarRewards(reader);
    return province;
}

void GdsProvinceFormatter::Serialize(TableWriter& writer, const GdsProvince& province) {
    writer.ArrayHeader(ElementCount);
    // ABGroup is written even though the reader discards it, because its slot has to be filled for
    // Title to land at position 3.
    writer.WriteAll(province.Id, province.Name, province.ABGroup, province.Title, province.DisplayName,
                    province.Stages, province.StartDialogue, province.EndDialogue, province.DurationTime,
                    province.ProvinceTemplate, province.StageListTitleTemplate, province.IconPath,
                    province.Illustration, province.RomanceChapter, province.RomanceButtonIndex,
                    province.RomanceButtonText, province.FirstFinishYieldProvince, province.DailyQuestUnlockLevel,
                    province.DailyQuestIconPaths, province.DailyQuestBigBg);
    // Written as a string, not an integer, since the reader parses text; the cast gives to_string
    // the member's number.
    writer.Str(std::to_string(static_cast<int32_t>(province.DailyQuestElementColor)));
    // An absent map is written as nil and an empty one as a header of 0, which keeps the two
    // apart.
    if (!province.StarReward) {
        writer.Nil();
        return;
    }
    // The header counts pairs, so three modes write 3 and then six values.
    writer.ArrayHeader(static_cast<uint32_t>(province.StarReward->size()));
    for (const auto& [mode, boxes] : *province.StarReward) writer.UInt(static_cast<uint8_t>(mode)).Write(boxes);
}
