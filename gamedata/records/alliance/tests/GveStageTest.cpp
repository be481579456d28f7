/*
 * Checks that a co-op stage reads the same from a JSON row and from the binary record, and how the
 * JSON reader treats missing, null and mistyped keys.
 */
#include <gtest/gtest.h>

#include <memory>

#include "base/Exceptions.h"
#include "gamedata/readers/MessagePackSerializer.h"
#include "gamedata/readers/TableWriter.h"
#include "gamedata/records/alliance/GdsGveStage.h"

namespace {

using Json = nlohmann::ordered_json;

// The team power is a text on purpose, while the stage cost is a plain number, so both spellings
// are read in one row.
Json StageRow() {
    return Json::parse(R"({"id": "g7", "name": "gate", "stage_display_name": "ui_gate", "ref_cb": "cb3",
        "stage_cost": 1200, "team_power": "5500", "stage_type": 1})");
}

TEST(GdsGveStage, JsonRowAndBinaryRecordAgree) {
    const GdsGveStage stage(StageRow());
    EXPECT_EQ(stage.Id, "g7");
    EXPECT_EQ(stage.DisplayName, "ui_gate");
    EXPECT_EQ(stage.ChallengeBattleId, "cb3");
    EXPECT_EQ(stage.StageUnlockScore, 1200);
    EXPECT_EQ(stage.TeamPower, 5500) << "numbers may come as text";
    EXPECT_EQ(stage.StageType, GveStageType::Gate);

    const auto decoded =
        MessagePackSerializer::Deserialize<std::shared_ptr<GdsGveStage>>(TableWriter().Write(stage).Take());
    EXPECT_EQ(decoded->ChallengeBattleId, "cb3");
    EXPECT_EQ(decoded->StageUnlockScore, 1200);
    EXPECT_EQ(decoded->StageType, GveStageType::Gate);

    // Every key is a scalar: a missing or null one gives 0 or the null text and fails nothing.
    Json sparse = StageRow();
    // Without "stage_type" the number is 0, which is a real stage type, Batman, so an absent type
    // cannot be told from a stored 0.
    for (const char* key : {"ref_cb", "stage_cost", "stage_type", "name"}) sparse.erase(key);
    sparse["team_power"] = nullptr;
    const GdsGveStage bare(sparse);
    EXPECT_EQ(bare.ChallengeBattleId, "");
    EXPECT_EQ(bare.StageUnlockScore, 0);
    EXPECT_EQ(bare.TeamPower, 0);
    EXPECT_EQ(bare.StageType, GveStageType::Batman);
    // Text is accepted only when it holds a number: "5500" gives 5500, but "many" throws.
    Json mistyped = StageRow();
    mistyped["stage_cost"] = "many";
    EXPECT_THROW(GdsGveStage{mistyped}, FormatException) << "a value of the wrong kind still fails";
}

}  // namespace
