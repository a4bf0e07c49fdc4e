/*
 * Builds scene objects from YAML scene and template files, and lists the assets a scene file names
 * without building it. SceneFiles::Build parses a file and gives it to a Builder, which works in
 * two passes: it creates objects and components while queueing the component fields, then
 * ResolveFields writes those fields once the objects they may refer to exist.
 * Template::Instantiate runs the same two passes on one cached object. Mistakes inside a file are
 * logged with file and line and counted in g_errors, and the build goes on with the rest.
 */
#include "engine/assets/scene_file.h"

#include "engine/assets/model.h"
#include "engine/core/log.h"
#include "engine/scene/field_io.h"
#include "engine/scene/layers.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <typeindex>
#include <yaml-cpp/yaml.h>

namespace nuppi {

struct Template::Impl {
    std::string file; // resource path, for messages
    YAML::Node root;  // the file's single object
};

const std::string& Template::file() const {
    return m_impl->file;
}

namespace {

// Counts the mistakes reported through Builder::Error and the files that Build could not parse,
// over all builds until ResetErrorCount. What Resources logs by itself is not counted here.
std::atomic<int> g_errors{0};
SceneFiles::ModelMounter g_mounter;

// Throws ResourceError both for a missing file and for a syntax error. The name in fileOut is
// relative to the resource root, such as "Scenes/Main.yaml", and is set before parsing.
YAML::Node ParseFile(const std::string& resourcePath, std::string& fileOut) {
    std::string file = Resources::FindFile(typeid(TextAsset), resourcePath);
    if (file.empty()) {
        // A dot in the name misleads the first search: for "Scenes/Level.2" FindFile takes ".2" as
        // the extension and finds nothing, so "Scenes/Level.2.yaml" is tried as a full name.
        file = Resources::FindFile(typeid(TextAsset), resourcePath + ".yaml");
    }
    if (file.empty()) {
        throw ResourceError("missing scene file '" + resourcePath + "'");
    }
    fileOut = std::filesystem::relative(file, Resources::Root()).generic_string();
    try {
        return YAML::LoadFile(file);
    } catch (const YAML::Exception& e) {
        throw ResourceError(fmt::format("{}:{}: {}", fileOut, e.mark.line + 1, e.msg));
    }
}

// Copies a YAML node, with all below it, into a FieldValue. An unquoted scalar is tested as bool,
// null and number in that order, and is text when none fits.
FieldValue ToValue(const YAML::Node& n) {
    FieldValue v;
    // yaml-cpp counts lines from zero, messages from one. The line is stored in the value because
    // field errors come up later, in ResolveFields, when the node is no longer at hand.
    v.line = n.Mark().line + 1;
    switch (n.Type()) {
    case YAML::NodeType::Scalar: {
        const std::string& s = n.Scalar();
        if (n.Tag() == "!") { // quoted: always text
            v.kind = FieldValue::Kind::String;
            v.text = s;
            break;
        }
        if (s == "true" || s == "false") {
            v.kind = FieldValue::Kind::Bool;
            v.b = s == "true";
            break;
        }
        // Null keeps the default kind, as an empty node does through the default branch below.
        if (s == "~" || s == "null") {
            break;
        }
        char* end = nullptr;
        double d = std::strtod(s.c_str(), &end);
        // The number has to use up the whole text: for 12abc strtod stops after two characters, so
        // it stays text, while 1e3 becomes 1000.
        if (!s.empty() && end == s.c_str() + s.size()) {
            v.kind = FieldValue::Kind::Number;
            v.number = d;
            break;
        }
        v.kind = FieldValue::Kind::String;
        v.text = s;
        break;
    }
    case YAML::NodeType::Sequence:
        v.kind = FieldValue::Kind::List;
        for (const auto& e : n) {
            v.list.push_back(ToValue(e));
        }
        break;
    case YAML::NodeType::Map:
        v.kind = FieldValue::Kind::Map;
        for (const auto& kv : n) {
            v.map.emplace_back(kv.first.Scalar(), ToValue(kv.second));
        }
        break;
    default:
        break;
    }
    return v;
}

// One file's part of a build: its name for messages and its top-level objects for "/" paths.
struct FileContext {
    std::string file;
    // ResolvePath searches this list during ResolveFields, so it has to be filled before that
    // call.
    std::vector<SceneObject*> tops;
};

// Call BuildFile, BuildObject or Apply first and ResolveFields after them. Without the last call
// the components exist, but none of their queued fields are written.
class Builder {
public:
    explicit Builder(World& world) : m_world(world) {}

    void Error(const FileContext& ctx, int line, const std::string& msg) {
        ++g_errors;
        log::Error("{}:{}: {}", ctx.file, line, msg);
    }
    void Error(const FileContext& ctx, const YAML::Node& n, const std::string& msg) {
        Error(ctx, n.Mark().line + 1, msg);
    }

    // Builds the objects of a file (after its includes) under parent.
    void BuildFile(const YAML::Node& doc, const std::shared_ptr<FileContext>& ctx,
                   SceneObject* parent) {
        if (!doc.IsMap()) {
            Error(*ctx, doc, "a scene file holds a map with 'objects' (and maybe 'include')");
            return;
        }
        for (const auto& kv : doc) {
            std::string key = kv.first.Scalar();
            if (key != "include" && key != "objects" && key != "object") {
                Error(*ctx, kv.first, "unknown key '" + key + "'");
            }
        }
        // Included files are built first and under the same parent. Each gets its own context, so
        // its messages and "/" paths belong to that file. A failing include is reported at its
        // line here, and the next one is still tried.
        if (auto inc = doc["include"]) {
            for (const auto& i : inc) {
                std::string path = i.Scalar();
                try {
                    auto sub = std::make_shared<FileContext>();
                    YAML::Node subDoc = ParseFile(path, sub->file);
                    BuildFile(subDoc, sub, parent);
                } catch (const std::exception& e) {
                    Error(*ctx, i, e.what());
                }
            }
        }
        YAML::Node objects = doc["objects"];
        if (!objects && doc["object"]) {
            objects = YAML::Node(YAML::NodeType::Sequence);
            objects.push_back(doc["object"]);
        }
        if (objects && !objects.IsSequence()) {
            Error(*ctx, objects, "'objects' should be a list");
            return;
        }
        for (const auto& o : objects) {
            if (SceneObject* made = BuildObject(o, parent, ctx)) {
                ctx->tops.push_back(made);
            }
        }
    }

    // Creates one object with everything below it, or reports why not and returns nullptr. With a
    // 'template' key the template's object is built first and this node's keys are applied over
    // it: a name or position given here replaces the template's, while components and children are
    // added to those it brought.
    SceneObject* BuildObject(const YAML::Node& n, SceneObject* parent,
                             const std::shared_ptr<FileContext>& ctx) {
        if (!n.IsMap()) {
            Error(*ctx, n, "an object is a map of its properties");
            return nullptr;
        }
        SceneObject* obj = nullptr;
        if (auto t = n["template"]) {
            const std::string& path = t.Scalar();
            auto tpl = Resources::Load<Template>(path);
            if (!tpl) {
                Error(*ctx, t, "missing template '" + path + "'");
                return nullptr;
            }
            // Mistakes inside the template are reported under the template's file name. The keys
            // of the node that uses it are applied later with the caller's context.
            auto tctx = std::make_shared<FileContext>();
            tctx->file = tpl->file();
            obj = BuildObject(tpl->impl()->root, parent, tctx);
            if (!obj) {
                return nullptr;
            }
        } else {
            std::string name = n["name"] ? n["name"].Scalar() : "Object";
            obj = &m_world.CreateObject(name, parent);
        }
        Apply(n, *obj, ctx, true);
        return obj;
    }

    // Applies an object's properties; the same for new objects and for edits of existing ones.
    void Apply(const YAML::Node& n, SceneObject& obj, const std::shared_ptr<FileContext>& ctx,
               bool isObject, bool applyActive = true) {
        // A key that is read below has to be listed here too, or it is reported as unknown. The
        // check only reports; the other keys of the node are still applied.
        static const std::vector<std::string> kKeys = {
            "name",     "template", "model", "tag",        "layer",    "active",
            "position", "rotation", "scale", "components", "children", "nodes"};
        for (const auto& kv : n) {
            std::string key = kv.first.Scalar();
            if (std::find(kKeys.begin(), kKeys.end(), key) == kKeys.end()) {
                Error(*ctx, kv.first, "unknown key '" + key + "'");
            }
            // Reporting is enough to ignore them: only BuildObject reads 'template', and the model
            // branch below tests isObject.
            if (!isObject && (key == "template" || key == "model")) {
                Error(*ctx, kv.first, "'" + key + "' cannot be used on an existing node");
            }
        }
        if (n["name"]) {
            obj.SetName(n["name"].Scalar());
        }
        // Mounted before components, children and nodes are handled, since an 'edit' component or
        // a 'nodes' key may name something the model brings.
        if (auto m = n["model"]; m && isObject) {
            std::string err;
            if (!g_mounter) {
                Error(*ctx, m, "no model support is installed");
            } else if (!g_mounter(obj, m.Scalar(), err)) {
                Error(*ctx, m, err);
            }
        }
        if (auto t = n["tag"]) {
            obj.SetTag(t.Scalar());
        }
        if (auto l = n["layer"]) {
            FieldValue v = ToValue(l);
            // A number is used as the index, with any fraction cut off; other values go through
            // NameToLayer. An index outside 0 to kCount - 1 is reported and the layer stays as it
            // was.
            int layer = v.kind == FieldValue::Kind::Number ? static_cast<int>(v.number)
                                                           : Layers::NameToLayer(v.text);
            if (layer < 0 || layer >= Layers::kCount) {
                Error(*ctx, l, "unknown layer '" + l.Scalar() + "'");
            } else {
                obj.SetLayer(layer);
            }
        }
        if (auto p = n["position"]) {
            obj.SetLocalPosition(ReadVec3(p, ctx, Vec3(0)));
        }
        if (auto r = n["rotation"]) {
            obj.SetLocalEulerAngles(ReadVec3(r, ctx, Vec3(0)));
        }
        if (auto s = n["scale"]) {
            obj.SetLocalScale(ReadVec3(s, ctx, Vec3(1)));
        }
        if (auto cs = n["components"]) {
            for (const auto& c : cs) {
                AddComponent(c, obj, ctx);
            }
        }
        if (auto ch = n["children"]) {
            for (const auto& c : ch) {
                BuildObject(c, &obj, ctx);
            }
        }
        if (auto nodes = n["nodes"]) {
            // Edits objects that already exist below this one, brought by a template, a model or
            // the children above. A key with a slash, such as "Body/Arm", is a path for Find,
            // while a bare name goes to FindDeep. Entries run in file order, so one that renames a
            // node affects the lookups after it.
            for (const auto& kv : nodes) {
                std::string key = kv.first.Scalar();
                SceneObject* target =
                    key.find('/') != std::string::npos ? obj.Find(key) : obj.FindDeep(key);
                if (!target) {
                    Error(*ctx, kv.first, "no node '" + key + "' below '" + obj.name() + "'");
                    continue;
                }
                Apply(kv.second, *target, ctx, false);
            }
        }
        // Activity last, so that edits of inactive nodes still find them.
        if (auto a = n["active"]; a && applyActive) {
            obj.SetActive(a.as<bool>(true));
        }
    }

    // A single number fills all three parts, so "scale: 2" gives (2, 2, 2). On bad input the
    // fallback is returned and Apply sets it, so a list of two numbers for a position gives (0, 0,
    // 0).
    Vec3 ReadVec3(const YAML::Node& n, const std::shared_ptr<FileContext>& ctx, Vec3 fallback) {
        FieldValue v = ToValue(n);
        if (v.kind == FieldValue::Kind::Number) {
            return Vec3(static_cast<float>(v.number));
        }
        if (v.kind == FieldValue::Kind::List && v.list.size() == 3) {
            Vec3 out;
            for (int i = 0; i < 3; ++i) {
                if (v.list[static_cast<size_t>(i)].kind != FieldValue::Kind::Number) {
                    Error(*ctx, n, "expected three numbers");
                    return fallback;
                }
                out[i] = static_cast<float>(v.list[static_cast<size_t>(i)].number);
            }
            return out;
        }
        Error(*ctx, n, "expected a number or a list of three numbers");
        return fallback;
    }

    // Adds or picks the component at once but only queues its fields, because they may refer to
    // objects that come later in the file.
    void AddComponent(const YAML::Node& c, SceneObject& obj,
                      const std::shared_ptr<FileContext>& ctx) {
        if (!c.IsMap() || !c["type"]) {
            Error(*ctx, c, "a component is a map with a 'type'");
            return;
        }
        std::string typeName = c["type"].Scalar();
        const TypeInfo* type = ComponentRegistry::Instance().Find(typeName);
        if (!type) {
            Error(*ctx, c["type"], "unknown component type '" + typeName + "'");
            return;
        }
        if (!type->create) {
            Error(*ctx, c["type"], "component type '" + typeName + "' cannot be created");
            return;
        }
        // `edit: true` sets fields of the object's first component of that type (one that a
        // template or a model brought) instead of adding another.
        Component* target = nullptr;
        if (auto e = c["edit"]; e && e.as<bool>(false)) {
            for (auto& existing : obj.components()) {
                // A destroyed component can still be in the list, so it is passed over.
                if (!existing->destroyed() && &existing->type() == type) {
                    target = existing.get();
                    break;
                }
            }
            if (!target) {
                Error(*ctx, c["edit"], "no '" + typeName + "' to edit on '" + obj.name() + "'");
                return;
            }
        }
        Component& comp = target ? *target : obj.AddComponent(*type);
        FieldValue v = ToValue(c);
        // These three keys steer this method and are not fields, so they are taken out before the
        // rest is queued. 'enabled' takes effect right away, and only false disables: "enabled: 0"
        // is a number and therefore enables.
        std::erase_if(v.map, [&](auto& kv) {
            if (kv.first == "enabled") {
                comp.SetEnabled(kv.second.kind != FieldValue::Kind::Bool || kv.second.b);
                return true;
            }
            return kv.first == "type" || kv.first == "edit";
        });
        // The order of the queue matters: a template's fields are queued before the edits of the
        // object that uses it, so the edits are written last. The shared context stays alive for
        // messages and paths after BuildFile has returned.
        m_pending.push_back({Ref<Component>(comp), std::move(v), ctx});
    }

    // Sets every component's fields once all objects exist, so that references resolve.
    void ResolveFields() {
        for (auto& p : m_pending) {
            Component* comp = p.component.get();
            // The component may have gone since it was queued; its fields are then dropped.
            if (!comp) {
                continue;
            }
            auto ctx = p.ctx;
            SceneObject* owner = &comp->object();
            FieldReadContext rc;
            rc.strict = true;
            // Paths start at the object that owns the component, and one that leads nowhere gives
            // nullptr. The lambdas capture locals of this loop pass by reference, so rc must not
            // outlive it.
            rc.resolvePath = [&](const std::string& path, RefSlot& slot) -> Object* {
                SceneObject* o = ResolvePath(*owner, path, *ctx);
                return o ? slot.Resolve(*o) : nullptr;
            };
            // Goes through the Resources cache, so components that name the same path and type
            // share one asset while it stays cached.
            rc.loadAsset = [](const std::type_info& t, const std::string& path) {
                return Resources::Load(std::type_index(t), path);
            };
            rc.error = [&](int line, const std::string& msg) {
                Error(*ctx, line, fmt::format("{}: {}", comp->type().name, msg));
            };
            ReadFields(*comp, p.value, rc);
        }
        m_pending.clear();
    }

    // An empty path gives nullptr and "." the object itself. A leading slash searches the file's
    // top-level objects and then the scene; other paths go to Find on the starting object.
    static SceneObject* ResolvePath(SceneObject& from, const std::string& path,
                                    const FileContext& ctx) {
        if (path.empty()) {
            return nullptr;
        }
        if (path == ".") {
            return &from;
        }
        if (path.rfind("../", 0) == 0 && !from.parent()) {
            // Cutting two characters leaves the slash, so "../Door" becomes "/Door" and the
            // repeated call takes the branch below.
            return ResolvePath(from, path.substr(2), ctx); // a root's siblings: the file's top
        }
        if (path[0] == '/') {
            // "/Door/Handle" splits into "Door" and "Handle"; "/Door" has no second slash, so the
            // top object itself is the answer. Top-level objects may share a name, so the search
            // goes on when one of them lacks the rest of the path.
            std::string rest = path.substr(1);
            size_t slash = rest.find('/');
            std::string first = rest.substr(0, slash);
            for (SceneObject* top : ctx.tops) {
                if (top->name() == first && !top->destroyed()) {
                    if (slash == std::string::npos) {
                        return top;
                    }
                    if (SceneObject* o = top->Find(rest.substr(slash + 1))) {
                        return o;
                    }
                }
            }
            // Then the whole scene, which holds the objects of included files too.
            if (from.scene()) {
                return from.scene()->Find(rest);
            }
            return nullptr;
        }
        return from.Find(path);
    }

private:
    struct Pending {
        Ref<Component> component;
        FieldValue value;
        std::shared_ptr<FileContext> ctx;
    };
    World& m_world;
    std::vector<Pending> m_pending;
};

// Gathers what a file names for SceneFiles::ListAssets. Components' fields are read into a
// throwaway component of their type, never attached, which only notes the assets it is given.
class AssetLister {
public:
    // Kept in order of first mention; the set m_noted only keeps duplicates out.
    std::vector<SceneFiles::AssetRef> found;

    void File(const std::string& resourcePath) {
        // Each path is read once, which also ends the walk when files include one another.
        if (!m_files.insert(resourcePath).second) {
            return;
        }
        std::string file;
        YAML::Node doc;
        try {
            doc = ParseFile(resourcePath, file);
        } catch (const std::exception&) {
            return; // the build reports it
        }
        if (!doc.IsMap()) {
            return;
        }
        if (auto inc = doc["include"]; inc && inc.IsSequence()) {
            for (const auto& i : inc) {
                File(i.Scalar());
            }
        }
        for (const char* key : {"objects", "object"}) {
            if (auto objects = doc[key]; objects && objects.IsSequence()) {
                for (const auto& o : objects) {
                    Object(o);
                }
            } else if (objects && objects.IsMap()) {
                Object(objects);
            }
        }
    }

private:
    void Note(std::type_index type, const std::string& path) {
        if (!path.empty() && m_noted.insert({type, path}).second) {
            found.push_back({type, path});
        }
    }

    // Follows the same keys as the Builder but silently skips entries of the wrong shape. It also
    // serves for 'nodes' entries, which can hold components and children in the same way.
    void Object(const YAML::Node& n) {
        if (!n.IsMap()) {
            return;
        }
        if (auto t = n["template"]; t && t.IsScalar()) {
            Note(typeid(Template), t.Scalar());
            // A template is really loaded, unlike models and field assets, because its object can
            // name further assets. TryLoad leaves a missing one out of the log.
            if (auto tpl = Resources::TryLoad<Template>(t.Scalar())) {
                Object(tpl->impl()->root);
            }
        }
        if (auto m = n["model"]; m && m.IsScalar()) {
            Note(typeid(Model), m.Scalar());
        }
        if (auto cs = n["components"]; cs && cs.IsSequence()) {
            for (const auto& c : cs) {
                Component(c);
            }
        }
        if (auto ch = n["children"]; ch && ch.IsSequence()) {
            for (const auto& c : ch) {
                Object(c);
            }
        }
        if (auto nodes = n["nodes"]; nodes && nodes.IsMap()) {
            for (const auto& kv : nodes) {
                Object(kv.second);
            }
        }
    }

    void Component(const YAML::Node& c) {
        if (!c.IsMap() || !c["type"]) {
            return;
        }
        const TypeInfo* type = ComponentRegistry::Instance().Find(c["type"].Scalar());
        if (!type || !type->create) {
            return;
        }
        FieldValue v = ToValue(c);
        std::erase_if(v.map, [](auto& kv) {
            return kv.first == "type" || kv.first == "edit" || kv.first == "enabled";
        });
        // Inside this class the names Component and Object mean its own methods, so the engine
        // types need the namespace in front.
        std::unique_ptr<nuppi::Component> probe = type->create();
        FieldReadContext rc;
        rc.resolvePath = [](const std::string&, RefSlot&) -> nuppi::Object* { return nullptr; };
        // Records the path and returns an empty pointer, so the asset itself is not loaded.
        rc.loadAsset = [this](const std::type_info& t, const std::string& path) {
            Note(std::type_index(t), path);
            return std::shared_ptr<Asset>();
        };
        // Dropped and not counted in g_errors, so listing a file before building it does not count
        // its mistakes twice.
        rc.error = [](int, const std::string&) {};
        ReadFields(*probe, v, rc);
    }

    std::set<std::string> m_files;
    std::set<std::pair<std::type_index, std::string>> m_noted;
};

// Loader for Template files, called by Resources::Load, which catches the ResourceError thrown
// here, logs it and returns nullptr. The parsed object stays in the template and is read again for
// each instance.
std::shared_ptr<Asset> LoadTemplate(const std::string& file) {
    auto impl = std::make_shared<Template::Impl>();
    impl->file = std::filesystem::relative(file, Resources::Root()).generic_string();
    YAML::Node doc;
    try {
        doc = YAML::LoadFile(file);
    } catch (const YAML::Exception& e) {
        throw ResourceError(fmt::format("{}:{}: {}", impl->file, e.mark.line + 1, e.msg));
    }
    // Accepts an 'object' key or an 'objects' list with one entry; two entries or none are
    // refused, since an instance has a single top object.
    if (doc.IsMap() && doc["object"]) {
        impl->root = doc["object"];
    } else if (doc.IsMap() && doc["objects"] && doc["objects"].size() == 1) {
        impl->root = doc["objects"][0];
    } else {
        throw ResourceError(impl->file + ": a template holds exactly one object");
    }
    return std::make_shared<Template>(impl);
}

} // namespace

SceneObject* Template::Instantiate(World& world, SceneObject* parent) const {
    Builder b(world);
    auto ctx = std::make_shared<FileContext>();
    ctx->file = m_impl->file;
    // Build switched off, set fields, then switch on: creation sees every field set.
    std::string name = m_impl->root["name"] ? m_impl->root["name"].Scalar() : "Object";
    SceneObject& holder = world.CreateObject(name, parent);
    holder.SetActive(false);
    // The last argument leaves 'active' out; Apply would otherwise switch the object on before
    // ResolveFields has run.
    b.Apply(m_impl->root, holder, ctx, true, false);
    // Entered before ResolveFields, so that "/" paths in the template's fields can find the
    // instance's own top object.
    ctx->tops.push_back(&holder);
    b.ResolveFields();
    // Renamed only after the fields are resolved: a path such as "/Door" compares with the top
    // object's name and would not match "Door(Clone)".
    holder.SetName(holder.name() + "(Clone)");
    auto active = m_impl->root["active"];
    // Without an 'active' key, or with a value that is not a bool, the instance ends up switched
    // on.
    holder.SetActive(active ? active.as<bool>(true) : true);
    return &holder;
}

// Has to run before a template is loaded, since FindFile finds nothing for a type without a
// loader. A scene named "Main" is then built from "Scenes/Main".
void SceneFiles::Install(World& world) {
    Resources::AddLoader<Template>({".yaml"}, LoadTemplate);
    world.SetSceneBuilder([](World& w, Scene& s) { return Build(w, s, "Scenes/" + s.name()); });
}

// Returns false only when the file is missing or cannot be parsed. Mistakes in its content still
// give true, so check ErrorCount to learn of them.
bool SceneFiles::Build(World& world, Scene& scene, const std::string& resourcePath) {
    (void)scene;
    auto ctx = std::make_shared<FileContext>();
    YAML::Node doc;
    try {
        doc = ParseFile(resourcePath, ctx->file);
    } catch (const std::exception& e) {
        ++g_errors;
        log::Error("SceneFiles::Build - {}", e.what());
        return false;
    }
    Builder b(world);
    b.BuildFile(doc, ctx, nullptr);
    b.ResolveFields();
    return true;
}

std::vector<SceneFiles::AssetRef> SceneFiles::ListAssets(const std::string& resourcePath) {
    AssetLister lister;
    lister.File(resourcePath);
    // A member of a local object is not moved on return by itself; without std::move the list
    // would be copied.
    return std::move(lister.found);
}

int SceneFiles::ErrorCount() {
    return g_errors;
}
void SceneFiles::ResetErrorCount() {
    g_errors = 0;
}
// Set this before building files that use 'model'; while it is empty, Apply reports each such key
// as an error.
void SceneFiles::SetModelMounter(ModelMounter mounter) {
    g_mounter = std::move(mounter);
}

} // namespace nuppi
