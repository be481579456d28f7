/*
 * Reads a campaign province from its JSON row and finds a province by its place in a season. Most
 * fields are copied by key; the star rewards are parsed from the property's text into lists
 * grouped by stage mode. The lookup goes through the season record, whose list turns a position
 * into a province id.
 */
#include "gamedata/records/campaign/GdsProvince.h"

#include "base/NumberParse.h"
#include "gamedata/records/campaign/CampaignTables.h"
#include "gamedata/records/campaign/GdsSeason.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/store/JsonRows.h"

using json_rows::Int32;
using json_rows::OptionalText;
using json_rows::Text;

namespace {
// A stage mode named by a property of "star_reward": its number or its name.
GdsEnumStageMode StageModeKey(const std::string& key) {
    // The numeric reading is tried first, so a key such as "1" becomes the mode with value 1;
    // other text is looked up as an enum name.
    if (auto number = base::TryParseInt32(key)) return static_cast<GdsEnumStageMode>(*number);
    return GdsAbstractBase::GetEnum<GdsEnumStageMode>(key);
}
}  // namespace

GdsProvince::GdsProvince(const nlohmann::ordered_json& row) : GdsAbstractBase(row) {
    Title = Text(row, "title");
    DisplayName = Text(row, "display_name");
    Stages = GdsAbstractBase::GetDataFromArray<std::string>(row, "stages");
    StartDialogue = Text(row, "start_dialogue");
    EndDialogue = Text(row, "end_dialogue");
    DurationTime = Int32(row, "duration_time");
    ProvinceTemplate = Text(row, "title_prefab");
    StageListTitleTemplate = Text(row, "stage_list_title_prefab");
    IconPath = OptionalText(row, "icon_path");
    Illustration = Text(row, "illustration");
    RomanceChapter = OptionalText(row, "romance_chapter");
    // Passes -1 as the fallback for a JSON row, whereas a default-constructed province holds 0.
    RomanceButtonIndex = Int32(row, "romance_chapter_button", -1);
    RomanceButtonText = OptionalText(row, "romance_chapter_button_text");
    const auto* reward = json_rows::Find(row, "first_finish_yield_province");
    // A missing key passes a null JSON value, so the pointer is still set.
    FirstFinishYieldProvince = std::make_shared<Yield>(reward ? *reward : nlohmann::ordered_json());
    const auto* stars = json_rows::Find(row, "star_reward");
    // StarReward stays null for a missing key or empty text; text that parses to no modes gives an
    // empty map instead.
    if (stars && !json_rows::TextOf(*stars).empty()) {
        // Kept in a local because items() only refers to the JSON value, which must outlive the
        // loop.
        auto modes = json_rows::Reparsed(*stars);
        auto& map = StarReward.emplace();
        for (const auto& [mode, boxes] : modes.items()) {
            std::vector<std::shared_ptr<::StarReward>> list;
            for (const auto& box : boxes) list.push_back(::StarReward::FromJson(box));
            GdsEnumStageMode key = StageModeKey(mode);
            // Compared after conversion, so a number and a name meaning the same mode also
            // collide. Without this check insert_or_assign would replace the earlier list.
            if (map.contains(key))
                throw ArgumentException("An item with the same key has already been added. Key: " + mode);
            map.insert_or_assign(key, std::move(list));
        }
    }
    DailyQuestUnlockLevel = json_rows::Int32List(GdsAbstractBase::Require(row, "daily_quest_unlock_level"));
    DailyQuestIconPaths = json_rows::StringList(GdsAbstractBase::Require(row, "daily_quest_icon_paths"));
    DailyQuestBigBg = OptionalText(row, "daily_quest_big_bg");
    DailyQuestElementColor = static_cast<ElementEnum>(
        base::ParseInt32(json_rows::TextOf(GdsAbstractBase::Require(row, "daily_quest_element_color"))));
}

const GdsProvince* GdsProvince::GetGdsProvince(int32_t season, int32_t province) {
    const GdsSeason* record = campaign_tables::FindSeason(std::to_string(season));
    if (!record) return nullptr;
    // Positions outside the season's list answer null, as the stage lookup by position does.
    if (province < 1 || static_cast<size_t>(province) > record->Provinces.size()) return nullptr;
    // Positions count from 1: province 3 of season 2 looks up season "2" and takes Provinces[2].
    return campaign_tables::FindProvince(record->Provinces[static_cast<size_t>(province) - 1]);
}
