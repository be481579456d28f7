/*
 * Parses JSON templates into node trees and copies trees with Instantiate, following component
 * fields, references, listeners and the active state through both steps. Dialog is the component
 * under test, and RegisterDialog gives the loader its field, method and interface names, so the
 * fixture runs it before a test parses a template that mentions Dialog. kDialog is the text shared
 * by the tests that need a well-formed tree; one of them switches its active flag off. The last
 * test feeds bad texts to Parse and looks for pieces of the exception message.
 */
#include <gtest/gtest.h>

#include "base/Exceptions.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Template.h"
#include "platform/engine/Widgets.h"
#include "testsupport/EngineHarness.h"

namespace {

class IView {
public:
    virtual ~IView() = default;
    virtual int Closes() const = 0;
};

// The numbers are what a template stores: "layer": 2 in kDialog loads as Popup, so renumbering
// changes the meaning of existing text.
enum class Layer { Base = 0, Normal = 1, Popup = 2 };

// A record nested in a component field. Describe names its members for the loader, and the anchor
// inside it is resolved on load and redirected on copy just like a reference held directly by the
// component.
struct Placement {
    Layer layer = Layer::Base;
    std::vector<int> slots;
    engine::NodeRef anchor;
    static void Describe(engine::RecordDescription<Placement>& d) {
        d.Field("layer", &Placement::layer).Field("slots", &Placement::slots).Field("anchor", &Placement::anchor);
    }
};

// Carries one field of each kind the tests follow: a component reference, a list of them, a node
// reference, an asset address and a nested record. The second base lets a lookup by interface be
// tested too.
class Dialog : public engine::Component, public IView {
public:
    engine::Ref<engine::Text> TitleText;
    std::vector<engine::Ref<engine::Button>> CloseButtons;
    engine::NodeRef Elsewhere;
    engine::AssetRef Icon;
    Placement Where;
    int closes = 0;  // run-time state: not serialised
    void Close() { ++closes; }
    int Closes() const override { return closes; }
};

// Runs from SetUp, so a process that runs several tests makes the same registration several times.
void RegisterDialog() {
    auto& t = engine::ComponentRegistry::Instance().Register<Dialog>("Dialog", engine::PhaseNone);
    // Makes a Dialog findable as IView, both by type and by the text "IView"; the first test
    // checks the two lookups.
    engine::AddInterface<IView>(t, "IView");
    engine::AddField(t, "TitleText", &Dialog::TitleText);
    engine::AddField(t, "CloseButtons", &Dialog::CloseButtons);
    engine::AddField(t, "Elsewhere", &Dialog::Elsewhere);
    engine::AddField(t, "Icon", &Dialog::Icon);
    engine::AddField(t, "Where", &Dialog::Where);
    // The onClick entry in kDialog finds the method by this text, so the two strings have to
    // agree.
    engine::AddMethod(t, "Close", &Dialog::Close);
}

// Shows the reference forms the loader resolves: "Panel/Title#engine::Text" is a path from the
// root plus a component type, "$close" finds a node by its id, "#Dialog" has no path and so means
// the root, and "Panel" without a type is the node itself. Elsewhere is left out and keeps its
// default.
const char* kDialog = R"({"format": "template/1", "root": {
  "name": "Dialog", "active": true, "rect": {"sizeDelta": [640, 480]},
  "components": [{"type": "Dialog", "fields": {
      "TitleText": {"ref": "Panel/Title#engine::Text"},
      "CloseButtons": [{"ref": "$close#engine::Button"}],
      "Icon": "Common/Sprites/Icons[Close]",
      "Where": {"layer": 2, "slots": [3, 1], "anchor": {"ref": "Panel"}}}}],
  "children": [{"name": "Panel", "children": [
      {"name": "Title", "components": [{"type": "engine::Text", "fields": {"text": "Hello"}}]},
      {"name": "Close", "id": "close", "components": [{"type": "engine::Button",
          "fields": {"onClick": [{"target": "#Dialog", "method": "Close"}]}}]}]}]}})";

struct Templates : ::testing::Test {
    testsupport::EngineHarness h;
    engine::Node* screen = nullptr;
    void SetUp() override {
        RegisterDialog();
        // Parent of the copies; its name begins the paths given to Tap.
        screen = h.Engine().CreateScene("Main")->CreateRoot("Screen");
    }
};

// After Parse the references already point into the prototype's own tree, yet nothing is created
// or active, although the root is written with "active": true.
TEST_F(Templates, LoadingBuildsAnInertPrototypeWithResolvedReferences) {
    auto t = engine::Template::Parse(kDialog, "Common/Templates/Dialog");
    Dialog* d = t->Root()->GetComponent<Dialog>();
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(d->IsCreated());
    EXPECT_FALSE(t->Root()->ActiveInHierarchy());
    EXPECT_EQ(t->Root()->Rect().sizeDelta, (engine::Vector2{640, 480}));
    EXPECT_EQ(d->TitleText->text, "Hello");
    EXPECT_EQ(d->TitleText->GetNode(), t->Root()->Find("Panel/Title"));
    ASSERT_EQ(d->CloseButtons.size(), 1u);
    EXPECT_EQ(d->CloseButtons[0]->GetNode()->Name(), "Close");
    EXPECT_EQ(d->Icon.address, "Common/Sprites/Icons[Close]");
    EXPECT_EQ(d->Where.layer, Layer::Popup);
    EXPECT_EQ(d->Where.slots, (std::vector<int>{3, 1}));
    EXPECT_EQ(d->Where.anchor.Get(), t->Root()->Find("Panel"));
    // IView is the second base, so its address inside a Dialog can differ from that of the Dialog.
    // The cast gives the adjusted pointer that the typed lookup has to return.
    EXPECT_EQ(t->Root()->GetComponent<IView>(), static_cast<IView*>(d));
    EXPECT_EQ(t->Root()->GetComponentByName("IView"), d);
}

// Each copy must be closed in itself: its references lead to its own nodes, and a tap on one
// copy's button reaches that copy's dialog alone.
TEST_F(Templates, InstancesGetTheirOwnReferencesAndListeners) {
    auto t = engine::Template::Parse(kDialog, "Common/Templates/Dialog");
    auto* protoButton = t->Root()->Find("Panel/Close")->GetComponent<engine::Button>();
    int protoClicks = 0;
    // Added in code to the prototype, so it must not travel with the copies; protoClicks is still
    // 0 after the second copy's button is tapped.
    protoButton->onClick.AddListener([&] { ++protoClicks; });

    engine::Node* first = h.Engine().Instantiate(*t, screen);
    // The third argument replaces the default "Dialog (Copy)" and keeps the two siblings apart in
    // the paths used by Tap.
    engine::Node* second = h.Engine().Instantiate(*t, screen, "Second");
    EXPECT_EQ(first->Name(), "Dialog (Copy)");
    EXPECT_EQ(second->Name(), "Second");

    for (engine::Node* copy : {first, second}) {
        Dialog* d = copy->GetComponent<Dialog>();
        EXPECT_TRUE(d->IsCreated());
        EXPECT_EQ(d->TitleText->GetNode(), copy->Find("Panel/Title"));
        EXPECT_EQ(d->TitleText->text, "Hello");
        EXPECT_EQ(d->CloseButtons[0]->GetNode(), copy->Find("Panel/Close"));
        EXPECT_EQ(d->Where.anchor.Get(), copy->Find("Panel"));
        EXPECT_EQ(d->CloseButtons[0]->onClick.ListenerCount(), 0u) << "code listeners are not copied";
    }

    // Attached only after the loop above, which expects no code listeners on either copy. It has
    // to stay at 0 for the tap on the second copy and reach 1 for the tap on the first.
    int firstClicks = 0;
    first->Find("Panel/Close")->GetComponent<engine::Button>()->onClick.AddListener([&] { ++firstClicks; });
    h.Tap("Screen/Second/Panel/Close");
    h.Step();
    EXPECT_EQ(second->GetComponent<Dialog>()->closes, 1) << "the data binding targets the copy's own dialog";
    EXPECT_EQ(first->GetComponent<Dialog>()->closes, 0);
    EXPECT_EQ(firstClicks, 0);
    EXPECT_EQ(protoClicks, 0);
    h.Tap("Screen/Dialog (Copy)/Panel/Close");
    h.Step();
    EXPECT_EQ(first->GetComponent<Dialog>()->closes, 1);
    EXPECT_EQ(firstClicks, 1);
}

// The source here is a live node instead of a template. Elsewhere points to a sibling of the
// copied node, which has no counterpart inside the copy, so the pointer is kept as it is.
TEST_F(Templates, ReferencesOutsideTheCopiedTreeAreKept) {
    engine::Node* target = screen->CreateChild("Target");
    engine::Node* holder = screen->CreateChild("Holder");
    auto* d = holder->AddComponent<Dialog>();
    d->Elsewhere = target;
    // closes is not among the fields added in RegisterDialog, so the 7 stays behind and the copy
    // reads 0 from the member initialiser.
    d->closes = 7;
    engine::Node* copy = h.Engine().Instantiate(*holder, screen);
    auto* c = copy->GetComponent<Dialog>();
    EXPECT_EQ(c->Elsewhere.Get(), target);
    EXPECT_EQ(c->closes, 0) << "run-time state starts at its default";
}

TEST_F(Templates, InstantiatingAnInactiveTemplateRunsNoLifecycle) {
    std::string inactive = kDialog;
    // 14 is the length of the searched text, from the first quote to the end of true. If the
    // spacing in kDialog changes, find returns npos and replace throws out_of_range.
    inactive.replace(inactive.find("\"active\": true"), 14, "\"active\": false");
    auto t = engine::Template::Parse(inactive, "Inactive");
    engine::Node* copy = h.Engine().Instantiate(*t, screen);
    EXPECT_FALSE(copy->GetComponent<Dialog>()->IsCreated());
    // Creation was only put off: it happens inside SetActive, with no Step in between.
    copy->SetActive(true);
    EXPECT_TRUE(copy->GetComponent<Dialog>()->IsCreated());
}

// Every bad text must raise FormatException with a message that holds the name given to Parse and
// the part that is wrong.
TEST_F(Templates, LoaderRejectsBadTemplatesNamingTemplateAndPath) {
    struct Case {
        const char* json;
        std::vector<const char*> fragments;
    };
    // In the first case two children are called Panel, so the path is refused as ambiguous even
    // though only one of them has a Title. The last case is JSON cut off in the middle.
    const Case cases[] = {
        {R"({"format": "template/1", "root": {"name": "R", "components": [{"type": "Dialog",
            "fields": {"TitleText": {"ref": "Panel/Title#engine::Text"}}}],
            "children": [{"name": "Panel", "children": [{"name": "Title"}]}, {"name": "Panel"}]}})",
         {"template Bad", "ambiguous path", "Panel/Title"}},
        {R"({"format": "template/1", "root": {"name": "R", "components": [{"type": "Dialog",
            "fields": {"TitleText": {"ref": "Nope#engine::Text"}}}]}})",
         {"template Bad", "Nope"}},
        {R"({"format": "template/1", "root": {"name": "R", "components": [{"type": "Dialog",
            "fields": {"TitleText": {"ref": "$missing#engine::Text"}}}]}})",
         {"template Bad", "$missing"}},
        {R"({"format": "template/1", "root": {"name": "R", "components": [{"type": "Dialog",
            "fields": {"TitleText": {"ref": "#engine::Text"}}}]}})",
         {"template Bad", "no component engine::Text"}},
        {R"({"format": "template/1", "root": {"name": "R", "components": [{"type": "Dialog",
            "fields": {"Nonsense": 1}}]}})",
         {"template Bad", "no field Nonsense"}},
        {R"({"format": "template/1", "root": {"name": "R", "components": [{"type": "NoSuchType"}]}})",
         {"template Bad", "unknown component type NoSuchType"}},
        {R"({"format": "template/1", "root": {"name": "R", "components": [{"type": "Dialog",
            "fields": {"Where": {"slots": "three"}}}]}})",
         {"template Bad", "Where", "expected a list"}},
        {R"({"format": "template/2", "root": {"name": "R"}})", {"template Bad", "unknown format"}},
        {R"({"format": "template/1", "root": )", {"template Bad", "not valid JSON"}},
    };
    // Builds a valid but very deep text. Each of the 300 opening pieces leaves an object and a
    // list open, which the same number of "]}" closes again, and the last brace ends the outer
    // object, so depth is the only thing to object to.
    std::string deep = R"({"format": "template/1", "root": )";
    for (int i = 0; i < 300; ++i) deep += R"({"name": "n", "children": [)";
    deep += R"({"name": "leaf"})";
    for (int i = 0; i < 300; ++i) deep += "]}";
    deep += "}";
    try {
        engine::Template::Parse(deep, "Bad");
        ADD_FAILURE() << "accepted a 300-deep tree";
    } catch (const FormatException& ex) {
        EXPECT_NE(std::string(ex.what()).find("nested deeper"), std::string::npos) << ex.what();
    }
    for (const auto& c : cases) {
        // Prints the offending text with a failure, since the cases share the same name and the
        // same lines.
        SCOPED_TRACE(c.json);
        try {
            engine::Template::Parse(c.json, "Bad");
            ADD_FAILURE() << "accepted";
        } catch (const FormatException& ex) {
            // Fragments are looked up one by one, so the wording and order around them may change
            // freely.
            for (const char* f : c.fragments) EXPECT_NE(std::string(ex.what()).find(f), std::string::npos) << ex.what();
        }
    }
}

}  // namespace
