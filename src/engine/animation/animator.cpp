/*
 * Runs an AnimatorController on an object. Advance moves the playing states of the layers, starts
 * transitions, blends the layers from the bottom up, writes the pose and then delivers the clip
 * events passed on the way. Setters, Play and CrossFade change only parameters and run state,
 * which the next Advance turns into a pose. m_params, m_layers and m_clips match the installed
 * controller's parameters, layers and states index for index, so they are rebuilt whenever it
 * changes.
 */
#include "engine/animation/animator.h"

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

#include <algorithm>
#include <cmath>

namespace nuppi {
namespace {

using Controller = AnimatorController;
using Mode = Controller::Condition::Mode;

// How long a controller swap blends from the pose on screen into the new controller's states.
constexpr float kSwapBlendSeconds = 0.2f;
// At most this many passes of one looping clip deliver their events in a frame; a frame that runs
// a tiny clip further is a data fault and would otherwise flood the receivers.
constexpr int kMaxEventLoopsPerFrame = 1000;

} // namespace

void Animator::Fields(FieldVisitor& v) {
    v("controller", controller);
    v("speed", speed);
    v("unscaledTime", unscaledTime);
}

void Animator::Warn(const std::string& what) const {
    // Each distinct text is logged once per animator, so a fault met in every frame does not flood
    // the log.
    if (m_warned.insert(what).second) {
        log::Warning("Animator on '{}': {}", object().path(), what);
    }
}

// Guards the calls that change something; the getters work on an inactive animator too.
bool Animator::Usable(const char* what) const {
    if (!isActiveAndEnabled()) {
        Warn(std::string(what) + " ignored: the animator is not active");
        return false;
    }
    return true;
}

void Animator::EnsureController() {
    // The field can be assigned directly, so the difference from m_installed is what reveals a
    // swap.
    if (controller != m_installed) {
        Install(controller);
    }
}

void Animator::SetController(std::shared_ptr<AnimatorController> next) {
    controller = std::move(next);
    EnsureController();
}

void Animator::Install(std::shared_ptr<AnimatorController> next) {
    // Has to be noted before m_installed is replaced, since a first install has no old pose to
    // blend from.
    bool swapping = m_installed != nullptr;
    std::vector<ParameterValue> old = std::move(m_params);
    std::vector<std::string> oldNames;
    if (m_installed) {
        for (auto& p : m_installed->parameters) {
            // The names are copied because replacing m_installed may free the old controller that
            // holds them.
            oldNames.push_back(p.name);
        }
    }
    m_installed = std::move(next);
    controller = m_installed;
    m_params.clear();
    m_layers.clear();
    m_clips.clear();
    m_bound = false;
    // Installing null drops the parameter values as well, so the next controller starts from its
    // own defaults.
    if (!m_installed) {
        return;
    }
    for (const auto& p : m_installed->parameters) {
        ParameterValue v{p.type, p.number, p.flag};
        // Values carry over; a trigger nothing used up belonged to the old controller's states
        // and would fire in the new one later, out of its moment (into a standing idle in the
        // bath, say).
        for (size_t i = 0; i < oldNames.size(); ++i) {
            // Both name and type must match: a Float at 2 stays 2 if the new controller has that
            // Float, but takes the new default if it is now an Int.
            if (oldNames[i] == p.name && old[i].type == p.type &&
                p.type != Controller::ParameterType::Trigger) {
                v = old[i];
            }
        }
        m_params.push_back(v);
    }
    for (const auto& l : m_installed->layers) {
        LayerRun run;
        run.weight = l.weight;
        run.current.state = l.defaultState;
        m_layers.push_back(std::move(run));
    }
    if (swapping && m_havePose) {
        // m_lastPose is what was last written to the nodes, so a second swap during the blend goes
        // on from the picture on screen.
        m_swapFrom = m_lastPose;
        m_swapFade = kSwapBlendSeconds;
    }
}

// Only marks the binding as stale; the next Advance looks up the nodes again, while states, times
// and parameters go on.
void Animator::Rebind() {
    m_bound = false;
}

void Animator::EnsureBound() {
    if (m_bound || !m_installed) {
        return;
    }
    m_bound = true;
    m_clips.clear();
    for (size_t li = 0; li < m_installed->layers.size(); ++li) {
        const auto& layer = m_installed->layers[li];
        std::vector<BoundClip> clips;
        for (const auto& s : layer.states) {
            if (s.clip) {
                clips.emplace_back(s.model, *s.clip, object(), m_targets);
                // The clip is kept in spite of the warning and still drives the channels that
                // found their nodes.
                if (clips.back().unbound() > 0) {
                    Warn(fmt::format("clip '{}' of state '{}' has {} channels for missing nodes",
                                     s.clip->name, s.name, clips.back().unbound()));
                }
            } else {
                // An empty entry holds the place, since SampleState indexes this list by state
                // number.
                clips.emplace_back();
            }
        }
        m_clips.push_back(std::move(clips));
    }
    // Masks by node name; a mesh's shape keys follow the node that carries it.
    for (size_t li = 0; li < m_layers.size(); ++li) {
        const auto& mask = m_installed->layers[li].mask;
        LayerRun& run = m_layers[li];
        // An empty mask lets the layer drive everything. The masks are sized by m_targets, so they
        // come after the loop that binds the clips of all layers.
        run.nodeMask.assign(m_targets.nodes().size(), mask.empty());
        run.weightMask.assign(m_targets.weightCount(), mask.empty());
        if (mask.empty()) {
            continue;
        }
        auto inMask = [&](const std::string& n) {
            return std::find(mask.begin(), mask.end(), n) != mask.end();
        };
        for (size_t i = 0; i < m_targets.nodes().size(); ++i) {
            run.nodeMask[i] = inMask(m_targets.nodes()[i].name);
        }
        for (const auto& s : m_targets.shapes()) {
            for (int k = 0; k < s.count; ++k) {
                // Shape weights lie in one flat list: a mesh with first 4 and count 3 fills places
                // 4, 5 and 6.
                run.weightMask[static_cast<size_t>(s.first + k)] = inMask(s.nodeName);
            }
        }
    }
    // Poses kept from before this binding must fit the present targets, because later steps blend
    // them with new ones.
    m_targets.Fit(m_lastPose);
    m_targets.Fit(m_swapFrom);
    for (auto& run : m_layers) {
        m_targets.Fit(run.snapshot);
        m_targets.Fit(run.output);
    }
}

// --- Parameters ---

const Animator::ParameterValue* Animator::FindParam(int index, const std::string& name) const {
    // Read from a file, a controller knows where each condition's parameter is: a frame's
    // transitions then compare no names.
    if (m_installed && index >= 0 && static_cast<size_t>(index) < m_params.size()) {
        // The name is not compared here, so the index must come from the installed controller.
        return &m_params[static_cast<size_t>(index)];
    }
    return FindParam(name);
}

const Animator::ParameterValue* Animator::FindParam(const std::string& name) const {
    if (!m_installed) {
        return nullptr;
    }
    int i = m_installed->FindParameter(name);
    return i < 0 ? nullptr : &m_params[static_cast<size_t>(i)];
}

Animator::ParameterValue* Animator::Param(const std::string& name, const char* what) {
    // Installing first lets a value set right after a controller was assigned land in the new one.
    EnsureController();
    if (!Usable(what)) {
        return nullptr;
    }
    auto* p = const_cast<ParameterValue*>(FindParam(name));
    if (!p) {
        Warn(fmt::format("no parameter '{}'", name));
    }
    return p;
}

void Animator::SetTrigger(const std::string& name) {
    if (auto* p = Param(name, "SetTrigger")) {
        if (p->type == Controller::ParameterType::Trigger) {
            // The flag stays up until a transition that tests it starts, ResetTrigger lowers it or
            // the controller is swapped.
            p->flag = true;
        } else {
            Warn(fmt::format("'{}' is not a trigger", name));
        }
    }
}

void Animator::ResetTrigger(const std::string& name) {
    if (auto* p = Param(name, "ResetTrigger")) {
        if (p->type == Controller::ParameterType::Trigger) {
            p->flag = false;
        } else {
            Warn(fmt::format("'{}' is not a trigger", name));
        }
    }
}

void Animator::SetInteger(const std::string& name, int value) {
    if (auto* p = Param(name, "SetInteger")) {
        if (p->type == Controller::ParameterType::Int) {
            // Integers are stored as float, exact up to 16777216 in size; beyond that they may
            // round, which matters to the Equals test.
            p->number = static_cast<float>(value);
        } else {
            Warn(fmt::format("'{}' is not an int", name));
        }
    }
}

void Animator::SetFloat(const std::string& name, float value) {
    if (auto* p = Param(name, "SetFloat")) {
        if (p->type == Controller::ParameterType::Float) {
            p->number = value;
        } else {
            Warn(fmt::format("'{}' is not a float", name));
        }
    }
}

void Animator::SetBool(const std::string& name, bool value) {
    if (auto* p = Param(name, "SetBool")) {
        if (p->type == Controller::ParameterType::Bool) {
            p->flag = value;
        } else {
            Warn(fmt::format("'{}' is not a bool", name));
        }
    }
}

int Animator::GetInteger(const std::string& name) const {
    const auto* p = FindParam(name);
    // The cast cuts towards zero, so a Float parameter at 2.7 reads as 2. An unknown name reads as
    // 0.
    return p ? static_cast<int>(p->number) : 0;
}

float Animator::GetFloat(const std::string& name) const {
    const auto* p = FindParam(name);
    return p ? p->number : 0.f;
}

bool Animator::GetBool(const std::string& name) const {
    const auto* p = FindParam(name);
    // For a trigger this tells whether it is still waiting to be used.
    return p && p->flag;
}

bool Animator::HasParameter(const std::string& name) const {
    return FindParam(name) != nullptr;
}

// --- States ---

const AnimatorController::State* Animator::StateOf(int layer, const Playing& p) const {
    // Any index out of range gives null, which the callers take as a layer that shows nothing of
    // its own.
    if (!m_installed || layer < 0 || static_cast<size_t>(layer) >= m_installed->layers.size()) {
        return nullptr;
    }
    const auto& states = m_installed->layers[static_cast<size_t>(layer)].states;
    if (p.state < 0 || static_cast<size_t>(p.state) >= states.size()) {
        return nullptr;
    }
    return &states[static_cast<size_t>(p.state)];
}

float Animator::EffectiveSpeed(const AnimatorController::State& s) const {
    float k = s.speed;
    if (!s.speedParameter.empty()) {
        const auto* p = FindParam(s.speedParameterIndex, s.speedParameter);
        // A missing parameter counts as 1. A state speed of 2 with the parameter at 0.5 gives 1;
        // zero freezes the state and a negative product runs it backwards.
        k *= p ? p->number : 1.f;
    }
    return k;
}

AnimatorStateInfo Animator::Info(int layer, const Playing& p) const {
    AnimatorStateInfo info;
    const auto* s = StateOf(layer, p);
    if (!s) {
        return info;
    }
    info.name = s->name;
    info.loop = s->loop;
    // The time is not wrapped, so a looping state counts its passes: 5 s into a clip of 2 s reads
    // 2.5, the middle of the third pass.
    info.normalizedTime = static_cast<float>(p.time / s->length());
    float k = std::abs(EffectiveSpeed(*s));
    // The length is in seconds as played: a clip of 2 s at speed 0.5 reports 4. Near zero speed
    // the plain length avoids a division by zero. The animator's own speed is not counted.
    info.length = k > kEpsilon ? s->length() / k : s->length();
    return info;
}

AnimatorStateInfo Animator::GetCurrentStateInfo(int layer) const {
    if (layer < 0 || layer >= layerCount()) {
        return {};
    }
    // During a fade this is the state being left; GetNextStateInfo tells where it is going.
    return Info(layer, m_layers[static_cast<size_t>(layer)].current);
}

AnimatorStateInfo Animator::GetNextStateInfo(int layer) const {
    if (layer < 0 || layer >= layerCount() || !m_layers[static_cast<size_t>(layer)].inTransition) {
        return {};
    }
    return Info(layer, m_layers[static_cast<size_t>(layer)].next);
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < layerCount() && m_layers[static_cast<size_t>(layer)].inTransition;
}

int Animator::GetLayerIndex(const std::string& name) const {
    return m_installed ? m_installed->FindLayer(name) : -1;
}

float Animator::GetLayerWeight(int layer) const {
    if (layer < 0 || layer >= layerCount()) {
        return 0;
    }
    // The base layer has full weight whatever is stored, and SetLayerWeight leaves it alone
    // without a warning.
    return layer == 0 ? 1.f : m_layers[static_cast<size_t>(layer)].weight;
}

void Animator::SetLayerWeight(int layer, float weight) {
    EnsureController();
    if (!Usable("SetLayerWeight")) {
        return;
    }
    if (layer <= 0 || layer >= layerCount()) {
        if (layer != 0) {
            Warn(fmt::format("no layer {}", layer));
        }
        return;
    }
    m_layers[static_cast<size_t>(layer)].weight = Clamp01(weight);
}

int Animator::LayerOfState(const std::string& state, int layer) const {
    if (!m_installed) {
        return -1;
    }
    // A layer of zero or more limits the search to that layer; a negative one searches them all,
    // and the lowest with such a state wins.
    if (layer >= 0) {
        return layer < layerCount() &&
                       m_installed->layers[static_cast<size_t>(layer)].FindState(state) >= 0
                   ? layer
                   : -1;
    }
    for (int i = 0; i < layerCount(); ++i) {
        if (m_installed->layers[static_cast<size_t>(i)].FindState(state) >= 0) {
            return i;
        }
    }
    return -1;
}

void Animator::Start(int layer, int state, float duration, float normalizedTime,
                     bool interruptible) {
    LayerRun& run = m_layers[static_cast<size_t>(layer)];
    const auto& s =
        m_installed->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(state)];
    Playing p;
    p.state = state;
    // previous equals time, so events before the starting point do not fire. An offset of 0.5 in a
    // state of 2 s starts at 1 s; a negative offset starts at 0.
    p.time = p.previous = std::max(0.f, normalizedTime) * s.length();
    // Without a duration this is a cut, which also ends any fade under way.
    if (duration <= 0) {
        run.current = p;
        run.inTransition = false;
        run.fromSnapshot = false;
        return;
    }
    if (run.inTransition) {
        // A fade that gives way starts the next one from the pose it had reached.
        run.snapshot = run.output;
        run.fromSnapshot = true;
        // The old destination takes the current place so that its clock and events go on, while
        // the frozen snapshot is what is drawn until the new fade ends.
        run.current = run.next;
    }
    run.next = p;
    run.inTransition = true;
    run.interruptible = interruptible;
    run.fade = 0;
    run.fadeDuration = duration;
}

void Animator::Play(const std::string& state, int layer, float normalizedTime) {
    EnsureController();
    if (!Usable("Play")) {
        return;
    }
    int li = LayerOfState(state, layer);
    if (li < 0) {
        Warn(fmt::format("no state '{}' to play", state));
        return;
    }
    int si = m_installed->layers[static_cast<size_t>(li)].FindState(state);
    LayerRun& run = m_layers[static_cast<size_t>(li)];
    run.inTransition = false;
    run.fromSnapshot = false;
    // Goes through Start even when the state is already playing, so Play always restarts it.
    Start(li, si, 0, normalizedTime, false);
}

void Animator::CrossFade(const std::string& state, float duration, int layer,
                         float normalizedTime) {
    EnsureController();
    if (!Usable("CrossFade")) {
        return;
    }
    int li = LayerOfState(state, layer);
    if (li < 0) {
        Warn(fmt::format("no state '{}' to cross-fade to", state));
        return;
    }
    int si = m_installed->layers[static_cast<size_t>(li)].FindState(state);
    // Passing false makes the controller's own transitions on this layer wait until the fade is
    // over; another Play or CrossFade still replaces it at once.
    Start(li, si, duration, normalizedTime, false);
}

// --- The step ---

void Animator::AdvanceState(int layer, Playing& p, double dt, std::vector<AnimationEvent>& out) {
    const auto* s = StateOf(layer, p);
    // Set before the early returns, so a state that stands still has equal times and ExitReached
    // sees no movement.
    p.previous = p.time;
    if (!s) {
        return;
    }
    const double length = s->length();
    if (!s->timeParameter.empty()) {
        // A scrubbed state shows the parameter's position and runs no events.
        const auto* tp = FindParam(s->timeParameterIndex, s->timeParameter);
        // The parameter is a fraction of the length: 0.25 in a state of 4 s shows 1 s. A missing
        // parameter shows the start.
        p.time = (tp ? tp->number : 0.f) * length;
        return;
    }
    const double step = dt * EffectiveSpeed(*s);
    p.time += step;
    // Running backwards or standing still fires no events.
    if (step <= 0 || s->events.empty()) {
        return;
    }
    // Every event in [previous, time) fires, once per pass of a looping clip, in time order.
    const double a = p.previous, b = p.time;
    struct Hit {
        double at;
        const Controller::ClipEvent* e;
    };
    std::vector<Hit> hits;
    if (s->loop && s->clip) {
        // From the pass before: an event at a clip's very end belongs to it.
        double first = std::floor(a / length) - 1;
        // With a length of 2 and an event at 2, the step from 4.0 to 4.1 begins at pass 1, whose
        // base 2 puts the event at 4.0, so it fires. Beginning at pass 2 would miss it.
        for (int pass = 0; pass < kMaxEventLoopsPerFrame; ++pass) {
            double base = (first + pass) * length;
            if (base >= b) {
                break;
            }
            for (const auto& e : s->events) {
                double at = base + e.time;
                if (at >= a && at < b) {
                    hits.push_back({at, &e});
                }
            }
        }
    } else {
        // The clock is not held at the end of a clip that does not loop, so an event at its very
        // end fires as time passes it, and only once.
        for (const auto& e : s->events) {
            if (e.time >= a && e.time < b) {
                hits.push_back({e.time, &e});
            }
        }
    }
    // The passes were searched in the order the events are listed, which need not be by time.
    // Events at the same moment keep their listed order.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const Hit& x, const Hit& y) { return x.at < y.at; });
    // The events are copied out rather than run here, so they stay valid even if a receiver later
    // swaps the controller that owns the originals.
    for (const Hit& h : hits) {
        out.push_back({h.e->function, h.e->stringParameter, h.e->intParameter, h.e->floatParameter,
                       h.e->time, s->name, layer});
    }
}

bool Animator::ConditionsHold(const AnimatorController::Transition& t) const {
    // All conditions must hold. An empty list holds at once, which leaves the decision to the exit
    // time.
    for (const auto& c : t.conditions) {
        const auto* p = FindParam(c.parameterIndex, c.parameter);
        // A condition on an unknown parameter blocks its transition, even under IfNot or
        // NotEquals.
        if (!p) {
            return false;
        }
        bool ok = false;
        switch (c.mode) {
        case Mode::If:
            // Triggers are tested like bools; CheckTransitions lowers them once the transition is
            // chosen.
            ok = p->flag;
            break;
        case Mode::IfNot:
            ok = !p->flag;
            break;
        case Mode::Greater:
            ok = p->number > c.threshold;
            break;
        case Mode::Less:
            ok = p->number < c.threshold;
            break;
        case Mode::Equals:
            ok = p->number == c.threshold;
            break;
        case Mode::NotEquals:
            ok = p->number != c.threshold;
            break;
        }
        if (!ok) {
            return false;
        }
    }
    return true;
}

bool Animator::ExitReached(int layer, const AnimatorController::Transition& t) const {
    if (!t.hasExitTime) {
        return true;
    }
    const LayerRun& run = m_layers[static_cast<size_t>(layer)];
    const auto* s = StateOf(layer, run.current);
    if (!s) {
        return true;
    }
    double len = s->length();
    // Both times are counted in passes, and the loop cases below ask whether the exit time was
    // crossed between them.
    double before = run.current.previous / len, now = run.current.time / len;
    if (!s->loop) {
        // A clip that holds its last frame keeps its exit open.
        return now >= t.exitTime;
    }
    // With an exit time of 0.75, moving from 0.7 to 0.8 lifts the floor from -1 to 0 and opens the
    // exit; moving from 1.7 to 1.8 does so again.
    if (t.exitTime < 1) {
        // In every pass of a looping clip.
        return std::floor(now - t.exitTime) > std::floor(before - t.exitTime) ||
               (before == now && now == t.exitTime);
    }
    // An exit time of 1 or more is crossed once: 2.5 means the middle of the third pass and does
    // not come round again.
    return before < t.exitTime && now >= t.exitTime;
}

void Animator::CheckTransitions(int layer) {
    LayerRun& run = m_layers[static_cast<size_t>(layer)];
    const auto& l = m_installed->layers[static_cast<size_t>(layer)];
    // A fade that may not be interrupted shuts out every transition of this layer, and triggers
    // stay raised meanwhile.
    if (run.inTransition && !run.interruptible) {
        return;
    }
    // While an interruptible fade runs, the destination is where new transitions leave from.
    const int source = run.inTransition ? run.next.state : run.current.state;
    // The listed order is the priority: the first transition that fits starts, and the rest wait
    // for a later step.
    for (const auto& t : l.transitions) {
        if (t.from >= 0 && t.from != source) {
            continue;
        }
        // A negative from means any state. Without this test, such a transition whose condition
        // stays true would restart its own target again and again.
        if (t.from < 0 && t.to == source && !t.canTransitionToSelf) {
            continue;
        }
        if (run.inTransition && t.from >= 0 && t.hasExitTime) {
            continue; // exit times measure the current state, which is fading out
        }
        if (!ConditionsHold(t) || (!run.inTransition && !ExitReached(layer, t))) {
            continue;
        }
        // The triggers the transition tested are used up.
        for (const auto& c : t.conditions) {
            int pi = m_installed->FindParameter(c.parameter);
            if (pi >= 0 &&
                m_params[static_cast<size_t>(pi)].type == Controller::ParameterType::Trigger) {
                // Layers are checked from the bottom up within a step, so a trigger used by a
                // lower layer is already down when a higher one looks.
                m_params[static_cast<size_t>(pi)].flag = false;
            }
        }
        Start(layer, t.to, t.duration, t.offset, t.interruptible);
        return;
    }
}

void Animator::SampleState(int layer, const Playing& p, Pose& pose) const {
    const auto* s = StateOf(layer, p);
    // Returning leaves the pose as the caller filled it, so a state without a clip shows what the
    // layers below made.
    if (!s || !s->clip || static_cast<size_t>(layer) >= m_clips.size()) {
        return;
    }
    const BoundClip& clip = m_clips[static_cast<size_t>(layer)][static_cast<size_t>(p.state)];
    double len = s->clip->length;
    double t = p.time;
    // fmod by zero would give NaN, so a clip without length shows its start.
    if (len <= 0) {
        t = 0;
    } else if (s->loop) {
        t = std::fmod(t, len);
        // Backward play can make the time negative: -0.5 in a loop of 2 s shows 1.5.
        if (t < 0) {
            t += len;
        }
    } else {
        t = std::clamp(t, 0.0, len);
    }
    clip.Sample(static_cast<float>(t), pose);
}

void Animator::Advance(float dt) {
    EnsureController();
    // Without a controller the nodes are not touched and keep their pose.
    if (!m_installed) {
        return;
    }
    EnsureBound();
    // The animator's speed scales the states and the fades between them alike.
    const double d = static_cast<double>(dt) * speed;
    std::vector<AnimationEvent> events;
    for (int li = 0; li < layerCount(); ++li) {
        LayerRun& run = m_layers[static_cast<size_t>(li)];
        AdvanceState(li, run.current, d, events);
        if (run.inTransition) {
            // Both states run during a fade, so events of the one fading out are delivered as
            // well.
            AdvanceState(li, run.next, d, events);
            run.fade += static_cast<float>(d);
            if (run.fade >= run.fadeDuration) {
                // Finishing the fade before the transitions are checked lets the destination be
                // left again in the same step.
                run.current = run.next;
                run.inTransition = false;
                run.fromSnapshot = false;
            }
        }
        // A fade started here has run for 0 s, so this frame still shows its source in full; a cut
        // shows the new state at once.
        CheckTransitions(li);
    }

    // Each layer starts from the pose below it; an override layer replaces what it drives, by its
    // weight and under its mask. The working poses are members: copying into them reuses their
    // storage.
    Pose& pose = m_pose;
    // Starting from the rest pose returns a slot that nothing drives any more to rest, where
    // Animation would leave it as it was.
    pose = m_targets.rest();
    for (int li = 0; li < layerCount(); ++li) {
        LayerRun& run = m_layers[static_cast<size_t>(li)];
        float w = GetLayerWeight(li);
        Pose& out = m_layerPose;
        if (run.fromSnapshot) {
            out = run.snapshot;
        } else {
            // Sampling over a copy of the pose below lets channels the clip lacks show the lower
            // layers.
            out = pose;
            SampleState(li, run.current, out);
        }
        if (run.inTransition) {
            Pose& into = m_intoPose;
            into = pose;
            SampleState(li, run.next, into);
            // A fade 0.05 s into 0.2 s blends a quarter of the way to the next state.
            out.BlendTowards(into, run.fadeDuration > 0 ? run.fade / run.fadeDuration : 1.f);
        }
        // A layer at zero weight adds nothing to the picture, but its states, events and output
        // still run, so it is up to date when raised.
        if (w > 0) {
            pose.BlendTowards(out, w, &run.nodeMask, &run.weightMask);
        }
        // The output is kept for a snapshot in case the next fade interrupts this one. The old
        // buffer swapped into out is overwritten by the next layer.
        std::swap(run.output, out);
    }
    if (m_swapFade > 0) {
        // The first frame after a swap has k = 0 and shows the old pose unchanged; 0.05 s later k
        // is 0.25.
        float k = 1.f - m_swapFade / kSwapBlendSeconds;
        Pose& shown = m_intoPose;
        shown = m_swapFrom;
        shown.BlendTowards(pose, k);
        std::swap(pose, shown);
        // The size of the step is taken, so the blend also ends when the animator runs backwards.
        m_swapFade -= static_cast<float>(std::abs(d));
    }
    m_targets.Apply(pose);
    // What was written becomes the pose a controller swap blends from; the swapped-out storage
    // serves the next step.
    std::swap(m_lastPose, pose);
    m_havePose = true;
    // Delivery comes last because a receiver may call Play or SetController, which would change
    // the layers while the loops above still use them.
    Deliver(events);
}

void Animator::Deliver(const std::vector<AnimationEvent>& events) {
    if (events.empty()) {
        return;
    }
    // Receivers are gathered per event: an earlier one may add or remove components.
    for (const AnimationEvent& e : events) {
        // Gathering comes before calling, since a receiver that adds or removes components would
        // upset a walk over the live list. Components of this object are asked, not those of its
        // children.
        std::vector<Ref<Component>> receivers;
        for (const auto& c : object().components()) {
            if (!c->destroyed() && c->isActiveAndEnabled() &&
                dynamic_cast<AnimationEventReceiver*>(c.get())) {
                receivers.emplace_back(c.get());
            }
        }
        for (auto& r : receivers) {
            // Checked again just before the call: an earlier receiver of the same event may have
            // destroyed or disabled this one.
            if (Component* c = r.get(); c && c->isActiveAndEnabled()) {
                world().Guard("OnAnimationEvent", c, [&] {
                    dynamic_cast<AnimationEventReceiver*>(c)->OnAnimationEvent(e);
                });
            }
        }
    }
}

} // namespace nuppi
