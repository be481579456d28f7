/*
 * Fills and places the lucky-item box in steps spread over several frames. SetData hides the box,
 * works out the anchor and hands the item to the model, whose change leads to Refresh; Refresh
 * fills the texts and the list and starts RefreshLayout, which measures the box and goes on to
 * ChangePosition. The box becomes visible at the end of that chain. Every routine is started
 * through StartPlacement, so a new parameter can stop whatever the previous one left running.
 */
#include "ui/dialogues/LuckyItemFloatView.h"

#include <memory>

#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "gamedata/store/GdsDataDictionary.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/RectTransformUtility.h"
#include "ui/dialogues/LuckyItemFloatViewParam.h"
#include "ui/widgets/UiYield.h"

namespace {

// The world camera of the canvas above the node; null for none (an overlay).
engine::Camera* WorldCameraAbove(const engine::Node* node) {
    engine::Canvas* canvas = engine::Canvas::Nearest(node);
    return canvas ? canvas->worldCamera.Get() : nullptr;
}

}  // namespace

void LuckyItemFloatView::SetAlpha(float alpha) {
    if (engine::CanvasGroup* group = CanvasGroup.Get()) group->alpha = alpha;
}

void LuckyItemFloatView::SetData(const std::any& param) {
    const std::shared_ptr<LuckyItemFloatViewParam> data = UiViewParam::ParamAs<LuckyItemFloatViewParam>(param);
    if (!data) return;
    // A placement still running for the previous parameter would show the box at the old anchor.
    for (engine::RoutineHandle& placement : _placements) placement.Stop();
    _placements.clear();
    // Hidden only once the parameter is accepted, so an ignored one leaves a visible box as it is.
    SetAlpha(0.0f);
    if (!LuckyItemFloatModelView::HasItem(data->ItemId)) {
        // Handed to the model, the id would fail its lookup on every frame's refresh.
        engine::Log::Error("LuckyItemFloatView: " + GdsNotFoundMessage(data->ItemId));
        // Kept among the placements, so a new parameter arriving before the next frame also stops
        // this close.
        StartPlacement(CloseNextFrame());
        return;
    }
    // Centring is the fallback: it holds unless both nodes exist and the conversion below
    // succeeds.
    _noAnchor = true;
    engine::Node* anchor = data->Transform.Get();
    engine::Node* screen = Screen.Get();
    if (anchor && screen) {
        // The anchor and this screen may lie under different canvases, so the point goes from
        // world to screen through the anchor's camera and from screen to local through this
        // screen's camera.
        const engine::Vector2 screenPoint =
            engine::RectTransformUtility::WorldToScreenPoint(WorldCameraAbove(anchor), anchor->Rect().Position());
        engine::Vector2 local;
        if (engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(screen->Rect(), screenPoint,
                                                                             WorldCameraAbove(screen), local)) {
            _anchorX = local.x;
            _anchorY = local.y;
            _noAnchor = false;
        }
    }
    // Comes last because it announces the change: the refresh that follows starts a placement,
    // which reads the anchor set above.
    ModelView().SetData(data->ItemId, data->IsChoiceItem);
}

void LuckyItemFloatView::Refresh() {
    const LuckyItemFloatModelView& model = ModelView();
    if (::UiYield* list = UiYield.Get()) {
        // Placed again once the list has made its cells, with the box's final size.
        list->Init(
            model.YieldResult, false,
            [self = engine::Ref<LuckyItemFloatView>(this)] {
                if (LuckyItemFloatView* view = self.Get()) view->StartPlacement(view->RefreshLayout());
            },
            true);
    }
    PlinthUtils::Utility::SetTextContent(NameText, I18N::GetString(model.ItemName));
    PlinthUtils::Utility::SetTextContent(DescText, I18N::GetString(model.ItemDesc));
    // Does not wait for the list's callback, so the box is placed even when there is no list.
    StartPlacement(RefreshLayout());
}

engine::Routine LuckyItemFloatView::CloseNextFrame() {
    co_await engine::NextFrame();
    CloseMethod();
}

engine::Routine LuckyItemFloatView::RefreshLayout() {
    co_await engine::NextFrame();
    engine::Node* box = ItemContent.Get();
    if (!box) co_return;
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*box);
    co_await engine::NextFrame();
    // Looked up again after the wait, as the node may have been destroyed in the meantime.
    box = ItemContent.Get();
    if (!box) co_return;
    if (_noAnchor) {
        box->Rect().SetLocalPosition({0.0f, 0.0f, 0.0f});
        SetAlpha(1.0f);
        co_return;
    }
    const engine::Rect rect = box->Rect().GetRect();
    _width = rect.width;
    _height = rect.height;
    // Moves the centre away from the anchor by half the box on both axes: an anchor at (100, 50)
    // and a box of 400 by 200 give (300, 150).
    SetPosition(_anchorX + _width / 2, _anchorY + _height / 2);
}

void LuckyItemFloatView::SetPosition(float x, float y) { StartPlacement(ChangePosition(x, y)); }

void LuckyItemFloatView::StartPlacement(engine::Routine routine) {
    _placements.push_back(StartRoutine(std::move(routine)));
}

engine::Routine LuckyItemFloatView::ChangePosition(float x, float y) {
    engine::Node* box = ItemContent.Get();
    engine::Node* screen = Screen.Get();
    // Without either node the alpha is not raised, so the box stays hidden.
    if (!box || !screen) co_return;
    const engine::Rect area = screen->Rect().GetRect();
    const float halfScreenW = area.width / 2, halfScreenH = area.height / 2;
    const float halfW = _width / 2, halfH = _height / 2;
    // Pulls the box back when it passes the right edge. On a screen 1920 wide and with a box 400
    // wide, x = 900 reaches 1100, beyond 960, and becomes 760.
    if (x + halfW > halfScreenW)
        x = halfScreenW - halfW;
    else if (x + halfW < -halfScreenW)
        x = halfW - halfScreenW;
    if (y + halfH > halfScreenH)
        y = halfScreenH - halfH;
    else if (y + halfH < -halfScreenH)
        y = halfH - halfScreenH;
    box->Rect().SetLocalPosition({x, y, 0.0f});
    // The move gets a frame to take effect before the box is shown.
    co_await engine::NextFrame();
    SetAlpha(1.0f);
}

void RegisterLuckyItemFloatViewType() {
    using engine::AddField;
    using V = LuckyItemFloatView;
    if (engine::ComponentRegistry::Instance().Find(V::Name)) return;
    auto& type = RegisterScreenType<V>(V::Name);
    AddField(type, "UiYield", &V::UiYield);
    AddField(type, "NameText", &V::NameText);
    AddField(type, "DescText", &V::DescText);
    AddField(type, "ItemContent", &V::ItemContent);
    AddField(type, "Screen", &V::Screen);
    AddField(type, "CanvasGroup", &V::CanvasGroup);
}
