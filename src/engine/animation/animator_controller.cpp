/*
 * Turns YAML text into an AnimatorController and registers that reading as the loader for .yaml
 * assets of this type. Reader goes from the parameters to the layers, and within a layer from the
 * states to the transitions, resolving names to indexes on the way, so each step relies on what
 * was read before it. A mistake found in the text ends the reading with a ResourceError that
 * carries file and line, and no half-read controller is handed out. The Find lookups serve the
 * reader too, to catch duplicates and to resolve names.
 */
#include "engine/animation/animator_controller.h"

#include "engine/animation/pose.h"

#include <algorithm>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <set>
#include <sstream>
#include <yaml-cpp/yaml.h>

namespace nuppi {

// Linear search by exact name that returns the first match. No match gives -1, which must be
// tested before the result is used as an index into states.
int AnimatorController::Layer::FindState(const std::string& n) const {
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == n) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int AnimatorController::FindParameter(const std::string& n) const {
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name == n) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int AnimatorController::FindLayer(const std::string& n) const {
    for (size_t i = 0; i < layers.size(); ++i) {
        if (layers[i].name == n) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

namespace {

using Controller = AnimatorController;

class Reader {
public:
    explicit Reader(std::string file) : m_file(std::move(file)) {}

    [[noreturn]] void Fail(const YAML::Node& at, const std::string& message) const {
        throw ResourceError(fmt::format("{}:{}: {}", m_file, at.Mark().line + 1, message));
    }

    // Refuses keys the format does not know, so a misspelt field is not silently ignored.
    void Known(const YAML::Node& map, std::initializer_list<const char*> keys) const {
        // Runs before the loop because the entries are read as key and value pairs. It also
        // catches list items written as plain words where a map is needed.
        if (!map.IsMap()) {
            Fail(map, "expected a map");
        }
        for (const auto& kv : map) {
            std::string key = kv.first.Scalar();
            if (std::none_of(keys.begin(), keys.end(), [&](const char* k) { return key == k; })) {
                Fail(kv.first, fmt::format("unknown field '{}'", key));
            }
        }
    }

    // A key that is absent and a key with a null value both give the fallback, but a value that is
    // present and can't be converted is an error. So 'speed:' alone reads as 1, while 'speed:
    // fast' fails at its own line.
    template <class T>
    T Get(const YAML::Node& map, const char* key, T fallback) const {
        YAML::Node n = map[key];
        if (!n || n.IsNull()) {
            return fallback;
        }
        try {
            return n.as<T>();
        } catch (const YAML::Exception&) {
            Fail(n, fmt::format("'{}' has the wrong kind of value", key));
        }
    }

    std::string Text(const YAML::Node& map, const char* key) const {
        return Get<std::string>(map, key, "");
    }

    // An absent key, a null and an empty string all count as missing, so callers never get an
    // empty string back.
    std::string Required(const YAML::Node& map, const char* key) const {
        std::string s = Text(map, key);
        if (s.empty()) {
            Fail(map, fmt::format("'{}' is missing", key));
        }
        return s;
    }

    std::shared_ptr<Controller> Read(const YAML::Node& doc) {
        auto c = std::make_shared<Controller>();
        if (!doc.IsMap()) {
            Fail(doc, "a controller file holds a map with 'parameters' and 'layers'");
        }
        Known(doc, {"parameters", "layers"});
        // Parameters come first because states and conditions look them up in c while they are
        // read. A file without 'parameters' is accepted and the loop simply doesn't run.
        for (const auto& p : doc["parameters"]) {
            c->parameters.push_back(ReadParameter(p, *c));
        }
        YAML::Node layers = doc["layers"];
        if (!layers || !layers.IsSequence() || layers.size() == 0) {
            Fail(doc, "a controller needs at least one layer");
        }
        for (const auto& l : layers) {
            c->layers.push_back(ReadLayer(l, *c));
        }
        return c;
    }

private:
    Controller::Parameter ReadParameter(const YAML::Node& n, const Controller& c) {
        Known(n, {"name", "type", "default"});
        Controller::Parameter p;
        p.name = Required(n, "name");
        // c holds just the parameters read so far, so it is the second declaration that is
        // reported.
        if (c.FindParameter(p.name) >= 0) {
            Fail(n, fmt::format("parameter '{}' is declared twice", p.name));
        }
        std::string type = Required(n, "type");
        if (type == "float") {
            p.type = Controller::ParameterType::Float;
            p.number = Get<float>(n, "default", 0.f);
        } else if (type == "int") {
            p.type = Controller::ParameterType::Int;
            // Ints share the float field with float parameters. Whole numbers are exact up to
            // 16777216; 16777217 would be stored as 16777216.
            p.number = static_cast<float>(Get<int>(n, "default", 0));
        } else if (type == "bool") {
            p.type = Controller::ParameterType::Bool;
            p.flag = Get<bool>(n, "default", false);
        } else if (type == "trigger") {
            p.type = Controller::ParameterType::Trigger;
            p.flag = Get<bool>(n, "default", false);
        } else {
            Fail(n["type"],
                 fmt::format("unknown parameter type '{}' (float, int, bool, trigger)", type));
        }
        return p;
    }

    // An empty name means the state uses no parameter and passes. Otherwise the name must belong
    // to a float or an int; bools and triggers are refused.
    void CheckNumberParameter(const YAML::Node& at, const Controller& c, const std::string& name) {
        if (name.empty()) {
            return;
        }
        int i = c.FindParameter(name);
        if (i < 0) {
            Fail(at, fmt::format("unknown parameter '{}'", name));
        }
        auto t = c.parameters[static_cast<size_t>(i)].type;
        if (t != Controller::ParameterType::Float && t != Controller::ParameterType::Int) {
            Fail(at, fmt::format("parameter '{}' is not a number", name));
        }
    }

    Controller::State ReadState(const YAML::Node& n, const Controller& c) {
        Known(n, {"name", "clip", "loop", "speed", "speedParameter", "timeParameter", "events"});
        Controller::State s;
        s.name = Required(n, "name");
        s.clipPath = Text(n, "clip");
        s.loop = Get<bool>(n, "loop", false);
        s.speed = Get<float>(n, "speed", 1.f);
        s.speedParameter = Text(n, "speedParameter");
        s.timeParameter = Text(n, "timeParameter");
        CheckNumberParameter(n, c, s.speedParameter);
        CheckNumberParameter(n, c, s.timeParameter);
        // The checks above have already failed on unknown names, so -1 here means only that no
        // parameter was given. The indexes are places in the controller's parameter list and hold
        // only while its order stays the same.
        s.speedParameterIndex = s.speedParameter.empty() ? -1 : c.FindParameter(s.speedParameter);
        s.timeParameterIndex = s.timeParameter.empty() ? -1 : c.FindParameter(s.timeParameter);
        // A state may have no clip. Its events are then checked only for negative times, as there
        // is no length to compare with.
        if (!s.clipPath.empty()) {
            std::string modelPath, clipName;
            if (!SplitClipPath(s.clipPath, modelPath, clipName)) {
                Fail(n["clip"],
                     fmt::format("clip '{}' should read 'model path#clip name'", s.clipPath));
            }
            auto model = LoadModel(n["clip"], modelPath);
            s.clip = model->FindClip(clipName);
            if (!s.clip) {
                Fail(n["clip"], fmt::format("model '{}' has no clip '{}'", modelPath, clipName));
            }
            s.model = std::move(model);
        }
        for (const auto& e : n["events"]) {
            Known(e, {"time", "function", "string", "int", "float"});
            Controller::ClipEvent ev;
            ev.time = Get<float>(e, "time", 0.f);
            ev.function = Required(e, "function");
            ev.stringParameter = Text(e, "string");
            ev.intParameter = Get<int>(e, "int", 0);
            ev.floatParameter = Get<float>(e, "float", 0.f);
            // The small tolerance lets an event sit at a clip's end when its time was written
            // rounded. With a length of 1.3333 s, 1.3334 still passes and 1.34 fails. The time is
            // kept as written, not clamped to the length.
            if (ev.time < 0 || (s.clip && ev.time > s.clip->length + 1e-4f)) {
                Fail(e,
                     fmt::format("event '{}' at {} s lies outside its clip", ev.function, ev.time));
            }
            s.events.push_back(std::move(ev));
        }
        // Events may be listed in any order in the file. The stable sort keeps events of equal
        // time in file order: times 0.5, 0.2, 0.5 become 0.2 followed by the two 0.5 events as
        // written.
        std::stable_sort(s.events.begin(), s.events.end(),
                         [](const auto& a, const auto& b) { return a.time < b.time; });
        return s;
    }

    // Splits the text at white space, so 'Speed > 2' gives a name, an operator and a value, while
    // 'Speed>2' is one word and gets looked up as a parameter of that name. A node that isn't a
    // scalar becomes empty text and fails the shape check.
    Controller::Condition ReadCondition(const YAML::Node& n, const Controller& c) {
        std::string text = n.IsScalar() ? n.Scalar() : "";
        std::istringstream in(text);
        std::string name, op, value;
        in >> name >> op >> value;
        std::string rest;
        in >> rest;
        Controller::Condition cond;
        bool negated = !name.empty() && name[0] == '!';
        if (negated) {
            name = name.substr(1);
        }
        cond.parameter = name;
        int pi = c.FindParameter(name);
        // Checked before the lookup result, so malformed text is reported as such and not as an
        // unknown parameter. It refuses a fourth word and an operator without a value, as in
        // 'Speed >'.
        if (name.empty() || !rest.empty() || (op.empty() != value.empty())) {
            Fail(n, fmt::format("condition '{}' should read 'Name', '!Name' or 'Name > 2'", text));
        }
        if (pi < 0) {
            Fail(n, fmt::format("unknown parameter '{}'", name));
        }
        cond.parameterIndex = pi;
        auto type = c.parameters[static_cast<size_t>(pi)].type;
        bool number =
            type == Controller::ParameterType::Float || type == Controller::ParameterType::Int;
        // A bare name tests a flag, so it suits bools and triggers only; a number has to be
        // compared with something.
        if (op.empty()) {
            if (number) {
                Fail(n, fmt::format("number '{}' needs a comparison", name));
            }
            cond.mode =
                negated ? Controller::Condition::Mode::IfNot : Controller::Condition::Mode::If;
            return cond;
        }
        if (negated || !number) {
            Fail(n, fmt::format("only numbers are compared, and '{}' is not one", name));
        }
        // Operators match as whole words and there is no '>='. For an int, 'at least 2' is written
        // as '> 1'.
        static const std::pair<const char*, Controller::Condition::Mode> kOps[] = {
            {">", Controller::Condition::Mode::Greater},
            {"<", Controller::Condition::Mode::Less},
            {"==", Controller::Condition::Mode::Equals},
            {"!=", Controller::Condition::Mode::NotEquals}};
        auto it = std::find_if(std::begin(kOps), std::end(kOps),
                               [&](const auto& o) { return op == o.first; });
        if (it == std::end(kOps)) {
            Fail(n, fmt::format("unknown comparison '{}' (>, <, ==, !=)", op));
        }
        cond.mode = it->second;
        char* end = nullptr;
        cond.threshold = std::strtof(value.c_str(), &end);
        // strtof stops at the first character it can't use, so the whole word must have been
        // consumed: '2x' stops at the x and fails. The value can't be empty here, since an
        // operator without one was refused above.
        if (end != value.c_str() + value.size()) {
            Fail(n, fmt::format("'{}' is not a number", value));
        }
        return cond;
    }

    Controller::Layer ReadLayer(const YAML::Node& n, const Controller& c) {
        Known(n, {"name", "weight", "mask", "default", "states", "transitions"});
        Controller::Layer l;
        l.name = Required(n, "name");
        l.weight = Get<float>(n, "weight", 1.f);
        for (const auto& m : n["mask"]) {
            // An entry that isn't a scalar makes as() throw a YAML exception, which Parse turns
            // into a ResourceError.
            l.mask.push_back(m.as<std::string>());
        }
        YAML::Node states = n["states"];
        if (!states || !states.IsSequence() || states.size() == 0) {
            Fail(n, fmt::format("layer '{}' has no states", l.name));
        }
        // All states are read before the default and the transitions, because both name states and
        // are resolved through FindState.
        for (const auto& s : states) {
            Controller::State st = ReadState(s, c);
            if (l.FindState(st.name) >= 0) {
                Fail(s, fmt::format("state '{}' is declared twice", st.name));
            }
            l.states.push_back(std::move(st));
        }
        if (std::string d = Text(n, "default"); !d.empty()) {
            l.defaultState = l.FindState(d);
            if (l.defaultState < 0) {
                Fail(n["default"], fmt::format("no state '{}' in layer '{}'", d, l.name));
            }
        }
        // Collected apart so that transitions from 'Any' end up ahead of those from a named state,
        // with file order kept inside each group. A to B, Any to C, B to A, Any to D is stored as
        // Any to C, Any to D, A to B, B to A.
        std::vector<Controller::Transition> fromAny, fromState;
        for (const auto& t : n["transitions"]) {
            Known(t, {"from", "to", "when", "exitTime", "duration", "offset", "interruptible",
                      "canTransitionToSelf"});
            Controller::Transition tr;
            std::string from = Required(t, "from");
            std::string to = Required(t, "to");
            // -1 stands for 'Any' but is also what FindState returns on failure, so the next test
            // looks at the word as well. 'Any' is reserved as a source, even if a state has that
            // name.
            tr.from = from == "Any" ? -1 : l.FindState(from);
            if (from != "Any" && tr.from < 0) {
                Fail(t["from"], fmt::format("no state '{}' in layer '{}'", from, l.name));
            }
            tr.to = l.FindState(to);
            if (tr.to < 0) {
                Fail(t["to"], fmt::format("no state '{}' in layer '{}'", to, l.name));
            }
            for (const auto& cn : t["when"]) {
                tr.conditions.push_back(ReadCondition(cn, c));
            }
            // Presence is recorded apart from the value, so 'exitTime: 0' counts as an exit time
            // and the fallback of 1 does not. IsDefined must be asked first, since IsNull throws
            // on a missing node.
            tr.hasExitTime = t["exitTime"].IsDefined() && !t["exitTime"].IsNull();
            tr.exitTime = Get<float>(t, "exitTime", 1.f);
            // Left out, the duration is 0.25; a negative one becomes 0.
            tr.duration = std::max(0.f, Get<float>(t, "duration", 0.25f));
            tr.offset = Get<float>(t, "offset", 0.f);
            tr.interruptible = Get<bool>(t, "interruptible", false);
            tr.canTransitionToSelf = Get<bool>(t, "canTransitionToSelf", false);
            if (tr.conditions.empty() && !tr.hasExitTime) {
                Fail(t, "a transition needs conditions ('when') or an exit time");
            }
            (tr.from < 0 ? fromAny : fromState).push_back(std::move(tr));
        }
        l.transitions = std::move(fromAny);
        l.transitions.insert(l.transitions.end(), fromState.begin(), fromState.end());
        return l;
    }

    // Turns an empty load result into an error at the clip's line, so one missing model fails the
    // whole controller.
    std::shared_ptr<const Model> LoadModel(const YAML::Node& at, const std::string& path) {
        auto m = Resources::TryLoad<Model>(path);
        if (!m) {
            Fail(at, fmt::format("missing or unreadable model '{}'", path));
        }
        return m;
    }

    std::string m_file;
};

} // namespace

std::shared_ptr<AnimatorController> AnimatorController::Parse(const std::string& text,
                                                              const std::string& file) {
    YAML::Node doc;
    try {
        doc = YAML::Load(text);
    } catch (const YAML::Exception& e) {
        throw ResourceError(fmt::format("{}:{}: {}", file, e.mark.line + 1, e.msg));
    }
    Reader reader(file);
    // Separate from the syntax errors caught above: this catches YAML exceptions raised while the
    // nodes are read. Reader's own failures are ResourceErrors already and pass through with their
    // line.
    try {
        return reader.Read(doc);
    } catch (const YAML::Exception& e) {
        throw ResourceError(fmt::format("{}:{}: {}", file, e.mark.line + 1, e.msg));
    }
}

void AnimatorController::Register() {
    Resources::AddLoader<AnimatorController>({".yaml"}, [](const std::string& file) {
        std::string text = Resources::ReadFile(file);
        std::string shown = file;
        std::error_code ec;
        // The path is shortened only for error messages: with a root of /game/assets,
        // /game/assets/anim/snail.yaml is shown as anim/snail.yaml. The error_code form reports
        // failure without throwing, and the full path then stays in use.
        auto rel = std::filesystem::relative(file, Resources::Root(), ec);
        if (!ec && !rel.empty()) {
            shown = rel.generic_string();
        }
        return std::shared_ptr<Asset>(Parse(text, shown));
    });
}

} // namespace nuppi
