/*
 * Shows a hero before and after its next ascension, with the resources and items the step needs,
 * and starts the ascension. SetData hands the hero's id to the model, Refresh writes the model's
 * numbers into the widgets, and RefreshNeeds fills the rows, whose state then decides whether the
 * button is open. A press goes through the resource check to Ascend, which closes the page and
 * opens the level-up view. Closing without ascending leads back to the hero's detail page.
 */
#include "features/hero_growth/growth/AscensionPageView.h"

#include <memory>

#include "ui/widgets/ComponentTemplateAsync.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/ui/ColorUtil.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/settings/BuildingEnum.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "ui/cards/HeroMVOBase.h"
#include "ui/cards/SmallSkillRect.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/IView.h"
#include "ui/params/GrowthPageParams.h"
#include "ui/params/HeroGrowthParams.h"
#include "ui/widgets/CommonLoadSkeletonComponent.h"
#include "ui/widgets/LabelButton.h"

using PlinthUtils::Utility;

namespace {

// A difference of 12 reads "(+12)". At the highest ascension the new stats equal the current ones,
// so it reads "(+0)".
std::string Change(int32_t difference) { return "(+" + std::to_string(difference) + ")"; }

}  // namespace

// Takes either a bare hero id or a record that also carries the list to browse on return; any
// other parameter changes nothing. A bare id drops the list of an earlier opening. The return flag
// is set again here because Ascend clears it.
void AscensionPageView::SetData(const std::any& param) {
    if (const auto* id = std::any_cast<std::string>(&param)) {
        _returnToDetail = true;
        _returnList.reset();
        ModelView().SetId(*id);
    } else if (const std::shared_ptr<AscensionPageViewParamList> record =
                   UiViewParam::ParamAs<AscensionPageViewParamList>(param)) {
        _returnToDetail = true;
        _returnList = record->IdList;
        ModelView().SetId(record->HeroId);
    }
}

void AscensionPageView::HeroAscendNeedItemTemplateAsync(std::function<void(HeroAscendNeedItem*)> callback) {
    ComponentTemplateAsync<HeroAscendNeedItem>(_heroAscendNeedItemTemplateField, HeroAscendNeedItemTemplatePath,
                                               std::move(callback));
}

void AscensionPageView::Refresh() {
    const AscensionPageModelView& model = ModelView();
    if (!model.HeroMVO || !model.HeroMVO->HeroData) return;
    const HeroMVOBase& mvo = *model.HeroMVO;
    const std::string level = I18N::GetString("ui_level");
    Utility::SetTextContent(BeforeHeroLevel, level + " " + std::to_string(mvo.CurrentLevel));
    // The level after ascending is 1, which is also the level the model uses for the new stats.
    Utility::SetTextContent(AfterHeroLevel, level + " 1");
    Utility::SetTextContent(BeforeHeroName, mvo.HeroDisplayName);
    Utility::SetTextContent(AfterHeroName, mvo.HeroDisplayName);
    Utility::ShowNodeCount(&BeforeHeroStar, mvo.Star);
    Utility::ShowNodeCount(&AfterHeroStar, mvo.Star);
    Utility::ShowNodeCount(&BeforeHeroMaxAscensions, mvo.MaxAscend);
    Utility::ShowNodeCount(&AfterHeroMaxAscensions, mvo.MaxAscend);
    Utility::ShowNodeCount(&BeforeHeroRealAscensions, mvo.Ascend);
    // At the highest ascension both sides show the same count, as there is no next step.
    Utility::ShowNodeCount(&AfterHeroRealAscensions, model.IsMaxAscension ? mvo.Ascend : mvo.Ascend + 1);
    Utility::SetTextContent(BeforeHeroAttack, mvo.BaseAttack());
    Utility::SetTextContent(BeforeHeroDefence, mvo.BaseDefence());
    Utility::SetTextContent(BeforeHeroHealth, mvo.BaseHealth());
    Utility::SetTextContent(AfterHeroAttack, model.NewAttack);
    Utility::SetTextContent(AfterHeroDefence, model.NewDefence);
    Utility::SetTextContent(AfterHeroHealth, model.NewHealth);
    Utility::SetTextContent(AttackChange, Change(model.NewAttack - mvo.BaseAttack()));
    Utility::SetTextContent(DefenceChange, Change(model.NewDefence - mvo.BaseDefence()));
    Utility::SetTextContent(HealthChange, Change(model.NewHealth - mvo.BaseHealth()));
    Utility::SetTextContent(BeforeHeroTeamCost, mvo.TeamCost);
    Utility::SetTextContent(AfterHeroTeamCost, model.NewTeamCost);
    if (mvo.GdsSkill) {
        if (SmallSkillRect* before = BeforeHeroSkill.Get()) before->SetData(*mvo.GdsSkill, mvo.HeroNature, model.CurrLevel);
        if (SmallSkillRect* after = AfterHeroSkill.Get()) after->SetData(*mvo.GdsSkill, mvo.HeroNature, model.NextLevel);
    }
    Utility::SetTextContent(PlayerFoodNumber, model.FoodNumber);
    // The member has the same name as its type and hides it here, so the leading :: is needed to
    // name the type.
    if (::CommonLoadSkeletonComponent* loader = CommonLoadSkeletonComponent.Get())
        loader->LoadHeroUiSkeleton(mvo.HeroId, true);
    RefreshNeeds();
}

void AscensionPageView::RefreshNeeds() {
    // Refresh can run many times while the page is open, so the old rows go first; otherwise each
    // run would add another set.
    ViewHelper::DespawnAll(&_needResourceList);
    ViewHelper::DespawnAll(&_needItemList);
    // Until the rows are filled the button waits in its closed state.
    RefreshButton();
    // The rows may be filled after the page is gone. Both callbacks therefore hold a reference
    // they can test, not a bare this.
    engine::Ref<AscensionPageView> self(this);
    HeroAscendNeedItem::FillRows(
        &HeroAscendNeedItemTemplateAsync,
        [self]() -> std::optional<HeroAscendNeedItem::RowsTarget> {
            // The target is read when the rows are about to be filled, so they use the model's
            // cost at that time. An empty result means there is no page left to fill.
            AscensionPageView* view = self.Get();
            if (!view) return std::nullopt;
            return HeroAscendNeedItem::RowsTarget{&view->_needResourceList, &view->_needItemList,
                                                  view->NeedMaterialContent.Get(),
                                                  view->ModelView().RequireCostAndDependent};
        },
        [self] {
            if (AscensionPageView* view = self.Get()) view->RefreshButton();
        });
}

// A string that does not parse as a colour leaves the tip's colour as it was.
void AscensionPageView::SetTipColor(const char* html) {
    if (engine::Text* tip = AscendBtnTips.Get())
        if (const std::optional<engine::Color> color = ColorUtil::TryParseHtmlString(html)) tip->color = *color;
}

// Runs both before the rows are filled and after, so it sets the tip colour and the button anew
// each time. With a required level of 30, a hero at 29 gets the warning colour and a closed
// button. At the highest ascension the button is closed too, but the tip keeps its normal colour.
void AscensionPageView::RefreshButton() {
    const AscensionPageModelView& model = ModelView();
    Utility::SetTextContent(AscendBtnTips, model.RequireLevel);
    SetTipColor(CanAscendColor);
    LabelButton* button = AscendBtn.Get();
    const int32_t level = model.HeroMVO ? model.HeroMVO->CurrentLevel : 0;
    if (model.IsMaxAscension || level < model.RequireLevel) {
        if (!model.IsMaxAscension) SetTipColor(CannotAscendColor);
        if (button) button->SetInteractable(false);
        return;
    }
    // Only the item rows count here. A short resource leaves the button open, because the press
    // then offers a way to get the missing amount.
    if (button) button->SetInteractable(HeroAscendNeedItem::AllEnough(_needItemList));
}

// The first resource row that is short stops the loop and opens the shortage view for the
// difference: 500 needed with 320 held asks for 180. The ascension then continues from that view's
// callback. With no short row it starts at once.
void AscensionPageView::AscendButtonClick() {
    for (const engine::Ref<HeroAscendNeedItem>& ref : _needResourceList) {
        const HeroAscendNeedItem* row = ref.Get();
        if (!row || row->IsEnough) continue;
        engine::Ref<AscensionPageView> self(this);
        ViewHelper::ShowNotEnoughResourcesView(
            row->ResourceType, row->Needed - row->Held,
            [self](const std::any&) {
                if (AscensionPageView* view = self.Get()) view->Ascend();
            },
            {}, GdsEnumTaskType::HeroLevelUp);
        return;
    }
    Ascend();
}

// The id, cost and list are copied first because Close clears the model's id. Clearing the return
// flag before Close keeps the detail page from opening under the level-up view.
void AscensionPageView::Ascend() {
    const std::string heroId = ModelView().Id;
    const std::shared_ptr<Cost> cost = ModelView().RequireCostAndDependent;
    const std::optional<std::vector<std::string>> returnList = _returnList;
    if (heroId.empty() || ModelView().IsMaxAscension) return;
    _returnToDetail = false;
    Close();
    ViewHelper::ShowHeroLevelUpViewAsync(ViewType::HeroAscend, heroId, std::nullopt, cost, returnList, nullptr, false);
}

// What the return needs is copied before CloseMethod, so it does not depend on the state the page
// is left in.
void AscensionPageView::Close() {
    const std::string heroId = ModelView().Id;
    const std::optional<std::vector<std::string>> returnList = _returnList;
    const bool returnToDetail = _returnToDetail;
    CloseMethod();
    if (returnToDetail) ViewHelper::OpenHeroDetailPage(returnList, heroId, {});
    // An empty id makes the model not ready. It also lets the same hero count as a change when the
    // page opens again, since SetId announces only a different id.
    ModelView().Id.clear();
}

// The tokens are kept so that BeforeBaseOnDisable can remove exactly these listeners; without
// that, each new opening would add another one to the buttons.
void AscensionPageView::AfterBaseOnEnable() {
    returnToken_ = Utility::AddButtonClickListener(ReturnButton, [this] { Close(); });
    if (LabelButton* button = AscendBtn.Get())
        ascendToken_ = Utility::AddButtonClickListener(button->Btn, [this] { AscendButtonClick(); });
}

void AscensionPageView::BeforeBaseOnDisable() {
    Utility::RemoveButtonClickListener(ReturnButton, returnToken_);
    if (LabelButton* button = AscendBtn.Get()) Utility::RemoveButtonClickListener(button->Btn, ascendToken_);
    returnToken_ = ascendToken_ = 0;
    // The lists are emptied before the row nodes are destroyed, so they hold no references to rows
    // that are going away.
    _needResourceList.clear();
    _needItemList.clear();
    if (engine::Node* content = NeedMaterialContent.Get())
        for (engine::Node* child : content->Children()) {
            // A node that has no engine of its own falls back to the current one.
            engine::Engine* engine = child->GetEngine() ? child->GetEngine() : engine::Engine::Current();
            engine->Destroy(child);
        }
}

void AscensionPageView::Register() {
    using T = AscensionPageView;
    // A repeated call ends here, so the type and its fields are registered once.
    if (engine::ComponentRegistry::Instance().Find("AscensionPageView")) return;
    auto& type = RegisterScreenType<T>("AscensionPageView");
// The macro turns the member's name into the field's name. Renaming a member therefore also
// changes the name a page template must use for it.
#define PL_FIELD(name) engine::AddField(type, #name, &T::name)
    PL_FIELD(PlayerFoodNumber);
    PL_FIELD(NeedMaterialContent);
    PL_FIELD(AscendBtn);
    PL_FIELD(AscendBtnTips);
    PL_FIELD(BeforeHeroName);
    PL_FIELD(BeforeHeroLevel);
    PL_FIELD(BeforeHeroStar);
    PL_FIELD(BeforeHeroRealAscensions);
    PL_FIELD(BeforeHeroMaxAscensions);
    PL_FIELD(BeforeHeroAttack);
    PL_FIELD(BeforeHeroDefence);
    PL_FIELD(BeforeHeroHealth);
    PL_FIELD(BeforeHeroTeamCost);
    PL_FIELD(BeforeHeroSkill);
    PL_FIELD(AfterHeroName);
    PL_FIELD(AfterHeroLevel);
    PL_FIELD(AfterHeroStar);
    PL_FIELD(AfterHeroRealAscensions);
    PL_FIELD(AfterHeroMaxAscensions);
    PL_FIELD(AfterHeroAttack);
    PL_FIELD(AfterHeroDefence);
    PL_FIELD(AfterHeroHealth);
    PL_FIELD(AfterHeroTeamCost);
    PL_FIELD(AfterHeroSkill);
    PL_FIELD(AttackChange);
    PL_FIELD(DefenceChange);
    PL_FIELD(HealthChange);
    PL_FIELD(ReturnButton);
    PL_FIELD(CommonLoadSkeletonComponent);
#undef PL_FIELD
}
