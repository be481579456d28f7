#pragma once
// One row that shows a team constraint of hero quality, hero element or hero realm as a row of pooled icons;
// troop and item constraints leave the row empty.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Node.h"
#include "platform/engine/Widgets.h"

class ConstraintItem;
enum class ElementEnum : int32_t;
enum class RealmEnum : int32_t;

class UiConstraintIcon : public engine::Component {
public:
    engine::Ref<engine::Image> Icon;

    // The small realm icon, the element icon, or the quality icon.
    void SetData(RealmEnum realm);
    void SetData(ElementEnum element);
    void SetData(int32_t quality);

    // The quality icon's address in the current language's art; empty for a quality outside 1 to 5.
    static std::string GetHeroQualityIconPath(int32_t quality);
};

class UiConstraintItem : public engine::Component {
public:
    // The row's template; screens preload it.
    static constexpr const char* TemplatePath = "Common/Templates/UIConstraintItem";

    engine::NodeRef ConstraintIconContent;
    engine::Ref<UiConstraintIcon> IconTemplate;

    // Returns the icons in use to the pool and shows the constraint; a null one stops after storing it.
    void SetData(const std::shared_ptr<ConstraintItem>& constraintItem);

    const std::vector<engine::Ref<UiConstraintIcon>>& Icons() const { return _constraintIconList; }

private:
    std::vector<engine::Ref<UiConstraintIcon>> _constraintIconList;
    std::shared_ptr<ConstraintItem> _constraintItem;
};
