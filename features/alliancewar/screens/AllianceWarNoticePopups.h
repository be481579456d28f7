/*
 * Declares four pop-up views built on AbstractUiViewBase, each naming the model view it works
 * with. Two have a model of their own that holds one value derived from the war phase; the other
 * two use the common model and keep their state in the view. Public widget references are bound by
 * name in RegisterType, which therefore has to run for a view's fields to be known. Click and
 * event handles are private and span the time between enable and disable.
 */
#pragma once
// The war's small notice pop-ups: the war start pop-up ("GVGStartPopup") with the countdown of the sign-up
// window and a way to the war page, the war-unlocked pop-up ("GVGUnlockedPopup") leading to the defence-team
// editor during sign-up, the rules pop-up ("GVGIntroducePopupView") with the current war's stage skills, and
// the super chest pop-up ("SuperAllianceWarChestPopupView") with its claim.

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/CommonModelViewBase.h"
#include "ui/framework/ModelViewBase.h"

class ShowTimeText;
class YieldResult;

// Holds the one value the start pop-up shows; UpdateInternalData must run before Refresh for it to
// be current.
class AllianceWarPopupModelView : public ModelViewBase {
public:
    // The seconds left in the present war phase.
    int32_t NextTimeDownTime = 0;
    void UpdateInternalData() override;
};

class AllianceWarPopupView : public AbstractUiViewBase<AllianceWarPopupModelView> {
public:
    // Looks up both the registered path and the layer, so a change here has to match the
    // registration.
    static constexpr const char* Name = "GVGStartPopup";
    static constexpr const char* AllianceViewName = "AllianceView";

    // The member has the same name as its type, so the type needs the leading :: to be found.
    engine::Ref<::ShowTimeText> ShowTimeText;
    engine::Ref<engine::Button> GoButton;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }

    void GoButtonClick();
    static void RegisterType();

protected:
    void Refresh() override;
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    // Type-erased handle of the click subscription; empty while the view is disabled.
    std::shared_ptr<void> _goClick;
};

class AllianceWarUnlockPopupModelView : public ModelViewBase {
public:
    // Read twice by the view: it picks the text in Refresh and decides in ButtonClick whether the
    // defence editor may open.
    bool IsSignUpTime = false;
    void UpdateInternalData() override;
};

class AllianceWarUnlockView : public AbstractUiViewBase<AllianceWarUnlockPopupModelView> {
public:
    static constexpr const char* Name = "GVGUnlockedPopup";

    // Closes the pop-up in either phase; during sign-up it may first open the defence editor.
    engine::Ref<engine::Button> Button;
    engine::Ref<engine::Text> ContentText;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }

    void ButtonClick();
    static void RegisterType();

protected:
    void Refresh() override;
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    std::shared_ptr<void> _click;
};

// Passed inside the std::any given to SetData, so callers must wrap this very type and not its
// number.
enum class AllianceWarIntroducePage : int32_t { Rule = 0, SkillRule = 1, History = 2 };

// Three tabs over one view. All tab clicks go through ShowPage, and Refresh alone decides which
// panel, button state and skill texts follow from _page.
class GvgIntroducePopupView : public AbstractUiViewBase<CommonModelViewBase> {
public:
    static constexpr const char* Name = "GVGIntroducePopupView";

    engine::Ref<engine::Button> RuleButton;
    // Hidden when the current schedule has no readable stage skill.
    engine::Ref<engine::Button> SkillRuleButton;
    engine::Ref<engine::Button> HistoryButton;
    engine::NodeRef RulePanel;
    engine::Ref<engine::Text> RuleText;
    engine::NodeRef SkillRulePanel;
    engine::NodeRef HistoryPanel;
    // This group shows the schedule's ordinary stage skill. The Skill1 and Skill2 groups below
    // show the first two super stage skills and are written only when at least two exist.
    engine::Ref<engine::Image> SkillIconImage;
    engine::Ref<engine::Text> SkillNameText;
    engine::Ref<engine::Text> SkillDescText;
    engine::Ref<engine::Image> Skill1IconImage;
    engine::Ref<engine::Text> Skill1NameText;
    engine::Ref<engine::Text> Skill1DescText;
    engine::Ref<engine::Image> Skill2IconImage;
    engine::Ref<engine::Text> Skill2NameText;
    engine::Ref<engine::Text> Skill2DescText;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }
    // A page parameter shows that page; anything else the rules.
    void SetData(const std::any& param) override;

    // Gives the page really shown, which after a refresh can be Rule although SkillRule was asked
    // for.
    AllianceWarIntroducePage Page() const { return _page; }
    void RuleButtonClick();
    void SkillRuleButtonClick();
    void HistoryButtonClick();
    static void RegisterType();

protected:
    void Refresh() override;
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    void ShowPage(AllianceWarIntroducePage page);
    // Looks the skill up by id and fills one icon, name and description group; called once for the
    // ordinary skill and once for each super slot.
    void ShowSkill(const std::string& skillId, const engine::Ref<engine::Image>& icon,
                   const engine::Ref<engine::Text>& name, const engine::Ref<engine::Text>& description);

    // Set by SetData and the tabs, and corrected by Refresh when the skill page has nothing to
    // show.
    AllianceWarIntroducePage _page = AllianceWarIntroducePage::Rule;
    std::vector<std::shared_ptr<void>> _clicks;
};

// Works in two steps: the click raises the cover and sends the claim, and the success event shows
// the yield and closes the pop-up.
class SuperAllianceWarChestPopupView : public AbstractUiViewBase<CommonModelViewBase> {
public:
    static constexpr const char* Name = "SuperAllianceWarChestPopupView";

    engine::Ref<engine::Button> CollectButton;
    // Cover shown from the collect click until the success event or a new SetData with an id.
    engine::NodeRef WaitCollect;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }
    // An alliance id (text) is kept and the waiting cover hidden; anything else changes nothing.
    void SetData(const std::any& param) override;

    const std::string& Id() const { return _id; }
    void CollectButtonClick();
    void CollectSuccess(const std::shared_ptr<YieldResult>& result);
    static void RegisterType();

protected:
    // Nothing here is drawn from model data; the cover is switched directly by SetData, the click
    // and the success event.
    void Refresh() override {}
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    std::string _id;
    std::shared_ptr<void> _collectClick;
    // Subscription to the claim's success event, held apart from the click handle and dropped with
    // it on disable.
    std::shared_ptr<void> _collectSuccess;
};
