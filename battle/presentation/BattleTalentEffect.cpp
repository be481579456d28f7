/*
 * Fills and plays the talent banner. SetData resets the animator and fills the icon and name pair
 * that UseForHero selects; StartShow then plays the banner through a routine that fires the two
 * triggers in turn. SetData alone does not show anything.
 */
#include "battle/presentation/BattleTalentEffect.h"

#include "foundation/I18N.h"
#include "foundation/game/GetSpriteUtil.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/RequiredRecord.h"
#include "gamedata/units/GdsTalent.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/render/Renderers.h"

void BattleTalentEffect::Fire(int32_t trigger, const char* name) {
    if (engine::Animator* animator = Animator.Get()) animator->SetTrigger(trigger, name);
}

void BattleTalentEffect::SetData(const std::string& talentPointId) {
    // Fired before the lookup, so the banner is reset even when the record is missing and the
    // lookup throws.
    Fire(Default, "Default");
    const GdsTalentPoint& record = RequiredRecord(GdsManager::IdTalentPointDictionary, talentPointId);
    const std::string name = I18N::GetString(record.DisplayName);
    if (UseForHero) {
        engine::Ref<engine::Image> image = TalentIconImg;
        GetSpriteUtil::GetSpriteAsync(
            IconRoot + record.Icon,
            [image](const engine::AssetRef& sprite, engine::Object* owner) {
                // The sprite may arrive much later, so it is assigned only if the owner passed in
                // is non-null and the image still resolves.
                if (engine::Image* live = image.Get(); owner && live) live->sprite = sprite;
            },
            this);
        if (engine::AdvancedTextUi* text = TalentNameUI.Get()) text->text = name;
    } else {
        engine::Ref<engine::SpriteRenderer> renderer = TalentIconSprite;
        GetSpriteUtil::GetSpriteAsync(
            IconRoot + record.Icon,
            [renderer](const engine::AssetRef& sprite, engine::Object* owner) {
                if (engine::SpriteRenderer* live = renderer.Get(); owner && live) live->sprite = sprite;
            },
            this);
        if (engine::AdvancedText* text = TalentName.Get()) text->text = name;
    }
}

void BattleTalentEffect::StartShow() {
    // Without this stop an older routine would end the new show early: started at 0 s and again at
    // 1.5 s, the first would fire "Default" at about 2 s, half a second into the second.
    _showCor.Stop();
    _showCor = StartRoutine(ShowRoutine());
}

engine::Routine BattleTalentEffect::ShowRoutine() {
    // The frame in between keeps "Show" apart from the "Default" that SetData fires when both are
    // called in the same frame.
    co_await engine::NextFrame();
    Fire(Show, "Show");
    co_await engine::WaitForSeconds(ShowSeconds);
    Fire(Default, "Default");
}

void BattleTalentEffect::RegisterType() {
    auto& type =
        engine::ComponentRegistry::Instance().Register<BattleTalentEffect>("BattleTalentEffect", engine::PhaseNone);
    engine::AddField(type, "TalentIconImg", &BattleTalentEffect::TalentIconImg);
    engine::AddField(type, "TalentIconSprite", &BattleTalentEffect::TalentIconSprite);
    engine::AddField(type, "TalentNameUI", &BattleTalentEffect::TalentNameUI);
    engine::AddField(type, "TalentName", &BattleTalentEffect::TalentName);
    engine::AddField(type, "UseForHero", &BattleTalentEffect::UseForHero);
    engine::AddField(type, "Animator", &BattleTalentEffect::Animator);
}
