/*
 * Fills the tip and places it over several frames. SetData looks up the rewards, turns the chest's
 * position into the tip's own coordinates and leaves both in fields. Refresh hands the rewards to
 * the list and starts the layout routine, which measures the body and passes on to ChangePosition
 * for clamping and showing. The routines' handles are kept together so that the next SetData can
 * stop those still waiting. Alpha stays at 0 until a routine has set the position.
 */
#include "features/hud/StarProgressFloatView.h"

#include "gamedata/records/campaign/CampaignTables.h"
#include "gamedata/records/campaign/GdsProvince.h"
#include "gamedata/rules/StageValueRecords.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/store/GdsDataDictionary.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/RectTransformUtility.h"
#include "ui/widgets/UiYield.h"

namespace {

engine::Camera* WorldCameraAbove(const engine::Node* node) {
    engine::Canvas* canvas = engine::Canvas::Nearest(node);
    return canvas ? canvas->worldCamera.Get() : nullptr;
}

}  // namespace

std::shared_ptr<Yield> StarProgressFloatView::FindRewards(const std::string& provinceId, GdsEnumStageMode mode,
                                                          int32_t index, std::string& error) {
    const GdsProvince* province = campaign_tables::FindProvince(provinceId);
    if (!province) {
        error = GdsNotFoundMessage(provinceId);
        return nullptr;
    }
    const auto* rewards = province->StarReward ? province->StarReward->get(mode) : nullptr;
    if (!rewards) {
        error = "the province " + provinceId + " has no star rewards in mode " + std::to_string(static_cast<int>(mode));
        return nullptr;
    }
    // The sign is tested before the cast, as -1 would turn into a huge size_t. With three chests 0
    // to 2 pass, and an empty slot counts as a missing chest.
    if (index < 0 || static_cast<size_t>(index) >= rewards->size() || !(*rewards)[static_cast<size_t>(index)]) {
        error = "the province " + provinceId + " has no star chest " + std::to_string(index);
        return nullptr;
    }
    return (*rewards)[static_cast<size_t>(index)]->StarRewardYield;
}

void StarProgressFloatView::SetAlpha(float alpha) {
    if (engine::CanvasGroup* group = CanvasGroup.Get()) group->alpha = alpha;
}

void StarProgressFloatView::SetData(const std::any& param) {
    const std::shared_ptr<StarProgressFloatViewParam> data = UiViewParam::ParamAs<StarProgressFloatViewParam>(param);
    if (!data) return;
    // A placement left from the previous chest would otherwise move or show the tip with old
    // values.
    for (engine::RoutineHandle& placement : _placements) placement.Stop();
    _placements.clear();
    SetAlpha(0.0f);
    _keepInPlace = true;
    std::string error;
    _rewards = FindRewards(data->ProvinceId, data->CurStageMode, data->BoxIndex, error);
    if (!_rewards) {
        engine::Log::Error("StarProgressFloatView: " + error);
        // Waits a frame so that CloseMethod does not run inside SetData.
        StartPlacement(CloseNextFrame());
        return;
    }
    engine::Node* anchor = data->Transform.Get();
    engine::Node* self = GetNode();
    if (anchor) {
        // The chest may sit under another canvas, so its position goes through screen space, with
        // each side's own camera.
        const engine::Vector2 screenPoint =
            engine::RectTransformUtility::WorldToScreenPoint(WorldCameraAbove(anchor), anchor->Rect().Position());
        engine::Vector2 local;
        if (engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(self->Rect(), screenPoint,
                                                                             WorldCameraAbove(self), local)) {
            // The anchor's top-left corner.
            const engine::Rect size = anchor->Rect().GetRect();
            // A chest of 80 by 60 centred at (100, -50) gives the corner (60, -20). If the
            // conversion fails, _keepInPlace stays true and the tip goes to the middle.
            _anchorX = local.x - size.width / 2;
            _anchorY = local.y + size.height / 2;
            _keepInPlace = false;
        }
    }
    ModelView().SetData();
}

void StarProgressFloatView::Refresh() {
    // The leading :: reaches the class, since the field of the same name hides it. The callback
    // holds a Ref instead of a bare pointer, as the view may be gone when the list is ready.
    if (::UiYield* list = UiYield.Get()) {
        // Laid out again once the list has made its cells, with the body's final size.
        list->Init(
            _rewards, false,
            [self = engine::Ref<StarProgressFloatView>(this)] {
                if (StarProgressFloatView* view = self.Get()) view->StartPlacement(view->RefreshLayout());
            },
            true);
    }
    StartPlacement(RefreshLayout());
}

engine::Routine StarProgressFloatView::CloseNextFrame() {
    co_await engine::NextFrame();
    CloseMethod();
}

engine::Routine StarProgressFloatView::RefreshLayout() {
    co_await engine::NextFrame();
    engine::Node* body = ItemContent.Get();
    if (!body) co_return;
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*body);
    co_await engine::NextFrame();
    // The body is fetched again after the wait, since it may have been destroyed in the meantime.
    body = ItemContent.Get();
    if (!body) co_return;
    if (_keepInPlace) {
        body->Rect().SetLocalPosition({0.0f, 0.0f, 0.0f});
        SetAlpha(1.0f);
        co_return;
    }
    // For the corner (60, -20) and a body of 200 by 100 the centre becomes (-40, 30), which puts
    // the right edge at 60 and the bottom at -20.
    const engine::Rect rect = body->Rect().GetRect();
    _width = rect.width;
    _height = rect.height;
    // The tip's lower right corner on the chest's upper left corner.
    StartPlacement(ChangePosition(_anchorX - _width / 2, _anchorY + _height / 2));
}

void StarProgressFloatView::StartPlacement(engine::Routine routine) {
    _placements.push_back(StartRoutine(std::move(routine)));
}

engine::Routine StarProgressFloatView::ChangePosition(float x, float y) {
    engine::Node* body = ItemContent.Get();
    engine::Node* screen = Screen.Get();
    if (!body || !screen) co_return;
    const engine::Rect area = screen->Rect().GetRect();
    // Coordinates run from the centre of Screen. With 800 across and a tip 200 wide, x = -340 puts
    // the left edge at -440, past -400, and x becomes 100 - 400 = -300.
    const float halfScreenW = area.width / 2, halfScreenH = area.height / 2;
    const float halfW = _width / 2, halfH = _height / 2;
    // Each border holds the tip on its own side.
    if (x - halfW < -halfScreenW)
        x = halfW - halfScreenW;
    else if (x + halfW > halfScreenW)
        x = halfScreenW - halfW;
    if (y + halfH > halfScreenH)
        y = halfScreenH - halfH;
    else if (y + halfH < -halfScreenH)
        y = halfH - halfScreenH;
    body->Rect().SetLocalPosition({x, y, 0.0f});
    // Shown a frame after the move, so the tip is not seen at its old place.
    co_await engine::NextFrame();
    SetAlpha(1.0f);
}

void StarProgressFloatView::RegisterType() {
    using engine::AddField;
    using V = StarProgressFloatView;
    if (engine::ComponentRegistry::Instance().Find(V::Name)) return;
    auto& type = RegisterScreenType<V>(V::Name);
    AddField(type, "UiYield", &V::UiYield);
    AddField(type, "ItemContent", &V::ItemContent);
    AddField(type, "Screen", &V::Screen);
    AddField(type, "CanvasGroup", &V::CanvasGroup);
}
