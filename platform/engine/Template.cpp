/*
 * Turns template JSON into node trees and copies such trees, each in two passes so that a
 * reference may point to a node that comes later. Parsing first builds a root's nodes and
 * components while gathering ids and unread field objects, then reads the fields with a resolver
 * that knows the finished tree. Cloning first makes the nodes and components and records which
 * copy belongs to which source, then copies the fields through that record. Malformed input throws
 * FormatException, and the trees built so far are freed by their owners.
 */
#include "platform/engine/Template.h"

#include <nlohmann/json.hpp>

#include "base/Exceptions.h"
#include "platform/engine/ComponentRegistry.h"

namespace engine {
namespace {

using nlohmann::json;

// A component whose fields wait until its whole tree exists. Both pointers are borrowed: the
// component belongs to its node, and the fields lie inside the parsed document, which must outlive
// the list unchanged.
struct PendingFields {
    Component* component;
    const json* fields;
};

// Looks up references within one root's tree. A failed lookup throws with the template's name and
// the reference, so a caller gets a valid pointer or an exception, not null.
class TemplateResolver final : public ReferenceResolver {
public:
    TemplateResolver(std::string where, Node* root) : where_(std::move(where)), root_(root) {}

    // Filled by BuildNode and moved into the resolver that reads the fields. The node pointers
    // stay good when a root's unique_ptr is moved, since the node itself stays put.
    StringMap<Node*> ids;
    const std::string& Where() const override { return where_; }

    Node* ResolveNode(const std::string& reference) const override {
        if (reference.find('#') != std::string::npos) Fail("node reference \"" + reference + "\" names a component");
        return FindNode(reference, reference);
    }

    // Splits at the first '#': "Panel/Title#engine::Text" gives the path "Panel/Title" and the
    // type "engine::Text". With nothing before the '#', the component is sought on the root.
    Component* ResolveComponent(const std::string& reference) const override {
        size_t hash = reference.find('#');
        if (hash == std::string::npos) Fail("component reference \"" + reference + "\" has no #Type");
        Node* node = FindNode(reference.substr(0, hash), reference);
        std::string type = reference.substr(hash + 1);
        Component* c = node->GetComponentByName(type);
        if (!c) Fail("no component " + type + " at \"" + reference + "\"");
        return c;
    }

private:
    [[noreturn]] void Fail(const std::string& what) const { throw FormatException(where_ + ": " + what); }

    Node* FindNode(const std::string& path, const std::string& reference) const {
        // The whole rest after '$' is the id, so a path cannot continue from it: "$panel/Title"
        // looks for the id "panel/Title".
        if (!path.empty() && path[0] == '$') {
            auto it = ids.find(std::string_view(path).substr(1));
            if (it == ids.end()) Fail("unknown id in reference \"" + reference + "\"");
            return it->second;
        }
        // Walks down one name at a time from the root. An empty path stays at the root, and empty
        // or "." parts are skipped, so "Panel//./Title" equals "Panel/Title"; ".." has no special
        // meaning and is sought as a child's name.
        Node* current = root_;
        size_t start = 0;
        while (start < path.size()) {
            size_t slash = path.find('/', start);
            std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
            start = slash == std::string::npos ? path.size() : slash + 1;
            if (part.empty() || part == ".") continue;
            Node* next = nullptr;
            // Goes on after a match to find a second sibling of the same name, because picking the
            // first would silently bind the reference to whichever is listed earlier.
            for (size_t i = 0; i < current->ChildCount(); ++i) {
                if (current->Child(i)->Name() != part) continue;
                if (next) Fail("ambiguous path \"" + path + "\" in reference \"" + reference + "\"");
                next = current->Child(i);
            }
            if (!next) Fail("no node at path \"" + path + "\" in reference \"" + reference + "\"");
            current = next;
        }
        return current;
    }

    std::string where_;
    Node* root_;
};

// [x, y], or also [x, y, z] when `z` is given (the third value goes there).
Vector2 ReadVector(const json& j, const std::string& where, const char* key, float* z = nullptr) {
    // The length is checked before the elements, and the loop stops at the first one that is not a
    // number, so the reads below cannot fail on type or index.
    bool ok = j.is_array() && (j.size() == 2 || (z && j.size() == 3));
    for (size_t i = 0; ok && i < j.size(); ++i) ok = j[i].is_number();
    if (!ok) throw FormatException(where + ": rect." + key + (z ? " must be [x, y] or [x, y, z]" : " must be [x, y]"));
    if (z && j.size() == 3) *z = j[2].get<float>();
    return {j[0].get<float>(), j[1].get<float>()};
}

// Keys that are absent leave the rectangle's present values alone, so a template needs to list
// just what differs from the defaults.
void ReadRect(const json& j, RectTransform& rect, const std::string& where) {
    if (!j.is_object()) throw FormatException(where + ": rect must be an object");
    if (auto it = j.find("anchoredPosition"); it != j.end())
        rect.anchoredPosition = ReadVector(*it, where, "anchoredPosition", &rect.anchoredZ);
    if (auto it = j.find("sizeDelta"); it != j.end()) rect.sizeDelta = ReadVector(*it, where, "sizeDelta");
    if (auto it = j.find("anchorMin"); it != j.end()) rect.anchorMin = ReadVector(*it, where, "anchorMin");
    if (auto it = j.find("anchorMax"); it != j.end()) rect.anchorMax = ReadVector(*it, where, "anchorMax");
    if (auto it = j.find("pivot"); it != j.end()) rect.pivot = ReadVector(*it, where, "pivot");
    if (auto it = j.find("localScale"); it != j.end()) {
        // Starts from the present z so that a scale of two numbers keeps it: [2, 2] changes x and
        // y, while [2, 2, 3] sets z to 3 as well.
        float z = rect.localScale.z;
        Vector2 s = ReadVector(*it, where, "localScale", &z);
        rect.localScale = {s.x, s.y, z};
    }
    // A number turns about z; [x, y, z] are Euler angles.
    if (auto it = j.find("rotation"); it != j.end()) {
        if (it->is_number()) {
            rect.localEulerAngles = {0, 0, it->get<float>()};
        } else {
            float z = 0;
            // ReadVector would also accept two numbers here, so the length of three is required
            // first.
            if (!it->is_array() || it->size() != 3)
                throw FormatException(where + ": rect.rotation must be a number or [x, y, z]");
            Vector2 xy = ReadVector(*it, where, "rotation", &z);
            rect.localEulerAngles = {xy.x, xy.y, z};
        }
    }
}

// Deeper trees than this are refused rather than risking the stack on hostile input.
constexpr int kMaxDepth = 256;

// Builds a node with its subtree, parents before children and in document order. Ids go into the
// resolver and field objects into the pending list; no reference is resolved yet. The root has
// depth 0, so depth 256 is still accepted and 257 is refused.
std::unique_ptr<Node> BuildNode(const json& j, const std::string& where, TemplateResolver& resolver,
                                std::vector<PendingFields>& pending, int depth) {
    if (depth > kMaxDepth) throw FormatException(where + ": nodes nested deeper than " + std::to_string(kMaxDepth));
    if (!j.is_object()) throw FormatException(where + ": a node must be an object");
    auto name = j.find("name");
    if (name == j.end() || !name->is_string()) throw FormatException(where + ": a node needs a \"name\"");
    auto node = std::make_unique<Node>(name->get<std::string>());
    std::string here = where + " at " + node->Name();
    if (auto it = j.find("active"); it != j.end()) {
        if (!it->is_boolean()) throw FormatException(here + ": \"active\" must be true or false");
        node->SetActive(it->get<bool>());
    }
    if (auto it = j.find("rect"); it != j.end()) ReadRect(*it, node->Rect(), here);
    if (auto it = j.find("id"); it != j.end()) {
        if (!it->is_string()) throw FormatException(here + ": \"id\" must be a text");
        // emplace leaves an existing entry as it was and reports false, which is how a repeated id
        // within one root is noticed.
        if (!resolver.ids.emplace(it->get<std::string>(), node.get()).second)
            throw FormatException(where + ": duplicate id \"" + it->get<std::string>() + "\"");
    }
    if (auto it = j.find("components"); it != j.end()) {
        if (!it->is_array()) throw FormatException(here + ": \"components\" must be a list");
        for (const auto& cj : *it) {
            if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
                throw FormatException(here + ": a component needs a \"type\"");
            std::string type = cj["type"].get<std::string>();
            auto component = ComponentRegistry::Instance().Create(type);
            if (!component) throw FormatException(here + ": unknown component type " + type);
            if (auto e = cj.find("enabled"); e != cj.end()) {
                if (!e->is_boolean()) throw FormatException(here + ": \"enabled\" must be true or false");
                component->SetEnabled(e->get<bool>());
            }
            // The node takes ownership; the raw pointer is kept for the later field pass.
            Component* raw = node->AddComponent(std::move(component));
            if (auto f = cj.find("fields"); f != cj.end()) {
                if (!f->is_object()) throw FormatException(here + ": \"fields\" must be an object");
                // Reading the fields now would fail for a reference to a sibling or child that has
                // not been built.
                pending.push_back({raw, &*f});
            }
        }
    }
    if (auto it = j.find("children"); it != j.end()) {
        if (!it->is_array()) throw FormatException(here + ": \"children\" must be a list");
        for (const auto& child : *it) node->AddChild(BuildNode(child, where, resolver, pending, depth + 1));
    }
    return node;
}

// Runs once the tree is complete. A key the component's type does not know is refused, so a
// misspelt field name fails at load instead of leaving a default in place.
void ReadFields(const std::vector<PendingFields>& pending, const std::string& where, const ReferenceResolver& r) {
    for (const auto& p : pending) {
        const ComponentType* type = p.component->Type();
        for (const auto& [key, value] : p.fields->items()) {
            const FieldInfo* f = type->FindField(key);
            if (!f) throw FormatException(where + ": " + type->name + " has no field " + key);
            f->read(*p.component, value, r);
        }
    }
}

// First pass of a copy: makes the structure, records each source node and component with its copy,
// and leaves the serialised fields for CloneTree. The name is not copied here, because the caller
// has already given it to the new node.
void CloneInto(const Node& source, Node& copy, ReferenceMap& map,
               std::vector<std::pair<const Component*, Component*>>& pairs) {
    map.Add(&source, &copy);
    copy.SetActive(source.ActiveSelf());
    copy.Rect() = source.Rect();
    copy.SetReloadExempt(source.ReloadExempt());
    for (size_t i = 0; i < source.ComponentCount(); ++i) {
        const Component* c = source.ComponentAt(i);
        // Without a registered type there is no factory to make the copy from.
        if (!c->Type())
            throw InvalidOperationException("Cannot copy a component of an unregistered type on " + source.Path());
        auto made = c->Type()->factory();
        made->SetEnabled(c->Enabled());
        Component* raw = copy.AddComponent(std::move(made));
        map.Add(c, raw);
        pairs.emplace_back(c, raw);
    }
    for (size_t i = 0; i < source.ChildCount(); ++i) {
        const Node* child = source.Child(i);
        Node* childCopy = copy.AddChild(std::make_unique<Node>(child->Name()));
        CloneInto(*child, *childCopy, map, pairs);
    }
}

}  // namespace

std::unique_ptr<Template> Template::Parse(std::string_view text, std::string name) {
    const std::string where = "template " + name;
    json j = json::parse(text, nullptr, false);
    if (j.is_discarded()) throw FormatException(where + ": not valid JSON");
    if (!j.is_object()) throw FormatException(where + ": expected an object");
    // Tested before anything else is read, so another format is reported as such and not as a
    // missing root. A value that is not a text compares unequal and is refused too.
    if (!j.contains("format") || j["format"] != Format)
        throw FormatException(where + ": unknown format (expected \"" + std::string(Format) + "\")");
    std::vector<const json*> roots;
    // "root" and "roots" may both be present; the single root then comes first and is the one
    // Root() returns.
    if (auto it = j.find("root"); it != j.end()) roots.push_back(&*it);
    if (auto it = j.find("roots"); it != j.end()) {
        if (!it->is_array()) throw FormatException(where + ": \"roots\" must be a list");
        for (const auto& r : *it) roots.push_back(&r);
    }
    if (roots.empty()) throw FormatException(where + ": no \"root\"");
    auto t = std::make_unique<Template>();
    t->name_ = std::move(name);
    for (const json* r : roots) {
        // A resolver for each root keeps ids and paths apart: two roots may use the same id, and a
        // reference cannot reach from one root into another.
        TemplateResolver resolver(where, nullptr);
        std::vector<PendingFields> pending;
        auto root = BuildNode(*r, where, resolver, pending, 0);
        // The first resolver had no root, as the tree did not exist yet, and served to collect
        // ids; this one takes them over and can also follow paths.
        TemplateResolver bound(where, root.get());
        bound.ids = std::move(resolver.ids);
        ReadFields(pending, where, bound);
        t->roots_.push_back(std::move(root));
    }
    return t;
}

std::unique_ptr<Node> CloneTree(const Node& source, std::string name) {
    auto copy = std::make_unique<Node>(std::move(name));
    ReferenceMap map;
    std::vector<std::pair<const Component*, Component*>> pairs;
    CloneInto(source, *copy, map, pairs);
    // Runs after the whole tree is in the map, so a field that refers to a later sibling finds
    // that sibling's copy.
    for (auto& [from, to] : pairs) ComponentRegistry::CopyFields(*from, *to, map);
    return copy;
}

}  // namespace engine
