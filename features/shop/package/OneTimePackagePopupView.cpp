/*
 * Drives two pop-ups. The package frame turns a package id into a template path, preloads that
 * template, instantiates it under its own node and passes the id to the content component, which
 * fills itself and asks to close through an event. Each step reads what the one before it stored,
 * so the id has to be set before the internal data is updated, and the path has to be known before
 * preloading. The share reward pop-up fills slots that already belong to its screen, using the
 * content component's static cell-making function.
 */
#include "features/shop/package/OneTimePackagePopupView.h"

#include "features/shop/package/OneTimePackageCommands.h"
#include "features/shop/package/OneTimePackagePopupItem.h"
#include "gamedata/records/shop/GdsPackages.h"
#include "gamedata/store/GdsManager.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Template.h"
#include "platform/engine/anim/Animator.h"
#include "player/UserData.h"
#include "ui/facade/ViewHelper.h"
#include "ui/params/ForcePopupParams.h"
#include "ui/params/SharePackRewardIps.h"

namespace otp_view {

// Gives null for an id without a row, so callers test the result. The pointer is borrowed from the
// shared pointer in the dictionary and is not meant to be kept.
const GdsOneTimePackage* Package(const std::string& id) {
    const std::shared_ptr<GdsOneTimePackage>* row = GdsManager::IdOneTimePackageDictionary.get(id);
    return row ? row->get() : nullptr;
}

void DestroyChildren(engine::Node* node, bool immediately) {
    engine::Engine* engine = engine::Engine::Current();
    if (!engine || !node) return;
    for (engine::Node* child : node->Children()) {
        if (immediately)
            engine->DestroyImmediate(child);
        else
            engine->Destroy(child);
    }
}

void Trigger(const engine::Ref<engine::Animator>& animator, int32_t id, const char* name) {
    if (engine::Animator* a = animator.Get()) a->SetTrigger(id, name);
}

}  // namespace otp_view

// ---- The frame ----------------------------------------------------------------------------------------------

void OneTimePackagePopupModelView::UpdateInternalData() {
    ModelViewBase::UpdateInternalData();
    // Cleared first because the lookups below may fail at the package row or at its looks row; the
    // path then stays empty instead of naming the previous package's template.
    AdPopItemPath.clear();
    if (const GdsOneTimePackage* row = otp_view::Package(Id))
        if (const std::shared_ptr<GdsOneTimePackageUi>* ui =
                GdsManager::IdOneTimePackageUiDictionary.get(row->UiSetting);
            ui && *ui)
            AdPopItemPath = (*ui)->BackgroundTemplate;
}

void OneTimePackagePopupModelView::Deactivate() {
    ModelViewBase::Deactivate();
    Id.clear();
}

void OneTimePackagePopupView::SetData(const std::any& param) {
    const std::shared_ptr<OtpIpsViewParam> ips = UiViewParam::ParamAs<OtpIpsViewParam>(param);
    if (!ips) return;
    ModelView().SetId(ips->PackageId);
    // Only a forced pop-up runs the view command; one opened any other way just stores its id.
    if (ips->ForcePopup)
        std::make_shared<OneTimePackagePopupViewCommand>(UserDataUpdateManager::Time,
                                                         UserDataUpdateManager::UserDataInstance, ips->PackageId)
            ->Execute();
}

void OneTimePackagePopupView::PreparePreLoadResources() {
    const std::string& path = ModelView().AdPopItemPath;
    if (path.empty()) return;
    AddPreloadTemplate(path);
    // Keeps the unit that was just appended, so this has to directly follow AddPreloadTemplate.
    // Refresh reads the loaded template from it.
    popItemTemplate = PreloadResourceUnits.back();
}

void OneTimePackagePopupView::ClearPreloadResources() {
    AbstractUiViewBase<OneTimePackagePopupModelView>::ClearPreloadResources();
    // Drops this view's own share of the unit, which would otherwise outlive the cleared preload
    // list.
    popItemTemplate.reset();
}

void OneTimePackagePopupView::DestroyContent() { otp_view::DestroyChildren(GetNode(), false); }

void OneTimePackagePopupView::ShowDefaultData() {
    DestroyContent();
    otp_view::Trigger(Animator, ViewHelper::Preparing, "Preparing");
}

void OneTimePackagePopupView::TransFromDefaultDataToRealData() {
    AbstractUiViewBase<OneTimePackagePopupModelView>::TransFromDefaultDataToRealData();
    otp_view::Trigger(Animator, ViewHelper::Show, "Show");
}

void OneTimePackagePopupView::Refresh() {
    // Repeated refreshes replace the content; without this a second instance would be added beside
    // the first.
    DestroyContent();
    const engine::Template* content =
        popItemTemplate && popItemTemplate->Resource ? &*popItemTemplate->Resource : nullptr;
    // A package without looks, or whose template is missing, has nothing to show.
    if (!content) {
        CloseMethod();
        return;
    }
    engine::Node* node = GetEngine()->Instantiate(*content, GetNode());
    engine::RectTransform& rect = node->Rect();
    rect.SetLocalPosition({0, 0, 0});
    rect.localScale = {1, 1, 1};
    // With both offsets at zero the content's edges lie exactly on its anchors, whatever offsets
    // the template was saved with.
    rect.SetOffsetMin({0, 0});
    rect.SetOffsetMax({0, 0});
    OneTimePackagePopupItem* item = node->GetComponent<OneTimePackagePopupItem>();
    if (!item) return;
    // Subscribed before SetData so that a close request raised while the content fills itself
    // still reaches the frame. The handler holds a Ref and checks it, as the view may be gone when
    // the event fires.
    item->CloseEvent.Add([self = engine::Ref<OneTimePackagePopupView>(this)] {
        if (OneTimePackagePopupView* view = self.Get()) view->CloseMethod();
    });
    item->SetData(ModelView().Id);
}

void OneTimePackagePopupView::Register() {
    using V = OneTimePackagePopupView;
    // Makes a repeated call harmless: the type and its fields are registered once.
    if (engine::ComponentRegistry::Instance().Find(Name)) return;
    auto& type = RegisterScreenType<V>(Name);
    engine::AddField(type, "Animator", &V::Animator);
}

// ---- The share reward ---------------------------------------------------------------------------------------

void SharePackRewardPopupView::SetData(const std::any& param) {
    const std::shared_ptr<SharePackRewardIps> ips = UiViewParam::ParamAs<SharePackRewardIps>(param);
    if (!ips) return;
    // ShowPackageReward adds cells without clearing the slot, so earlier ones are removed at once
    // here.
    if (PackageListContentTemplate* mine = MyReward.Get()) mine->Empty(true);
    OneTimePackagePopupItem::ShowPackageReward(MyReward.Get(), ips->Reward);
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    if (!user || user->AllianceId.empty()) {
        PlinthUtils::Utility::SetNodeShow(NoAllianceTip, true);
        PlinthUtils::Utility::SetNodeShow(AlliancePanel, false);
    } else {
        if (PackageListContentTemplate* members = MemberReward.Get()) members->Empty(true);
        PlinthUtils::Utility::SetNodeShow(NoAllianceTip, false);
        PlinthUtils::Utility::SetNodeShow(AlliancePanel, true);
        // The members' reward comes from the package row, unlike the player's own, which arrives
        // in the parameter. If the row is missing, the panel is shown with an empty slot.
        if (const GdsOneTimePackage* row = otp_view::Package(ips->PackageId))
            OneTimePackagePopupItem::ShowPackageReward(MemberReward.Get(), row->ShareAward);
    }
    ModelView().SetData();
}

void SharePackRewardPopupView::Register() {
    using V = SharePackRewardPopupView;
    if (engine::ComponentRegistry::Instance().Find(Name)) return;
    auto& type = RegisterScreenType<V>(Name);
#define PL_FIELD(name) engine::AddField(type, #name, &V::name)
    PL_FIELD(MyReward);
    PL_FIELD(MemberReward);
    PL_FIELD(AlliancePanel);
    PL_FIELD(NoAllianceTip);
#undef PL_FIELD
}
