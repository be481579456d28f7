/*
 * ShowNoticeTipAction feeds ShowTip, which queues texts; OnUpdate takes them out one at a time and
 * ShowNext turns each into a copy of the template with its own tween sequence. _isShowing and
 * _lastShowTime together decide when the next tip may start.
 */
#include "ui/dialogues/CommonNoticeTip.h"

#include "platform/engine/Engine.h"
#include "platform/engine/tween/Tweens.h"
#include "ui/dialogues/NoticeTipFade.h"
#include "ui/framework/UiLayer.h"

engine::Color CommonNoticeTipItem::SetColor() const {
    const engine::Text* text = ContentText.Get();
    return text ? text->color : engine::Color{};
}

void CommonNoticeTipItem::SetItemColor(const engine::Color& color) {
    if (engine::Image* image = BackgroundImage.Get()) image->color = color;
    if (engine::Text* text = ContentText.Get()) text->color = color;
}

void CommonNoticeTip::ShowNotice(const std::string& text) {
    if (ShowNoticeTipAction.Count() > 0) ShowNoticeTipAction.Invoke(text, false);
}

void CommonNoticeTip::ShowTip(const std::string& text, bool isLowLayer) {
    // The tip on screen has already left the queue and does not count: with MaxCount 5, one can
    // show while five wait, and a further one is dropped. Testing for zero or less first keeps a
    // negative limit from becoming a huge size_t.
    if (MaxCount <= 0 || _tipQueue.size() >= static_cast<size_t>(MaxCount)) return;
    _tipQueue.emplace_back(text, isLowLayer);
}

void CommonNoticeTip::ResetStaticFields() { ShowNoticeTipAction.Clear(); }

void CommonNoticeTip::OnEnable() {
    showToken_ = ShowNoticeTipAction.Add([this](const std::string& text, bool isLowLayer) { ShowTip(text, isLowLayer); });
}

// Read once at start, so a later change of MoveY has no effect.
void CommonNoticeTip::OnStart() { _moveVec = {0.0f, MoveY, 0.0f}; }

// The queue is kept, so waiting tips appear after the component is enabled again.
void CommonNoticeTip::OnDisable() {
    ShowNoticeTipAction.Remove(showToken_);
    showToken_ = 0;
}

void CommonNoticeTip::OnUpdate() {
    // A tip destroyed before its first second ended (a scene change) no longer holds the queue.
    if (_isShowing && !showingTip_.Get()) _isShowing = false;
    if (_tipQueue.empty() || _isShowing) return;
    engine::Engine* engine = GetEngine();
    if (!engine || engine->Time() - _lastShowTime < ShowInterval) return;
    ShowNext();
}

// Relies on OnUpdate having checked that the queue is not empty and the engine exists.
void CommonNoticeTip::ShowNext() {
    CommonNoticeTipItem* prototype = TipTemplates.Get();
    engine::Engine* engine = GetEngine();
    auto [text, isLowLayer] = std::move(_tipQueue.front());
    _tipQueue.pop_front();
    engine::Node* parent = isLowLayer ? UiLayer::GetUiLayerRectTransformByLayer(UiLayerEnum::Base) : TipContent.Get();
    // The tip is already off the queue, so without a template or parent it is lost instead of
    // blocking those behind it.
    if (!prototype || !parent) return;
    _isShowing = true;
    _lastShowTime = engine->Time();

    engine::Node* node = engine->Instantiate(*prototype->GetNode(), parent);
    node->SetActive(true);
    node->Rect().SetLocalPosition({0.0f, 0.0f, 0.0f});
    auto* item = node->GetComponent<CommonNoticeTipItem>();
    if (engine::Text* content = item->ContentText.Get()) content->text = text;
    showingTip_ = node;

    engine::TweenPtr fade = FadeOutNoticeTip(*item, StayTime);
    engine::Ref<CommonNoticeTip> self(this);
    engine::NodeRef tipRef(node);
    // With StayTime 1, the tip rises from 0 to 1 second and fades from 1 to 2. The callback at 1
    // second frees the queue, so the next tip can overlap the fade. The callbacks hold references,
    // as the component or the node may be gone by then.
    engine::Tweens::NewSequence()
        ->Insert(0.0, engine::TweenLocalMove(*node, _moveVec, StayTime))
        .Insert(FadeStart, fade)
        .InsertCallback(FadeStart,
                        [self] {
                            if (CommonNoticeTip* tip = self.Get()) tip->_isShowing = false;
                        })
        .OnComplete([tipRef] {
            if (engine::Node* n = tipRef.Get())
                if (engine::Engine* e = n->GetEngine()) e->Destroy(n);
        });
}
