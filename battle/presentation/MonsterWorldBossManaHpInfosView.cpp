/*
 * Keeps a running damage total for one bound unit and redraws a layered bar from it. Binding
 * resets the total, the layer index and the bar; each health change of that unit then adds to the
 * total and derives the current layer and its fill from the whole sum. The total must be updated
 * before SetHp runs, because SetHp prints it while its argument only sets the fill.
 */
#include "battle/presentation/MonsterWorldBossManaHpInfosView.h"

#include <cstdlib>

#include "base/Wrapping.h"
#include "foundation/I18N.h"
#include "foundation/ui/ShowChangingProgress.h"
#include "gamedata/records/towers/GdsWorldBoss.h"
#include "gamedata/store/GdsManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"

namespace {

constexpr const char* kDamageText = "ui_damage_in_fight";

}  // namespace

int32_t MonsterWorldBossManaHpInfosView::BattleBlood() {
    const GdsWorldBoss* boss = GdsManager::GdsWorldBoss();
    return boss ? boss->BattleBlood : 0;
}

void MonsterWorldBossManaHpInfosView::SetBarToZero() {
    if (ShowChangingProgress* bar = HpProgress.Get()) {
        // Routines stop first, so that one still running on the bar cannot move it off 0
        // afterwards.
        bar->StopAllRoutines();
        bar->SetValueDirectly(0);
    }
}

void MonsterWorldBossManaHpInfosView::SetWarrior(UnitPtr unit) {
    ManaHpProgress::SetWarrior(std::move(unit));
    _totalDamage = 0;
    _bloodIndex = 0;
    _hp = 0;
    // Set after the base binding, so MaxHp ends up as the layer size, which SetHp divides by.
    MaxHp = BattleBlood();
    if (engine::Text* text = HpText.Get()) text->text = I18N::GetString(kDamageText) + "0";
    SetBarToZero();
}

void MonsterWorldBossManaHpInfosView::SetHp(int32_t hp) {
    _hp = hp;
    if (ShowChangingProgress* bar = HpProgress.Get())
        // A layer size of 0 or less (a broken record) leaves the bar empty rather than dividing by it.
        bar->SetValue(MaxHp > 0 ? static_cast<float>(hp) / static_cast<float>(MaxHp) : 0.0f);
    if (engine::Text* text = HpText.Get()) text->text = I18N::GetString(kDamageText) + std::to_string(_totalDamage);
}

void MonsterWorldBossManaHpInfosView::OnWarriorHpChange(const std::string& guid, int32_t damage) {
    if (!IsOwnUnit(guid)) return;
    // The sign is dropped: -30 and 30 both add 30.
    _totalDamage = base::WrapAdd(_totalDamage, damage < 0 ? base::WrapNeg(damage) : damage);
    const int32_t blood = BattleBlood();
    int32_t a = _totalDamage;
    int32_t i = 0;
    if (blood > 0) {
        // Whole layers as a division: the count of subtractions while a > blood.
        if (a > blood) {
            // The -1 keeps an exactly filled layer full instead of opening an empty one. With
            // blood 100, a total of 200 gives i = 1, a = 100, and 250 gives i = 2, a = 50.
            i = (a - 1) / blood;
            a -= i * blood;
        }
    } else {
        // Without a layer size the meter would count layers forever: it keeps one endless layer.
        engine::Log::Error("MonsterWorldBossManaHpInfosView: the world boss's BattleBlood is " + std::to_string(blood) +
                           "; the damage meter shows one layer");
    }
    if (i == 0) {
        SetHp(a);
        return;
    }
    // Emptied once per new layer, even if one hit crosses several, so the fill restarts from 0;
    // further hits in the same layer continue from the present fill.
    if (i > _bloodIndex) {
        SetBarToZero();
        _bloodIndex = i;
    }
    SetHp(a);
    const auto n = static_cast<int32_t>(HpColorList.size());
    if (n == 0) return;
    const int32_t c = i % n;
    engine::Image* fill = HpSliderFill.Get();
    if (fill) fill->color = HpColorList[static_cast<size_t>(c)];
    if (engine::Image* behind = HpSliderFillArea.Get()) {
        if (fill) behind->sprite = fill->sprite;
        // Colours cycle: with three, layer 3 uses colour 0 over colour 2, and layer 4 uses colour
        // 1 over colour 0.
        behind->color = HpColorList[static_cast<size_t>((c == 0 ? n : c) - 1)];
    }
}

void MonsterWorldBossManaHpInfosView::RegisterType() {
    auto& type = engine::ComponentRegistry::Instance().Register<MonsterWorldBossManaHpInfosView>(
        "MonsterWorldBossManaHpInfosView", engine::PhaseNone);
    AddFields(type);
    engine::AddField(type, "HpColorList", &MonsterWorldBossManaHpInfosView::HpColorList);
    engine::AddField(type, "HpSliderFill", &MonsterWorldBossManaHpInfosView::HpSliderFill);
    engine::AddField(type, "HpSliderFillArea", &MonsterWorldBossManaHpInfosView::HpSliderFillArea);
}
