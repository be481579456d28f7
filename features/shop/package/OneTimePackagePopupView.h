#pragma once
// The one-time package pop-up "OneTimePackagePopupView" (Popup layer): a thin frame that preloads the package's
// content template, instantiates it stretched over the frame and hands it the package. A pop-up the queue forced
// counts itself with the server when it is set up; one the player opened does not.
//
// The share-reward pop-up "SharePackRewardPopupView" (Popup layer) follows the paid purchase of a share package:
// what the buyer received and, inside an alliance, what its members receive.

#include <any>
#include <memory>
#include <string>

#include "platform/engine/Object.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/CommonModelViewBase.h"
#include "ui/framework/ModelViewBase.h"

namespace engine {
class Animator;
}
class PackageListContentTemplate;

class OneTimePackagePopupModelView : public ModelViewBase {
public:
    std::string Id;
    std::string AdPopItemPath;

    // Raises the change only for another package.
    void SetId(const std::string& id) { SetValue(Id, id); }
    bool DataReady() const override { return !Id.empty(); }
    void UpdateInternalData() override;
    // A frame taken again from the screen cache starts empty.
    void Deactivate() override;
};

class OneTimePackagePopupView : public AbstractUiViewBase<OneTimePackagePopupModelView> {
public:
    static constexpr const char* Name = "OneTimePackagePopupView";

    engine::Ref<engine::Animator> Animator;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }
    // Accepts only an OtpIpsViewParam.
    void SetData(const std::any& param) override;

    static void Register();

protected:
    void PreparePreLoadResources() override;
    void ClearPreloadResources() override;
    void ShowDefaultData() override;
    void TransFromDefaultDataToRealData() override;
    void Refresh() override;

private:
    void DestroyContent();

    std::shared_ptr<TemplateUnit> popItemTemplate;
};

class SharePackRewardPopupView : public AbstractUiViewBase<CommonModelViewBase> {
public:
    static constexpr const char* Name = "SharePackRewardPopupView";

    engine::Ref<PackageListContentTemplate> MyReward;
    engine::Ref<PackageListContentTemplate> MemberReward;
    engine::NodeRef AlliancePanel;
    engine::NodeRef NoAllianceTip;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }
    // Accepts only a SharePackRewardIps.
    void SetData(const std::any& param) override;

    static void Register();

protected:
    void Refresh() override {}
};
