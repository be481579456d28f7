#pragma once
// The cards of the avatar panel, one kind per page: portraits, frames and pins. Each card shows one avatar part
// (its still picture or its animated template), its limited-time countdown, and whether it is picked and in use;
// a tap reports the part's slot and id, and a countdown that runs out reports once per refresh so the panel can
// drop the part. Each kind keeps its own click and expiry events and its cached card template.

#include <cstdint>
#include <functional>
#include <string>

#include "base/Event.h"
#include "foundation/PlinthUtils.h"
#include "platform/engine/Node.h"
#include "platform/engine/Object.h"
#include "platform/engine/Template.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/ModelViewBase.h"
#include "ui/framework/ViewBase.h"

class ShowTimeText;

class HeadPortraitItemModelView : public ModelViewBase {
public:
    std::string Id;
    std::string IconPath;
    std::string IconTemplatePath;
    int32_t Type = 0;
    std::string BgPath;
    int64_t LimitedTime = 0;
    bool IsSelect = false;
    std::string DisplayName;
    bool IsUsing = false;

    bool DataReady() const override { return !Id.empty(); }
    void Deactivate() override;
    void UpdateInternalData() override;
    void SetId(std::string id) { SetValue(Id, std::move(id)); }
    // The saved avatar, against which IsUsing is judged.
    void SetAvatar(std::string avatar) { _avatar = std::move(avatar); }

private:
    std::string _avatar;
};

class AvatarPartCardView : public ViewBase<HeadPortraitItemModelView> {
public:
    // All three kinds name their cards with this prefix and the part id.
    static constexpr const char* NodeNamePrefix = "HeadPortraitItem";

    engine::Ref<engine::Image> IconImage;
    engine::NodeRef IconContent;
    engine::Ref<engine::Button> Button;
    engine::Ref<::ShowTimeText> LimitedTime;
    engine::NodeRef LimitedAvatar;
    engine::NodeRef SelectedTip;
    engine::NodeRef UsingTip;

    void SetData(const std::string& id) { ModelView().SetId(id); }
    // Reports the end of the countdown, once per refresh.
    void ExpireAvatar();
    engine::Node* AnimatedInstance() const { return _animated.Get(); }

protected:
    void Refresh() override;
    void OnEnable() override;
    void OnDisable() override;
    // What the kind shows beyond the shared steps, and its two events.
    virtual void RefreshKind(bool limited) { (void)limited; }
    virtual void RaiseClick(int32_t type, const std::string& id) = 0;
    virtual void RaiseExpiry() = 0;

    static void RegisterCardFields(engine::ComponentType& type);

private:
    bool _expiryReported = false;
    engine::NodeRef _animated;
    EventToken clickToken_ = 0;
};

template <class Derived>
class AvatarPartCard : public AvatarPartCardView {
public:
    static inline Event<int32_t, const std::string&> ButtonClickEvent;
    static inline Event<> LimitedAvatarRefresh;
    static inline const engine::Template* TemplateField = nullptr;

    // Hands the kind's card template to the callback, loading it on first use.
    static void ItemTemplateAsync(std::function<void(const engine::Template*)> callback) {
        PlinthUtils::Utility::GetTemplateFieldAsync<engine::Template>(
            TemplateField, Derived::Path, [callback = std::move(callback)](const engine::Template* loaded) {
                if (loaded) TemplateField = loaded;
                if (callback) callback(loaded);
            });
    }
    // A card of the part `id`, judged against the saved avatar.
    static void ProcessCard(Derived* item, const std::string& id, const std::string& avatar) {
        item->ModelView().SetAvatar(avatar);
        item->SetData(id);
        item->GetNode()->SetName(NodeNamePrefix + id);
    }
    static void ResetStaticFields() {
        ButtonClickEvent.Clear();
        LimitedAvatarRefresh.Clear();
        TemplateField = nullptr;
    }

protected:
    void RaiseClick(int32_t type, const std::string& id) override { ButtonClickEvent.Invoke(type, id); }
    void RaiseExpiry() override { LimitedAvatarRefresh.Invoke(); }
};

class HeadPortraitItemView : public AvatarPartCard<HeadPortraitItemView> {
public:
    static constexpr const char* Path = "PlayerInfo/Templates/HeadPortraitItem";
    engine::Ref<engine::Image> BgImage;
    static void RegisterType();

protected:
    void RefreshKind(bool limited) override;
};

class ChooseFrameItemView : public AvatarPartCard<ChooseFrameItemView> {
public:
    static constexpr const char* Path = "PlayerInfo/Templates/ChooseFrameItem";
    engine::NodeRef UseTip;
    engine::NodeRef PermanentTip;
    engine::Ref<engine::Text> DisplayNameText;
    static void RegisterType();

protected:
    void RefreshKind(bool limited) override;
};

class ChoosePinItemView : public AvatarPartCard<ChoosePinItemView> {
public:
    static constexpr const char* Path = "PlayerInfo/Templates/ChoosePinItem";
    static void RegisterType();
};
