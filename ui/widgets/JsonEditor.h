#pragma once
// A developer tool: browses a JSON object level by level and edits member names, texts, integers and
// booleans, copies and removes members and array elements, and announces the whole object after each edit.
//
// - Refresh: `IsInRoot` is whether the path is empty; the back button shows only below the root; every row
//   goes back to the object pool; the path text is "Root" followed by ">" and the step for each step. The
//   level is found by walking the path (a step that does not fit ends the walk with nothing): an array gets
//   a row per element keyed by its index, an object a row per member in ascending order of names, anything
//   else no rows. Rows come from the pool, filled, active, under the rows' parent at local position zero.
// - After every edit except enter and back, `SubmitCompleteEvent` is raised with the whole object.
// - A content text for an integer value must parse as a 32-bit integer; when it does not, the value stays,
//   no submit is raised and a warning is logged.
// - Renaming an array element raises an invalid-operation error.
// - A copied member takes the first free name among its name followed by 1, 2, ... (for a name that is an
//   integer n: n + 1, n + 2, ...); a copied array element is inserted at its own index.

#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/Event.h"
#include "platform/engine/Widgets.h"
#include "ui/widgets/FixedNativeBugToggle.h"

// One row of the editor.
class StringValueEditor : public engine::Component {
public:
    engine::Ref<engine::Text> FirstText;
    engine::Ref<engine::InputField> KeyInputField;
    engine::Ref<engine::InputField> ContentInputField;
    engine::Ref<FixedNativeBugToggle> ContentToggle;
    engine::Ref<engine::Node> NoCheckMark;
    engine::Ref<engine::Button> EnterButton;
    engine::Ref<engine::Text> EnterButtonText;
    engine::Ref<engine::Button> CopyButton;
    engine::Ref<engine::Button> RemoveButton;
    bool _initialised = false;

    static Event<StringValueEditor*, const std::string&> KeySubmittedEvent;
    static Event<StringValueEditor*, const std::string&> ContentSubmittedEvent;
    static Event<StringValueEditor*, bool> BoolSubmittedEvent;
    static Event<StringValueEditor*> EnterEvent;
    static Event<StringValueEditor*> CopyEvent;
    static Event<StringValueEditor*> RemoveEvent;

    // key: a member name (text) or an array index (integer).
    void SetData(const nlohmann::ordered_json& key, const nlohmann::ordered_json& value);
    static void ResetStaticFields();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<std::function<void()>> unsubscribe_;
};

class JsonEditor : public engine::Component {
public:
    engine::Ref<StringValueEditor> StringValueEditorTemplate;
    engine::Ref<engine::Node> StringValueEditorsRoot;
    engine::Ref<engine::Text> ProgressText;
    engine::Ref<engine::Button> GotoLastButton;

    static Event<const nlohmann::ordered_json&> SubmitCompleteEvent;
    static bool IsInRoot;

    void SetData(nlohmann::ordered_json object);
    void Refresh();
    const nlohmann::ordered_json& Data() const { return data_; }
    const std::vector<nlohmann::ordered_json>& Path() const { return path_; }
    static void ResetStaticFields();

    // The row actions (the row events call these for rows of this editor).
    void OnEnter(StringValueEditor* row);
    void OnBack();
    void OnContent(StringValueEditor* row, const std::string& text);
    void OnBool(StringValueEditor* row, bool value);
    void OnKey(StringValueEditor* row, const std::string& text);
    void OnCopy(StringValueEditor* row);
    void OnRemove(StringValueEditor* row);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // The shown level, or null when the path leads nowhere.
    nlohmann::ordered_json* Level();
    // The element or member a row shows, or null.
    nlohmann::ordered_json* ValueOf(StringValueEditor* row);
    // The row's step, or null for a row of another editor.
    const nlohmann::ordered_json* StepOf(StringValueEditor* row) const;
    void Submit() const { SubmitCompleteEvent.Invoke(data_); }

    nlohmann::ordered_json data_ = nlohmann::ordered_json::object();
    std::vector<nlohmann::ordered_json> path_;
    std::unordered_map<uint64_t, nlohmann::ordered_json> rows_;  // row id -> step
    std::vector<engine::Ref<StringValueEditor>> shown_;
    std::vector<std::function<void()>> unsubscribe_;
};
