#pragma once
// "AllianceSettingFlagPopupView": picks a flag and an icon from the alliance settings' lists for the create or
// the settings screen, with one selectable card per entry (AllianceFlagItemCard, AllianceIconItemCard). The
// choice reaches its owner only by the pop-up's save.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Template.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ModelViewBase.h"

class AllianceCreateView;
class AllianceSettingView;

// A selectable card of one list index: its sprite, a check mark and a click that reports the index.
class AllianceSelectItemCard : public engine::Component {
public:
    engine::Ref<engine::Image> ItemImage;
    engine::NodeRef CheckMark;
    engine::Ref<engine::Button> ClickButton;

    // Stores the index, loads its sprite and hides the check mark.
    void SetData(int32_t index);
    // The check mark shows exactly when the chosen index is this card's.
    void SetCheck(int32_t chosen);
    int32_t Index() const { return _index; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    virtual std::string SpriteAt(int32_t index) const = 0;
    virtual void Clicked() = 0;

    int32_t _index = 0;

private:
    std::shared_ptr<void> _click;
};

class AllianceFlagItemCard : public AllianceSelectItemCard {
public:
    static constexpr const char* Path = "Alliance/Templates/AllianceFlagItemCard";
    // A card's node is named by the prefix and its index.
    static constexpr const char* NodePrefix = "Flag";
    static inline const engine::Template* TemplateField = nullptr;
    // The card's cached template and the pop-up's click events.
    static void ResetStaticFields();
    static void RegisterType();

protected:
    std::string SpriteAt(int32_t index) const override;
    void Clicked() override;
};

class AllianceIconItemCard : public AllianceSelectItemCard {
public:
    static constexpr const char* Path = "Alliance/Templates/AllianceIconItemCard";
    static constexpr const char* NodePrefix = "Icon";
    static inline const engine::Template* TemplateField = nullptr;
    static void ResetStaticFields();
    static void RegisterType();

protected:
    std::string SpriteAt(int32_t index) const override;
    void Clicked() override;
};

class AllianceSettingFlagPopupView : public AbstractUiViewBase<ModelViewBase> {
public:
    static constexpr const char* Name = "AllianceSettingFlagPopupView";
    // Set while the pop-up is shown.
    static inline std::function<void(int32_t)> FlagItemClickEvent;
    static inline std::function<void(int32_t)> IconItemClickEvent;

    engine::NodeRef FlagList;
    engine::NodeRef IconList;
    engine::Ref<engine::Image> PreviewFlag;
    engine::Ref<engine::Image> PreviewIcon;
    engine::Ref<engine::Button> SaveButton;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }
    // A (create screen, flag, icon) or (settings screen, flag, icon) triple.
    void SetData(const std::any& param) override;

    void ChooseFlag(int32_t index);
    void ChooseIcon(int32_t index);
    void Save();
    int32_t Flag() const { return _flag; }
    int32_t Icon() const { return _icon; }

    static void RegisterType();

protected:
    void Refresh() override {}
    void AfterBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    void LayOutCards();
    void DrawPreview();

    engine::Ref<AllianceCreateView> _createOwner;
    engine::Ref<AllianceSettingView> _settingOwner;
    int32_t _flag = 0;
    int32_t _icon = 0;
    std::vector<int32_t> _flagIndexes;
    std::vector<int32_t> _iconIndexes;
    std::vector<engine::Ref<AllianceFlagItemCard>> _flagCards;
    std::vector<engine::Ref<AllianceIconItemCard>> _iconCards;
    std::shared_ptr<void> _save;
};
