#pragma once
// A UI built in code on an engine harness: a canvas with the five layer roots, a UI manager with its waiting
// mask and common mask nodes, and test screens on templates built in code (registered in the content store at
// their screen's registered address). A lifecycle recorder hears every step of the screens, so a test opens a
// screen by name, taps its buttons by path, steps frames and asserts the exact sequence of calls.

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "testsupport/EngineHarness.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ModelViewBase.h"
#include "ui/framework/UiManager.h"

namespace testsupport {

// The calls of the test screens and their model views, in order: "<screen>:<step>".
struct LifecycleRecorder {
    static std::vector<std::string>& Calls();
    // Returns the calls so far and forgets them.
    static std::vector<std::string> Take();
    static void Record(const std::string& screen, const std::string& step);
};

// The open parameter of the test screens.
class TestScreenParam : public UiViewParam {
public:
    explicit TestScreenParam(std::string text) : Text(std::move(text)) {}
    std::string Text;
    std::string ToViewDataLog() override { return "param " + Text; }
};

class TestScreen;

class TestScreenModelView : public ModelViewBase {
public:
    TestScreen* Owner = nullptr;
    std::string Text;
    void Activate() override;
    void Deactivate() override;
    void UpdateInternalData() override;
    void ClearData() override;
};

// A screen whose name comes from its template and whose address and layer come from the screen registry.
class TestScreen : public AbstractUiViewBase<TestScreenModelView>, public IForbiddenHidden {
public:
    std::string Name;
    bool ForbiddenHidden = false;
    bool KeepSceneCamera = false;
    bool CustomClose = false;
    // The parameter of the last SetData, as the UI manager handed it on.
    std::any LastParam;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override;
    UiLayerEnum ViewLayer() const override;
    bool DontCloseSceneCamera() const override { return KeepSceneCamera; }
    bool IsForbiddenHidden() override { return ForbiddenHidden; }
    void CloseMethod() override;
    void SetData(const std::any& param) override;
    size_t CloseListenerCount() const;

protected:
    void Refresh() override;
    void BeforeBaseOnEnable() override;
    void AfterBaseOnEnable() override;
    void BeforeBaseOnDisable() override;
    void AfterBaseOnDisable() override;
    void OnCreate() override;
    void OnDestroy() override;
};

struct TestScreenOptions {
    bool forbiddenHidden = false;
    bool keepSceneCamera = false;
    bool customClose = false;
};

class UiFixture {
public:
    explicit UiFixture(EngineHarness& harness);
    ~UiFixture();

    // Puts the template of a test screen at the registered address of `name` (whose entry must exist). Its
    // root carries the screen; its child "Close" is its close button.
    void AddScreenTemplate(const std::string& name, TestScreenOptions options = {});
    // The same template among the built-in resources.
    void AddBuiltinScreenTemplate(const std::string& name, TestScreenOptions options = {});

    UiManager& Manager() { return *manager_; }
    engine::Node* WaitingMask() { return waitingMask_; }
    engine::Node* Layer(UiLayerEnum layer);
    // The open or cached screen node of that name under its layer root, or null.
    TestScreen* Screen(const std::string& name);
    // The path of a screen's close button, for Tap: "UiCanvas/<layer>/<name>/Close".
    std::string ClosePath(const std::string& name);

    // Opens a screen and steps frames until it is open (or `maxFrames` passed).
    TestScreen* Open(const std::string& name, std::any param = {});

private:
    std::string TemplateJson(const std::string& name, const TestScreenOptions& options) const;

    EngineHarness& h_;
    engine::Node* canvas_ = nullptr;
    engine::Node* waitingMask_ = nullptr;
    UiManager* manager_ = nullptr;
};

}  // namespace testsupport
