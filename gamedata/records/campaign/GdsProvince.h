#pragma once
// A campaign province (table "Province"): its stages in map order, its texts and art, the province's
// first-finish reward, its daily-quest settings and its star boxes per stage mode. Read from the binary
// table by its own reader (gamedata/readers/GdsProvinceFormatter.h).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/OrderedMap.h"
#include "gamedata/readers/CustomFormatterResolver.h"
#include "gamedata/readers/GdsProvinceFormatter.h"
#include "gamedata/readers/StageValueLayouts.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/store/GdsAbstractBase.h"
#include "gamedata/store/GdsSharedEnums.h"

class GdsProvince : public GdsAbstractBase {
public:
    using StarRewardMap = OrderedMap<GdsEnumStageMode, std::vector<std::shared_ptr<::StarReward>>>;

    std::string Title;
    std::string DisplayName;
    std::vector<std::string> Stages;
    std::string StartDialogue;
    std::string EndDialogue;
    int32_t DurationTime = 0;
    std::string ProvinceTemplate;
    std::string StageListTitleTemplate;
    std::optional<std::string> IconPath;
    std::string Illustration;
    std::optional<std::string> RomanceChapter;
    int32_t RomanceButtonIndex = 0;
    std::optional<std::string> RomanceButtonText;
    std::shared_ptr<Yield> FirstFinishYieldProvince;
    std::vector<int32_t> DailyQuestUnlockLevel;
    std::vector<std::string> DailyQuestIconPaths;
    std::optional<std::string> DailyQuestBigBg;
    ElementEnum DailyQuestElementColor = ElementEnum::None;
    // Per stage mode, the star boxes in box order; null when the JSON row has none.
    std::optional<StarRewardMap> StarReward;

    GdsProvince() = default;
    explicit GdsProvince(const nlohmann::ordered_json& row);

    // The province at 1-based position `province` of season `season`, or null.
    static const GdsProvince* GetGdsProvince(int32_t season, int32_t province);
};

template <>
struct HandWrittenReader<GdsProvince> {
    using Formatter = GdsProvinceFormatter;
};
