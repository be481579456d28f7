/*
 * Injection calls only append to pending_; Process replays them in order through Dispatch. The
 * result shows in two ways: as state to poll (touches, keys, primary pointer) and as handler calls
 * on nodes. Touches at screen points keep one Pointer per finger from press to release, with its
 * handler nodes found by raycast. Injections that name a target use no Pointer and decide their
 * clicks from pressed_ and dragged_. Touch and primary-pointer state changes before the matching
 * handlers run, so a handler that polls sees the event already applied.
 */
#include "platform/engine/Input.h"

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/engine/Node.h"

namespace engine {
namespace {

// Calls `f` on every handler of interface I among the node's active and enabled components.
template <typename I, typename F>
void Each(Node* node, F&& f) {
    if (!node || !node->ActiveInHierarchy()) return;
    for (I* h : node->GetComponents<I>()) {
        auto* c = dynamic_cast<Component*>(h);
        // A handler that is not a Component has no enabled state and is called regardless.
        if (c && !c->IsActiveAndEnabled()) continue;
        try {
            f(*h);
        } catch (const std::exception& ex) {
            // Caught per handler, so a failing one stops neither the node's other handlers nor the
            // later events of the frame.
            Log::Error("Exception in an input handler on " + node->Path() + ": " + ex.what());
        }
    }
}

// The node itself or its nearest ancestor with an active, enabled handler of interface I.
template <typename I>
Node* HandlerOf(Node* node) {
    for (Node* n = node; n; n = n->Parent()) {
        if (!n->ActiveInHierarchy()) continue;
        for (I* h : n->GetComponents<I>()) {
            auto* c = dynamic_cast<Component*>(h);
            if (!c || c->IsActiveAndEnabled()) return n;
        }
    }
    return nullptr;
}

bool Has(const std::vector<KeyCode>& v, KeyCode k) { return std::find(v.begin(), v.end(), k) != v.end(); }

}  // namespace

namespace {
// Read when the event is injected, so moving the node before Process does not change the reported
// position. A null target gives (0, 0).
Vector2 PositionOf(Node* t) { return t ? t->Rect().anchoredPosition : Vector2{}; }
}  // namespace

void Input::Queue(Kind kind, Node* target, Vector2 position, Vector2 to, int finger, int steps, KeyCode key) {
    Pending p;
    p.kind = kind;
    p.target = target;
    p.position = position;
    p.to = to;
    p.finger = finger;
    // At least one step, since Drag divides by this count and needs one pass to reach its end
    // point.
    p.steps = std::max(1, steps);
    p.key = key;
    pending_.push_back(p);
}

void Input::InjectTouchDown(Vector2 p, int f, PointerButton button) {
    Queue(Kind::TouchDown, nullptr, p, {}, f);
    // Button and text are not parameters of Queue; they are filled in on the entry it has just
    // appended.
    pending_.back().button = button;
}
void Input::InjectTouchMove(Vector2 p, int f) { Queue(Kind::TouchMove, nullptr, p, {}, f); }
void Input::InjectTouchUp(Vector2 p, int f) { Queue(Kind::TouchUp, nullptr, p, {}, f); }
void Input::InjectPress(Node* t) { Queue(Kind::Press, t, PositionOf(t)); }
void Input::InjectRelease(Node* t) { Queue(Kind::Release, t, PositionOf(t)); }
void Input::InjectClick(Node* t) { Queue(Kind::Click, t, PositionOf(t)); }
void Input::InjectDrag(Node* t, Vector2 from, Vector2 to, int steps) { Queue(Kind::Drag, t, from, to, 0, steps); }
void Input::InjectSubmit(Node* t) { Queue(Kind::Submit, t, {}); }
void Input::InjectText(Node* t, std::string text) {
    Queue(Kind::Text, t, {});
    pending_.back().text = std::move(text);
}
void Input::InjectEndEdit(Node* t) { Queue(Kind::EndEdit, t, {}); }
void Input::InjectKeyDown(KeyCode key) { Queue(Kind::KeyDown, nullptr, {}, {}, 0, 1, key); }
void Input::InjectKeyUp(KeyCode key) { Queue(Kind::KeyUp, nullptr, {}, {}, 0, 1, key); }

bool Input::PointerHeld() const {
    // An ended touch stays listed until the next Process, so its phase has to be checked as well.
    for (auto& t : touches_)
        if (t.fingerId == 0 && t.phase != TouchPhase::Ended) return true;
    return false;
}

bool Input::GetKeyDown(KeyCode key) const { return Has(keysDown_, key); }
bool Input::GetKey(KeyCode key) const { return Has(keysHeld_, key); }
bool Input::GetKeyUp(KeyCode key) const { return Has(keysUp_, key); }

bool Input::IsPointerOverUI(int fingerId) const {
    // Only touches at screen points have an entry here; a press or click on a named target leaves
    // the answer as it was.
    for (const auto& p : pointers_)
        if (p.finger == fingerId) return p.overUi;
    return false;
}

// The result points into pointers_, so adding or erasing an entry there invalidates it. Null means
// that the finger is not down.
Input::Pointer* Input::FindPointer(int finger) {
    for (auto& p : pointers_)
        if (p.finger == finger) return &p;
    return nullptr;
}

void Input::PointerDownAt(Vector2 position, int finger, PointerButton button) {
    // A second press without a release first ends the old one, with its up, click or end-drag
    // events, so a finger has one Pointer at most.
    if (FindPointer(finger)) PointerUpAt(position, finger);
    PointerHit hit = Raycast(position);
    Pointer p;
    p.finger = finger;
    p.button = button;
    p.pressPosition = p.position = position;
    p.overUi = hit.ui;
    p.eligibleForClick = true;
    Node* press = HandlerOf<IPointerDownHandler>(hit.node);
    p.click = HandlerOf<IPointerClickHandler>(hit.node);
    // Without a press handler the click node stands in, so it still receives the pointer up. The
    // down event below goes to a real press handler only.
    p.press = press ? press : p.click.Get();
    p.drag = HandlerOf<IDragHandler>(hit.node);
    // Stored before the handlers run, so that IsPointerOverUI already answers for this touch
    // inside OnPointerDown.
    pointers_.push_back(p);
    PointerEvent ev{position, {}, finger, button, position};
    Each<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(ev); });
}

void Input::PointerMoveTo(Vector2 position, int finger) {
    Pointer* p = FindPointer(finger);
    // A move of a finger that is not down sends no events.
    if (!p) return;
    Vector2 delta = position - p->position;
    p->position = position;
    p->overUi = Raycast(position).ui;
    PointerEvent ev{position, delta, finger, p->button, p->pressPosition};
    // Measured from the press point, not the last position, so small moves add up: from (100, 100)
    // to (106, 108) is sqrt(36 + 64) = 10 and begins the drag. That same move also sends the first
    // OnDrag. The click is lost even if no node handles drags.
    if (!p->dragging && (position - p->pressPosition).Magnitude() >= kDragThreshold) {
        p->dragging = true;
        p->eligibleForClick = false;
        Node* drag = p->drag.Get();
        Each<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(ev); });
    }
    if (p->dragging) {
        // A handler may have ended the touch.
        if (Pointer* q = FindPointer(finger)) Each<IDragHandler>(q->drag.Get(), [&](IDragHandler& h) { h.OnDrag(ev); });
    }
}

void Input::PointerUpAt(Vector2 position, int finger) {
    // A release at a new point counts as a move first, so a jump of 10 pixels or more at the
    // release becomes a drag and not a click.
    if (Pointer* moved = FindPointer(finger); moved && !(moved->position == position)) PointerMoveTo(position, finger);
    Pointer* found = FindPointer(finger);
    if (!found) return;
    // Copied and then erased before any handler runs, so handlers find the touch already gone; the
    // rest works on the copy.
    Pointer p = *found;
    std::erase_if(pointers_, [finger](const Pointer& q) { return q.finger == finger; });
    PointerEvent ev{position, {}, finger, p.button, p.pressPosition};
    Each<IPointerUpHandler>(p.press.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(ev); });
    Node* click = p.click.Get();
    // The raycast runs after the up handlers and sees what they changed. The click needs the same
    // node as at the press, so sliding from one button to another within the threshold clicks
    // neither.
    if (p.eligibleForClick && !p.dragging && click && HandlerOf<IPointerClickHandler>(Raycast(position).node) == click)
        Each<IPointerClickHandler>(click, [&](IPointerClickHandler& h) { h.OnPointerClick(ev); });
    if (p.dragging) Each<IEndDragHandler>(p.drag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(ev); });
}

void Input::Process() {
    // Last frame's transitions end; ended touches go, the rest become stationary.
    keysDown_.clear();
    keysUp_.clear();
    pointerDown_ = pointerUp_ = false;
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
    for (auto& t : touches_) t.phase = TouchPhase::Stationary;
    // Taken out before the loop, so events that a handler injects wait for the next Process and
    // cannot disturb this iteration. A down and an up queued together both run here: PointerDown
    // and PointerUp are then both true, and the touch stays listed as Ended until the next call.
    auto events = std::exchange(pending_, {});
    for (const auto& e : events) Dispatch(e);
}

void Input::Dispatch(const Pending& p) {
    auto touch = [this](int finger) -> Touch* {
        for (auto& t : touches_)
            if (t.fingerId == finger) return &t;
        return nullptr;
    };
    auto down = [&](Vector2 pos, int finger, PointerButton button = PointerButton::Left) {
        // Reuses the finger's entry, even one that ended in this frame, so touches_ holds one
        // entry per finger.
        if (Touch* t = touch(finger))
            *t = {finger, pos, TouchPhase::Began};
        else
            touches_.push_back({finger, pos, TouchPhase::Began});
        if (finger == 0) {
            // The primary pointer: a touch or the left button; a right or middle click moves it only.
            if (button == PointerButton::Left) pointerDown_ = true;
            pointerPosition_ = pos;
        }
    };
    auto up = [&](Vector2 pos, int finger) {
        if (Touch* t = touch(finger)) {
            t->position = pos;
            t->phase = TouchPhase::Ended;
        }
        if (finger == 0) {
            pointerUp_ = true;
            pointerPosition_ = pos;
        }
    };
    PointerEvent ev{p.position, {}, p.finger, PointerButton::Left, p.position};
    Node* target = p.target.Get();
    switch (p.kind) {
        case Kind::TouchDown:
            down(p.position, p.finger, p.button);
            PointerDownAt(p.position, p.finger, p.button);
            break;
        case Kind::TouchMove:
            if (Touch* t = touch(p.finger)) {
                t->position = p.position;
                t->phase = TouchPhase::Moved;
            }
            if (p.finger == 0) pointerPosition_ = p.position;
            PointerMoveTo(p.position, p.finger);
            break;
        case Kind::TouchUp:
            up(p.position, p.finger);
            PointerUpAt(p.position, p.finger);
            break;
        case Kind::Press:
            down(p.position, 0);
            pressed_ = target;
            dragged_ = false;
            Each<IPointerDownHandler>(target, [&](IPointerDownHandler& h) { h.OnPointerDown(ev); });
            break;
        case Kind::Release: {
            up(p.position, 0);
            Each<IPointerUpHandler>(target, [&](IPointerUpHandler& h) { h.OnPointerUp(ev); });
            // A click needs a press on this same node and no Drag since that press. Clearing
            // pressed_ keeps a second release from clicking again.
            bool click = target && pressed_.Get() == target && !dragged_;
            pressed_ = nullptr;
            if (click) Each<IPointerClickHandler>(target, [&](IPointerClickHandler& h) { h.OnPointerClick(ev); });
            break;
        }
        // Runs the whole sequence without reading or changing pressed_ and dragged_, so a Press
        // still waiting for its Release is unaffected.
        case Kind::Click:
            down(p.position, 0);
            Each<IPointerDownHandler>(target, [&](IPointerDownHandler& h) { h.OnPointerDown(ev); });
            up(p.position, 0);
            Each<IPointerUpHandler>(target, [&](IPointerUpHandler& h) { h.OnPointerUp(ev); });
            Each<IPointerClickHandler>(target, [&](IPointerClickHandler& h) { h.OnPointerClick(ev); });
            break;
        case Kind::Drag: {
            // Stays set until the next Press, so Press, Drag, Release on one node gives no click.
            dragged_ = true;
            Each<IBeginDragHandler>(target, [&](IBeginDragHandler& h) { h.OnBeginDrag(ev); });
            Vector2 last = p.position;
            for (int i = 1; i <= p.steps; ++i) {
                // Runs from 1 / steps to exactly 1: from (0, 0) to (30, 0) in 3 steps, handlers
                // see x at about 10, 20 and 30, each with a delta of about 10. All steps happen in
                // this one frame and leave touches_ alone.
                float f = static_cast<float>(i) / static_cast<float>(p.steps);
                Vector2 at{p.position.x + (p.to.x - p.position.x) * f, p.position.y + (p.to.y - p.position.y) * f};
                PointerEvent step{at, {at.x - last.x, at.y - last.y}, 0, PointerButton::Left, p.position};
                last = at;
                pointerPosition_ = at;
                Each<IDragHandler>(target, [&](IDragHandler& h) { h.OnDrag(step); });
            }
            PointerEvent end{p.to, {}, 0, PointerButton::Left, p.position};
            Each<IEndDragHandler>(target, [&](IEndDragHandler& h) { h.OnEndDrag(end); });
            break;
        }
        case Kind::Submit:
            // A submit climbs to the nearest ancestor that handles it, whereas text and the end of
            // an edit go to the target alone.
            Each<ISubmitHandler>(HandlerOf<ISubmitHandler>(target), [](ISubmitHandler& h) { h.OnSubmit(); });
            break;
        case Kind::Text:
            Each<ITextInputHandler>(target, [&](ITextInputHandler& h) { h.OnTextInput(p.text); });
            break;
        case Kind::EndEdit:
            Each<ITextInputHandler>(target, [](ITextInputHandler& h) { h.OnEndEditInput(); });
            break;
        case Kind::KeyDown:
            // Held keys are listed once, but a repeated key down still reports GetKeyDown for the
            // frame.
            if (!Has(keysHeld_, p.key)) keysHeld_.push_back(p.key);
            keysDown_.push_back(p.key);
            break;
        case Kind::KeyUp:
            // A key pressed and released within one frame ends up in both keysDown_ and keysUp_
            // but not in keysHeld_, so GetKey misses it while GetKeyDown does not.
            std::erase(keysHeld_, p.key);
            keysUp_.push_back(p.key);
            break;
    }
}

}  // namespace engine
