/*
 * Shows one store offer in a pop-up and turns its button clicks into a purchase or a change of
 * count. SetData keeps the category here and hands the offer to the StoreItemModelView, and
 * Refresh copies the model's values into the widgets. The count lives in the model, so the add and
 * reduce handlers only pass the click on. Listeners are attached on enable and detached on disable
 * through tokens, where 0 means none. The normal and fight views share all of this and differ in
 * the name they are registered under.
 */
#include "features/shop/store/ItemDetailsView.h"

#include <memory>
#include <string>

#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/game/GetSpriteUtil.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/Layout.h"
#include "startup/boot/StartupHooks.h"
#include "ui/facade/ViewHelper.h"
#include "ui/params/ItemDetailsViewParam.h"

using PlinthUtils::Utility;

void ItemDetailsView::SetData(const std::any& param) {
    const std::shared_ptr<ItemDetailsViewParam> data = UiViewParam::ParamAs<ItemDetailsViewParam>(param);
    if (!data) return;
    // Stored before the model is filled, so that a refresh following the new data already sees the
    // new category when it decides on the add button.
    _type = data->Type;
    ModelView().SetData(data->Data);
}

void ItemDetailsView::Refresh() {
    const StoreItemModelView& model = ModelView();
    // Longer prices get a smaller font: 999 is drawn at 32, 1000 and 9999 at 28, 10000 at 24.
    if (engine::Text* price = PriceText.Get())
        price->fontSize = model.UnitPrice > 9999 ? 24 : (model.UnitPrice > 999 ? 28 : 32);
    Utility::SetTextContent(NameText, model.ShowName);
    Utility::SetTextContent(DescribeText, model.DescribeStr);
    if (model.IconPath != _iconPath) {
        // Remembered before the load is requested, because the callback compares its own copy of
        // the path with this field. The callback also holds references rather than a bare pointer,
        // so a view or image that is gone by then is skipped.
        _iconPath = model.IconPath;
        GetSpriteUtil::GetSpriteAsync(
            _iconPath,
            [image = IconImage, path = _iconPath, self = engine::Ref<ItemDetailsView>(this)](
                const engine::AssetRef& sprite, engine::Object*) {
                // A later offer's icon wins over a late load of an earlier one.
                ItemDetailsView* view = self.Get();
                if (engine::Image* target = image.Get(); view && target && view->_iconPath == path)
                    target->sprite = sprite;
            },
            this);
    }
    // The whole "or" expression is the condition of the choice. A resource offer that is not a
    // counted share, or any proportional offer, can't have its count raised; a counted share or a
    // battle item follows the model's CanAdd.
    if (engine::Button* add = AddButton.Get())
        add->interactable =
            (_type == ShopItemType::Resources && !StoreItemModelView::IsCountedShare(model.Id())) || model.IsProportion
                ? false
                : model.CanAdd;
    // The count can't be reduced below 1: at 1 the button is off, at 2 it is on.
    if (engine::Button* reduce = ReduceButton.Get()) reduce->interactable = model.BuyNum() > 1;
    Utility::SetTextContent(NumChangeTextLeft, std::to_string(model.ResourceCurrentNum));
    // The model gives the amount after buying one, so the gain of one is multiplied by the count.
    // With 100 now, 150 after one and a count of 3, this shows 100 + 3 * 50 = 250. The cast makes
    // the product at least 64 bits wide.
    Utility::SetTextContent(
        NumChangeTextRight,
        std::to_string(model.ResourceCurrentNum +
                       static_cast<int64_t>(model.BuyNum()) * (model.ResourceChangeNum - model.ResourceCurrentNum)));
    Utility::SetTextContent(NumText, std::to_string(model.BuyNum()));
    Utility::SetTextContent(PriceText, std::to_string(model.UnitPrice));
    if (engine::Text* price = PriceText.Get()) price->color = model.IsEnough ? EnoughColor : NotnoughColor;
    Utility::SetTextContent(HaveNumText, I18N::GetString("ui_you_have") + std::to_string(model.HaveNum));
    // Comes last, since the areas have to be measured with the new texts already in place. Empty
    // references in the list are skipped.
    for (const engine::NodeRef& area : NeedForceRebuildLayout)
        if (engine::Node* node = area.Get()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*node);
}

void ItemDetailsView::BuyButtonClick() {
    if (!OptionalRecord(GdsManager::IdShopItemDictionary, ModelView().Id()))
        // Nothing to buy, so no shortage to tell either.
        engine::Log::Error("ItemDetailsView: no store offer \"" + ModelView().Id() + "\"");
    else if (ModelView().BuyButtonClick())
        StartupHooks::PlayCostButtonClick();
    else {
        StartupHooks::PlayErrorButtonClick();
        ViewHelper::ShowGemNotEnoughResourceView();
    }
    // Reached from all three branches, so the pop-up closes after a failed purchase too.
    CloseMethod();
}

void ItemDetailsView::AddButtonClickEvent() {
    StartupHooks::PlayNormalButtonClick();
    ModelView().AddButtonClick();
}

void ItemDetailsView::ReduceButtonClickEvent() {
    StartupHooks::PlayNormalButtonClick();
    ModelView().ReduceButtonClick();
}

void ItemDetailsView::AfterBaseOnEnable() {
    buyToken_ = Utility::AddButtonClickListener(BuyButton, [this] { BuyButtonClick(); });
    // The add and reduce buttons are optional, so their tokens stay 0 when the button is not
    // assigned, and the disable step tests for that.
    if (AddButton.Get()) addToken_ = Utility::AddButtonClickListener(AddButton, [this] { AddButtonClickEvent(); });
    if (ReduceButton.Get())
        reduceToken_ = Utility::AddButtonClickListener(ReduceButton, [this] { ReduceButtonClickEvent(); });
}

void ItemDetailsView::AfterBaseOnDisable() {
    Utility::RemoveButtonClickListener(BuyButton, buyToken_);
    if (addToken_) Utility::RemoveButtonClickListener(AddButton, addToken_);
    if (reduceToken_) Utility::RemoveButtonClickListener(ReduceButton, reduceToken_);
    buyToken_ = addToken_ = reduceToken_ = 0;
}

// A template, so that each concrete view can register the inherited fields under its own type. The
// definition can stay in this source file because both instantiations are below. A new widget in
// the base class needs a line here to be registered for both views.
template <class View>
void ItemDetailsView::RegisterFields(engine::ComponentType& type) {
    using engine::AddField;
    AddField(type, "EnoughColor", &View::EnoughColor);
    AddField(type, "NotnoughColor", &View::NotnoughColor);
    AddField(type, "NameText", &View::NameText);
    AddField(type, "BuyButton", &View::BuyButton);
    AddField(type, "DescribeText", &View::DescribeText);
    AddField(type, "IconImage", &View::IconImage);
    AddField(type, "PriceText", &View::PriceText);
    AddField(type, "NumChangeTextLeft", &View::NumChangeTextLeft);
    AddField(type, "NumChangeTextRight", &View::NumChangeTextRight);
    AddField(type, "ReduceButton", &View::ReduceButton);
    AddField(type, "AddButton", &View::AddButton);
    AddField(type, "NumText", &View::NumText);
    AddField(type, "HaveNumText", &View::HaveNumText);
    AddField(type, "NeedForceRebuildLayout", &View::NeedForceRebuildLayout);
}

void NormalItemDetailsView::RegisterType() {
    // A name that is already registered ends the call, so repeated calls do not register the type
    // or its fields twice.
    if (engine::ComponentRegistry::Instance().Find(Name)) return;
    RegisterFields<NormalItemDetailsView>(RegisterScreenType<NormalItemDetailsView>(Name));
}

void FightItemDetailsView::RegisterType() {
    if (engine::ComponentRegistry::Instance().Find(Name)) return;
    RegisterFields<FightItemDetailsView>(RegisterScreenType<FightItemDetailsView>(Name));
}
