#pragma once
// The HUD's collapsible side column of time-limited entries. Each feature hands its entry node over with an order
// number; the list owns the node from then on, keeps the entries sorted, shows at most MaxItemNumber of them and
// folds or unfolds the column with an animation on its fold button. While folded the button shows the sum of the
// entries' red-point numbers.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Object.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/Widgets.h"

class RedPointButton;
class UserData;

enum class FoldStatus : int32_t { Fold = 0, Unfold = 1, HideFold = 2, HideUnfold = 3 };

class HudDropList : public engine::Component {
public:
    // Shown only while the player's level is above 5.
    static constexpr const char* RankingsEntryName = "RankingsBtn";

    int32_t MaxItemNumber = 0;
    float Interval = 0;
    engine::NodeRef Content;
    engine::Ref<::RedPointButton> FoldButton;
    engine::Vector3 FoldStatusButtonLocalPos;
    engine::Vector3 UnfoldStatusButtonLocalPos;
    engine::Ref<engine::Image> FoldHideImg;
    std::vector<engine::NodeRef> ItemList;

    FoldStatus Status() const { return _foldStatus; }

    // A new node goes under Content with unit scale and zero position and is kept with its order and current
    // preferred height; any insert then sorts and refreshes. A missing node is ignored.
    void InsertObject(engine::Node* node, int32_t order);
    // A new order for a kept node (its stored height stays); a missing or unknown node is ignored.
    void ChangeObject(engine::Node* node, int32_t order);
    // Forgets and destroys a kept node; a missing or unknown node is left alone.
    void RemoveObject(engine::Node* node);
    void RefreshView();
    // The one action called when an opening animation ends; a later call replaces it.
    void AddGuideEventListener(std::function<void()> action);
    // Clears the action, whatever is given.
    void RemoveGuideEventListener(const std::function<void()>& action);
    void FoldButtonClick();
    // The sum of the red-point numbers inside the kept entries the open column shows.
    int32_t GetRedPoint() const;
    // The kept entries in display order.
    std::vector<engine::Node*> ShownNodes() const;

    static void RegisterType();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

private:
    struct Entry {
        engine::NodeRef node;
        int32_t order = 0;
        float height = 0;
    };

    void Sort();
    bool Shows(const engine::Node& node) const;
    Entry* Find(const engine::Node* node);
    void SetFoldButton(int32_t count, float scaleY, const engine::Vector3& position);

    FoldStatus _foldStatus = FoldStatus::HideFold;
    std::vector<Entry> _items;  // in insertion order; equal orders keep it
    std::vector<engine::Ref<engine::LayoutElement>> _showItem;
    std::function<void()> _guideEventAction;
    std::shared_ptr<::UserData> _userData;
    EventToken clickToken_ = 0;
};
