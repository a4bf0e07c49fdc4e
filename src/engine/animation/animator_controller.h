// An animation controller: the parameters, layers, states and transitions that an Animator plays,
// loaded as data from YAML under resources/AnimationController/ ("AnimationController/Snail"):
//
//   parameters:
//     - { name: State, type: int, default: 2 }       # int, float, bool or trigger
//     - { name: MoveMultiplier, type: float, default: 1 }
//     - { name: Hide, type: trigger }
//   layers:
//     - name: Base
//       default: Crawl                              # the first state when absent
//       states:
//         - name: Crawl
//           clip: Models/Garden/Snail#Crawl         # model path '#' clip name; none: holds still
//           loop: true
//           speed: 1
//           speedParameter: MoveMultiplier          # multiplies the speed
//           timeParameter: ~                        # a float that sets the normalised time
//           events:                                 # calls on the object's receivers, clip seconds
//             - { time: 0.4, function: MoveForward }
//             - { time: 0.9, function: Say, string: hello, int: 2, float: 0.5 }
//       transitions:
//         - { from: Crawl, to: Hidden, when: [Hide], duration: 0.1 }
//         - { from: Any, to: Crawl, when: ["State == 2", "!Sitting"], exitTime: 0.9, duration: 0.25
//         }
//     - name: Arms
//       weight: 1
//       mask: [UpperArm.L, Forearm.L, Hand.L]        # the nodes this layer drives; none: all
//       states: ...
//
// A condition is a bool or trigger name ("Hide"), its negation ("!Sitting"), or a comparison of a
// number with ">", "<", "==" or "!=". A transition fires when all its conditions hold and, with an
// exit time, once the source state's normalised time passes it; the triggers it tests are used up.
// duration is the cross-fade in seconds, offset the normalised start time in the new state. While a
// transition runs, only an interruptible one gives way, to transitions from Any or from its
// destination.
#pragma once

#include "engine/assets/model.h"
#include "engine/assets/resources.h"

#include <memory>
#include <string>
#include <vector>

namespace nuppi {

class AnimatorController : public Asset {
public:
    enum class ParameterType { Float, Int, Bool, Trigger };
    struct Parameter {
        std::string name;
        ParameterType type = ParameterType::Float;
        float number = 0;  // the default of Float and Int
        bool flag = false; // the default of Bool (and Trigger: set)
    };
    struct ClipEvent {
        float time = 0; // seconds into the clip
        std::string function;
        std::string stringParameter;
        int intParameter = 0;
        float floatParameter = 0;
    };
    struct State {
        std::string name;
        std::string clipPath; // "Models/Characters/Nuppi#Walk"; empty: no motion
        std::shared_ptr<const Model> model;
        const Model::Clip* clip = nullptr;
        bool loop = false;
        float speed = 1;
        std::string speedParameter; // a number parameter that multiplies speed
        std::string timeParameter;  // a number parameter that sets the normalised time
        // Their places in `parameters`, found when the file is read (-1: looked up by name).
        int speedParameterIndex = -1;
        int timeParameterIndex = -1;
        std::vector<ClipEvent> events; // in time order
        // Seconds; a state without a clip lasts one second for exit times.
        float length() const { return clip && clip->length > 0 ? clip->length : 1.f; }
    };
    struct Condition {
        enum class Mode { If, IfNot, Greater, Less, Equals, NotEquals };
        std::string parameter;
        int parameterIndex = -1; // its place in `parameters`, found on reading; -1: by name
        Mode mode = Mode::If;
        float threshold = 0;
    };
    struct Transition {
        int from = -1; // a state index; -1: from any state
        int to = -1;
        std::vector<Condition> conditions;
        bool hasExitTime = false;
        float exitTime = 1; // normalised
        float duration = 0.25f;
        float offset = 0;
        bool interruptible = false;
        bool canTransitionToSelf = false; // from any state into the state already playing
    };
    struct Layer {
        std::string name;
        float weight = 1;
        std::vector<std::string> mask; // node names; empty: everything
        int defaultState = 0;
        std::vector<State> states;
        std::vector<Transition> transitions; // any-state ones first, then in file order
        int FindState(const std::string& name) const;
    };

    std::vector<Parameter> parameters;
    std::vector<Layer> layers;

    int FindParameter(const std::string& name) const;
    int FindLayer(const std::string& name) const;

    // Reads a controller from YAML text; `file` names it in messages. Loads the models its clips
    // name. Throws ResourceError naming the file and line of the first thing wrong.
    static std::shared_ptr<AnimatorController> Parse(const std::string& text,
                                                     const std::string& file);
    // Registers the loader for controller files (.yaml).
    static void Register();
};

} // namespace nuppi
