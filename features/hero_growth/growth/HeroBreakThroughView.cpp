/*
 * Draws a hero before and after a breakthrough and starts the breakthrough on request. SetData
 * stores the hero id in the model, Refresh fills the widgets from the model's preview and rebuilds
 * the cost rows once their prototype is delivered, and the button goes through
 * BreakThroughBtnClick to DoBreakThrough, with a confirmation in between when a consumed hero has
 * been raised. Callbacks that may run later hold the view through a Ref and do nothing when it is
 * gone. Listeners are attached on enable and detached on disable.
 */
#include "features/hero_growth/growth/HeroBreakThroughView.h"

#include <memory>
#include <optional>

#include "base/CompositeFormat.h"
#include "features/buildings/widgets/CostItemBox.h"
#include "features/hero_growth/commands/HeroBreakThroughCommand.h"
#include "features/hero_growth/growth/HeroTroopStar.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/ui/FloatTarget.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/rules/CostItem.h"
#include "gamedata/units/GdsHero.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"
#include "platform/engine/pool/ObjectPool.h"
#include "player/HeroData.h"
#include "player/UserData.h"
#include "ui/cards/HeroMVOBase.h"
#include "ui/cards/SmallSkillRect.h"
#include "ui/facade/ViewHelper.h"
#include "ui/params/HeroGrowthParams.h"
#include "ui/widgets/CommonLoadSkeletonComponent.h"
#include "ui/widgets/FloatView.h"
#include "ui/widgets/FloatViewManager.h"
#include "ui/widgets/FloatViewType.h"

using PlinthUtils::Utility;

namespace {

// Formats a stat gain: an attack going from 1000 to 1200 gives "(+200)".
std::string BreakThroughChange(int32_t difference) { return base::Format("(+{0})", difference); }

std::string LevelText(int32_t level) { return I18N::GetString("ui_level") + " " + std::to_string(level); }

}  // namespace

void HeroBreakThroughView::SetData(const std::any& param) {
    // The pointer form of any_cast yields null on another type instead of throwing. The type must
    // match exactly, so a string literal stored in the any does not count as a std::string.
    if (const auto* id = std::any_cast<std::string>(&param)) ModelView().SetId(*id);
}

void HeroBreakThroughView::Refresh() {
    const HeroBreakThroughModelView& model = ModelView();
    // The model's update stops early without hero data or a design, leaving its After numbers
    // unset or old, so nothing may be drawn from them then.
    if (!model.HeroMVO || !model.HeroMVO->HeroData || !model.HeroMVO->GdsHero) return;
    const HeroMVOBase& mvo = *model.HeroMVO;
    Utility::SetTextContent(NameText, mvo.HeroDisplayName);
    if (HeroTroopStar* star = Star.Get()) star->SetData(mvo.GdsHero, mvo.CanBreakThrough);

    Utility::SetTextContent(AfterAttack, model.AfterAttack);
    Utility::SetTextContent(AfterDefence, model.AfterDefense);
    Utility::SetTextContent(AfterHealth, model.AfterHealth);
    // The gain is measured against the base values, the same ones the model copies when there is
    // no later form, so such a hero shows "(+0)" on all three stats.
    Utility::SetTextContent(ChangeAttack, BreakThroughChange(model.AfterAttack - mvo.BaseAttack()));
    Utility::SetTextContent(ChangeDefence, BreakThroughChange(model.AfterDefense - mvo.BaseDefence()));
    Utility::SetTextContent(ChangeHealth, BreakThroughChange(model.AfterHealth - mvo.BaseHealth()));

    // The maximum and the reached ascension are two separate node lists, each given its own count.
    Utility::ShowNodeCount(&BeforeMaxAscension, mvo.MaxAscend);
    Utility::ShowNodeCount(&BeforeAscension, mvo.Ascend);
    Utility::SetTextContent(BeforeLevel, LevelText(mvo.CurrentLevel));
    Utility::SetTextContent(BeforeTeamCost, mvo.TeamCost);
    // A hero without a skill leaves the skill widget untouched.
    if (SmallSkillRect* skill = BeforeSkill.Get(); skill && mvo.GdsSkill)
        skill->SetData(*mvo.GdsSkill, mvo.HeroNature, mvo.SkillLevel);

    Utility::ShowNodeCount(&AfterMaxAscension, model.AfterMaxAscension);
    Utility::ShowNodeCount(&AfterAscension, model.AfterAscension);
    Utility::SetTextContent(AfterLevel, LevelText(model.AfterLevel));
    Utility::SetTextContent(AfterTeamCost, model.AfterTeamCost);
    // The later skill is drawn with the later form's element, which can differ from the current
    // one, but at the skill level the hero has now.
    if (SmallSkillRect* skill = AfterSkill.Get(); skill && model.AfterSkill)
        skill->SetData(*model.AfterSkill, model.AfterHeroElement, model.AfterSkillLevel);

    // Both a missing later form and missing player data leave CanBreakThrough false and so disable
    // the button.
    Utility::SetInteractable(BreakThroughBtn, model.CanBreakThrough);
    if (::CommonLoadSkeletonComponent* loader = CommonLoadSkeletonComponent.Get())
        loader->LoadHeroUiSkeleton(mvo.HeroId, true);

    // The rows of the previous drawing are despawned before the new prototype is requested, so
    // they do not stay on screen with old costs while it loads.
    ViewHelper::DespawnAll(&_costItems);
    engine::Ref<HeroBreakThroughView> self(this);
    CostItemBox::CostItemBoxTemplateAsync([self](CostItemBox* prototype) {
        HeroBreakThroughView* view = self.Get();
        if (!view || !prototype) return;
        engine::Node* parent = view->CostItemContent.Get();
        // The id and the cost list are read when the prototype arrives, not when it was requested,
        // so the rows follow whatever hero the model holds by then. The id is copied into the row
        // callback.
        const std::string heroId = view->ModelView().Id;
        view->RefreshItemList<CostItemBox, std::shared_ptr<CostItem>>(
            view->_costItems, &view->ModelView().BreakThroughCostItems, prototype,
            [heroId](CostItemBox* box, const std::shared_ptr<CostItem>& item) { box->SetData(item.get(), heroId); },
            parent,
            [prototype, parent]() -> CostItemBox* {
                // New rows come from the object pool; without a pool the factory returns null.
                engine::ObjectPool* pool = ViewHelper::Pool();
                return pool ? pool->Take(*prototype, parent) : nullptr;
            });
    });
}

void HeroBreakThroughView::BreakThroughBtnClick() {
    const std::shared_ptr<UserData> user = ModelView().UserData;
    if (!user) return;
    // Looks through the heroes that would be consumed and stops at the first raised one, so at
    // most one dialogue appears however many there are.
    for (const std::string& id : HeroBreakThroughCommand::GetBreakThroughCostHeroIds(*user, ModelView().Id)) {
        const HeroData* hero = user->GetHeroDataByGuid(id);
        // A hero at level 1 and ascension 1 passes without a warning; level 5 at ascension 1
        // triggers it, and so does level 1 at ascension 2. Ids that the player data does not know
        // are skipped.
        if (!hero || (hero->Level <= 1 && hero->AscensionLevel < 2)) continue;
        engine::Ref<HeroBreakThroughView> self(this);
        ViewHelper::ShowCommonDialogue(I18N::GetString("quest_over_title"),
                                       I18N::GetString("ui_break_through_attention_desc"),
                                       I18N::GetString("ui_confirm"), I18N::GetString("ui_cancel"), true, [self] {
                                           // The dialogue can outlast the page, so confirming does
                                           // nothing once the view is gone.
                                           if (HeroBreakThroughView* view = self.Get()) view->DoBreakThrough();
                                       });
        // The breakthrough now waits for the confirmation; falling through would start it at once.
        return;
    }
    DoBreakThrough();
}

void HeroBreakThroughView::DoBreakThrough() {
    const HeroBreakThroughModelView& model = ModelView();
    // The id and the cost are taken into locals before CloseMethod, so the call after it reads
    // nothing from the view or its model. The shared pointer also keeps the cost alive on its own.
    const std::string heroId = model.Id;
    const GdsHero* design = model.HeroMVO ? model.HeroMVO->GdsHero : nullptr;
    // With no id or no design the page stays open and nothing is started.
    if (heroId.empty() || !design) return;
    const std::shared_ptr<Cost> consume = design->BreakConsumeCost;
    CloseMethod();
    ViewHelper::ShowHeroLevelUpViewAsync(ViewType::HeroBreakThrough, heroId, std::nullopt, consume, std::nullopt,
                                         nullptr, false);
}

void HeroBreakThroughView::InfoClick(FloatViewAlignmentType alignment, float disX, float disY) {
    // The target is resolved now but held as a NodeRef, because the float window arrives through a
    // callback. Without an info element the reference is null.
    engine::NodeRef target = DetailFloatTarget.Get() ? DetailFloatTarget->GetNode() : nullptr;
    ViewHelper::ShowNormalFloatWindow(FloatViewType::Normal, [target, alignment, disX, disY](FloatView* tip) {
        if (!tip) return;
        tip->NormalSetData(target.Get(), FloatViewManager::GetAttrNameByEnum(GameAttrEnum::HeroBreakThrough),
                           FloatViewManager::GetAttrDescByEnum(GameAttrEnum::HeroBreakThrough), alignment, disX, disY);
    });
}

void HeroBreakThroughView::BeforeBaseOnEnable() {
    // The info element keeps this handler as a plain member, so the handler holds the view weakly
    // through a Ref and is cleared again on disable.
    if (FloatTarget* info = DetailFloatTarget.Get())
        info->ClickDownEvent = [self = engine::Ref<HeroBreakThroughView>(this)](FloatViewAlignmentType alignment,
                                                                                float disX, float disY) {
            if (HeroBreakThroughView* view = self.Get()) view->InfoClick(alignment, disX, disY);
        };
    buttonToken_ = Utility::AddButtonClickListener(BreakThroughBtn, [this] { BreakThroughBtnClick(); });
}

void HeroBreakThroughView::BeforeBaseOnDisable() {
    // The info element may already be gone at this point, hence the test before its handler is
    // cleared.
    if (FloatTarget* info = DetailFloatTarget.Get()) info->ClickDownEvent = nullptr;
    Utility::RemoveButtonClickListener(BreakThroughBtn, buttonToken_);
    buttonToken_ = 0;
}

void HeroBreakThroughView::Register() {
    using T = HeroBreakThroughView;
    // The component type is registered under the class name, not under Name, which is the page
    // name used to look up the path and layer. This string and the one in the next line must stay
    // equal, or the check no longer stops a second registration.
    if (engine::ComponentRegistry::Instance().Find("HeroBreakThroughView")) return;
    auto& type = RegisterScreenType<T>("HeroBreakThroughView");
// Turns the member's name into the registered field name, so renaming a member also renames the
// field it is registered under.
#define PL_FIELD(name) engine::AddField(type, #name, &T::name)
    PL_FIELD(NameText);
    PL_FIELD(DetailFloatTarget);
    PL_FIELD(Star);
    PL_FIELD(AfterAttack);
    PL_FIELD(ChangeAttack);
    PL_FIELD(AfterDefence);
    PL_FIELD(ChangeDefence);
    PL_FIELD(AfterHealth);
    PL_FIELD(ChangeHealth);
    PL_FIELD(BeforeMaxAscension);
    PL_FIELD(BeforeAscension);
    PL_FIELD(BeforeLevel);
    PL_FIELD(BeforeTeamCost);
    PL_FIELD(BeforeSkill);
    PL_FIELD(AfterMaxAscension);
    PL_FIELD(AfterAscension);
    PL_FIELD(AfterLevel);
    PL_FIELD(AfterTeamCost);
    PL_FIELD(AfterSkill);
    PL_FIELD(CostItemContent);
    PL_FIELD(BreakThroughBtn);
    PL_FIELD(CommonLoadSkeletonComponent);
#undef PL_FIELD
}
