/*
 * Enters the interface's component types into the engine's registry under text names, together
 * with the fields that can be set by name. Each block registers one type with the per-frame phases
 * it takes part in, then pairs field names with member pointers on the returned entry. Some types
 * are delegated to helpers for screens, cards and yield items. A check at the top makes repeated
 * calls harmless by returning as soon as an earlier pass is found.
 */
#include "ui/widgets/UiWidgetTypes.h"

#include "foundation/ui/FloatTarget.h"
#include "platform/engine/ComponentFields.h"
#include "ui/facade/ViewHelper.h"
// Deep links.
#include "ui/facade/GoNow.h"
#include "ui/widgets/AsynchronousLoadSpriteComponent.h"
#include "ui/widgets/FixedNativeBugToggle.h"
#include "ui/widgets/FloatView.h"
#include "ui/widgets/ImageTextSetting.h"
#include "ui/widgets/JsonEditor.h"
#include "ui/widgets/TableView.h"
// Text widgets, counters and the hole.
#include "ui/widgets/I18NImageOrSpriteRenderer.h"
#include "ui/widgets/I18NText.h"
#include "ui/widgets/InputCharactersShow.h"
#include "ui/widgets/LoadTemplatesByLanguage.h"
#include "ui/widgets/QELText.h"
#include "ui/widgets/ShowChangingNumberText.h"
#include "ui/widgets/ShowTimeText.h"
#include "ui/widgets/StaticImageText.h"
#include "ui/widgets/TextColorSetGray.h"
#include "ui/widgets/UiHole.h"
// Collect flights, cost and constraint widgets, card art.
#include "ui/cards/HeroResourceConfig.h"
#include "ui/cards/HeroTalentLevelView.h"
#include "ui/cards/SmallSkillRect.h"
#include "ui/cards/UiCardTypes.h"
#include "ui/widgets/CollectFlyAnimationManager.h"
#include "ui/widgets/ClickEffect.h"
#include "ui/widgets/CostButton.h"
#include "ui/widgets/UiConstraintItem.h"
#include "ui/widgets/UiCost.h"
#include "ui/widgets/EffectClip.h"
#include "ui/widgets/GiftCodeView.h"
#include "ui/widgets/ItemIconNumberView.h"
#include "ui/widgets/JadeExchangeResourceView.h"
#include "ui/widgets/ParallaxCamera.h"
#include "ui/widgets/PlayerAvatarUi.h"
#include "ui/widgets/LabelButton.h"
#include "ui/widgets/NameValueLabel.h"
#include "ui/widgets/RefreshMarkItem.h"
#include "ui/widgets/ShowErrorInfo.h"
#include "ui/widgets/UiButtonPendant.h"
#include "ui/widgets/UiFingersHoldDefine.h"
#include "ui/widgets/UiHelpShift.h"
#include "ui/widgets/UiSocialWidget.h"
#include "ui/widgets/UiYieldItem.h"
// Reward lists.
#include "foundation/ui/PagedScrollRect.h"
#include "ui/widgets/RankingRewardsCardView.h"
#include "ui/widgets/UiYield.h"
#include "ui/widgets/UiYieldItemWithCanvasGroup.h"
#include "ui/widgets/UiYieldWithSimpleIcon.h"
#include "ui/widgets/ScrollingInformationView.h"

#include "ui/widgets/ColorSpriteImageSkeleton.h"
#include "ui/widgets/CommonHeroEffectLightComponent.h"
#include "ui/widgets/CommonLoadSkeletonComponent.h"
#include "ui/widgets/SkeletonLoadItem.h"

void RegisterUiWidgetTypes() {
    using engine::AddField;
    auto& registry = engine::ComponentRegistry::Instance();
    // TableView stands for the whole list: once it is registered, the function returns without
    // touching anything. The type must therefore stay in this list, since without its registration
    // the check would never succeed. If TableView were registered elsewhere before the first call,
    // every other type here would be left out.
    if (registry.Find("TableView")) return;
    auto& table = registry.Register<TableView>("TableView", engine::PhaseNone);
    // AddField pairs a text name with a member pointer. The compiler checks the pointer but not
    // the text, so renaming a member breaks the build here, while a misspelt name compiles. Keep
    // both spellings equal, including upper and lower case.
    AddField(table, "MCell", &TableView::MCell);
    AddField(table, "FocusPoint", &TableView::FocusPoint);
    AddField(table, "MCellInterval", &TableView::MCellInterval);
    AddField(table, "CellName", &TableView::CellName);

    // The toggle's field names keep the exact spelling of its members, with lower-case starts and
    // m_ prefixes, unlike most of the list. Changing them to match the other types would change
    // the names under which the fields are registered.
    auto& toggle = registry.Register<FixedNativeBugToggle>("FixedNativeBugToggle", engine::PhaseNone);
    AddField(toggle, "interactable", &FixedNativeBugToggle::interactable);
    AddField(toggle, "transition", &FixedNativeBugToggle::transition);
    AddField(toggle, "targetGraphic", &FixedNativeBugToggle::targetGraphic);
    AddField(toggle, "toggleTransition", &FixedNativeBugToggle::toggleTransition);
    AddField(toggle, "graphic", &FixedNativeBugToggle::graphic);
    AddField(toggle, "onValueChanged", &FixedNativeBugToggle::onValueChanged);
    AddField(toggle, "m_Group", &FixedNativeBugToggle::m_Group);
    AddField(toggle, "m_IsOn", &FixedNativeBugToggle::m_IsOn);
    auto& group = registry.Register<FixedNativeBugToggleGroup>("FixedNativeBugToggleGroup", engine::PhaseNone);
    AddField(group, "ImproveMode", &FixedNativeBugToggleGroup::ImproveMode);
    AddField(group, "m_AllowSwitchOff", &FixedNativeBugToggleGroup::m_AllowSwitchOff);

    // StringValueEditor and JsonEditor come from the same header but are separate components, so
    // each needs an entry of its own.
    auto& row = registry.Register<StringValueEditor>("StringValueEditor", engine::PhaseNone);
    AddField(row, "FirstText", &StringValueEditor::FirstText);
    AddField(row, "KeyInputField", &StringValueEditor::KeyInputField);
    AddField(row, "ContentInputField", &StringValueEditor::ContentInputField);
    AddField(row, "ContentToggle", &StringValueEditor::ContentToggle);
    AddField(row, "NoCheckMark", &StringValueEditor::NoCheckMark);
    AddField(row, "EnterButton", &StringValueEditor::EnterButton);
    AddField(row, "EnterButtonText", &StringValueEditor::EnterButtonText);
    AddField(row, "CopyButton", &StringValueEditor::CopyButton);
    AddField(row, "RemoveButton", &StringValueEditor::RemoveButton);
    auto& editor = registry.Register<JsonEditor>("JsonEditor", engine::PhaseNone);
    AddField(editor, "StringValueEditorTemplate", &JsonEditor::StringValueEditorTemplate);
    AddField(editor, "StringValueEditorsRoot", &JsonEditor::StringValueEditorsRoot);
    AddField(editor, "ProgressText", &JsonEditor::ProgressText);
    AddField(editor, "GotoLastButton", &JsonEditor::GotoLastButton);

    // The phase argument says which per-frame steps a type takes part in, here the update.
    // PhaseNone does not rule out other callbacks: UiHelpShift and UiSocialWidget are registered
    // with it and still rely on OnEnable and OnDisable.
    auto& floatTarget = registry.Register<FloatTarget>("FloatTarget", engine::PhaseUpdate);
    AddField(floatTarget, "FloatViewAlignmentType", &FloatTarget::FloatViewAlignmentType);
    AddField(floatTarget, "DisX", &FloatTarget::DisX);
    AddField(floatTarget, "DisY", &FloatTarget::DisY);
    AddField(floatTarget, "UsedSimpleSetting", &FloatTarget::UsedSimpleSetting);
    AddField(floatTarget, "TitleI18N", &FloatTarget::TitleI18N);
    AddField(floatTarget, "DescI18N", &FloatTarget::DescI18N);
    AddField(floatTarget, "IsFat", &FloatTarget::IsFat);
    // Phases are flags joined with |. Among the types registered directly here, this is the only
    // one that asks for two.
    auto& floatView = registry.Register<FloatView>("FloatView", engine::PhaseUpdate | engine::PhaseEndOfFrame);
    AddField(floatView, "StarPanel", &FloatView::StarPanel);
    AddField(floatView, "Stars", &FloatView::Stars);
    AddField(floatView, "OwnCount", &FloatView::OwnCount);
    AddField(floatView, "MaxCount", &FloatView::MaxCount);
    AddField(floatView, "Name", &FloatView::Name);
    AddField(floatView, "Desc", &FloatView::Desc);
    AddField(floatView, "UseOfArticlesText", &FloatView::UseOfArticlesText);
    AddField(floatView, "LootInfoText", &FloatView::LootInfoText);
    AddField(floatView, "CanClickThisView", &FloatView::CanClickThisView);
    // A type without named fields still needs its entry to be found by name; the returned
    // reference is simply dropped.
    registry.Register<ImageTextSetting>("ImageTextSetting", engine::PhaseNone);
    auto& helper = registry.Register<ViewHelper>("ViewHelper", engine::PhaseNone);
    AddField(helper, "Fps", &ViewHelper::Fps);
    AddField(helper, "MonsterHeightUnitField", &ViewHelper::MonsterHeightUnitField);
    AddField(helper, "MonsterDepthUnitField", &ViewHelper::MonsterDepthUnitField);
    AddField(helper, "BombFireColors", &ViewHelper::BombFireColors);

    auto& sprite =
        registry.Register<AsynchronousLoadSpriteComponent>("AsynchronousLoadSpriteComponent", engine::PhaseNone);
    AddField(sprite, "UsedInspectorPath", &AsynchronousLoadSpriteComponent::UsedInspectorPath);
    AddField(sprite, "Path", &AsynchronousLoadSpriteComponent::Path);
    // Image and SpriteRenderer are also names of engine types, but qualified with the class they
    // mean its data members.
    AddField(sprite, "Image", &AsynchronousLoadSpriteComponent::Image);
    AddField(sprite, "SpriteRenderer", &AsynchronousLoadSpriteComponent::SpriteRenderer);

    // Text widgets, counters and the hole.
    auto& i18nText = registry.Register<I18NText>("I18NText", engine::PhaseNone);
    AddField(i18nText, "Key", &I18NText::Key);
    AddField(i18nText, "SetNullIsNotContainsKey", &I18NText::SetNullIsNotContainsKey);
    auto& i18nImage = registry.Register<I18NImageOrSpriteRenderer>("I18NImageOrSpriteRenderer", engine::PhaseNone);
    AddField(i18nImage, "BasePath", &I18NImageOrSpriteRenderer::BasePath);
    AddField(i18nImage, "SpriteRenderer", &I18NImageOrSpriteRenderer::SpriteRenderer);
    AddField(i18nImage, "Image", &I18NImageOrSpriteRenderer::Image);
    // UseResourcesLoad and the other members are registered one by one; a member added to the
    // class later stays unknown to the registry until it gets its own line here.
    auto& byLanguage = registry.Register<LoadTemplatesByLanguage>("LoadTemplatesByLanguage", engine::PhaseNone);
    AddField(byLanguage, "DefaultPath", &LoadTemplatesByLanguage::DefaultPath);
    AddField(byLanguage, "Settings", &LoadTemplatesByLanguage::Settings);
    AddField(byLanguage, "Content", &LoadTemplatesByLanguage::Content);
    AddField(byLanguage, "UseResourcesLoad", &LoadTemplatesByLanguage::UseResourcesLoad);
    auto& staticImageText = registry.Register<StaticImageText>("StaticImageText", engine::PhaseNone);
    AddField(staticImageText, "ImageText", &StaticImageText::ImageText);
    AddField(staticImageText, "Text", &StaticImageText::Text);
    // Registered for the update phase, unlike the other text widgets in this group.
    auto& timeText = registry.Register<ShowTimeText>("ShowTimeText", engine::PhaseUpdate);
    AddField(timeText, "TimeShowAccuracyX", &ShowTimeText::TimeShowAccuracyX);
    auto& inputHint = registry.Register<InputCharactersShow>("InputCharactersShow", engine::PhaseNone);
    AddField(inputHint, "KeyText", &InputCharactersShow::KeyText);
    AddField(inputHint, "ShowText", &InputCharactersShow::ShowText);
    AddField(inputHint, "Number", &InputCharactersShow::Number);
    // SetContentGray in UiEffectHelper finds components of this type under a node and calls their
    // SetGray. SetGrayColor, despite its verb, is registered as a field next to NormalColor and is
    // not that method.
    auto& grayText = registry.Register<TextColorSetGray>("TextColorSetGray", engine::PhaseNone);
    AddField(grayText, "NormalColor", &TextColorSetGray::NormalColor);
    AddField(grayText, "SetGrayColor", &TextColorSetGray::SetGrayColor);
    registry.Register<QELText>("QELText", engine::PhaseNone);
    auto& numberText = registry.Register<ShowChangingNumberText>("ShowChangingNumberText", engine::PhaseNone);
    // The base class adds its own fields to the derived type's entry, so a field added to the base
    // belongs in its AddFields and not here. The lines after it add only what the derived class
    // brings.
    ShowChangingUiBase::AddFields(numberText);
    AddField(numberText, "NumberText", &ShowChangingNumberText::NumberText);
    AddField(numberText, "IsSimplifiedNum", &ShowChangingNumberText::IsSimplifiedNum);
    // Only the node references are registered; the two stored alphas are read from the images in
    // OnCreate. Refresh needs Frame and Center and returns without either, whereas a missing strip
    // is just left out. Top matters beyond its own strip, because its image supplies the colour
    // and alpha of all four.
    auto& hole = registry.Register<UiHole>("UiHole", engine::PhaseNone);
    AddField(hole, "Left", &UiHole::Left);
    AddField(hole, "Right", &UiHole::Right);
    AddField(hole, "Top", &UiHole::Top);
    AddField(hole, "Bottom", &UiHole::Bottom);
    AddField(hole, "Center", &UiHole::Center);
    AddField(hole, "Frame", &UiHole::Frame);
    // Collect flights, cost and constraint widgets, card art.
    auto& fly = registry.Register<CollectFlyAnimationManager>("CollectFlyAnimationManager", engine::PhaseNone);
    AddField(fly, "TemplateItem", &CollectFlyAnimationManager::TemplateItem);
    AddField(fly, "Canvas1", &CollectFlyAnimationManager::Canvas1);
    AddField(fly, "Canvas2", &CollectFlyAnimationManager::Canvas2);
    AddField(fly, "ResFly", &CollectFlyAnimationManager::ResFly);
    AddField(fly, "Size", &CollectFlyAnimationManager::Size);
    AddField(fly, "YFoodIronOffset", &CollectFlyAnimationManager::YFoodIronOffset);
    AddField(fly, "XFoodIronOffset", &CollectFlyAnimationManager::XFoodIronOffset);
    AddField(fly, "ScaleInterval", &CollectFlyAnimationManager::ScaleInterval);
    AddField(fly, "StayInterval", &CollectFlyAnimationManager::StayInterval);
    AddField(fly, "XOffset", &CollectFlyAnimationManager::XOffset);
    auto& endPos = registry.Register<CityCollectEndPos>("CityCollectEndPos", engine::PhaseNone);
    AddField(endPos, "Type", &CityCollectEndPos::Type);
    // CostButton has colours of its own, EnoughColor and NotEnoughColor; they are not shared with
    // the colours of UiCostItem below.
    auto& costButton = registry.Register<CostButton>("CostButton", engine::PhaseNone);
    AddField(costButton, "BtnText", &CostButton::BtnText);
    AddField(costButton, "BuyBtn", &CostButton::BuyBtn);
    AddField(costButton, "CostResourceIcon", &CostButton::CostResourceIcon);
    AddField(costButton, "CostResourceNum", &CostButton::CostResourceNum);
    AddField(costButton, "EnoughColor", &CostButton::EnoughColor);
    AddField(costButton, "NotEnoughColor", &CostButton::NotEnoughColor);
    // Init picks between the two paths per entry: ResourceTemplatePath for a player resource,
    // ItemTemplatePath for an item. Each template must carry a UiCostItem on its top node, or the
    // arriving instance is destroyed. The same happens when Content is not set, so the row then
    // stays empty. The generation counter is run-time state and has no field name.
    auto& cost = registry.Register<UiCost>("UiCost", engine::PhaseNone);
    AddField(cost, "Content", &UiCost::Content);
    AddField(cost, "ItemTemplatePath", &UiCost::ItemTemplatePath);
    AddField(cost, "ResourceTemplatePath", &UiCost::ResourceTemplatePath);
    // This is the cell that UiCost looks for on an arriving template. SetData tests HaveValueText
    // and CharText before using them, so a template may leave them unset, for instance to show
    // only the required amount.
    auto& costItem = registry.Register<UiCostItem>("UiCostItem", engine::PhaseNone);
    AddField(costItem, "AdequateColor", &UiCostItem::AdequateColor);
    AddField(costItem, "InsufficientColor", &UiCostItem::InsufficientColor);
    AddField(costItem, "GrayColor", &UiCostItem::GrayColor);
    AddField(costItem, "Image", &UiCostItem::Image);
    AddField(costItem, "RequireValueText", &UiCostItem::RequireValueText);
    AddField(costItem, "HaveValueText", &UiCostItem::HaveValueText);
    AddField(costItem, "CharText", &UiCostItem::CharText);
    auto& constraint = registry.Register<UiConstraintItem>("UiConstraintItem", engine::PhaseNone);
    AddField(constraint, "ConstraintIconContent", &UiConstraintItem::ConstraintIconContent);
    // IconTemplate refers to UiConstraintIcon, which is registered just below: adding a field does
    // not need the entry of the type it points to. The list of icons in use and the stored
    // constraint are private run-time state and are not registered.
    AddField(constraint, "IconTemplate", &UiConstraintItem::IconTemplate);
    auto& constraintIcon = registry.Register<UiConstraintIcon>("UiConstraintIcon", engine::PhaseNone);
    AddField(constraintIcon, "Icon", &UiConstraintIcon::Icon);
    auto& cardArt = registry.Register<HeroResourceConfig>("HeroResourceConfig", engine::PhaseNone);
    AddField(cardArt, "HeroCardAvatarBgPath", &HeroResourceConfig::HeroCardAvatarBgPath);
    AddField(cardArt, "HeroCardFramePath", &HeroResourceConfig::HeroCardFramePath);
    AddField(cardArt, "HeroCardBottomBgPath", &HeroResourceConfig::HeroCardBottomBgPath);
    AddField(cardArt, "TroopCardAvatarBgPath", &HeroResourceConfig::TroopCardAvatarBgPath);
    AddField(cardArt, "TroopCardFramePath", &HeroResourceConfig::TroopCardFramePath);
    AddField(cardArt, "TroopCardBottomBgPath", &HeroResourceConfig::TroopCardBottomBgPath);
    AddField(cardArt, "TroopCardSmallBgPath", &HeroResourceConfig::TroopCardSmallBgPath);
    AddField(cardArt, "ArenaHeroCardFramePath", &HeroResourceConfig::ArenaHeroCardFramePath);
    AddField(cardArt, "TroopCardBgPath", &HeroResourceConfig::TroopCardBgPath);
    AddField(cardArt, "HeroRealmPath", &HeroResourceConfig::HeroRealmPath);
    AddField(cardArt, "ElementIconPath", &HeroResourceConfig::ElementIconPath);
    // The V2 paths are fields in their own right beside those without the suffix, so setting one
    // does not set the other. Not every path has a V2 partner: TroopCardFramePath has one,
    // TroopCardAvatarBgPath has none here.
    AddField(cardArt, "HeroCardAvatarBgPathV2", &HeroResourceConfig::HeroCardAvatarBgPathV2);
    AddField(cardArt, "HeroCardFramePathV2", &HeroResourceConfig::HeroCardFramePathV2);
    AddField(cardArt, "TroopCardFramePathV2", &HeroResourceConfig::TroopCardFramePathV2);
    AddField(cardArt, "heroCardNewImgPath", &HeroResourceConfig::heroCardNewImgPath);
    AddField(cardArt, "heroCardRealmImgPath", &HeroResourceConfig::heroCardRealmImgPath);
    AddField(cardArt, "heroCardQualityImgPath", &HeroResourceConfig::heroCardQualityImgPath);
    auto& skillBadge = registry.Register<SmallSkillRect>("SmallSkillRect", engine::PhaseNone);
    AddField(skillBadge, "SkillImg", &SmallSkillRect::SkillImg);
    AddField(skillBadge, "SkillBorderImg", &SmallSkillRect::SkillBorderImg);
    AddField(skillBadge, "SkillLevel", &SmallSkillRect::SkillLevel);
    auto& talentBadge = registry.Register<HeroTalentLevelView>("HeroTalentLevelView", engine::PhaseNone);
    AddField(talentBadge, "TalentBack", &HeroTalentLevelView::TalentBack);
    AddField(talentBadge, "TalentLevelText", &HeroTalentLevelView::TalentLevelText);
    // The card types are registered by their own function. It is reached only after the check at
    // the top, so through this path it runs once, like the blocks around it.
    RegisterUiCardTypes();
    // Support, social, gift code and the small shared widgets.
    auto& helpShift = registry.Register<UiHelpShift>("UiHelpShift", engine::PhaseNone);
    AddField(helpShift, "RedPointButton", &UiHelpShift::RedPointButton);
    AddField(helpShift, "ContentText", &UiHelpShift::ContentText);
    AddField(helpShift, "Type", &UiHelpShift::Type);
    AddField(helpShift, "AqId", &UiHelpShift::AqId);
    // DomainUrl matters only for the Facebook type, which is also the default; the Cafe type opens
    // the native page and never reads it.
    auto& social = registry.Register<UiSocialWidget>("UiSocialWidget", engine::PhaseNone);
    AddField(social, "SocialType", &UiSocialWidget::SocialType);
    AddField(social, "SocialButton", &UiSocialWidget::SocialButton);
    AddField(social, "DomainUrl", &UiSocialWidget::DomainUrl);
    // Screens go through RegisterScreenType, which takes no phase argument here, but the entry it
    // returns accepts fields in the same way. JadeExchangeResourceView further down is the other
    // screen in this function.
    auto& giftCode = RegisterScreenType<GiftCodeView>("GiftCodeView");
    AddField(giftCode, "GetButton", &GiftCodeView::GetButton);
    AddField(giftCode, "InputField", &GiftCodeView::InputField);
    AddField(giftCode, "WaitPanel", &GiftCodeView::WaitPanel);
    auto& labelButton = registry.Register<LabelButton>("LabelButton", engine::PhaseNone);
    AddField(labelButton, "Btn", &LabelButton::Btn);
    AddField(labelButton, "Label", &LabelButton::Label);
    AddField(labelButton, "Bg", &LabelButton::Bg);
    auto& nameValue = registry.Register<NameValueLabel>("NameValueLabel", engine::PhaseNone);
    AddField(nameValue, "NameLabel", &NameValueLabel::NameLabel);
    AddField(nameValue, "ValueLabel", &NameValueLabel::ValueLabel);
    auto& refreshMark = registry.Register<RefreshMarkItem>("RefreshMarkItem", engine::PhaseNone);
    AddField(refreshMark, "Root", &RefreshMarkItem::Root);
    AddField(refreshMark, "TipText", &RefreshMarkItem::TipText);
    auto& pendant = registry.Register<UiButtonPendant>("UiButtonPendant", engine::PhaseNone);
    AddField(pendant, "OnClickSendDataLog", &UiButtonPendant::OnClickSendDataLog);
    AddField(pendant, "EventName", &UiButtonPendant::EventName);
    AddField(pendant, "EventValue", &UiButtonPendant::EventValue);
    // The end-of-frame phase goes with OnEndOfFrame, the one callback this class overrides and the
    // place where it does all its work. Changing the phase here and the override there must go
    // together.
    auto& fingers = registry.Register<UiFingersHoldDefine>("UiFingersHoldDefine", engine::PhaseEndOfFrame);
    AddField(fingers, "TouchInputController", &UiFingersHoldDefine::TouchInputController);
    auto& clip = registry.Register<EffectClip>("EffectClip", engine::PhaseNone);
    AddField(clip, "RenderList", &EffectClip::RenderList);
    // Another entry without fields; whatever this component needs is not set by name through this
    // registration.
    registry.Register<ShowErrorInfo>("ShowErrorInfo", engine::PhaseNone);
    // The yield item's own registration lives in a helper, so its fields are to be changed there.
    // The lists and wrappers that follow are registered here.
    RegisterUiYieldItemType();
    // Reward lists.
    auto& yieldList = registry.Register<UiYield>("UiYield", engine::PhaseNone);
    AddField(yieldList, "Content", &UiYield::Content);
    // Nine template paths follow, each under a separate name. All are members of the same list, so
    // a new kind of template needs both a member in UiYield and a line here.
    AddField(yieldList, "AttrTemplatePath", &UiYield::AttrTemplatePath);
    AddField(yieldList, "HeroTemplatePath", &UiYield::HeroTemplatePath);
    AddField(yieldList, "TroopTemplatePath", &UiYield::TroopTemplatePath);
    AddField(yieldList, "AvatarTemplatePath", &UiYield::AvatarTemplatePath);
    AddField(yieldList, "PassTemplatePath", &UiYield::PassTemplatePath);
    AddField(yieldList, "EquipmentTemplatePath", &UiYield::EquipmentTemplatePath);
    AddField(yieldList, "BattlePassPointTemplatePath", &UiYield::BattlePassPointTemplatePath);
    AddField(yieldList, "SeasonEventSpecialLootTemplatePath", &UiYield::SeasonEventSpecialLootTemplatePath);
    AddField(yieldList, "AllianceMissionPointTemplatePath", &UiYield::AllianceMissionPointTemplatePath);
    AddField(yieldList, "ClearWhenDisable", &UiYield::ClearWhenDisable);
    AddField(yieldList, "RewardScrollRect", &UiYield::RewardScrollRect);
    AddField(yieldList, "StartDelayedTime", &UiYield::StartDelayedTime);
    AddField(yieldList, "MoveDuration", &UiYield::MoveDuration);
    AddField(yieldList, "ShowInterval", &UiYield::ShowInterval);
    // This and the next type differ by one word: UiYieldItemWithSimpleIcon is registered with the
    // icon fields, UiYieldWithSimpleIcon with Content and a UiYieldItem field. Mixing up the class
    // in a member pointer is caught by the compiler if that class lacks the member, but both type
    // names are plain text.
    auto& simpleIcon = registry.Register<UiYieldItemWithSimpleIcon>("UiYieldItemWithSimpleIcon", engine::PhaseNone);
    AddField(simpleIcon, "Icon", &UiYieldItemWithSimpleIcon::Icon);
    // This FloatTarget is a member of the item; the component class of the same name has its own
    // entry near the top.
    AddField(simpleIcon, "FloatTarget", &UiYieldItemWithSimpleIcon::FloatTarget);
    AddField(simpleIcon, "FloatRectTransform", &UiYieldItemWithSimpleIcon::FloatRectTransform);
    auto& simpleList = registry.Register<UiYieldWithSimpleIcon>("UiYieldWithSimpleIcon", engine::PhaseNone);
    AddField(simpleList, "Content", &UiYieldWithSimpleIcon::Content);
    AddField(simpleList, "UiYieldItem", &UiYieldWithSimpleIcon::UiYieldItem);
    auto& canvasCell = registry.Register<UiYieldItemWithCanvasGroup>("UiYieldItemWithCanvasGroup", engine::PhaseNone);
    AddField(canvasCell, "YieldItem", &UiYieldItemWithCanvasGroup::YieldItem);
    AddField(canvasCell, "CanvasGroup", &UiYieldItemWithCanvasGroup::CanvasGroup);
    auto& rankingCard = registry.Register<RankingRewardsCardView>("RankingRewardsCardView", engine::PhaseNone);
    AddField(rankingCard, "RankTitle", &RankingRewardsCardView::RankTitle);
    AddField(rankingCard, "Yield", &RankingRewardsCardView::Yield);
    // Skeleton and tint components.
    auto& tint = registry.Register<ColorSpriteImageSkeleton>("ColorSpriteImageSkeleton", engine::PhaseEndOfFrame);
    AddField(tint, "Normal", &ColorSpriteImageSkeleton::Normal);
    AddField(tint, "Intensity", &ColorSpriteImageSkeleton::Intensity);
    auto& skeletonLoader = registry.Register<CommonLoadSkeletonComponent>("CommonLoadSkeletonComponent", engine::PhaseNone);
    // The image and the sprite renderer variant are two separate fields, so a template can set
    // either of them by name.
    AddField(skeletonLoader, "VagueSkeletonImage", &CommonLoadSkeletonComponent::VagueSkeletonImage);
    AddField(skeletonLoader, "VagueSkeletonSpriteRenderer", &CommonLoadSkeletonComponent::VagueSkeletonSpriteRenderer);
    AddField(skeletonLoader, "SkeletonContent", &CommonLoadSkeletonComponent::SkeletonContent);
    auto& skeletonItem = registry.Register<SkeletonLoadItem>("SkeletonLoadItem", engine::PhaseNone);
    AddField(skeletonItem, "SkeletonPath", &SkeletonLoadItem::SkeletonPath);
    auto& glow = registry.Register<CommonHeroEffectLightComponent>("CommonHeroEffectLightComponent", engine::PhaseNone);
    AddField(glow, "Content", &CommonHeroEffectLightComponent::Content);
    // Broadcast marquee.
    auto& marquee = registry.Register<ScrollingInformationView>("ScrollingInformationView", engine::PhaseNone);
    AddField(marquee, "ScrollInfo", &ScrollingInformationView::ScrollInfo);
    AddField(marquee, "MessagePanel", &ScrollingInformationView::MessagePanel);
    AddField(marquee, "MessageTransform", &ScrollingInformationView::MessageTransform);
    // Avatar, item counter, jade exchange, tap effect and parallax camera.
    auto& jade = RegisterScreenType<JadeExchangeResourceView>("JadeExchangeResourceView");
    AddField(jade, "ExchangeJadeNumberText", &JadeExchangeResourceView::ExchangeJadeNumberText);
    AddField(jade, "ExchangeGemNumberText", &JadeExchangeResourceView::ExchangeGemNumberText);
    AddField(jade, "ExchangeInputField", &JadeExchangeResourceView::ExchangeInputField);
    AddField(jade, "JadeHaveNumberText", &JadeExchangeResourceView::JadeHaveNumberText);
    AddField(jade, "ReduceButton", &JadeExchangeResourceView::ReduceButton);
    AddField(jade, "AddButton", &JadeExchangeResourceView::AddButton);
    AddField(jade, "ReduceRepeatButton", &JadeExchangeResourceView::ReduceRepeatButton);
    AddField(jade, "AddRepeatButton", &JadeExchangeResourceView::AddRepeatButton);
    AddField(jade, "ZeroingButton", &JadeExchangeResourceView::ZeroingButton);
    AddField(jade, "AllButton", &JadeExchangeResourceView::AllButton);
    AddField(jade, "ConfirmButton", &JadeExchangeResourceView::ConfirmButton);
    AddField(jade, "GetJadeButton", &JadeExchangeResourceView::GetJadeButton);
    auto& avatar = registry.Register<PlayerAvatarUi>("PlayerAvatarUi", engine::PhaseNone);
    // Icon, frame and pin each appear twice, once with the suffix Image and once without. The
    // near-identical names make it easy to pair a text with the wrong member, so check both sides
    // when editing.
    AddField(avatar, "PlayerAvatarIconImage", &PlayerAvatarUi::PlayerAvatarIconImage);
    AddField(avatar, "PlayerAvatarFrameImage", &PlayerAvatarUi::PlayerAvatarFrameImage);
    AddField(avatar, "PlayerAvatarPinImage", &PlayerAvatarUi::PlayerAvatarPinImage);
    AddField(avatar, "PlayerLevelText", &PlayerAvatarUi::PlayerLevelText);
    AddField(avatar, "PlayerAvatarIcon", &PlayerAvatarUi::PlayerAvatarIcon);
    AddField(avatar, "PlayerAvatarFrame", &PlayerAvatarUi::PlayerAvatarFrame);
    AddField(avatar, "PlayerAvatarPin", &PlayerAvatarUi::PlayerAvatarPin);
    AddField(avatar, "AvatarMask", &PlayerAvatarUi::AvatarMask);
    auto& itemCounter = registry.Register<ItemIconNumberView>("ItemIconNumberView", engine::PhaseNone);
    AddField(itemCounter, "IconImage", &ItemIconNumberView::IconImage);
    AddField(itemCounter, "HasNumberText", &ItemIconNumberView::HasNumberText);
    // Has no named fields but does take part in the update, so its phase is the only setting given
    // here.
    registry.Register<ClickEffect>("ClickEffect", engine::PhaseUpdate);
    auto& parallax = registry.Register<ParallaxCamera>("ParallaxCamera", engine::PhaseNone);
    AddField(parallax, "MainCam", &ParallaxCamera::MainCam);
    AddField(parallax, "ParallaxCam", &ParallaxCamera::ParallaxCam);

    // Deep links.
    auto& goNow = registry.Register<GoNow>("GoNow", engine::PhaseNone);
    AddField(goNow, "Mask", &GoNow::Mask);
}
