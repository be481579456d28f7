#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "battle/model/BattleData.h"
#include "battle/model/BattlePool.h"
#include "battle/model/commands/AbstractBattleCommand.h"
#include "battle/model/commands/PawnCommands.h"
#include "battle/model/commands/RoundSettlementCommand.h"
#include "battle/model/units/ActionResult.h"

namespace {

// Every way of installing a battle leaves the commands' view of the running battle on the installed object,
// including the empty stand-in for an absent one.
TEST(BattleInstall, CommandsReachTheBattleLastInstalled) {
    const std::shared_ptr<BattleData> kept = AbstractBattleCommand::SharedBattleData();
    const auto first = std::make_shared<BattleData>();
    const auto second = std::make_shared<BattleData>();
    for (const std::shared_ptr<BattleData>& installed : {first, second, first}) {
        AbstractBattleCommand::SetBattleData(installed);
        EXPECT_EQ(&AbstractBattleCommand::BattleData(), installed.get());
        EXPECT_EQ(AbstractBattleCommand::SharedBattleData(), installed);
        EXPECT_EQ(&AbstractBattleCommand::FightData(), &installed->FightData);
        EXPECT_EQ(&AbstractBattleCommand::PawnsData(), &installed->PawnsData);
    }
    AbstractBattleCommand::SetBattleData(nullptr);
    BattleData& standIn = AbstractBattleCommand::BattleData();
    EXPECT_NE(&standIn, first.get());
    EXPECT_NE(&standIn, second.get());
    EXPECT_EQ(AbstractBattleCommand::SharedBattleData().get(), &standIn);
    AbstractBattleCommand::SetBattleData(kept);
    EXPECT_EQ(&AbstractBattleCommand::BattleData(), kept.get());
}

// A command's post reaches the listeners with its payload as posted, and a listener added later hears the
// posts from then on.
TEST(BattleInstall, PostsReachListenersWithTheirPayload) {
    AbstractBattleCommand::ResetStaticFields();
    AbstractBattleCommand::PostEvent("Unheard", std::make_shared<int>(1));
    std::vector<std::string> heard;
    AbstractBattleCommand::BattleEvent().Add([&](const std::string& name, const std::any& payload) {
        const auto* value = std::any_cast<std::shared_ptr<int>>(&payload);
        heard.push_back(name + "=" + (value && *value ? std::to_string(**value) : "?"));
    });
    const auto payload = std::make_shared<int>(7);
    AbstractBattleCommand::PostEvent("Heard", payload);
    AbstractBattleCommand::PostEvent(std::string("ByText"), std::any(std::make_shared<int>(9)));
    EXPECT_EQ(heard, (std::vector<std::string>{"Heard=7", "ByText=9"}));
    EXPECT_EQ(payload.use_count(), 1) << "the post keeps no reference once delivered";
    AbstractBattleCommand::ResetStaticFields();
}

// The board's and the settlement's payloads are too large for std::any to hold in place. The copy it makes of
// one, on a post and on every copy a listener keeps, takes a block of the battle's pool and gives it back there,
// so the posts of a battle's actions reuse the blocks of the posts before them; and a reader casting to the
// payload type reads it as the value it derives from.
TEST(BattleInstall, PayloadCopiesInsideAnyTakeTheirBlocksFromThePool) {
    // A copy of the payload whose block the pool handed back after the copy before it was dropped. The pool's
    // free lists are last in, first out, so the next block of the size is the one given back, whatever other
    // blocks the pool holds.
    const auto copied = [](const auto& payload) {
        using Payload = std::decay_t<decltype(payload)>;
        const auto dropBack = [](std::any& copy) {
            const void* block = std::any_cast<Payload>(&copy);
            const size_t held = BattlePool::FreeBlocks();
            copy.reset();
            EXPECT_EQ(BattlePool::FreeBlocks(), held + 1) << "a dropped copy gives its block to the pool";
            return block;
        };
        std::any dropped(payload);
        const void* block = dropBack(dropped);
        std::any kept(payload);
        EXPECT_EQ(std::any_cast<Payload>(&kept), block) << "the next copy takes it back";
        std::any listenerCopy = kept;
        const void* listenerBlock = dropBack(listenerCopy);
        std::any again = kept;
        EXPECT_EQ(std::any_cast<Payload>(&again), listenerBlock) << "so does a listener's copy";
        return again;
    };
    const auto stun = MakePooled<ActionResult>(nullptr, false, ActionResultType::StunnedRefresh, true);
    const auto pass = std::make_shared<EliminateInfo>(3, PawnEliminateInfoList{}, std::nullopt);
    const auto fill = std::make_shared<FallFillInfos>();
    const auto settlement = std::make_shared<RoundSettlementCommandPostData>();
    settlement->Win = true;
    RearrangeEventParams moves{};
    moves[4] = 11;

    const std::any exchange = copied(ExchangeEventParams(3, 4, stun));
    ASSERT_NE(std::any_cast<ExchangeEventParams>(&exchange), nullptr);
    const auto [index0, index1, refresh] = std::any_cast<ExchangeEventParams>(exchange);
    EXPECT_EQ(index0, 3);
    EXPECT_EQ(index1, 4);
    EXPECT_EQ(refresh, stun);

    const std::any trigger = copied(TriggerEventParams(pass, stun));
    ASSERT_NE(std::any_cast<TriggerEventParams>(&trigger), nullptr);
    EXPECT_EQ(std::any_cast<TriggerEventParams>(trigger).first, pass);
    EXPECT_EQ(std::get<1>(std::any_cast<TriggerEventParams>(trigger)), stun);

    const std::any eliminate = copied(EliminateEventParams(pass));
    ASSERT_NE(std::any_cast<EliminateEventParams>(&eliminate), nullptr);
    EXPECT_EQ((*std::any_cast<EliminateEventParams>(&eliminate))->ComboNumber, 3);

    const std::any filled = copied(FillEventParams(fill));
    ASSERT_NE(std::any_cast<FillEventParams>(&filled), nullptr);
    EXPECT_EQ(std::any_cast<FillEventParams>(&filled)->get(), fill.get());

    const std::any rearranged = copied(moves);
    ASSERT_NE(std::any_cast<RearrangeEventParams>(&rearranged), nullptr);
    EXPECT_EQ((*std::any_cast<RearrangeEventParams>(&rearranged))[4], 11);

    const std::any settled = copied(RoundSettlementEventParams(settlement));
    ASSERT_NE(std::any_cast<RoundSettlementEventParams>(&settled), nullptr);
    EXPECT_TRUE((*std::any_cast<RoundSettlementEventParams>(&settled))->Win);
}

}  // namespace
