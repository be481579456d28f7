/*
 * Plays the level-up as a sequence and draws the result when two flags agree: showResult_, set by
 * the end of CardsRoutine or by a skip, and the model's GetResultSuccess, set by the reply.
 * SetData resets the nodes and hands the request to the model; the first Refresh starts the card
 * animation, and later ones reach DrawResults when both flags hold. Enabling resets the view's
 * flags and binds the buttons and the reply event; disabling undoes those bindings and destroys
 * the spawned cards and effects.
 */
#include "features/hero_growth/troop/TroopLevelUpResultView.h"

#include <utility>

#include "base/CompositeFormat.h"
#include "battle/flow/BattleFeatureHooks.h"
#include "battle/flow/TutorialStepEventEnum.h"
#include "features/hero_growth/growth/EatHeroCardEffect.h"
#include "features/sound/SoundManager.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/game/GetSpriteUtil.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsTroop.h"
#include "net/CommandChangeInfo.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/tween/Tweens.h"
#include "ui/cards/HeroResourceConfig.h"
#include "ui/respond/ViewRespondListener.h"

using PlinthUtils::Utility;

namespace {

void SetTroopResultText(const engine::Ref<engine::Text>& text, const std::string& value) {
    Utility::SetTextContent(text, value);
}

}  // namespace

void TroopLevelUpResultView::SetData(const std::any& param) {
    auto record = UiViewParam::ParamAs<TroopLevelUpResultViewParam>(param);
    if (!record) return;
    // The nodes go back to their starting state before the model gets the data, because the
    // model's SetData raises its change event while it runs.
    Utility::SetActive(InfoPanel, false);
    Utility::SetActive(EffectContent, true);
    Utility::SetActive(EatTroopContent, true);
    if (engine::Button* skip = SkipProcessButton.Get()) skip->GetNode()->SetActive(false);
    Utility::SetActive(CloseNode, false);
    ModelView().SetData(record->ViewType, record->HeroId, record->ExpHeroIdList);
}

void TroopLevelUpResultView::PreparePreLoadResources() {
    // cardUnit_ marks the three templates as queued, so a second call adds none. Each unit is
    // taken from the back of the list right after its own add; another add in between would pair
    // the wrong template.
    if (cardUnit_) return;
    AddPreloadTemplate(CardFlashPath);
    cardUnit_ = PreloadResourceUnits.back();
    AddPreloadTemplate(TroopEffectPath);
    troopEffectUnit_ = PreloadResourceUnits.back();
    AddPreloadTemplate(ResultEffectPath);
    resultEffectUnit_ = PreloadResourceUnits.back();
}

void TroopLevelUpResultView::AfterBaseOnEnable() {
    showResult_ = false;
    skip_ = false;
    played_ = false;
    replied_ = false;
    for (auto& group : CanvasGroup)
        if (engine::CanvasGroup* fade = group.Get()) fade->alpha = 0;
    auto bind = [this](const engine::Ref<engine::Button>& button, std::function<void()> action) {
        // Each listener's token is stored with its button so that BeforeBaseOnDisable can remove
        // exactly what was added; an unset button is passed over.
        if (button.Get()) buttons_.emplace_back(button, Utility::AddButtonClickListener(button, std::move(action)));
    };
    bind(SkipProcessButton, [this] { SkipProcessButtonClick(); });
    // Left inert by the design; it skips like the skip control once the reply has arrived.
    bind(SkipAnimationButton, [this] {
        if (replied_) SkipProcessButtonClick();
    });
    // SetData hid the skip control; the reply brings it back.
    levelUp_ = ViewRespondListener::TroopLevelUpEvent.Subscribe([this](const CommandChangeInfo&) {
        replied_ = true;
        if (engine::Button* skip = SkipProcessButton.Get()) skip->GetNode()->SetActive(true);
    });
    BattleFeatureHooks::BroadcastTutorialStep(TutorialStepEventEnum::LeveledUpOpen);
}

void TroopLevelUpResultView::BeforeBaseOnDisable() {
    if (engine::Node* content = EatTroopContent.Get()) Utility::DestroyAllChildren(*content);
    cards_.clear();
    DestroyEffects();
    // Clearing the flag keeps a later refresh from drawing this reply's result again.
    ModelView().GetResultSuccess = false;
    for (auto& [button, token] : buttons_) Utility::RemoveButtonClickListener(button, token);
    buttons_.clear();
    if (SoundManager* sound = SoundManager::Instance.Get()) sound->AdaptionBgmVolume();
    levelUp_.Reset();
}

void TroopLevelUpResultView::DestroyEffects() {
    // The references are cleared as well, since DrawResults creates a result effect when its
    // reference is empty.
    for (engine::NodeRef* effect : {&troopEffect_, &resultEffect_}) {
        if (engine::Node* node = effect->Get()) engine::Engine::Current()->Destroy(node);
        *effect = nullptr;
    }
}

void TroopLevelUpResultView::Refresh() {
    TroopLevelUpResultModelView& model = ModelView();
    // The art and the card animation belong to the first refresh; without this guard each data
    // change, the reply included, would start CardsRoutine again.
    if (!played_) {
        played_ = true;
        if (const GdsTroop* troop = model.TargetGdsTroop) {
            for (auto& image : TroopAvatarImgs)
                GetSpriteUtil::GetSpriteAsync(
                    troop->Avatar,
                    [image](const engine::AssetRef& sprite, engine::Object*) { Utility::SetImageSprite(image, sprite); },
                    this);
            for (auto& image : TroopBorderImgs)
                HeroResourceConfig::GetTroopCardFrameSpriteAsyncV2(
                    troop->Element, [image](const engine::AssetRef& sprite) { Utility::SetImageSprite(image, sprite); },
                    this);
        }
        if (model.ViewType == ::ViewType::TroopLevelUp) {
            const engine::Template* source = cardUnit_ ? cardUnit_->Resource : nullptr;
            engine::Node* content = EatTroopContent.Get();
            if (source && content)
                RefreshItemList<EatHeroCardEffect, std::string>(
                    cards_, &model.ExpCardBaseIdList, nullptr,
                    [](EatHeroCardEffect* card, const std::string& id) { card->SetData(id, {}, ConsumeType::Troop); },
                    content, [source, content]() -> EatHeroCardEffect* {
                        return engine::Engine::Current()->Instantiate(*source, content)->GetComponent<EatHeroCardEffect>();
                    });
            // All cards are created up front but hidden, and CardsRoutine shows them one after
            // another.
            for (auto& card : cards_)
                if (EatHeroCardEffect* flash = card.Get()) flash->GetNode()->SetActive(false);
            StartRoutine(CardsRoutine());
        }
    }
    // Whichever of the animation and the reply finishes last triggers the refresh that passes this
    // test.
    if (model.GetResultSuccess && showResult_) DrawResults();
}

// With the default times three cards take 3 x 0.05 + 1.4 + 2.0 = 3.55 seconds until the result is
// allowed; with no cards it is 3.4. The waits use real time, so a paused or slowed game clock does
// not stretch them.
engine::Routine TroopLevelUpResultView::CardsRoutine() {
    for (auto& card : cards_) {
        if (EatHeroCardEffect* flash = card.Get()) flash->GetNode()->SetActive(true);
        co_await engine::WaitForSecondsRealtime(ShowSmallCardTime);
    }
    co_await engine::WaitForSecondsRealtime(ShowEffectTime);
    if (troopEffectUnit_ && troopEffectUnit_->Resource && TroopEffect.Get())
        troopEffect_ = engine::Engine::Current()->Instantiate(*troopEffectUnit_->Resource, TroopEffect.Get());
    co_await engine::WaitForSecondsRealtime(TroopEffectTime);
    showResult_ = true;
    // The close control comes up here even if the reply is still on its way; the numbers then
    // follow with the reply's refresh.
    Utility::SetActive(CloseNode, true);
    ModelView().Refresh();
}

void TroopLevelUpResultView::SkipProcessButtonClick() {
    // skip_ has to be set before the refresh, because DrawResults reads it to choose between full
    // opacity at once and the fade.
    skip_ = true;
    // Stopping the routines keeps CardsRoutine from spawning the troop effect after the skip.
    StopAllRoutines();
    Utility::SetActive(EatTroopContent, false);
    DestroyEffects();
    showResult_ = true;
    ModelView().Refresh();
}

void TroopLevelUpResultView::DrawAttributes() {
    const TroopLevelUpResultModelView& model = ModelView();
    // Every row is hidden first, so a kind the troop's table lacks stays hidden.
    for (const AttrChange& row : AttrChanges) Utility::SetActive(row.AttrNode, false);
    const GdsTroopAttributes* table =
        model.TargetGdsTroop ? OptionalRecord(GdsManager::IdTroopAttributesDictionary, model.TargetGdsTroop->Attributes)
                             : nullptr;
    if (!table) return;
    for (const auto& item : table->Attr) {
        if (!item) continue;
        const auto index = static_cast<size_t>(item->GdsEnumTroopAttr);
        // The enum value is the row index; a kind with no row on the screen is ignored.
        if (index >= AttrChanges.size()) continue;
        const AttrChange& row = AttrChanges[index];
        const int32_t before = item->GetBonusByInt(model.OldLevel);
        const int32_t after = item->GetBonusByInt(model.CurrentLevel);
        SetTroopResultText(row.AttrBeforeNumber, "+" + std::to_string(before) + "%");
        // A bonus of 30 before and 50 after shows +30% and then +50% in the Grown colour; an equal
        // bonus uses Unchanged.
        SetTroopResultText(row.AttrAfterNumber,
                           base::Format("<color={0}> +{1}%</color>", after > before ? Grown : Unchanged, after));
        Utility::SetActive(row.AttrNode, true);
    }
}

void TroopLevelUpResultView::DrawResults() {
    const TroopLevelUpResultModelView& model = ModelView();
    if (engine::Node* effect = troopEffect_.Get()) effect->SetActive(false);
    // The result effect is kept once created, so a repeated draw does not stack a second one.
    if (!resultEffect_.Get() && resultEffectUnit_ && resultEffectUnit_->Resource && TroopEffect.Get())
        resultEffect_ = engine::Engine::Current()->Instantiate(*resultEffectUnit_->Resource, TroopEffect.Get());
    SetTroopResultText(MaxLevelText, I18N::GetString("ui_level_max"));
    SetTroopResultText(LevelKeyText, I18N::GetString("ui_level"));
    SetTroopResultText(CurrentLevel, std::to_string(model.CurrentLevel));
    SetTroopResultText(ChangeLevel, base::Format("(+{0})", model.ChangeLevel));
    SetTroopResultText(ChangeExp, base::Format("(+{0})", model.ChangeExp));
    const bool atMax = model.CurrentLevel == model.CurrentMaxLevel;
    SetTroopResultText(ExpSliderText, atMax ? I18N::GetString("ui_level_max")
                                            : base::Format("({0}/{1})", model.CurrentExp, model.CurrentMaxExp));
    // A bar length of 0 counts as full, which also avoids dividing by zero. Otherwise 40 of 100
    // gives 0.4; the casts matter, as integer division would give 0.
    Utility::SetSlider(ExpSlider, atMax || model.CurrentMaxExp == 0
                                      ? 1.0f
                                      : static_cast<float>(model.CurrentExp) / static_cast<float>(model.CurrentMaxExp));
    if (engine::Text* maxText = MaxLevelText.Get()) maxText->GetNode()->SetActive(atMax);
    // Element values count from 1 here and the nodes from 0: element 1 turns on node 0, and
    // element 0 turns on none.
    if (model.TargetGdsTroop)
        for (size_t i = 0; i < TroopBgEffect.size(); ++i)
            Utility::SetActive(TroopBgEffect[i],
                               static_cast<int32_t>(i) == static_cast<int32_t>(model.TargetGdsTroop->Element) - 1);
    DrawAttributes();
    // The panel is turned on before the groups are visited, since a group under an inactive parent
    // is not active in the hierarchy and would be passed over.
    Utility::SetActive(InfoPanel, true);
    if (engine::Button* skip = SkipProcessButton.Get()) skip->GetNode()->SetActive(false);
    // A skip may have stopped CardsRoutine before it showed CloseNode, so the node is shown here.
    if (skip_) {
        for (auto& group : CanvasGroup)
            if (engine::CanvasGroup* fade = group.Get(); fade && fade->GetNode()->ActiveInHierarchy()) fade->alpha = 1;
        Utility::SetActive(CloseNode, true);
        return;
    }
    StartRoutine(FadeRoutine());
}

// Each fade lasts 1 second but the next starts after ShowTime, 0.5 by default, so neighbours
// overlap: three active groups start at 0, 0.5 and 1.0 and end at 2.0. Inactive groups cost no
// wait.
engine::Routine TroopLevelUpResultView::FadeRoutine() {
    for (auto& group : CanvasGroup) {
        engine::CanvasGroup* fade = group.Get();
        if (!fade || !fade->GetNode()->ActiveInHierarchy()) continue;
        engine::TweenFade(*fade, 1.0f, FadeTime)->SetIgnoreTimeScale();
        co_await engine::WaitForSecondsRealtime(ShowTime);
    }
}

void TroopLevelUpResultView::CloseMethod() {
    BattleFeatureHooks::BroadcastTutorialStep(TutorialStepEventEnum::TroopLevelUp);
    AbstractUiViewBase::CloseMethod();
}

void TroopLevelUpResultView::Register() {
    using engine::AddField;
    using V = TroopLevelUpResultView;
    // Screen templates refer to the fields by these strings, so renaming one cuts the link to the
    // templates that set it. TroopEffectTime and FadeTime are constants and cannot be set this
    // way.
    auto& type = RegisterScreenType<V>(Name);
    AddField(type, "ShowTime", &V::ShowTime);
    AddField(type, "ShowSmallCardTime", &V::ShowSmallCardTime);
    AddField(type, "ShowEffectTime", &V::ShowEffectTime);
    AddField(type, "SkipAnimationButton", &V::SkipAnimationButton);
    AddField(type, "SkipProcessButton", &V::SkipProcessButton);
    AddField(type, "EffectContent", &V::EffectContent);
    AddField(type, "InfoPanel", &V::InfoPanel);
    AddField(type, "CurrentLevel", &V::CurrentLevel);
    AddField(type, "ChangeLevel", &V::ChangeLevel);
    AddField(type, "ChangeExp", &V::ChangeExp);
    AddField(type, "ExpSliderText", &V::ExpSliderText);
    AddField(type, "LevelKeyText", &V::LevelKeyText);
    AddField(type, "MaxLevelText", &V::MaxLevelText);
    AddField(type, "ExpSlider", &V::ExpSlider);
    AddField(type, "TroopBgEffect", &V::TroopBgEffect);
    AddField(type, "AttrChanges", &V::AttrChanges);
    AddField(type, "EatTroopContent", &V::EatTroopContent);
    AddField(type, "TroopEffect", &V::TroopEffect);
    AddField(type, "CloseNode", &V::CloseNode);
    AddField(type, "CanvasGroup", &V::CanvasGroup);
    AddField(type, "TroopAvatarImgs", &V::TroopAvatarImgs);
    AddField(type, "TroopBorderImgs", &V::TroopBorderImgs);
}
