#pragma once
// One reward entry shown as icon, name and count; a tap on it opens the floating detail window of a gem
// reward or an item. The float window belongs to the screen layer, which fills the two window hooks.

#include <functional>
#include <memory>
#include <string>

#include "base/Event.h"
#include "foundation/ui/FloatTarget.h"
#include "gamedata/rules/PlayerResourceEnum.h"
#include "gamedata/rules/YieldItem.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Template.h"
#include "platform/engine/Widgets.h"

class AwardItem : public engine::Component {
public:
    static constexpr const char* AwardItemTemplatePath = "PlayerInfo/Prefabs/AwardItem";

    // The floating window of a resource (target, resource, alignment, x and y distance) and of an item
    // (target, item id, show stars, alignment, distances); nothing opens while they are empty.
    static inline std::function<void(engine::Node*, PlayerResourceEnum, FloatViewAlignmentType, float, float)>
        ShowResourceFloatMethod;
    static inline std::function<void(engine::Node*, const std::string&, bool, FloatViewAlignmentType, float, float)>
        ShowItemFloatMethod;
    static void ResetStaticFields() { awardItemTemplate_ = nullptr; }

    engine::Ref<engine::Text> AwardItemname;
    engine::Ref<engine::Image> AwardItemImage;
    engine::Ref<engine::Text> AwardItemNum;

    // Hands the award item template to `action`: at once when cached, else once loaded (and then cached).
    static void AwardItemTemplateAsync(std::function<void(const engine::Template*)> action);
    // The process callback for a list of award items.
    static void Processtaskawarditem(AwardItem* item, const std::shared_ptr<YieldItem>& yieldItem);

    // Shows a reward entry; null changes nothing.
    void SetData(std::shared_ptr<YieldItem> yieldItem);
    void DetailsButtonClick(FloatViewAlignmentType floatViewAlignmentType, float disX, float disY);
    const std::shared_ptr<YieldItem>& ShownItem() const { return yieldItem_; }

protected:
    void OnDestroy() override;

private:
    static inline const engine::Template* awardItemTemplate_ = nullptr;
    std::shared_ptr<YieldItem> yieldItem_;
    engine::Ref<FloatTarget> floatTarget_;
};
