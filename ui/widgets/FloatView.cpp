/*
 * Fills a floating tip with texts about a resource, item, monster, skill or bounty order, or with
 * ready-made strings, places it beside a target node and hides it on a press elsewhere or the back
 * key. Texts are written before SetViewPos is called, because the tip's size follows from its
 * layout. SetViewPos computes where the target lies, parks the tip out of sight and starts
 * LimitInScreen, which places it a frame later. The remembered target and position let a repeated
 * fill skip that work, and _isNewView keeps the press that opened the tip from closing it.
 */
#include "ui/widgets/FloatView.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "base/CompositeFormat.h"
#include "base/Exceptions.h"
#include "foundation/I18N.h"
#include "foundation/Utility.h"
#include "gamedata/records/alliance/GdsAllianceWarSetting.h"
#include "gamedata/records/events/GdsWanted.h"
#include "gamedata/settings/GdsSetting.h"
#include "gamedata/settings/PlayerSettings.h"
#include "gamedata/skills/GdsSkill.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/RequiredRecord.h"
#include "gamedata/units/GdsItem.h"
#include "gamedata/units/GdsMonster.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/RectTransformUtility.h"
#include "player/UserData.h"
#include "ui/cards/HeroUtil.h"
#include "ui/widgets/FloatViewManager.h"

namespace {

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    // A label whose reference yields nothing is skipped, so the fills also work on tip layouts
    // that lack some of the labels.
    if (engine::Text* t = text.Get()) t->text = value;
}

void SetShown(const engine::Ref<engine::Text>& text, bool shown) {
    if (engine::Text* t = text.Get()) t->GetNode()->SetActive(shown);
}

void SetShown(const engine::NodeRef& node, bool shown) {
    if (engine::Node* n = node.Get()) n->SetActive(shown);
}

const std::shared_ptr<UserData>& CurrentUser() { return UserDataUpdateManager::UserDataInstance; }

// The canvas scaler of the canvas the node sits in (searched upwards).
const engine::CanvasScaler* ScalerAbove(const engine::Node* node) {
    // A disabled scaler does not end the search; the walk goes on to the parents until an active
    // one is found or the root is passed.
    for (const engine::Node* n = node; n; n = n->Parent())
        if (const auto* scaler = n->GetComponent<engine::CanvasScaler>(); scaler && scaler->IsActiveAndEnabled())
            return scaler;
    return nullptr;
}

engine::Camera* CanvasCamera(const engine::Node* node) {
    engine::Canvas* canvas = engine::Canvas::Nearest(node);
    return canvas ? canvas->EventCamera() : nullptr;
}

}  // namespace

void FloatView::OnEnable() {
    // The callback captures this, so the subscription must not outlive the view's enabled time;
    // OnDisable ends it.
    _deleteSelf = DeleteSelf.Subscribe([this] { Hide(); });
}

void FloatView::OnDisable() {
    _deleteSelf.Reset();
    // A tip hidden before it was placed forgets its target, so the next fill for it places it again.
    if (!_placed) {
        _placement.Stop();
        _target = {};
    }
}

void FloatView::ResetStaticFields() { DeleteSelf.Clear(); }

// The node is only deactivated, so the tip can be filled again. No fill operation here turns the
// node back on; that is left to the code that shows the tip.
void FloatView::Hide() { GetNode()->SetActive(false); }

// ---- Fill operations -------------------------------------------------------------------------------------------

void FloatView::NormalSetData(engine::Node* target, const std::string& name, const std::string& desc,
                              FloatViewAlignmentType alignment, float disX, float disY) {
    SetText(Name, name);
    // Visibility is set on each fill, in both directions, because a reused tip may still have the
    // label hidden by an earlier empty text.
    SetShown(Name, !name.empty());
    SetText(Desc, desc);
    SetShown(Desc, !desc.empty());
    SetViewPos(target, alignment, disX, disY);
}

void FloatView::NotSetData(engine::Node* target, FloatViewAlignmentType alignment, float disX, float disY) {
    SetViewPos(target, alignment, disX, disY);
}

void FloatView::ResourceSetData(engine::Node* target, PlayerResourceEnum resource, FloatViewAlignmentType alignment,
                                float disX, float disY) {
    const std::shared_ptr<UserData>& user = CurrentUser();
    SetText(Name, FloatViewManager::GetResourceNameByResourceEnum(resource));
    if (resource == PlayerResourceEnum::TrainTowerTicket) {
        // Seconds until the tickets reset: a reset time of 10000 at server time 6400 leaves 3600.
        // Without a user it is 0.
        const int64_t left = user ? user->TrainTowerTicketResetTime - Foundation::Utility::GetServerTimeStamp() : 0;
        const base::FormatArg args[] = {Foundation::Utility::SecondsFormat(left, 2)};
        SetText(Desc, FloatViewManager::GetResourceDescByResourceEnum(resource, args));
    } else if (resource == PlayerResourceEnum::GvgEnergy) {
        // First step's points, the second step's interval in whole hours and its points.
        const GdsAllianceWarSetting* war = GdsManager::GdsAllianceWarSetting;
        const auto* list = war && war->EnergyRechargeTime ? &war->EnergyRechargeTime->RechargeTimeList : nullptr;
        // Both of the first two steps are read below and either entry may be null, so the list's
        // length and both pointers are checked first.
        if (!list || list->size() < 2 || !(*list)[0] || !(*list)[1]) {
            engine::Log::Error("FloatView: the alliance war energy steps are missing; the description is unfilled");
            SetText(Desc, FloatViewManager::GetResourceDescByResourceEnum(resource));
        } else {
            // A DownTime of 7200 seconds shows as 2 hours; the division drops a remainder, so 5400
            // shows as 1.
            const base::FormatArg args[] = {(*list)[0]->Number, (*list)[1]->DownTime / 3600, (*list)[1]->Number};
            SetText(Desc, FloatViewManager::GetResourceDescByResourceEnum(resource, args));
        }
    } else {
        SetText(Desc, FloatViewManager::GetResourceDescByResourceEnum(resource));
    }
    SetText(OwnCount, I18N::GetString("ui_current_num") +
                          std::to_string(user ? user->GetResourceCountByResourceType(resource) : 0));
    if (FloatViewManager::ShowsMaxCount(resource)) {
        // The capacity is kept under a different resource value than the holding, hence the
        // mapping before the lookup.
        int64_t capacity =
            user ? user->GetStorageCapacity(FloatViewManager::GetMaxResourceEnumByResourceEnum(resource)) : 0;
        if (resource == PlayerResourceEnum::Exp) {
            const GdsSetting* setting = GdsManager::GdsSetting();
            // At the maximum level the experience capacity is shown as 0, whatever the storage
            // says: with a limit of 60, a player of level 60 already gets 0.
            if (user && setting && setting->Player && user->Level >= setting->Player->PlayerMaxLevel) capacity = 0;
        }
        SetText(MaxCount, I18N::GetString("ui_current_max") + std::to_string(capacity));
        SetShown(MaxCount, true);
    } else {
        // Hidden explicitly, since the previous fill of this tip may have shown a resource with a
        // maximum.
        SetShown(MaxCount, false);
    }
    SetViewPos(target, alignment, disX, disY);
}

void FloatView::ItemSetData(engine::Node* target, const std::string& itemId, bool showStars,
                            FloatViewAlignmentType alignment, float disX, float disY) {
    // The record is used by reference without a null check, so the lookup has to produce one
    // before a label is touched.
    const GdsItem& item = RequiredRecord(GdsManager::IdItemDictionary, itemId);
    SetText(Name, I18N::GetString(item.DisplayName));
    SetText(Desc, I18N::GetString(item.Description));
    SetText(UseOfArticlesText, I18N::GetString(item.Use));
    SetText(LootInfoText, I18N::GetString(item.LootInfo));
    if (item.ShowOwnedNumber) {
        const std::shared_ptr<UserData>& user = CurrentUser();
        SetText(OwnCount, I18N::GetString("item_owned_number", {user ? user->GetItemCountByItemId(itemId) : 0}));
        SetShown(OwnCount, true);
    } else {
        SetShown(OwnCount, false);
    }
    if (showStars) {
        // The first item.Star icons are shown and the rest hidden: with five icons and a Star of
        // 3, indexes 0 to 2 stay on. The signed comparison shows none for a negative count, and a
        // Star above the number of icons just shows them all.
        for (size_t i = 0; i < Stars.size(); ++i) SetShown(Stars[i], static_cast<int64_t>(i) < item.Star);
        SetShown(StarPanel, true);
    } else {
        SetShown(StarPanel, false);
    }
    SetViewPos(target, alignment, disX, disY);
}

void FloatView::MonsterSetData(engine::Node* target, const std::string& monsterId, int32_t skillLevel,
                               int32_t casterBaseAtk, FloatViewAlignmentType alignment, float disX, float disY) {
    const GdsMonster& monster = RequiredRecord(GdsManager::IdMonsterDictionary, monsterId);
    SetText(Name, I18N::GetString(monster.DisplayName));
    // A monster without an active skill is valid: only its name is shown, and the description
    // label is hidden instead of keeping an older text.
    if (monster.ActiveSkill.empty()) {
        SetShown(Desc, false);
    } else {
        const GdsSkill& skill = RequiredRecord(GdsManager::IdSkillDictionary, monster.ActiveSkill);
        // The skill's name and its description share one label, separated by a line break. The
        // last argument, for which SkillSetData passes maxHealth, is 0 here.
        SetText(Desc, I18N::GetString(skill.DisplayName) + "\n" +
                          HeroUtil::GetSkillDescription(skill, skillLevel, casterBaseAtk, 0));
        SetShown(Desc, true);
    }
    SetViewPos(target, alignment, disX, disY);
}

void FloatView::SkillSetData(engine::Node* target, const std::string& skillId, int32_t skillLevel,
                             int32_t casterBaseAtk, int32_t maxHealth, FloatViewAlignmentType alignment, float disX,
                             float disY) {
    // Both arguments are checked before a label is written, so a rejected call leaves the tip's
    // texts and position as they were.
    if (!target) {
        engine::Log::Error("The target rectTransform is null!");
        return;
    }
    if (skillId.empty()) {
        engine::Log::Error("The skillId is null or empty! skillId:" + skillId);
        return;
    }
    const GdsSkill& skill = RequiredRecord(GdsManager::IdSkillDictionary, skillId);
    SetText(Name, I18N::GetString(skill.DisplayName));
    SetText(Desc, HeroUtil::GetSkillDescription(skill, skillLevel, casterBaseAtk, maxHealth));
    SetViewPos(target, alignment, disX, disY);
}

void FloatView::WantedDescSetData(engine::Node* target, int32_t wantedType, FloatViewAlignmentType alignment,
                                  float disX, float disY) {
    const std::shared_ptr<UserData>& user = CurrentUser();
    // Without bounty data there is nothing to show, so the tip is closed instead of keeping the
    // texts of an earlier fill.
    if (!user || !user->WantedDictionary) {
        Hide();
        return;
    }
    // The orders are keyed by the type written as decimal text, so type 3 is looked up as "3".
    const auto it = user->WantedDictionary->find(std::to_string(wantedType));
    if (it == user->WantedDictionary->end()) {
        // The player holds no order of that type: nothing to explain.
        engine::Log::Error("FloatView: the player has no bounty order of type " + std::to_string(wantedType));
        Hide();
        return;
    }
    const GdsWanted& wanted = RequiredRecord(GdsManager::IdWantedDictionary, it->second.BaseId);
    SetText(Name, I18N::GetString(wanted.DisplayName));
    SetText(Desc, I18N::GetString(wanted.Desc));
    SetViewPos(target, alignment, disX, disY);
}

void FloatView::WantedSkipSetData(engine::Node* target, FloatViewAlignmentType alignment, float disX, float disY) {
    const std::shared_ptr<UserData>& user = CurrentUser();
    const int64_t used = user ? user->WantedSkipTimes : 0;
    // The label shows what is left of the daily allowance, not what was used; without a user
    // nothing counts as used and the full allowance appears.
    SetText(OwnCount, I18N::GetString("daily_wanted_left_skip_number", {DailyWantedSkips - used}));
    SetViewPos(target, alignment, disX, disY);
}

void FloatView::ArenaIfoSetData(engine::Node* target, FloatViewAlignmentType alignment, float disX, float disY) {
    SetText(Desc, I18N::GetString("rematch_info"));
    SetText(Name, I18N::GetString("rematch_title"));
    SetViewPos(target, alignment, disX, disY);
}

void FloatView::AmBoxSetData(engine::Node* target, const std::string& title, const std::string& desc,
                             const std::string& ownText, const std::string& countText, FloatViewAlignmentType alignment,
                             float disX, float disY) {
    // The four strings are shown as given, with no localisation, and the visibility of the labels
    // is not changed.
    SetText(Name, title);
    SetText(Desc, desc);
    SetText(OwnCount, ownText);
    SetText(MaxCount, countText);
    SetViewPos(target, alignment, disX, disY);
}

// ---- Placement -------------------------------------------------------------------------------------------------

engine::Camera* FloatView::TipCamera() const { return CanvasCamera(GetNode()); }

void FloatView::SetViewPos(engine::Node* target, FloatViewAlignmentType alignment, float disX, float disY) {
    // Reset on each call, even one that fails below, so the current press is not taken as a press
    // outside the tip.
    _isNewView = false;
    engine::Node& self = *GetNode();
    if (!target) {
        engine::Log::Error("FloatView: no target to place the tip beside");
        return;
    }
    const engine::Vector3 targetPosition = target->Rect().Position();
    // The same target at the same place needs only a new layout for the changed texts. The tip
    // keeps its position without another hidden frame, and a placement still waiting goes on and
    // finishes.
    if (_target.Get() == target && targetPosition == _targetWorldPosition) {
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(self);
        return;
    }
    _target = target;
    _targetWorldPosition = targetPosition;
    // The conversion below gives a point relative to the tip's own pivot. With the tip at its
    // parent's origin, and neither scaled nor rotated, that point is also the local position to
    // assign later, so the move must come before the conversion.
    self.Rect().SetLocalPosition({0, 0, 0});
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(self);
    // The target may sit under another canvas than the tip, so its point goes to the screen
    // through its own canvas's camera and comes back through the tip's.
    const engine::Vector2 screen =
        engine::RectTransformUtility::WorldToScreenPoint(CanvasCamera(target), targetPosition);
    engine::Vector2 local;
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(self.Rect(), screen, TipCamera(), local);
    // Out of sight for the frame in which the layout settles.
    self.Rect().SetPosition({-10000.0f, -10000.0f, 0.0f});
    // A placement still waiting for an earlier target would otherwise resume next frame and move
    // the tip there.
    _placement.Stop();
    _placed = false;
    _placement = StartRoutine(LimitInScreen({local.x, local.y, 0.0f}, engine::NodeRef(target), alignment, disX, disY));
}

// Runs in two parts around a wait of one frame. The target is held as a reference because it may
// be destroyed in between; it then counts as having no size, and the tip is placed around the
// origin computed earlier.
engine::Routine FloatView::LimitInScreen(engine::Vector3 origin, engine::NodeRef target,
                                         FloatViewAlignmentType alignment, float disX, float disY) {
    co_await engine::NextFrame();
    engine::RectTransform& rect = GetNode()->Rect();
    // The design resolution of the canvas; a canvas without a scaler is measured by its own rectangle, and a tip
    // under no canvas is not clamped.
    std::optional<engine::Vector2> reference;
    if (const engine::CanvasScaler* scaler = ScalerAbove(GetNode())) {
        reference = scaler->referenceResolution;
    } else if (engine::Canvas* canvas = engine::Canvas::Nearest(GetNode())) {
        const engine::Rect screen = canvas->RootCanvas()->GetNode()->Rect().GetRect();
        reference = engine::Vector2{screen.width, screen.height};
    }
    // Read only after the wait, because the texts and the layout decide the tip's size.
    const engine::Rect own = rect.GetRect();
    const float w = own.width, h = own.height;
    const float px = rect.pivot.x, py = rect.pivot.y;
    const engine::Node* element = target.Get();
    const engine::Rect targetRect = element ? element->Rect().GetRect() : engine::Rect{};
    // Half of both sizes is the distance between centres at which the two rectangles touch. With
    // centred pivots, a tip 100 high above a target 40 high gets hy = 70; with disY = 10 its
    // centre is 80 above the target's, which leaves a gap of 10.
    const float hx = w / 2 + targetRect.width / 2;
    const float hy = h / 2 + targetRect.height / 2;
    const float x0 = origin.x, y0 = origin.y;
    float x = x0, y = y0;
    switch (alignment) {
        case FloatViewAlignmentType::TopLeft:
            x = x0 - hx - disX, y = y0 + hy + disY;
            break;
        case FloatViewAlignmentType::TopMiddle:
            y = y0 + hy + disY;
            break;
        case FloatViewAlignmentType::TopRight:
            x = x0 + hx + disX, y = y0 + hy + disY;
            break;
        case FloatViewAlignmentType::MiddleLeft:
            x = x0 - hx - disX;
            break;
        case FloatViewAlignmentType::Middle:
            break;
        case FloatViewAlignmentType::MiddleRight:
            x = x0 + hx + disX;
            break;
        case FloatViewAlignmentType::BottomLeft:
            x = x0 - hx - disX, y = y0 - hy - disY;
            break;
        case FloatViewAlignmentType::BottomMiddle:
            y = y0 - hy - disY;
            break;
        case FloatViewAlignmentType::BottomRight:
            x = x0 + hx + disX, y = y0 - hy - disY;
            break;
        default:
            // Thrown before the tip is moved, so _placed stays false.
            throw ArgumentOutOfRangeException(
                "Specified argument was out of the range of valid values. (Parameter 'alignmentType')",
                "alignmentType");
    }
    // Lower bound first: a tip larger than the rectangle ends at its right or top limit.
    if (reference) {
        const float rw = reference->x, rh = reference->y;
        // The pivot decides how much of the tip lies on either side of x. For a width of 200, a
        // pivot of 0.5 and a reference width of 1920, x is kept between -860 and 860, so the tip's
        // edges stop at -960 and 960.
        x = std::min(std::max(x, w * px - rw / 2), rw / 2 - w * (1 - px));
        y = std::min(std::max(y, h * py - rh / 2), rh / 2 - h * (1 - py));
    }
    rect.SetLocalPosition({x, y, 0.0f});
    // From here on OnDisable keeps the remembered target, so a later fill for it at the same place
    // takes the short path in SetViewPos.
    _placed = true;
}

// ---- Closing ---------------------------------------------------------------------------------------------------

bool FloatView::IsTouchInCollider(engine::Vector2 screenPoint, const engine::Node* rect) const {
    // A target that no longer exists contains no point, so a press where it used to be counts as
    // outside.
    if (!rect) return false;
    const engine::RectTransform& transform = rect->Rect();
    engine::Vector2 local;
    if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(transform, screenPoint, TipCamera(), local))
        return false;
    const engine::Rect r = transform.GetRect();
    const float w = r.width, h = r.height, px = transform.pivot.x, py = transform.pivot.y;
    // Local coordinates start at the pivot, so the bounds shift with it: a width of 200 spans -100
    // to 100 for a pivot of 0.5, and 0 to 200 for a pivot of 0. The edges count as inside.
    return -w * px <= local.x && local.x <= w * (1 - px) && -h * py <= local.y && local.y <= h * (1 - py);
}

void FloatView::OnUpdate() {
    if (GetEngine()->GetInput().GetKeyDown(engine::KeyCode::Back)) Hide();
}

void FloatView::OnEndOfFrame() {
    // The first end of frame after a fill only sets the flag. The press that caused the fill may
    // still be reported in that frame and would close the tip at once.
    if (!_isNewView) {
        _isNewView = true;
        return;
    }
    const engine::Input& input = GetEngine()->GetInput();
    if (!input.PointerDown()) return;
    const engine::Vector2 point = input.PointerPosition();
    // A press on the target leaves the tip open, whatever CanClickThisView says.
    if (IsTouchInCollider(point, _target.Get())) return;
    // When CanClickThisView is off, a press on the tip itself closes it as well.
    if (CanClickThisView && IsTouchInCollider(point, GetNode())) return;
    Hide();
}
