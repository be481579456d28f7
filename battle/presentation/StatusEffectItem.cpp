/*
 * Turns a buff's view object into one row of icon and text. SetData starts the icon load and sets
 * the text that Description builds; Description touches no widget, so it can be called without a
 * row. It copies the buff's numbers into BuffDescParams, lets HeroUtil write the main sentence and
 * then appends the extra parts that the record's fields select.
 */
#include "battle/presentation/StatusEffectItem.h"

#include "base/CompositeFormat.h"
#include "battle/model/units/BattleBuff.h"
#include "battle/model/units/BattleUnit.h"
#include "battle/presentation/BattleBuffModelViewObject.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/game/GetSpriteUtil.h"
#include "gamedata/skills/GdsBattleBuff.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "ui/cards/BuffDescParams.h"
#include "ui/cards/HeroUtil.h"

namespace {

// Records at or above this many turns last the whole battle and show no turns left.
constexpr int32_t kLastingTurns = 9999;
// Looked for as a part of CoverType, so a record may carry it among other words.
constexpr std::string_view kBuffCount = "buff_count";
constexpr const char* kUndispellableColor = "#9ce3ff";

// A colour without an entry counts as 0; find is used so that reading never adds one.
int32_t Pawns(const BattleBuffModelViewObject& buff, ElementEnum element) {
    auto it = buff.PawnNumDic.find(element);
    return it == buff.PawnNumDic.end() ? 0 : it->second;
}

}  // namespace

std::string StatusEffectItem::Description(const BattleBuffModelViewObject& buff) {
    const GdsBattleBuff* record = buff.GdsBattleBuff;
    if (!record) return {};
    BuffDescParams params;
    params.GdsBattleBuff = record;
    params.BuffLevel = buff.Level;
    params.CasterBaseAtk = buff.CasterBaseAtk;
    params.CasterMaxHP = buff.CasterMaxHP;
    params.TargetMaxHP = buff.TargetMaxHP;
    params.Multiply = buff.Multiply;
    // A buff whose target is gone counts as having no helpful buffs.
    params.HelpfulBuffCount = buff.Target ? buff.Target->HelpfulBuffCount() : 0;
    params.YellowPawnNum = Pawns(buff, ElementEnum::Yellow);
    params.PurplePawnNum = Pawns(buff, ElementEnum::Purple);
    params.RedPawnNum = Pawns(buff, ElementEnum::Red);
    params.BluePawnNum = Pawns(buff, ElementEnum::Blue);
    params.GreenPawnNum = Pawns(buff, ElementEnum::Green);
    params.LeftTurns = buff.LeftTurn;
    params.StackableValue = static_cast<int32_t>(buff.StackableValue);
    // The turn the buff is in, counted from 1: with 3 total turns, 3 left gives 1 and 1 left gives
    // 3.
    params.BuffTurn = buff.TotalTurn - buff.LeftTurn + 1;

    std::string text = HeroUtil::GetBuffDescription(params);
    if (record->Turns <= kLastingTurns) text += I18N::GetString("ui_turn_left", {buff.LeftTurn});
    if (!record->IsPossibleToDispel)
        text += I18N::GetString("undispellable") + base::Format(" <color={0}></color>", kUndispellableColor);
    if (record->CoverType.find(kBuffCount) != std::string::npos) {
        // Counts the target's live buffs by dispel type, skipping empty entries and buffs without
        // a record: two Helpful and one other give 2. Without a target the part is still appended,
        // with 0.
        int32_t helpful = 0;
        if (buff.Target)
            for (const auto& live : buff.Target->BuffList)
                if (live && live->GdsBattleBuff && live->GdsBattleBuff->DispelType == BuffDispelType::Helpful)
                    ++helpful;
        text += I18N::GetString("ui_buffs_active", {helpful});
    }
    return text;
}

void StatusEffectItem::SetData(const std::shared_ptr<BattleBuffModelViewObject>& buff) {
    // A null buff leaves the row's icon and text as they were.
    if (!buff) return;
    // Without a record no icon is requested, and the text below becomes empty.
    if (buff->GdsBattleBuff) {
        engine::Ref<engine::Image> icon = BuffIcon;
        GetSpriteUtil::GetSpriteAsync(
            buff->GdsBattleBuff->Icon,
            [icon](const engine::AssetRef& sprite, engine::Object* owner) {
                // The sprite is applied only while both the owner passed back by the loader and
                // the image still exist.
                if (engine::Image* live = icon.Get(); owner && live) live->sprite = sprite;
            },
            this);
    }
    PlinthUtils::Utility::SetTextContent(Desc, Description(*buff));
}

void StatusEffectItem::RegisterType() {
    auto& type =
        engine::ComponentRegistry::Instance().Register<StatusEffectItem>("StatusEffectItem", engine::PhaseNone);
    engine::AddField(type, "BuffIcon", &StatusEffectItem::BuffIcon);
    engine::AddField(type, "Desc", &StatusEffectItem::Desc);
}
