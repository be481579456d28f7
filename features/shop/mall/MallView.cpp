#include "features/shop/mall/MallView.h"

#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "startup/boot/StartupHooks.h"
#include "ui/framework/IView.h"

void MallView::SetData(const std::any& param) {
    if (auto ips = UiViewParam::ParamAs<MallViewIps>(param))
        ModelView().SetValue(ModelView().CurrentItemType, ips->MallPage);
}

void MallView::SelectPage(int32_t index) {
    StartupHooks::PlayNormalButtonClick();
    ModelView().SetValue(ModelView().CurrentItemType, static_cast<MallPage>(index));
}

void MallView::Register() {
    if (engine::ComponentRegistry::Instance().Find(Name)) return;
    RegisterScreenType<MallView>(Name);
}
