#pragma once
// The drop cards of the stage win page: one equipment piece, hero, item or troop, each bound to its design
// record id, showing its icon and stars, and opening the record's details on a tap. A reused card shows and
// opens only its latest record; an id its table lacks is logged once per binding and the card shows nothing.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Node.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/render/Renderers.h"
#include "ui/framework/ModelViewBase.h"
#include "ui/framework/ViewBase.h"

enum class ElementEnum : int32_t;

class DropEquipmentCardModelView : public ModelViewBase {
public:
    std::string BaseId;
    std::string Name;
    int32_t Star = 0;
    // Whether the last update found the record.
    bool Found = false;

    bool DataReady() const override { return !BaseId.empty(); }
    void SetData(const std::string& equipmentId);
    void UpdateInternalData() override;

private:
    bool _missingReported = false;
};

class DropEquipmentCardView : public ViewBase<DropEquipmentCardModelView> {
public:
    std::vector<engine::NodeRef> StarNodes;
    engine::Ref<engine::Image> IconImage;

    // Opens the piece's detail pop-up in its display mode.
    void SetData(const std::string& equipmentId);

protected:
    void Refresh() override;
};

class DropHeroCardModelView : public ModelViewBase {
public:
    std::string BaseId;
    ::ElementEnum ElementEnum{};
    std::string Name;
    int32_t Star = 0;
    bool IsSphero = false;
    bool Found = false;

    bool DataReady() const override { return !BaseId.empty(); }
    void SetData(const std::string& heroId);
    void UpdateInternalData() override;

private:
    bool _missingReported = false;
};

class DropHeroCardView : public ViewBase<DropHeroCardModelView> {
public:
    std::vector<engine::NodeRef> StarNodes;
    engine::Ref<engine::Image> IconImage;
    engine::Ref<engine::Image> BackGroundImage;
    std::vector<engine::NodeRef> SpStarNodes;
    // The rows holding the ordinary and the SP stars; only the hero's own row shows.
    engine::NodeRef StarNodesContent;
    engine::NodeRef SpStarNodesContent;

    // Opens the hero detail page at the hero's maximum.
    void SetData(const std::string& heroId);

protected:
    void Refresh() override;
};

class DropItemCardModelView : public ModelViewBase {
public:
    std::string Id;
    std::string Name;
    int32_t Star = 0;
    int32_t Number = 0;
    std::string IconPath;
    bool Found = false;

    // 0 below three stars, 1 at exactly three, 2 above.
    int32_t GlowIndex() const { return Star < 3 ? 0 : Star == 3 ? 1 : 2; }

    bool DataReady() const override { return !Id.empty(); }
    void SetData(const std::string& itemId, int32_t number);
    void UpdateInternalData() override;

private:
    bool _missingReported = false;
};

class DropItemCardView : public ViewBase<DropItemCardModelView> {
public:
    std::vector<engine::NodeRef> StarNodes;
    engine::Ref<engine::SpriteRenderer> IconSpriteRenderer;
    engine::Ref<engine::SpriteRenderer> WhiteIconSpriteRenderer;
    engine::Ref<engine::Text> NumberText;
    engine::Ref<engine::Text> NameText;
    // Indexed by GlowIndex; node 0 never shows.
    std::vector<engine::NodeRef> GlowNodes;

    // Opens the item's float tip with its stars.
    void SetData(const std::string& itemId, int32_t number);

protected:
    void Refresh() override;
};

class DropTroopCardModelView : public ModelViewBase {
public:
    std::string Id;
    std::string Name;
    int32_t Star = 0;
    ::ElementEnum ElementEnum{};
    bool Found = false;

    bool DataReady() const override { return !Id.empty(); }
    void SetData(const std::string& troopId);
    void UpdateInternalData() override;

private:
    bool _missingReported = false;
};

class DropTroopCardView : public ViewBase<DropTroopCardModelView> {
public:
    std::vector<engine::NodeRef> StarNodes;
    engine::Ref<engine::Image> IconImage;
    engine::Ref<engine::Image> BackGroundImg;

    // Opens the troop detail page, clickable, without level button, maximum attributes or troop data.
    void SetData(const std::string& troopId);

protected:
    void Refresh() override;
};
