#include "platform/engine/Input.h"

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/engine/Node.h"

namespace engine {
namespace {

// Calls `f` on every pointer handler of the node's active and enabled components.
template <typename F>
void ForHandlers(Node* node, F&& f) {
    if (!node || !node->ActiveInHierarchy()) return;
    for (IPointerHandler* h : node->GetComponents<IPointerHandler>()) {
        auto* c = dynamic_cast<Component*>(h);
        if (c && !c->IsActiveAndEnabled()) continue;
        try {
            f(*h);
        } catch (const std::exception& ex) {
            Log::Error("Exception in a pointer handler on " + node->Path() + ": " + ex.what());
        }
    }
}

bool Has(const std::vector<KeyCode>& v, KeyCode k) { return std::find(v.begin(), v.end(), k) != v.end(); }

}  // namespace

namespace {
Vector2 PositionOf(Node* t) { return t ? t->Rect().anchoredPosition : Vector2{}; }
}  // namespace

void Input::Queue(Kind kind, Node* target, Vector2 position, Vector2 to, int finger, int steps, KeyCode key) {
    Pending p;
    p.kind = kind;
    p.target = target;
    p.position = position;
    p.to = to;
    p.finger = finger;
    p.steps = std::max(1, steps);
    p.key = key;
    pending_.push_back(p);
}

void Input::InjectTouchDown(Vector2 p, int f) { Queue(Kind::TouchDown, nullptr, p, {}, f); }
void Input::InjectTouchMove(Vector2 p, int f) { Queue(Kind::TouchMove, nullptr, p, {}, f); }
void Input::InjectTouchUp(Vector2 p, int f) { Queue(Kind::TouchUp, nullptr, p, {}, f); }
void Input::InjectPress(Node* t) { Queue(Kind::Press, t, PositionOf(t)); }
void Input::InjectRelease(Node* t) { Queue(Kind::Release, t, PositionOf(t)); }
void Input::InjectClick(Node* t) { Queue(Kind::Click, t, PositionOf(t)); }
void Input::InjectDrag(Node* t, Vector2 from, Vector2 to, int steps) { Queue(Kind::Drag, t, from, to, 0, steps); }
void Input::InjectKeyDown(KeyCode key) { Queue(Kind::KeyDown, nullptr, {}, {}, 0, 1, key); }
void Input::InjectKeyUp(KeyCode key) { Queue(Kind::KeyUp, nullptr, {}, {}, 0, 1, key); }

bool Input::PointerHeld() const {
    for (auto& t : touches_)
        if (t.fingerId == 0 && t.phase != TouchPhase::Ended) return true;
    return false;
}

bool Input::GetKeyDown(KeyCode key) const { return Has(keysDown_, key); }
bool Input::GetKey(KeyCode key) const { return Has(keysHeld_, key); }
bool Input::GetKeyUp(KeyCode key) const { return Has(keysUp_, key); }

void Input::Process() {
    // Last frame's transitions end; ended touches go, the rest become stationary.
    keysDown_.clear();
    keysUp_.clear();
    pointerDown_ = pointerUp_ = false;
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
    for (auto& t : touches_) t.phase = TouchPhase::Stationary;
    auto events = std::exchange(pending_, {});
    for (const auto& e : events) Dispatch(e);
}

void Input::Dispatch(const Pending& p) {
    auto touch = [this](int finger) -> Touch* {
        for (auto& t : touches_)
            if (t.fingerId == finger) return &t;
        return nullptr;
    };
    auto down = [&](Vector2 pos, int finger) {
        if (Touch* t = touch(finger))
            *t = {finger, pos, TouchPhase::Began};
        else
            touches_.push_back({finger, pos, TouchPhase::Began});
        if (finger == 0) {
            pointerDown_ = true;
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
    PointerEvent ev{p.position, {}, p.finger};
    Node* target = p.target.Get();
    switch (p.kind) {
        case Kind::TouchDown:
            down(p.position, p.finger);
            break;
        case Kind::TouchMove:
            if (Touch* t = touch(p.finger)) {
                t->position = p.position;
                t->phase = TouchPhase::Moved;
            }
            if (p.finger == 0) pointerPosition_ = p.position;
            break;
        case Kind::TouchUp:
            up(p.position, p.finger);
            break;
        case Kind::Press:
            down(p.position, 0);
            pressed_ = target;
            dragged_ = false;
            ForHandlers(target, [&](IPointerHandler& h) { h.OnPointerDown(ev); });
            break;
        case Kind::Release: {
            up(p.position, 0);
            ForHandlers(target, [&](IPointerHandler& h) { h.OnPointerUp(ev); });
            bool click = target && pressed_.Get() == target && !dragged_;
            pressed_ = nullptr;
            if (click) ForHandlers(target, [&](IPointerHandler& h) { h.OnPointerClick(ev); });
            break;
        }
        case Kind::Click:
            down(p.position, 0);
            ForHandlers(target, [&](IPointerHandler& h) { h.OnPointerDown(ev); });
            up(p.position, 0);
            ForHandlers(target, [&](IPointerHandler& h) { h.OnPointerUp(ev); });
            ForHandlers(target, [&](IPointerHandler& h) { h.OnPointerClick(ev); });
            break;
        case Kind::Drag: {
            dragged_ = true;
            ForHandlers(target, [&](IPointerHandler& h) { h.OnBeginDrag(ev); });
            Vector2 last = p.position;
            for (int i = 1; i <= p.steps; ++i) {
                float f = static_cast<float>(i) / static_cast<float>(p.steps);
                Vector2 at{p.position.x + (p.to.x - p.position.x) * f, p.position.y + (p.to.y - p.position.y) * f};
                PointerEvent step{at, {at.x - last.x, at.y - last.y}, 0};
                last = at;
                pointerPosition_ = at;
                ForHandlers(target, [&](IPointerHandler& h) { h.OnDrag(step); });
            }
            PointerEvent end{p.to, {}, 0};
            ForHandlers(target, [&](IPointerHandler& h) { h.OnEndDrag(end); });
            break;
        }
        case Kind::KeyDown:
            if (!Has(keysHeld_, p.key)) keysHeld_.push_back(p.key);
            keysDown_.push_back(p.key);
            break;
        case Kind::KeyUp:
            std::erase(keysHeld_, p.key);
            keysUp_.push_back(p.key);
            break;
    }
}

}  // namespace engine
