#pragma once
// The broadcast marquee: pushed broadcast entries run one at a time from the right edge of a frame to past its
// left edge, each a set number of times. Waiting entries stay in ascending order (equal orders in arrival
// order) behind the entry being shown. The marquee pauses, dropping the running entry, on the screens the
// server lists as screens without broadcasts, and takes no entry before the game has been entered, during a
// guided tutorial, without a player state, or (kinds 1 and 2) while the player has switched broadcasts off.
// An entry of another kind than 0, 1 and 2, or that runs fewer than once, is logged and not queued.

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "base/Event.h"
#include "net/records/PushBroadcastData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Node.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/tween/Tween.h"

class ScrollingInformationView : public engine::Component {
public:
    // One queued entry.
    struct Messages {
        std::string MessageContent;
        int32_t Num = 0;    // how many times it runs across
        int32_t Order = 0;  // smaller first
    };

    // Seconds before each entry starts to move, and the shortest run.
    static constexpr double StartDelay = 0.5;
    static constexpr double ShortestRun = 5.0;

    // Template data.
    engine::Ref<engine::Text> ScrollInfo;  // the running text
    engine::NodeRef MessagePanel;          // moves and carries the text
    engine::NodeRef MessageTransform;      // the frame: the visible strip

    // The shown text of an entry by its kind; none for a kind other than 0, 1 and 2 or a kind that is no
    // decimal integer.
    static std::optional<std::string> MessageText(const PushBroadcastData& entry);
    // The seconds of one run of a text of this width.
    static double RunDuration(float textWidth);

    void GetMessage(const PushBroadcastData& entry);
    void AfterView(const std::string& screenName);
    void ControlPlayAndPause(bool pause);
    void FinishEnterGame() { _enteredGame = true; }

    const std::deque<Messages>& Queue() const { return _queue; }
    bool IsPaused() const { return _paused; }
    bool IsRolling() const { return _rolling; }
    // The text of the entry being run.
    const std::string& CurrentText() const { return _currentText; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float StartX() const { return _basePosition.x + _frameRect.width / 2; }
    bool FrameReady() const { return ScrollInfo && MessagePanel && MessageTransform; }
    void ShowFrame(bool show);
    void StopMovement();
    // Shows the frame, clears the text and moves the panel at once to the start, then rolls the head entry.
    void StartFromRightEdge();
    // Clears the text, sets the panel at the right edge of the frame and runs then once it is there.
    void JumpToRightEdge(std::function<void()> then);
    void RollMessage(const std::string& text, int32_t times);
    void StartScroll();
    void RollAnimation();
    void CompleteRoll();
    void SendMessage();
    void Pause();
    void Play();

    std::deque<Messages> _queue;
    bool _rolling = false;
    bool _paused = true;
    bool _enteredGame = false;
    float _textWidth = 0;
    engine::Rect _frameRect;
    std::string _currentText;
    engine::Vector3 _basePosition;
    int32_t _times = 0;
    engine::TweenPtr _move;
    EventToken _broadcastToken = 0;
    EventToken _viewToken = 0;
    EventToken _enterGameToken = 0;
};
