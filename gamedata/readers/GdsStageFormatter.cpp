#include "gamedata/readers/GdsStageFormatter.h"

#include "gamedata/readers/ReaderChain.h"
#include "gamedata/readers/TableWriter.h"
#include "gamedata/records/campaign/GdsStage.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/rules/Yield.h"

namespace {
// Per stage mode, a list of cost items; an item of a kind this build does not know decodes as null and is
// left out, as a cost leaves it out of its items.
std::vector<GdsStage::CostItemList> ReadCostLists(MessagePackReader& reader) {
    auto lists = Formatter<std::vector<GdsStage::CostItemList>>::Deserialize(reader);
    for (auto& list : lists) std::erase(list, nullptr);
    return lists;
}
}  // namespace

std::shared_ptr<GdsStage> GdsStageFormatter::Deserialize(MessagePackReader& reader) {
    if (reader.TryReadNil()) return nullptr;
    DepthScope depth(reader);
    reader.ReadArrayHeader();  // the count is not consulted: the twenty values always follow
    auto stage = std::make_shared<GdsStage>();
    ReadInto(reader, stage->Id);
    ReadInto(reader, stage->Name);
    ReadInto(reader, stage->ABGroup);
    ReadInto(reader, stage->Title);
    ReadInto(reader, stage->DisplayName);
    ReadInto(reader, stage->BattleView);
    ReadInto(reader, stage->ModesData);
    ReadInto(reader, stage->StageSkills);
    ReadInto(reader, stage->LordSkills);
    ReadInto(reader, stage->PreviewImg);
    ReadInto(reader, stage->YieldShown);
    ReadInto(reader, stage->AssignedBgm);
    ReadInto(reader, stage->YieldShownNum);
    ReadInto(reader, stage->TeamPower);
    ReadInto(reader, stage->ReflectIcon);
    ReadInto(reader, stage->PawnChangeRules);
    stage->PawnChangeRulesDisplay = RecordFormatter<PawnChangeRuleDisplay>::Deserialize(reader);
    ReadInto(reader, stage->FirstOpenShowPopKey);
    // The raid costs come before the fight costs in the stored order.
    stage->LootCost = ReadCostLists(reader);
    stage->FightCost = ReadCostLists(reader);
    return stage;
}

void GdsStageFormatter::Serialize(TableWriter& writer, const GdsStage& stage) {
    writer.ArrayHeader(ElementCount);
    writer.WriteAll(stage.Id, stage.Name, stage.ABGroup, stage.Title, stage.DisplayName, stage.BattleView,
                    stage.ModesData, stage.StageSkills, stage.LordSkills, stage.PreviewImg, stage.YieldShown,
                    stage.AssignedBgm, stage.YieldShownNum, stage.TeamPower, stage.ReflectIcon, stage.PawnChangeRules,
                    stage.PawnChangeRulesDisplay, stage.FirstOpenShowPopKey, stage.LootCost, stage.FightCost);
}
