/*
 * Edits a JSON document through pooled rows that report to the editor by static events. JsonEditor
 * keeps the whole document, the path to the shown level and a map from row id to the key or index
 * that row shows. An event is traced from row to step to value, the document is changed in place,
 * and Submit announces it. Changes that add or remove entries rebuild the rows first, as does
 * moving between levels. Because the events are shared by all editors, each editor ignores rows
 * missing from its own map.
 */
#include "ui/widgets/JsonEditor.h"

#include <algorithm>
#include <charconv>

#include "base/Exceptions.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/pool/ObjectPool.h"

using nlohmann::ordered_json;

Event<StringValueEditor*, const std::string&> StringValueEditor::KeySubmittedEvent;
Event<StringValueEditor*, const std::string&> StringValueEditor::ContentSubmittedEvent;
Event<StringValueEditor*, bool> StringValueEditor::BoolSubmittedEvent;
Event<StringValueEditor*> StringValueEditor::EnterEvent;
Event<StringValueEditor*> StringValueEditor::CopyEvent;
Event<StringValueEditor*> StringValueEditor::RemoveEvent;
Event<const ordered_json&> JsonEditor::SubmitCompleteEvent;
bool JsonEditor::IsInRoot = true;

namespace {

// A step is either a member name or an array index; no other kind may be passed, as the integer
// conversion would throw.
std::string StepText(const ordered_json& step) {
    return step.is_string() ? step.get<std::string>() : std::to_string(step.get<int64_t>());
}

// The whole text has to be consumed: "42" and "-7" pass, while "42a", " 42", "+42", an empty text
// and 2147483648 fail.
bool ParseInt32(const std::string& text, int32_t& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

ordered_json* Element(ordered_json* level, const ordered_json& step) {
    if (!level) return nullptr;
    // Membership is tested first because operator[] on an object that is not const would add a
    // null member for an unknown name.
    if (step.is_string() && level->is_object() && level->contains(step.get<std::string>()))
        return &(*level)[step.get<std::string>()];
    // For an array of 3, indices 0 to 2 are accepted; -1 and 3 give null.
    if (step.is_number_integer() && level->is_array() && step.get<int64_t>() >= 0 &&
        step.get<int64_t>() < static_cast<int64_t>(level->size()))
        return &(*level)[static_cast<size_t>(step.get<int64_t>())];
    return nullptr;
}

void Show(const engine::Component* c, bool shown) {
    if (c && c->GetNode()) c->GetNode()->SetActive(shown);
}

}  // namespace

void StringValueEditor::ResetStaticFields() {
    // Clearing drops the handlers of every subscriber, not just those of one editor.
    KeySubmittedEvent.Clear();
    ContentSubmittedEvent.Clear();
    BoolSubmittedEvent.Clear();
    EnterEvent.Clear();
    CopyEvent.Clear();
    RemoveEvent.Clear();
}

void StringValueEditor::SetData(const ordered_json& key, const ordered_json& value) {
    // Holds back the toggle's handler while the row is being filled, so showing a value is not
    // taken for an edit.
    _initialised = false;
    std::string keyText = StepText(key);
    if (auto* k = KeyInputField.Get()) {
        k->SetTextWithoutNotify(keyText);
        // An array index is shown but cannot be edited, since only members have names.
        k->interactable = key.is_string();
    }
    if (auto* first = FirstText.Get()) {
        std::string letter;
        if (!keyText.empty()) {
            // Counts the bytes of the first UTF-8 character, so that it is not cut in half.
            // Continuation bytes have the form 10xxxxxx: "é" is C3 A9, which gives a length of 2.
            // Only a to z are made upper case, so "name" shows "N".
            size_t len = 1;
            while (len < keyText.size() && (static_cast<unsigned char>(keyText[len]) & 0xC0) == 0x80) ++len;
            letter = keyText.substr(0, len);
            if (len == 1 && letter[0] >= 'a' && letter[0] <= 'z') letter[0] = static_cast<char>(letter[0] - 'a' + 'A');
        }
        first->text = letter;
    }
    // Exactly one of the text field, the toggle and the enter button is shown. Null counts as
    // plain and appears as an empty field.
    bool plain = value.is_number_integer() || value.is_string() || value.is_null();
    bool boolean = value.is_boolean();
    Show(ContentInputField.Get(), plain);
    Show(ContentToggle.Get(), boolean);
    Show(EnterButton.Get(), !plain && !boolean);
    if (plain)
        if (auto* content = ContentInputField.Get())
            content->SetTextWithoutNotify(value.is_string() ? value.get<std::string>()
                                                            : (value.is_null() ? std::string() : value.dump()));
    if (boolean) {
        if (auto* t = ContentToggle.Get()) t->SetIsOnWithoutNotify(value.get<bool>());
        if (auto* mark = NoCheckMark.Get()) mark->SetActive(!value.get<bool>());
    }
    if (!plain && !boolean)
        if (auto* label = EnterButtonText.Get()) label->text = value.is_object() ? "Enter" : "Null";
    _initialised = true;
}

void StringValueEditor::OnEnable() {
    auto onEdit = [this](engine::InputField* field, bool key) {
        if (!field) return;
        EventToken t = field->onEndEdit.Add([this, key](const std::string& text) {
            (key ? KeySubmittedEvent : ContentSubmittedEvent).Invoke(this, text);
        });
        // The remover keeps a Ref, so a field destroyed before the row is disabled is skipped and
        // not touched.
        engine::Ref<engine::InputField> ref(field);
        unsubscribe_.push_back([ref, t] {
            if (auto* f = ref.Get()) f->onEndEdit.Remove(t);
        });
    };
    onEdit(KeyInputField.Get(), true);
    onEdit(ContentInputField.Get(), false);
    if (auto* toggle = ContentToggle.Get()) {
        EventToken t = toggle->onValueChanged.AddListener([this](bool on) {
            if (!_initialised) return;
            if (auto* mark = NoCheckMark.Get()) mark->SetActive(!on);
            BoolSubmittedEvent.Invoke(this, on);
        });
        engine::Ref<FixedNativeBugToggle> ref(toggle);
        unsubscribe_.push_back([ref, t] {
            if (auto* f = ref.Get()) f->onValueChanged.RemoveListener(t);
        });
    }
    // Holding the event by reference is sound because the events passed in are static and outlive
    // the row.
    auto onClick = [this](engine::Button* button, Event<StringValueEditor*>& event) {
        if (!button) return;
        EventToken t = button->onClick.AddListener([this, &event] { event.Invoke(this); });
        engine::Ref<engine::Button> ref(button);
        unsubscribe_.push_back([ref, t] {
            if (auto* b = ref.Get()) b->onClick.RemoveListener(t);
        });
    };
    onClick(EnterButton.Get(), EnterEvent);
    onClick(CopyButton.Get(), CopyEvent);
    onClick(RemoveButton.Get(), RemoveEvent);
}

void StringValueEditor::OnDisable() {
    // The list is emptied before the removers run, so the next activation starts with a fresh one.
    // Rows are pooled, and leftover listeners would raise each event several times.
    for (auto& u : std::exchange(unsubscribe_, {})) u();
    _initialised = false;
}

void JsonEditor::ResetStaticFields() {
    SubmitCompleteEvent.Clear();
    IsInRoot = true;
}

void JsonEditor::SetData(ordered_json object) {
    data_ = std::move(object);
    // The old path has no meaning in a new document, so browsing starts again at the root.
    path_.clear();
    Refresh();
}

ordered_json* JsonEditor::Level() {
    ordered_json* current = &data_;
    // Walks one step at a time from the document itself, so an empty path gives the root. The
    // pointer leads into data_ and holds only until the containers around it change.
    for (const auto& step : path_)
        if (!(current = Element(current, step))) return nullptr;
    return current;
}

void JsonEditor::Refresh() {
    IsInRoot = path_.empty();
    Show(GotoLastButton.Get(), !IsInRoot);
    engine::ObjectPool& pool = GetEngine()->Pool();
    // Old rows go back before new ones are taken, so the pool can hand the same rows out again.
    // Their ids must then leave the map too, or a reused row could be traced to its former step.
    for (auto& ref : std::exchange(shown_, {}))
        if (auto* row = ref.Get()) pool.Return(row);
    rows_.clear();
    std::string progress = "Root";
    for (const auto& step : path_) progress += ">" + StepText(step);
    if (auto* t = ProgressText.Get()) t->text = progress;
    ordered_json* level = Level();
    StringValueEditor* prototype = StringValueEditorTemplate.Get();
    if (!level || !prototype) return;
    auto add = [&](const ordered_json& key, const ordered_json& value) {
        auto* row = pool.Take(*prototype, StringValueEditorsRoot.Get());
        if (!row) return;
        row->SetData(key, value);
        row->GetNode()->Rect().SetLocalPosition({0, 0, 0});
        // From here on, events of this row can be traced to its key or index.
        rows_[row->Id()] = key;
        shown_.emplace_back(row);
    };
    if (level->is_array()) {
        for (size_t i = 0; i < level->size(); ++i) add(static_cast<int64_t>(i), (*level)[i]);
    } else if (level->is_object()) {
        // The document keeps members in insertion order, so the names are sorted separately and
        // the data stays as it is. The comparison is by bytes: "10" comes before "2", and "B"
        // before "a".
        std::vector<std::string> names;
        for (auto it = level->begin(); it != level->end(); ++it) names.push_back(it.key());
        std::sort(names.begin(), names.end());
        for (const auto& name : names) add(name, (*level)[name]);
    }
}

const ordered_json* JsonEditor::StepOf(StringValueEditor* row) const {
    if (!row) return nullptr;
    auto it = rows_.find(row->Id());
    return it == rows_.end() ? nullptr : &it->second;
}

void JsonEditor::OnEnter(StringValueEditor* row) {
    const ordered_json* step = StepOf(row);
    if (!step) return;
    // The step is copied into the path before Refresh clears the map that step points into.
    path_.push_back(*step);
    Refresh();
}

void JsonEditor::OnBack() {
    if (!path_.empty()) path_.pop_back();
    Refresh();
}

ordered_json* JsonEditor::ValueOf(StringValueEditor* row) {
    const ordered_json* step = StepOf(row);
    return step ? Element(Level(), *step) : nullptr;
}

void JsonEditor::OnContent(StringValueEditor* row, const std::string& text) {
    ordered_json* value = ValueOf(row);
    if (!value) return;
    // The present type of the value decides how the text is read: "12" stays a number in an
    // integer member but becomes text in a string or null one.
    if (value->is_number_integer()) {
        int32_t parsed = 0;
        if (!ParseInt32(text, parsed)) {
            engine::Log::Warning("JsonEditor: \"" + text + "\" is not a 32-bit integer; " + StepText(*StepOf(row)) +
                                 " keeps its value.");
            return;
        }
        *value = parsed;
    } else {
        *value = text;
    }
    Submit();
}

void JsonEditor::OnBool(StringValueEditor* row, bool on) {
    ordered_json* value = ValueOf(row);
    if (!value) return;
    *value = on;
    Submit();
}

void JsonEditor::OnKey(StringValueEditor* row, const std::string& text) {
    const ordered_json* step = StepOf(row);
    if (!step) return;
    if (!step->is_string()) throw InvalidOperationException("An array element has no name to change.");
    ordered_json* level = Level();
    if (!level || !level->is_object()) return;
    std::string old = step->get<std::string>();
    // The value is moved out before the erase, which would destroy it. The member then joins the
    // end of the object's own order, though the rows are sorted by name anyway. An unchanged name
    // skips all this but is still submitted.
    if (text != old && level->contains(old)) {
        ordered_json moved = std::move((*level)[old]);
        level->erase(old);
        (*level)[text] = std::move(moved);
        // The rows are not rebuilt after a rename, so the map has to learn the new name for later
        // edits of this row to find their member.
        rows_[row->Id()] = text;
    }
    Submit();
}

void JsonEditor::OnCopy(StringValueEditor* row) {
    const ordered_json* found = StepOf(row);
    if (!found) return;
    // Copied because Refresh clears the map found points into.
    ordered_json step = *found;
    ordered_json* level = Level();
    ordered_json* value = Element(level, step);
    if (!value) return;
    // Copied before the container grows, since adding an element may move its storage and leave
    // value dangling.
    ordered_json copy = *value;
    if (step.is_number_integer()) {
        // The copy takes the original's index and pushes the original one place on: copying index
        // 1 of [a, b, c] gives [a, b, b, c].
        level->insert(level->begin() + static_cast<std::ptrdiff_t>(step.get<int64_t>()), std::move(copy));
    } else {
        std::string name = step.get<std::string>();
        int32_t number = 0;
        // Names that are integers count upward: "5" tries "6", then "7". Others get a suffix:
        // "item" tries "item1", then "item2". The sum is made in 64 bits, so "2147483647" yields
        // "2147483648" without overflow.
        bool numeric = ParseInt32(name, number);
        for (int64_t n = 1;; ++n) {
            std::string candidate =
                numeric ? std::to_string(static_cast<int64_t>(number) + n) : name + std::to_string(n);
            if (!level->contains(candidate)) {
                (*level)[candidate] = std::move(copy);
                break;
            }
        }
    }
    Refresh();
    Submit();
}

void JsonEditor::OnRemove(StringValueEditor* row) {
    const ordered_json* found = StepOf(row);
    if (!found) return;
    ordered_json step = *found;
    ordered_json* level = Level();
    if (!Element(level, step)) return;
    if (step.is_number_integer())
        level->erase(static_cast<size_t>(step.get<int64_t>()));
    else
        level->erase(step.get<std::string>());
    // Removing an array element shifts the later ones down, so the rows need new indices before
    // another edit: without index 1, the old index 2 becomes 1.
    Refresh();
    Submit();
}

void JsonEditor::OnEnable() {
    if (auto* back = GotoLastButton.Get()) {
        EventToken t = back->onClick.AddListener([this] { OnBack(); });
        engine::Ref<engine::Button> ref(back);
        unsubscribe_.push_back([ref, t] {
            if (auto* b = ref.Get()) b->onClick.RemoveListener(t);
        });
    }
    auto sub = [this](auto& event, auto handler) {
        EventToken t = event.Add(handler);
        // Each remover is stored beside its subscription, so OnDisable undoes exactly what this
        // activation added.
        unsubscribe_.push_back([&event, t] { event.Remove(t); });
    };
    sub(StringValueEditor::KeySubmittedEvent, [this](StringValueEditor* r, const std::string& s) { OnKey(r, s); });
    sub(StringValueEditor::ContentSubmittedEvent,
        [this](StringValueEditor* r, const std::string& s) { OnContent(r, s); });
    sub(StringValueEditor::BoolSubmittedEvent, [this](StringValueEditor* r, bool v) { OnBool(r, v); });
    sub(StringValueEditor::EnterEvent, [this](StringValueEditor* r) { OnEnter(r); });
    sub(StringValueEditor::CopyEvent, [this](StringValueEditor* r) { OnCopy(r); });
    sub(StringValueEditor::RemoveEvent, [this](StringValueEditor* r) { OnRemove(r); });
}

void JsonEditor::OnDisable() {
    for (auto& u : std::exchange(unsubscribe_, {})) u();
}
