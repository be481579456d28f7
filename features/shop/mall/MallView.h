#pragma once
// The mall "MallView" (Normal layer): the page shown and its selection. This is the part the talent tip's
// route to the store needs; the pages, tabs and red points are built with the shop screens.

#include <any>
#include <cstdint>
#include <string>

#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ModelViewBase.h"
#include "ui/params/MallViewIps.h"

class MallViewModelView : public ModelViewBase {
public:
    // The page shown; Null until a page is chosen.
    MallPage CurrentItemType = MallPage::Null;
    bool DataReady() const override { return CurrentItemType != MallPage::Null; }
    void ClearData() override { CurrentItemType = MallPage::Null; }
};

class MallView : public AbstractUiViewBase<MallViewModelView> {
public:
    static constexpr const char* Name = "MallView";

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Normal); }
    // A MallViewIps opens its page; any other parameter leaves the page as it is.
    void SetData(const std::any& param) override;
    // The click sound, then the page of that index.
    void SelectPage(int32_t index);

    static void Register();

protected:
    void Refresh() override {}
};
