/*
 * Shows the outcome of a battle by activating one of three roots and playing its sound. SetData
 * stores the end type, Refresh passes it to ShowRoutine, and disabling the pop-up clears it. The
 * routine keeps the node at scale zero for one frame while the roots are switched.
 */
#include "battle/scene/WinOrLosePopup.h"

#include "base/Exceptions.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "startup/boot/StartupHooks.h"

namespace {

// A root that is not set is skipped.
void SetShown(const engine::NodeRef& root, bool shown) {
    if (engine::Node* node = root.Get()) node->SetActive(shown);
}

}  // namespace

std::string WinOrLosePopup::ViewPath() const { return RegisteredViewPath(ViewName()); }

UiLayerEnum WinOrLosePopup::ViewLayer() const { return RegisteredViewLayer(ViewName(), UiLayerEnum::Popup); }

void WinOrLosePopup::SetData(const std::any& param) {
    // The pointer form of any_cast gives null on a wrong type instead of throwing.
    const auto* type = std::any_cast<BattleEndType>(&param);
    if (!type) {
        engine::Log::Error("WinOrLosePopup: the open parameter is not a battle end type");
        return;
    }
    _battleEndType = *type;
    ModelView().SetData();
}

void WinOrLosePopup::Refresh() {
    // The type is passed by value, so the routine keeps its own copy when a disable resets the
    // member.
    if (_battleEndType) StartRoutine(ShowRoutine(*_battleEndType));
}

void WinOrLosePopup::AfterBaseOnDisable() { _battleEndType.reset(); }

engine::Routine WinOrLosePopup::ShowRoutine(BattleEndType battleEndType) {
    engine::Node* node = GetNode();
    // Set before the roots change, so the switch itself is not seen.
    node->Rect().localScale = engine::Vector3{0, 0, 0};
    SetShown(WinRoot, battleEndType == BattleEndType::Win);
    SetShown(LoseRoot, battleEndType == BattleEndType::Lose);
    SetShown(TimeOutRoot, battleEndType == BattleEndType::TimeOut);
    switch (battleEndType) {
        case BattleEndType::Win:
            StartupHooks::PlayBaseSound("BattleVictory");
            break;
        case BattleEndType::Lose:
        case BattleEndType::TimeOut:
            StartupHooks::PlayBaseSound("BattleDefeat");
            break;
        default:
            throw ArgumentOutOfRangeException("Specified argument was out of the range of valid values.",
                                              "battleEndType");
    }
    co_await engine::NextFrame{};
    node->Rect().localScale = engine::Vector3{1, 1, 1};
}

void WinOrLosePopup::RegisterType() {
    // A repeated call returns here, so the type and its fields are registered once.
    if (engine::ComponentRegistry::Instance().Find("WinOrLosePopup")) return;
    auto& type = RegisterScreenType<WinOrLosePopup>("WinOrLosePopup");
    engine::AddField(type, "WinRoot", &WinOrLosePopup::WinRoot);
    engine::AddField(type, "LoseRoot", &WinOrLosePopup::LoseRoot);
    engine::AddField(type, "TimeOutRoot", &WinOrLosePopup::TimeOutRoot);
}
