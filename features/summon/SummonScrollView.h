#pragma once
// The looping carousel of five featured hero and troop cards around a centre card, with the attribute panel
// of the centre card. It turns one card to the left every 3 seconds by itself, the player drags it either way,
// and it pauses while other screens cover it (SummonTouchControl, on the same node).

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "base/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"

class AwardPoolItemCardView;
class SummonHeroAttView;

class SummonScrollView : public engine::Component {
public:
    static constexpr const char* TypeName = "SummonScrollView";
    static constexpr int32_t CardCount = 5;
    static constexpr int32_t CentreSlot = 2;

    struct CardData {
        int32_t index = 0;
        int32_t pos = 0;
    };

    // Template fields: W of FullScreen sets the card spacing.
    engine::NodeRef FullScreen;
    std::vector<engine::Ref<AwardPoolItemCardView>> AwardPoolItemCardViews;
    engine::Ref<::SummonHeroAttView> SummonHeroAttView;
    float AnimationTime = 0.5f;

    // Slot to card: Pos[s] is the card shown at slot s (0 far left, 2 centre, 4 far right).
    std::array<int32_t, CardCount> Pos{0, 1, 2, 3, 4};
    std::array<engine::Vector3, CardCount> Scales{};
    std::array<engine::Vector3, CardCount> EffectScales{};
    std::array<engine::Color, CardCount> ControlColor{};

    // Builds the carousel over the entries (isHero, base id); with no entries nothing is built.
    void Init(const std::vector<std::pair<bool, std::string>>& data);
    int32_t CheckDataIndex(int32_t index) const;
    static int32_t CheckCardIndex(int32_t index);
    void LeftMove(bool slowMotion);
    void RightMove(bool slowMotion);
    void NotMove(bool slowMotion);
    void RefreshArray(bool slowMotion);

    bool Built() const { return _built; }
    float Width() const;
    engine::Node* CardNode(int32_t card) const;
    // The card's glow node (its element light), or null.
    engine::Node* GlowNode(int32_t card) const;
    AwardPoolItemCardView* Card(int32_t card) const;
    const CardData& SavedCard(int32_t card) const { return _saveCardData.at(static_cast<size_t>(card)); }
    // The entry shown at a slot.
    int32_t EntryAtSlot(int32_t slot) const { return SavedCard(Pos.at(static_cast<size_t>(slot))).index; }
    const std::array<engine::Vector3, CardCount>& Positions() const { return _positions; }

    static void Register();

private:
    void Fill(int32_t card, int32_t entry);
    void ShowCentre();

    std::vector<std::pair<bool, std::string>> _itemData;
    int32_t _itemCount = 0;
    int32_t _midIndex = 0;
    std::array<engine::NodeRef, CardCount> _itemCardList{};
    std::array<CardData, CardCount> _saveCardData{};
    std::array<engine::Vector3, CardCount> _positions{};
    bool _built = false;
};

class SummonTouchControl : public engine::Component {
public:
    static constexpr const char* TypeName = "SummonTouchControl";
    static constexpr float AutoTurnSeconds = 3.0f;
    // A release this fraction of W away from the press turns the carousel; nearer, it springs back.
    static constexpr float ReleaseTurnFraction = 0.15f;

    enum class MouseState { Normal = 0, ClickDown = 1, ClickUp = 2, Drag = 3 };

    // The touch range as fractions of the screen's width and height (y from the bottom edge).
    engine::Vector2 _rangeX{0.0f, 1.0f};
    engine::Vector2 _rangeY{0.3f, 0.8f};

    // Seconds since the last turn or touch, shared by every carousel.
    static inline float UpdateTime = 0.0f;

    void Init();
    void ControlAutoAnimation(bool isCancel);
    bool CheckTouchRange() const;

    bool IsCancel() const { return _isCancel; }
    MouseState State() const { return _mouseState; }
    float StartPosX() const { return _startPosX; }

    static void ResetStaticFields() { UpdateTime = 0.0f; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    void AutoAnimation(float dt);
    void TouchControl();
    void Press();
    void DragFrame();
    void Release();
    void MoveHero();
    float PointerX() const;

    engine::Ref<SummonScrollView> _summonScrollView;
    std::array<engine::NodeRef, SummonScrollView::CardCount> _itemCards{};
    std::array<engine::Vector3, SummonScrollView::CardCount> _scales{};
    std::array<engine::Vector3, SummonScrollView::CardCount> _effectScales{};
    std::array<engine::Color, SummonScrollView::CardCount> _changeColor{};
    float _fullScreenWidth = 0.0f;
    float _startPosX = 0.0f;
    float _endPosX = 0.0f;
    float _currentPosX = 0.0f;
    std::array<float, SummonScrollView::CardCount> _lastPosX{};
    bool canControl = false;
    MouseState _mouseState = MouseState::Normal;
    float _screenWidth = 0.0f;
    bool _isCancel = false;
    std::vector<std::pair<Event<bool>*, EventToken>> _pauseTokens;
};
