/*
 * Makes the board's components and their settable fields known to the component registry. Three
 * types are registered here, each followed by AddField calls that tie a name to a member pointer;
 * PawnView registers itself through its own RegisterType.
 */
#include "battle/board/BattleBoardTypes.h"

#include "battle/board/FoodIronChestFlyAnimation.h"
#include "battle/board/GateView.h"
#include "battle/board/GemTriggerEffect.h"
#include "battle/board/PawnView.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/render/Renderers.h"

void RegisterBattleBoardTypes() {
    auto& registry = engine::ComponentRegistry::Instance();
    auto& gate = registry.Register<GateView>("GateView", engine::PhaseNone);
    // The name is a plain string apart from the member pointer, so renaming the C++ member does
    // not change it. Resource handles and NeedClearDelegator are public too, but they are filled
    // at run time and are not listed.
    engine::AddField(gate, "RootTransform", &GateView::RootTransform);
    engine::AddField(gate, "PawnBoardSpriteRenderer", &GateView::PawnBoardSpriteRenderer);
    engine::AddField(gate, "RollRoadRenderer", &GateView::RollRoadRenderer);
    // Fields ending in Field back a static accessor of the same name without the suffix, such as
    // PawnDistance().
    engine::AddField(gate, "PawnDistanceField", &GateView::PawnDistanceField);
    engine::AddField(gate, "EnterIntervalField", &GateView::EnterIntervalField);
    engine::AddField(gate, "RearrangeIntervalField", &GateView::RearrangeIntervalField);
    engine::AddField(gate, "GemTriggerIntervalField", &GateView::GemTriggerIntervalField);
    engine::AddField(gate, "ReExchangeDelayIntervalField", &GateView::ReExchangeDelayIntervalField);
    engine::AddField(gate, "SoldierMoveUpMaxYField", &GateView::SoldierMoveUpMaxYField);
    engine::AddField(gate, "BeAttackedEffectShowDelayField", &GateView::BeAttackedEffectShowDelayField);
    engine::AddField(gate, "ShowWinOrLoseMinInterval", &GateView::ShowWinOrLoseMinInterval);
    engine::AddField(gate, "ShowWinOrLoseDelay", &GateView::ShowWinOrLoseDelay);
    PawnView::RegisterType();
    auto& gem = registry.Register<GemTriggerEffect>("GemTriggerEffect", engine::PhaseNone);
    engine::AddField(gem, "Colors", &GemTriggerEffect::Colors);
    engine::AddField(gem, "Root", &GemTriggerEffect::Root);
    engine::AddField(gem, "UnitScale", &GemTriggerEffect::UnitScale);
    engine::AddField(gem, "DespawnInterval", &GemTriggerEffect::DespawnInterval);
    auto& chest = registry.Register<FoodIronChestFlyAnimation>("FoodIronChestFlyAnimation", engine::PhaseNone);
    engine::AddField(chest, "ChestTransform", &FoodIronChestFlyAnimation::ChestTransform);
    engine::AddField(chest, "FoodIronTransform", &FoodIronChestFlyAnimation::FoodIronTransform);
}
