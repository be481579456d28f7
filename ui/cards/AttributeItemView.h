#pragma once
// One troop attribute row: the attribute's icon, its bonus at a troop level written "+", the number and "%", its
// name, and a tip that explains the attribute. The row template is loaded once and kept.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"

#include "ui/cards/AttributeData.h"

class AttributeItem;
enum class GdsEnumTroopAttr : int32_t;
enum class GameAttrEnum : int32_t;
namespace engine {
class Node;
class Template;
}  // namespace engine

class AttributeItemView : public engine::Component {
public:
    engine::Ref<engine::Image> AttributeImage;
    engine::Ref<engine::Text> AttributeText;
    engine::Ref<engine::Button> Button;
    engine::Ref<engine::Text> attrNameText;

    GdsEnumTroopAttr gdsEnumTroopAttr{};

    static constexpr const char* TemplatePath = "Bag/BagPageItemCard/Prefabs/AttributeItemView";
    // Hands the row template's AttributeItemView to callback: at once when cached, else once it has loaded.
    static void TemplateAsync(std::function<void(AttributeItemView*)> callback);

    // Icon, bonus text and name of the data's attribute at the data's level; a null attribute is ignored.
    void SetData(const AttributeData& data);
    // Icon (loaded for AttributeImage) and bonus text at level `value`, without the name. A level beyond the
    // attribute's values is a design-data fault: it is logged and the row shows "+0%".
    void SetData(const AttributeItem& attributeItem, int32_t value);

    // Icon and "+0%", for a troop whose attributes are not listed.
    void SetData(GdsEnumTroopAttr type);
    // attrNameText = the attribute's localised row name. A value outside the enumeration is an
    // ArgumentOutOfRangeException naming "type", as are the lookups below.
    void GetAttrName(GdsEnumTroopAttr type);
    // Opens the normal float tip with the title and description of the row's attribute, below the row.
    void DetailButton();
    // The normal float tip of an attribute, bottom-middle at the target node.
    static void ShowAttributeTip(GdsEnumTroopAttr type, engine::Node* target);

    // The adapter item lists call per row.
    static void ProcessTroopCard(AttributeItemView* row, const AttributeData& data);
    static void ResetStaticFields() { _templateField = nullptr; }

    // "+" followed by the bonus and "%".
    static std::string BonusText(int32_t bonus);
    // The attribute's bonus at a troop level. A level beyond the attribute's values is a design-data fault: it
    // is logged and the bonus is 0.
    static int32_t BonusAt(const AttributeItem& attributeItem, int32_t level);
    static const char* RowNameKey(GdsEnumTroopAttr type);
    static GameAttrEnum TipAttribute(GdsEnumTroopAttr type);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetIcon(GdsEnumTroopAttr type);

    static inline const engine::Template* _templateField = nullptr;
};
