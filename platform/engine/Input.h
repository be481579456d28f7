#pragma once
// Injected input: pointer and touches, presses, releases, clicks and drags, keys ("went down this frame"),
// typed text and submits. Everything injected takes effect in the next frame's input phase.
//
// Touches at screen points go through the raycaster (the UI first, then 2D colliders seen by cameras with a
// collider raycaster) and the events bubble from the hit node to the nearest ancestor with an active, enabled
// component that handles them:
// - press: pointer down to the press handler; the click and drag handlers are fixed at the press;
// - a move of at least `kDragThreshold` pixels from the press point begins a drag (begin drag, then drag on
//   each move, end drag at the release) and the press is no click any more;
// - release: pointer up to the press handler, then a click to the click handler when it is also the click
//   handler under the release point. Mouse buttons other than the left one press and release but never
//   click widgets that want the primary button (they check `button`).
// "Pointer over UI" is per touch: true while the touch is down and its last point hits a UI graphic.
// The target-naming injections dispatch straight to the named node's handlers, with no raycast.

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/RectTransform.h"

namespace engine {

class Node;

enum class KeyCode { Back, Enter, Space, Tab, Up, Down, Left, Right };

enum class TouchPhase { Began, Moved, Stationary, Ended };

enum class PointerButton { Left = 0, Right = 1, Middle = 2 };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    TouchPhase phase = TouchPhase::Began;
};

struct PointerEvent {
    Vector2 position;
    Vector2 delta;
    int fingerId = 0;
    PointerButton button = PointerButton::Left;
    Vector2 pressPosition;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEvent&) {}
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEvent&) {}
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEvent&) {}
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEvent&) {}
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEvent&) {}
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEvent&) {}
};
class ISubmitHandler {
public:
    virtual ~ISubmitHandler() = default;
    virtual void OnSubmit() = 0;
};
// Typed text and the end of an edit, for input fields.
class ITextInputHandler {
public:
    virtual ~ITextInputHandler() = default;
    virtual void OnTextInput(const std::string& text) = 0;
    virtual void OnEndEditInput() = 0;
};

// All six pointer events at once (components that react to every pointer event on their node).
class IPointerHandler : public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IPointerClickHandler,
                        public IBeginDragHandler,
                        public IDragHandler,
                        public IEndDragHandler {};

// What a screen point hits: the node, and whether it is a UI graphic.
struct PointerHit {
    Node* node = nullptr;
    bool ui = false;
};

class Input {
public:
    // Pointer and touches at screen positions (finger 0 is the pointer).
    static constexpr float kDragThreshold = 10.0f;

    // Pointer and touches at screen positions (finger 0 is the pointer), through the raycaster.
    void InjectTouchDown(Vector2 position, int fingerId = 0, PointerButton button = PointerButton::Left);
    void InjectTouchMove(Vector2 position, int fingerId = 0);
    void InjectTouchUp(Vector2 position, int fingerId = 0);
    // Dispatched to the pointer handlers of the target's active and enabled components.
    void InjectPress(Node* target);
    void InjectRelease(Node* target);  // also a click when the target was pressed and not dragged
    void InjectClick(Node* target);    // press, release and click in one frame
    void InjectDrag(Node* target, Vector2 from, Vector2 to, int steps = 1);
    void InjectSubmit(Node* target);
    void InjectText(Node* target, std::string text);
    void InjectEndEdit(Node* target);
    void InjectKeyDown(KeyCode key);
    void InjectKeyUp(KeyCode key);

    // The primary pointer (a touch or the left mouse button) went down in this frame.
    bool PointerDown() const { return pointerDown_; }
    bool PointerHeld() const;
    bool PointerUp() const { return pointerUp_; }
    Vector2 PointerPosition() const { return pointerPosition_; }
    size_t TouchCount() const { return touches_.size(); }
    const Touch& GetTouch(size_t index) const { return touches_.at(index); }
    bool GetKeyDown(KeyCode key) const;
    bool GetKey(KeyCode key) const;
    bool GetKeyUp(KeyCode key) const;
    bool IsPointerOverUI(int fingerId = 0) const;

    // What a screen point hits now; the engine installs the raycaster (nothing is hit without one).
    void SetRaycaster(std::function<PointerHit(Vector2)> raycaster) { raycaster_ = std::move(raycaster); }
    PointerHit Raycast(Vector2 screen) const { return raycaster_ ? raycaster_(screen) : PointerHit{}; }

    // The engine's input phase.
    void Process();

private:
    enum class Kind {
        TouchDown,
        TouchMove,
        TouchUp,
        Press,
        Release,
        Click,
        Drag,
        Submit,
        Text,
        EndEdit,
        KeyDown,
        KeyUp
    };
    struct Pending {
        Kind kind = Kind::TouchDown;
        Ref<Node> target{};
        Vector2 position{};
        Vector2 to{};
        int finger = 0;
        int steps = 1;
        KeyCode key = KeyCode::Back;
        PointerButton button = PointerButton::Left;
        std::string text;
    };
    // The event-system state of one touch.
    struct Pointer {
        int finger = 0;
        PointerButton button = PointerButton::Left;
        Vector2 pressPosition;
        Vector2 position;
        Ref<Node> press, click, drag;
        bool dragging = false;
        bool eligibleForClick = false;
        bool overUi = false;
    };
    Pointer* FindPointer(int finger);
    void PointerDownAt(Vector2 position, int finger, PointerButton button);
    void PointerMoveTo(Vector2 position, int finger);
    void PointerUpAt(Vector2 position, int finger);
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
    std::vector<Pointer> pointers_;
    std::function<PointerHit(Vector2)> raycaster_;
};

}  // namespace engine
