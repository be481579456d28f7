#include <gtest/gtest.h>

#include <memory>

#include "gamedata/readers/DesignValueLayouts.h"
#include "gamedata/readers/MessagePackSerializer.h"
#include "testsupport/TableWriter.h"

using testsupport::TableWriter;
using Json = nlohmann::ordered_json;

TEST(DesignValueLayoutsTest, SharedStructuresDecodeByTheirElementOrder) {
    TableWriter window;
    window.ArrayHeader(2).Int(100).Int(200);
    auto schedule = MessagePackSerializer::Deserialize<EventTimeSchedule>(window.Bytes());
    EXPECT_EQ(schedule.FightTimeStart, 200);
    EXPECT_EQ(schedule.ViewTimeEnd, 0) << "missing elements stay zero";
    TableWriter nilEntry;
    nilEntry.ArrayHeader(1).Nil();
    EXPECT_THROW(MessagePackSerializer::Deserialize<std::vector<EventTimeSchedule>>(nilEntry.Bytes()),
                 MessagePackSerializationException);

    TableWriter jump;
    jump.ArrayHeader(1).Int(2);
    auto target = MessagePackSerializer::Deserialize<std::shared_ptr<ViewJump>>(jump.Bytes());
    EXPECT_EQ(target->JumpType, JumpType::Stage);
    EXPECT_EQ(target->JumpValue, std::nullopt);
    EXPECT_EQ(target->ViewData, std::nullopt);

    TableWriter summon;
    summon.ArrayHeader(3).Int(1000).Int(2000).Str("pool");
    auto scheduled = MessagePackSerializer::Deserialize<std::shared_ptr<ScheduledSummon>>(summon.Bytes());
    EXPECT_EQ(scheduled->Summon, "pool");
    EXPECT_TRUE(scheduled->InSchedule(1999));

    // JSON and binary forms of the same values agree.
    auto display = std::make_shared<TournamentRewardDisplay>(Json::parse(R"([
        {"type_key": "A", "yield_item": [[["u", ["i-gold", 100]], 50], [["u", ["i-gold", 0]], 50]]}])"));
    TableWriter writer;
    writer.Write(display);
    auto decoded = MessagePackSerializer::Deserialize<std::shared_ptr<TournamentRewardDisplay>>(writer.Bytes());
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->MinDropCount, 0);
    EXPECT_EQ(decoded->DropTypeItemsDic.at("A")->Dic.at("gold")->Dic.at(100), 50);

    auto modes = std::make_shared<ChallengeModes>(Json::parse(R"({"province": "p", "ranking_reward": [
        {"ranking_begin": 1, "ranking_end": 3, "rewards": []}], "hero_constraint": [["hs", {"star": 4}]],
        "troop_constraint": [["tr", {}]], "item_constraint": []})"));
    TableWriter modeBytes;
    modeBytes.Write(modes);
    auto modesBack = MessagePackSerializer::Deserialize<std::shared_ptr<ChallengeModes>>(modeBytes.Bytes());
    ASSERT_EQ(modesBack->HeroConstraint->Items->size(), 1u);
    EXPECT_EQ((*modesBack->HeroConstraint->Items)[0]->Type, "hs");
    EXPECT_EQ(dynamic_cast<HeroStarConstraintItem&>(*(*modesBack->HeroConstraint->Items)[0])._star, 4);
    EXPECT_EQ((*modesBack->TroopConstraint->Items)[0]->Type, "tr");
    EXPECT_EQ(modesBack->RankingReward[0]->RankingEnd, 3);

    auto trigger = std::make_shared<PlayerTriggerEvent>(Json::parse(
        R"([["pve_fight", {"difficulty": "hard", "result": 1, "stage_id": "s1", "appoint_stage": 1}], ["evaluate"]])"));
    TableWriter triggerBytes;
    triggerBytes.Write(trigger);
    auto triggerBack = MessagePackSerializer::Deserialize<std::shared_ptr<PlayerTriggerEvent>>(triggerBytes.Bytes());
    EXPECT_EQ(triggerBack->EventTypes, trigger->EventTypes);
    EXPECT_TRUE(triggerBack->CheckTriggerEvent(PveFightTriggerEventItem(GdsEnumStageMode::Hard, true, "s1")));
    EXPECT_FALSE(triggerBack->CheckTriggerEvent(PveFightTriggerEventItem(GdsEnumStageMode::Easy, true, "s1")));
}
