#pragma once
// Animation state: clips, rigs and the animator with its parameters and layers. The headless host
// moves no bones; it keeps what the game sets, so that scenario paths and tests can read it
// (`PlayerController.animator.IsPicked`, `...animator.layers[1].weight`), and it plays clip time
// forward so that a clip's events (methods called by name) happen when they would on screen.
//
// The animator's parameters and layers come from its controller, which is scene data: the scene
// builder declares them (AddBool, AddTrigger, AddLayer, ...). Setting or reading one that was not
// declared, or with the wrong type, logs one warning per animator and name and changes nothing.
//
// Triggers: SetTrigger raises it; the animator takes (clears) it at its next evaluation, which
// happens after the frame's Updates (in LateUpdate), as a transition of its state machine would.
// A disabled or inactive animator does not evaluate, so its triggers stay raised. A trigger may
// start a clip on a layer (PlayOnTrigger): the clip's time then runs with the scaled frame time ×
// `speed`, and its events are sent to the components of the animator's object.
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"

class GameObject;

struct AnimationEvent {
    float time = 0;            // seconds into the clip
    std::string functionName;  // a method without parameters listed by a component's reflect()

    template <class V>
    void reflect(V& v) {
        v.field("time", time);
        v.field("functionName", functionName);
    }
};

// A named clip. Clips are made only by Get and live for the whole run, so fields may hold them as
// plain pointers.
class AnimationClip final : public Object {
public:
    AnimationClip(const AnimationClip&) = delete;

    float length = 1.0f;  // seconds
    bool loop = false;
    std::vector<AnimationEvent> events;

    // The clip of this name, the same object for every call; none (with an error) for "".
    static AnimationClip* Get(const std::string& clipName);
    void AddEvent(float time, const std::string& functionName);

    template <class V>
    void reflect(V& v) {
        v.field("name", name);
        v.field("length", length);
        v.field("loop", loop);
        v.field("events", events);
    }

private:
    explicit AnimationClip(const std::string& clipName) { name = clipName; }
};

// A character rig the animator drives. Made by Get, alive for the whole run.
class Avatar final : public Object {
public:
    Avatar(const Avatar&) = delete;
    static Avatar* Get(const std::string& avatarName);

private:
    explicit Avatar(const std::string& avatarName) { name = avatarName; }
};

namespace anim_detail {
// Clip time running from `from` to `to` (from < 0 means "from the start, inclusive"): sends each
// event in that span to the components of `receiver`.
void FireEvents(const AnimationClip& clip, float from, float to, GameObject* receiver);
}  // namespace anim_detail

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };
BRAINROTS_ENUM(AnimatorControllerParameterType, Float, Int, Bool, Trigger)

struct AnimatorLayer {
    std::string name;
    float weight = 0;
    AnimationClip* playing = nullptr;  // the clip a trigger started, until it ends
    float time = 0;
    bool fresh = false;  // started and not yet moved: events at time 0 are still to come

    template <class V>
    void reflect(V& v) {
        v.field("name", name);
        v.field("weight", weight);
        v.field("playing", playing);
        v.field("time", time);
    }
};

class Animator : public Component {
public:
    Animator();  // with the "Base Layer" (index 0, weight 1)

    Avatar* avatar = nullptr;  // the rig; swapped when the character changes
    float speed = 1.0f;
    std::string controller;  // the controller's name, as the scene data gives it

    // ---- the controller (scene data) ----
    void AddBool(const std::string& name, bool value = false);
    void AddInteger(const std::string& name, int value = 0);
    void AddFloat(const std::string& name, float value = 0);
    void AddTrigger(const std::string& name);
    // A layer above the others; returns its index. Layer 0 is the "Base Layer".
    int AddLayer(const std::string& name, float weight = 0);
    // Taking `trigger` starts `clip` on `layer`.
    void PlayOnTrigger(const std::string& trigger, AnimationClip* clip, int layer = 0);

    // ---- parameters ----
    bool HasParameter(std::string_view name) const;
    int parameterCount() const { return static_cast<int>(parameters_.size()); }
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;  // also a trigger's raised state
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetFloat(std::string_view name, float value);  // a value that is not a number is refused
    float GetFloat(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    // How many times SetTrigger raised it since the animator was made.
    int TriggerCount(std::string_view name) const;

    // ---- layers ----
    int layerCount() const { return static_cast<int>(layers_.size()); }
    int GetLayerIndex(std::string_view layerName) const;  // -1 when there is none
    std::string GetLayerName(int layerIndex) const;
    // Clamped to 0..1. The base layer always weighs 1; an index out of range or a weight that is
    // not a number logs a warning and changes nothing.
    void SetLayerWeight(int layerIndex, float weight);
    float GetLayerWeight(int layerIndex) const;
    AnimationClip* GetCurrentClip(int layerIndex) const;

    void LateUpdate() override;
    void OnDisable() override;

    template <class V>
    void reflect(V& v) {
        v.field("avatar", avatar);
        v.field("speed", speed);
        v.field("controller", controller);
        v.field("layers", layers_);
        // Every parameter by its own name, after the fixed fields (which win a clash of names).
        v.fieldsDependOnInstance();
        for (Parameter& p : parameters_) {
            switch (p.type) {
                case AnimatorControllerParameterType::Float: v.field(p.name.c_str(), p.floatValue); break;
                case AnimatorControllerParameterType::Int: v.field(p.name.c_str(), p.intValue); break;
                case AnimatorControllerParameterType::Bool:
                case AnimatorControllerParameterType::Trigger: v.field(p.name.c_str(), p.boolValue); break;
            }
        }
        v.method("SetTrigger", &Animator::SetTriggerByName);
        v.method("ResetTrigger", &Animator::ResetTriggerByName);
        v.method("SetBool", &Animator::SetBoolByName);
        v.method("SetInteger", &Animator::SetIntegerByName);
        v.method("SetFloat", &Animator::SetFloatByName);
    }
    BRAINROTS_COMPONENT(Animator)

private:
    struct Parameter {
        std::string name;
        AnimatorControllerParameterType type = AnimatorControllerParameterType::Bool;
        bool boolValue = false;
        int intValue = 0;
        float floatValue = 0;
        int fired = 0;
    };
    struct TriggerClip {
        std::string trigger;
        AnimationClip* clip = nullptr;
        int layer = 0;
    };
    void Declare(const std::string& name, AnimatorControllerParameterType type, Parameter value);
    Parameter* Find(std::string_view name, AnimatorControllerParameterType type, const char* caller);
    const Parameter* Find(std::string_view name, AnimatorControllerParameterType type, const char* caller) const;
    void Warn(const std::string& key, const std::string& text) const;
    // Forms with owned texts, for calls by name (scenario `call`, button bindings).
    void SetTriggerByName(std::string name) { SetTrigger(name); }
    void ResetTriggerByName(std::string name) { ResetTrigger(name); }
    void SetBoolByName(std::string name, bool value) { SetBool(name, value); }
    void SetIntegerByName(std::string name, int value) { SetInteger(name, value); }
    void SetFloatByName(std::string name, float value) { SetFloat(name, value); }

    std::deque<Parameter> parameters_;  // a deque: reflected names point into it
    int triggerParameters_ = 0;         // how many of them are triggers (none: no walk a frame)
    std::vector<AnimatorLayer> layers_;
    std::vector<TriggerClip> triggerClips_;
    mutable std::vector<std::string> warned_;
};
