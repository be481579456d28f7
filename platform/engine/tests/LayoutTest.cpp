/*
 * Checks where the UI layout components place nodes and how large they make them. Layout is
 * triggered in two ways: h.Step() lays out changed nodes as the frame ends, and
 * ForceRebuildLayoutImmediate does it inside the call. The layout tests build a small node tree,
 * set component fields, trigger a pass and compare the rectangles with figures worked out by hand.
 * Positions expected inside a group are those of a child's centre, counted from the group's upper
 * left corner with y negative downwards. The template test runs no layout: it instantiates a
 * parsed template and reads fields and references back from the copy.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Template.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/Raycaster.h"
#include "platform/engine/ui/ScrollRect.h"
#include "testsupport/EngineHarness.h"

namespace {

using engine::Vector2;

// Records, in its end-of-frame handler, where the watched node stands.
class EndOfFrameProbe : public engine::Component {
public:
    // Has to be set before the first frame ends, since the handler dereferences it there.
    engine::NodeRef watched;
    std::vector<float> seen;

protected:
    // Adds one entry a frame, so the length of seen also shows how often the handler ran.
    void OnEndOfFrame() override { seen.push_back(watched->Rect().anchoredPosition.y); }
};

struct LayoutFixture : ::testing::Test {
    // Stands before scene because members are initialised in declaration order and scene's
    // initialiser calls h.Engine().
    testsupport::EngineHarness h;
    engine::Scene* scene = h.Engine().CreateScene("Main");

    // The order of the calls matters: groups place children in the order they were created, and
    // the grid test counts its cells by it.
    engine::Node* Child(engine::Node* parent, const std::string& name, Vector2 size) {
        auto* n = parent->CreateChild(name);
        n->Rect().sizeDelta = size;
        return n;
    }
};

TEST_F(LayoutFixture, VerticalGroupSkipsInactiveAndIgnoredChildrenAtTheEndOfTheFrame) {
    auto* list = scene->CreateRoot("List");
    list->Rect().sizeDelta = {300, 600};
    auto* group = list->AddComponent<engine::VerticalLayoutGroup>();
    group->padding.top = 10;
    group->spacing = 5;
    // Keeps the rows packed at the top, although the 600 high list has 435 to spare over the 165
    // they need.
    group->childForceExpandHeight = false;
    auto* a = Child(list, "A", {100, 100});
    auto* b = Child(list, "B", {100, 100});
    auto* ignored = Child(list, "Ignored", {100, 100});
    auto* c = Child(list, "C", {100, 50});
    b->SetActive(false);
    // Takes the node out of the group's reckoning: it keeps its own position and uses up neither
    // height nor spacing.
    ignored->AddComponent<engine::LayoutElement>()->ignoreLayout = true;
    auto* probe = scene->CreateRoot("Probe")->AddComponent<EndOfFrameProbe>();
    probe->watched = c;

    EXPECT_EQ(c->Rect().anchoredPosition, (Vector2{0, 0})) << "nothing is laid out before the frame ends";
    h.Step();
    // Half of A's width gives x 50, and the padding of 10 plus half its height gives y -60. C
    // follows A directly: 10 + 100 + 5 + 25 = 140.
    EXPECT_EQ(a->Rect().anchoredPosition, (Vector2{50, -60}));
    EXPECT_EQ(c->Rect().anchoredPosition, (Vector2{50, -140}));
    EXPECT_EQ(ignored->Rect().anchoredPosition, (Vector2{0, 0}));
    // A layout pass that ran after the handlers would have recorded 0 here, the position C had
    // before the step.
    EXPECT_EQ(probe->seen, (std::vector<float>{-140})) << "laid out before the end-of-frame handlers";
    EXPECT_FLOAT_EQ(group->PreferredHeight(), 10 + 100 + 5 + 50);

    // No rebuild is asked for: activating the child is enough for the next frame to lay the list
    // out again. B now takes 100 and one more spacing, so C's centre moves to 10 + 100 + 5 + 100 +
    // 5 + 25 = 245.
    b->SetActive(true);
    h.Step();
    EXPECT_EQ(c->Rect().anchoredPosition.y, -245) << "a change in a frame is laid out at its end";
}

TEST_F(LayoutFixture, TextMetricsGiveThePreferredSizeInsideTheImmediateRebuild) {
    auto* label = scene->CreateRoot("Label");
    auto* text = label->AddComponent<engine::Text>();
    auto* fitter = label->AddComponent<engine::ContentSizeFitter>();
    fitter->horizontalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    fitter->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    // The expected figures take half the font size for the width of a character and 1.2 times the
    // font size for the height of a line. Ten characters at 20 give 100 by 24. Tags add no width,
    // so the bold abc is 30 wide. In the two-line case the two-byte UTF-8 letter counts once: the
    // longer line has 5 characters of 5, and two lines of 12 make 24.
    struct Case {
        std::string text;
        int size;
        Vector2 expected;
    } cases[] = {
        {"0123456789", 20, {100, 24}},
        {"<b>abc</b>", 20, {30, 24}},
        {"h\xC3\xA9llo\nab", 10, {25, 24}},
        {"", 20, {0, 24}},
    };
    // One label serves all the cases, so each pass must also replace the size the case before it
    // left behind.
    for (const auto& c : cases) {
        text->text = c.text;
        text->fontSize = c.size;
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*label);
        EXPECT_EQ(label->Rect().GetRect().Size(), c.expected) << c.text;
    }
    // The font size is still 20 from the last case, so the three characters of the tag measure 3 *
    // 10. Axis 0 is the width, and the size is asked for without a rebuild.
    text->richText = false;
    text->text = "<b>";
    EXPECT_FLOAT_EQ(engine::LayoutUtility::GetPreferredSize(*label, 0), 30) << "without rich text tags are text";
}

TEST_F(LayoutFixture, GridFillsFromItsStartCornerAlongItsStartAxis) {
    // Five cells in two columns need three rows, and a step is 110 across and 60 down. Along the
    // horizontal axis the fifth cell opens the third row: x 50, y -(120 + 25). From the lower
    // right the same count ends in the top row's right column, at 160, -25. Along the vertical
    // axis three cells fill the first column, so the fifth is second in the next one: 160, -(60 +
    // 25).
    struct Case {
        engine::GridLayoutGroup::Corner corner;
        engine::GridLayoutGroup::Axis axis;
        Vector2 fifth;  // the anchored position of the fifth cell
    } cases[] = {
        {engine::GridLayoutGroup::Corner::UpperLeft, engine::GridLayoutGroup::Axis::Horizontal, {50, -145}},
        {engine::GridLayoutGroup::Corner::LowerRight, engine::GridLayoutGroup::Axis::Horizontal, {160, -25}},
        {engine::GridLayoutGroup::Corner::UpperLeft, engine::GridLayoutGroup::Axis::Vertical, {160, -85}},
    };
    for (const auto& c : cases) {
        auto* grid = scene->CreateRoot("Grid");
        grid->Rect().sizeDelta = {400, 400};
        auto* g = grid->AddComponent<engine::GridLayoutGroup>();
        g->cellSize = {100, 50};
        g->spacing = {10, 10};
        g->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
        g->constraintCount = 2;
        g->startCorner = c.corner;
        g->startAxis = c.axis;
        // The size given here does not last: the grid overwrites it with cellSize, as the
        // sizeDelta check below shows.
        for (int i = 0; i < 5; ++i) Child(grid, "Cell" + std::to_string(i), {10, 10});
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*grid);
        EXPECT_EQ(grid->Find("Cell4")->Rect().anchoredPosition, c.fifth) << static_cast<int>(c.corner);
        EXPECT_EQ(grid->Find("Cell4")->Rect().sizeDelta, (Vector2{100, 50}));
        // Three rows of 50 and two gaps of 10.
        EXPECT_FLOAT_EQ(g->PreferredHeight(), 170);
        // Removes the grid within the loop; a deferred Destroy would wait for the end of a frame,
        // and this test steps none.
        h.Engine().DestroyImmediate(grid);
    }
}

TEST_F(LayoutFixture, ControlledChildrenShareTheSurplusByFlexibleSizeAndFittersKeepAspect) {
    auto* row = scene->CreateRoot("Row");
    row->Rect().sizeDelta = {550, 100};
    auto* g = row->AddComponent<engine::HorizontalLayoutGroup>();
    // Lets the group write the children's widths; both start at 0 and get their size from their
    // LayoutElement.
    g->childControlWidth = true;
    g->childForceExpandWidth = false;
    g->padding.left = 20;
    g->padding.right = 80;
    auto* a = Child(row, "A", {0, 0});
    auto* b = Child(row, "B", {0, 0});
    auto* ea = a->AddComponent<engine::LayoutElement>();
    ea->preferredWidth = 100;
    ea->flexibleWidth = 1;
    auto* eb = b->AddComponent<engine::LayoutElement>();
    eb->preferredWidth = 50;
    eb->flexibleWidth = 2;
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*row);
    // 550 - 100 padding - 150 preferred leaves 300, shared 1 : 2.
    EXPECT_FLOAT_EQ(a->Rect().sizeDelta.x, 200);
    EXPECT_FLOAT_EQ(b->Rect().sizeDelta.x, 250);
    // The left padding, A's final width and half of B's own 250.
    EXPECT_FLOAT_EQ(b->Rect().anchoredPosition.x, 20 + 200 + 125);

    auto* pic = scene->CreateRoot("Pic");
    pic->Rect().sizeDelta = {300, 10};
    auto* aspect = pic->AddComponent<engine::AspectRatioFitter>();
    aspect->aspectMode = engine::AspectRatioFitter::AspectMode::WidthControlsHeight;
    aspect->aspectRatio = 2;
    // The fitter also works in the ordinary end-of-frame pass: the width of 300 stays and the
    // height becomes 300 / 2, replacing the 10 set above.
    h.Step();
    EXPECT_EQ(pic->Rect().sizeDelta, (Vector2{300, 150}));

    // Square inside (or around) a 400 by 200 parent.
    auto* frame = scene->CreateRoot("Frame");
    frame->Rect().sizeDelta = {400, 200};
    auto* square = frame->CreateChild("Square")->AddComponent<engine::AspectRatioFitter>();
    // Fitting takes the largest square that stays within the parent, limited by its height of 200;
    // enveloping takes the smallest that covers it, set by its width of 400.
    for (auto [mode, size] : {std::pair{engine::AspectRatioFitter::AspectMode::FitInParent, Vector2{200, 200}},
                              std::pair{engine::AspectRatioFitter::AspectMode::EnvelopeParent, Vector2{400, 400}}}) {
        square->aspectMode = mode;
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*frame);
        // Reads the resolved rectangle, because sizeDelta equals the size only while the anchors
        // coincide.
        EXPECT_EQ(square->GetNode()->Rect().GetRect().Size(), size);
    }
}

}  // namespace

namespace {

// The UI types load from templates with their serialised fields and copy with their references remapped.
TEST(UiTemplates, CanvasScrollLayoutAndWidgetFieldsLoadAndCopy) {
    testsupport::EngineHarness h;
    // Enum fields are stored as numbers: movementType 2 loads as Clamped, childAlignment 4 as
    // MiddleCenter and contentType 2 as IntegerNumber, so renumbering an enum changes what a
    // stored template means. A ref is a path that starts below the root, and a #type suffix picks
    // a component on that node instead of the node itself.
    auto t = engine::Template::Parse(R"({"format": "template/1", "root": {"name": "Screen",
      "components": [
        {"type": "engine::Canvas", "fields": {"renderMode": 0, "sortingOrder": 4}},
        {"type": "engine::CanvasScaler", "fields": {"uiScaleMode": 1, "referenceResolution": {"x": 1080, "y": 1920},
                                                      "matchWidthOrHeight": 1}},
        {"type": "engine::CanvasGroup", "fields": {"alpha": 0.5, "blocksRaycasts": false}}],
      "children": [
        {"name": "List", "components": [
          {"type": "engine::ScrollRect", "fields": {"content": {"ref": "List/Content"}, "movementType": 2,
                                                    "horizontal": false}},
          {"type": "engine::VerticalLayoutGroup", "fields": {"spacing": 4, "padding": {"top": 2},
                                                             "childAlignment": 4}}],
         "children": [{"name": "Content"}]},
        {"name": "Name", "components": [
          {"type": "engine::InputField", "fields": {"characterLimit": 8, "contentType": 2,
                                                    "textComponent": {"ref": "Name/Label#engine::Text"}}}],
         "children": [{"name": "Label", "components": [
          {"type": "engine::Text", "fields": {"text": "x", "raycastTarget": false}}]}]},
        {"name": "Hit", "components": [{"type": "engine::BoxCollider2D", "fields": {"size": {"x": 2, "y": 3}}}]}]}})",
                                     "Screen");
    engine::Node* copy = h.Engine().Instantiate(*t, h.Engine().CreateScene("Main")->CreateRoot("Holder"));
    EXPECT_EQ(copy->GetComponent<engine::Canvas>()->sortingOrder, 4);
    EXPECT_EQ(copy->GetComponent<engine::CanvasScaler>()->referenceResolution, (Vector2{1080, 1920}));
    EXPECT_FALSE(copy->GetComponent<engine::CanvasGroup>()->blocksRaycasts);
    auto* scroll = copy->Find("List")->GetComponent<engine::ScrollRect>();
    // Compares pointers, so a reference that still led to the template's own node would fail even
    // though name and path agree.
    EXPECT_EQ(scroll->content.Get(), copy->Find("List/Content")) << "the copy's own content";
    EXPECT_EQ(scroll->movementType, engine::ScrollRect::MovementType::Clamped);
    auto* group = copy->Find("List")->GetComponent<engine::VerticalLayoutGroup>();
    EXPECT_EQ(group->padding.top, 2);
    EXPECT_EQ(group->childAlignment, engine::TextAnchor::MiddleCenter);
    auto* field = copy->Find("Name")->GetComponent<engine::InputField>();
    EXPECT_EQ(field->textComponent.Get(), copy->Find("Name/Label")->GetComponent<engine::Text>());
    EXPECT_EQ(field->contentType, engine::InputField::ContentType::IntegerNumber);
    EXPECT_FALSE(copy->Find("Name/Label")->GetComponent<engine::Text>()->raycastTarget);
    EXPECT_EQ(copy->Find("Hit")->GetComponent<engine::BoxCollider2D>()->size, (Vector2{2, 3}));
}

}  // namespace
