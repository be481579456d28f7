/*
 * Reads a challenge event from its JSON row and translates between difficulty modes and campaign
 * stages. The event holds just a province id per mode, so both lookups go through the province
 * table when called. One direction throws when the data is lacking, the other skips it and reports
 * -1.
 */
#include "gamedata/records/towers/GdsChallengeEvent.h"

#include <algorithm>

#include "gamedata/records/campaign/CampaignTables.h"
#include "gamedata/records/campaign/GdsProvince.h"
#include "gamedata/store/GdsDataDictionary.h"
#include "gamedata/store/JsonRows.h"
#include "gamedata/units/UnitRecordHelpers.h"

using Json = nlohmann::ordered_json;
using json_rows::Text;

GdsChallengeEvent::GdsChallengeEvent(const Json& row) : GdsAbstractBase(row) {
    DisplayName = Text(row, "display_name");
    EntryTemplate = Text(row, "entry_prefab");
    PopupTemplate = Text(row, "popup_prefab");
    EventPosition = json_rows::Int32(row, "event_position");
    BeginDrama = Text(row, "begin_drama");
    EndDrama = Text(row, "end_drama");
    // The leading :: names the global type, because the member of the same name hides it inside
    // the class.
    ChallengeModes = json_rows::ObjectEntries<::ChallengeModes>(row, "challenge_modes");
    PveBannerTemplate = Text(row, "pve_banner_prefab");
    MainBannerTemplate = Text(row, "main_banner_prefab");
    ResultBannerImg = Text(row, "result_banner_img");
    OpAreaList = json_rows::TextEntries(row, "op_area");
    RequirementCost = std::make_shared<Cost>(json_rows::ValueOrNull(row, "requirement"));
}

const std::vector<std::string>& GdsChallengeEvent::GetStagesByModesIndex(int32_t modesIndex) const {
    const auto& mode = unit_records::ElementAt(ChallengeModes, modesIndex);
    // An empty slot has no province to name, so it fails like an unknown province, with an empty
    // id in the message.
    if (!mode) throw KeyNotFoundException(GdsNotFoundMessage(""));
    const std::string& province = mode->Province;
    const GdsProvince* record = campaign_tables::FindProvince(province);
    if (!record) throw KeyNotFoundException(GdsNotFoundMessage(province));
    // Returns a reference into the province record, not a copy.
    return record->Stages;
}

int32_t GdsChallengeEvent::GetModesIndexByStageId(std::string_view stageId) const {
    for (size_t i = 0; i < ChallengeModes.size(); ++i) {
        // Empty slots and unknown provinces are passed over, yet they still count in the index: a
        // stage found after one empty slot gives 1.
        if (!ChallengeModes[i]) continue;
        const GdsProvince* province = campaign_tables::FindProvince(ChallengeModes[i]->Province);
        if (province && std::find(province->Stages.begin(), province->Stages.end(), stageId) != province->Stages.end())
            return static_cast<int32_t>(i);
    }
    return -1;
}
