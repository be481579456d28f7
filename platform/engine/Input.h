#pragma once
// Injected input: pointer and touches, presses, releases, clicks and drags dispatched to the pointer handlers
// of a named target node, and keys ("went down this frame"). Everything injected takes effect in the next
// frame's input phase.

#include <string>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/RectTransform.h"

namespace engine {

class Node;

enum class KeyCode { Back, Enter, Space, Tab, Up, Down, Left, Right };

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    TouchPhase phase = TouchPhase::Began;
};

struct PointerEvent {
    Vector2 position;
    Vector2 delta;
    int fingerId = 0;
};

// Implemented by components that react to pointers on their node.
class IPointerHandler {
public:
    virtual ~IPointerHandler() = default;
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
};

class Input {
public:
    // Pointer and touches at screen positions (finger 0 is the pointer).
    void InjectTouchDown(Vector2 position, int fingerId = 0);
    void InjectTouchMove(Vector2 position, int fingerId = 0);
    void InjectTouchUp(Vector2 position, int fingerId = 0);
    // Dispatched to the pointer handlers of the target's active and enabled components.
    void InjectPress(Node* target);
    void InjectRelease(Node* target);  // also a click when the target was pressed and not dragged
    void InjectClick(Node* target);    // press, release and click in one frame
    void InjectDrag(Node* target, Vector2 from, Vector2 to, int steps = 1);
    void InjectKeyDown(KeyCode key);
    void InjectKeyUp(KeyCode key);

    bool PointerDown() const { return pointerDown_; }
    bool PointerHeld() const;
    bool PointerUp() const { return pointerUp_; }
    Vector2 PointerPosition() const { return pointerPosition_; }
    size_t TouchCount() const { return touches_.size(); }
    const Touch& GetTouch(size_t index) const { return touches_.at(index); }
    bool GetKeyDown(KeyCode key) const;
    bool GetKey(KeyCode key) const;
    bool GetKeyUp(KeyCode key) const;

    // The engine's input phase.
    void Process();

private:
    enum class Kind { TouchDown, TouchMove, TouchUp, Press, Release, Click, Drag, KeyDown, KeyUp };
    struct Pending {
        Kind kind = Kind::TouchDown;
        Ref<Node> target{};
        Vector2 position{};
        Vector2 to{};
        int finger = 0;
        int steps = 1;
        KeyCode key = KeyCode::Back;
    };
    void Dispatch(const Pending& p);
    void Queue(Kind kind, Node* target, Vector2 position, Vector2 to = {}, int finger = 0, int steps = 1,
               KeyCode key = KeyCode::Back);

    std::vector<Pending> pending_;
    std::vector<Touch> touches_;
    std::vector<KeyCode> keysHeld_, keysDown_, keysUp_;
    bool pointerDown_ = false, pointerUp_ = false;
    Vector2 pointerPosition_;
    Ref<Node> pressed_;
    bool dragged_ = false;
};

}  // namespace engine
