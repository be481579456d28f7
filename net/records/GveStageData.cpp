#include "net/records/GveStageData.h"

#include "base/Exceptions.h"
#include "net/records/StageEnemyInfo.h"

using Json = nlohmann::ordered_json;

namespace {

// An empty text is null; anything else must be JSON.
Json ParseText(const std::string& text, std::string_view key) {
    if (text.empty()) return nullptr;
    try {
        return Json::parse(text);
    } catch (const Json::parse_error& error) {
        throw FormatException("the co-op stage's \"" + std::string(key) + "\" is no JSON text: " + error.what());
    }
}

}  // namespace

std::shared_ptr<StageEnemyInfo> GveStageData::StageEnemyInfo() const {
    // An update that left the text empty keeps the set-up; a set-up built before the text arrived does not
    // stay once it has.
    if (stageEnemyInfo_ && (MonstersStr.empty() || stageEnemyInfoText_ == MonstersStr)) return stageEnemyInfo_;
    auto info = std::make_shared<::StageEnemyInfo>(ParseText(MonstersStr, "monsters"));
    info->SetEnemyRemainHp(ParseText(MonstersHpsStr, "monster_hps"));
    info->SetEnemyTotalHp(ParseText(TotalMonsterHps, "total_monster_hps"));
    info->WaveCount = static_cast<int32_t>(info->WaveEnemyId.size());
    stageEnemyInfo_ = std::move(info);
    stageEnemyInfoText_ = MonstersStr;
    return stageEnemyInfo_;
}

void GveStageData::Revive() {
    GveStageStatus = ::GveStageStatus::Free;
    HpPercent = 100;
}
