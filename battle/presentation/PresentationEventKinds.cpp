/*
 * Links the name of an announced battle step to the event class that presents it and to the type
 * of its payload. A name here has to match the one used by the announcing side, or the step finds
 * no builder.
 */
#include "battle/presentation/PresentationEventKinds.h"

#include <memory>

#include "battle/model/commands/GateInitCommand.h"
#include "battle/model/commands/PawnCommands.h"
#include "battle/model/commands/SkillCommands.h"
#include "battle/presentation/BattleTimeEndViewEvent.h"
#include "battle/presentation/BattleViewEventListener.h"
#include "battle/presentation/GateInitBattleViewEvent.h"
#include "battle/presentation/HeroSkillBattleViewEvent.h"
#include "battle/presentation/PawnsBattleViewEvents.h"
#include "battle/presentation/ReviveBattleViewEvent.h"
#include "battle/presentation/RoundSettlementBattleViewEvent.h"
#include "battle/presentation/SkillBattleViewEvents.h"

void RegisterPresentationEventKinds() {
    using L = BattleViewEventListener;
    // The board and skill kinds.
    L::RegisterEventKind<GateInitBattleViewEvent, GateInitCommand::PostData>("G");
    // The second type is the one whose pointer the event's constructor takes, here const
    // ExchangeEventParams*, so the two have to be changed together.
    L::RegisterEventKind<PawnsExchangeBattleViewEvent, ExchangeEventParams>("E");
    L::RegisterEventKind<PawnsTriggerBattleViewEvent, TriggerEventParams>("T");
    L::RegisterEventKind<PawnsEliminateBattleViewEvent, EliminateEventParams>("PawnsEliminate");
    L::RegisterEventKind<PawnsFillBattleViewEvent, FillEventParams>("PawnsFill");
    L::RegisterEventKind<PawnsRearrangeBattleViewEvent, RearrangeEventParams>("PawnsRearrange");
    L::RegisterEventKind<HeroSkillBattleViewEvent, std::shared_ptr<NewAttackResult>>("S");
    // Carries the same payload type as "S"; the name alone decides which of the two events is
    // built.
    L::RegisterEventKind<UseItemBattleViewEvent, std::shared_ptr<NewAttackResult>>("I");
    L::RegisterEventKind<LordSkillBattleViewEvent, LordSkillCommandPostData>("LordSkill");
    L::RegisterEventKind<ReviveBattleViewEvent, ActionResultList>("R");
    // This event is constructed without arguments, so it has a builder of its own that ignores the
    // payload.
    L::RegisterEventBuilder("TimeEnd", [](const std::any&) { return std::make_shared<BattleTimeEndViewEvent>(); });
    // The round settlement.
    L::RegisterEventKind<RoundSettlementBattleViewEvent, RoundSettlementEventParams>("RoundSettlement");
}
