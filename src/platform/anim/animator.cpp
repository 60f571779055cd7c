/*
 * Keeps clips and rigs in process-wide pools, holds an animator's typed parameters and layers, and
 * moves clip time forward so that clip events reach components as method calls. Parameters and
 * layers are declared first; setters and getters then go through one lookup by name and type, and
 * a miss warns once and falls back to a neutral value. SetTrigger only raises a flag: LateUpdate
 * advances the clips already playing, then lowers the raised flags and starts the clips linked to
 * them. Event methods can change this same animator, so LateUpdate looks its layers up again after
 * sending events.
 */
#include "platform/anim/animator.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/same_name.h"
#include "platform/core/world.h"

BRAINROTS_REGISTER_COMPONENT(Animator)

namespace {

// Finds or creates the object for a name. The map owns each object through a unique_ptr and
// nothing is erased from it, so the returned pointer stays valid as the pool grows. `make` is
// passed in because the constructors are private and only the class's own Get can reach them.
template <class T>
T* Named(std::map<std::string, std::unique_ptr<T>>& pool, const std::string& name, const char* what,
         T* (*make)(const std::string&)) {
    // An empty name creates nothing, so callers of Get must be ready for null.
    if (name.empty()) {
        Log::Error(std::string(what) + "::Get: a " + what + " needs a name");
        return nullptr;
    }
    auto it = pool.find(name);
    if (it == pool.end()) it = pool.emplace(name, std::unique_ptr<T>(make(name))).first;
    return it->second.get();
}

const char* TypeWord(AnimatorControllerParameterType t) {
    switch (t) {
        case AnimatorControllerParameterType::Float: return "float";
        case AnimatorControllerParameterType::Int: return "int";
        case AnimatorControllerParameterType::Bool: return "bool";
        case AnimatorControllerParameterType::Trigger: return "trigger";
    }
    return "?";
}

// A component without a game object is reported under its own name.
std::string ObjectName(const Component* c) { return c->gameObject() ? c->gameObject()->name : c->name; }

}  // namespace

// ---- clips and rigs ----

AnimationClip* AnimationClip::Get(const std::string& clipName) {
    static std::map<std::string, std::unique_ptr<AnimationClip>> clips;
    // The type is spelled out because a lambda converts to the `make` function pointer only when T
    // is already known.
    return Named<AnimationClip>(clips, clipName, "AnimationClip",
                                [](const std::string& n) { return new AnimationClip(n); });
}

void AnimationClip::AddEvent(float time, const std::string& functionName) {
    if (!std::isfinite(time) || functionName.empty()) {
        Log::Warning("AnimationClip '" + name + "': an event needs a time and a method name; it was ignored");
        return;
    }
    events.push_back({time, functionName});
    // FireEvents sends in list order, so the list is kept sorted here. The stable sort leaves
    // events of equal time in the order they were added: A at 0.5, B at 0.2, C at 0.5 go out as B,
    // A, C.
    std::stable_sort(events.begin(), events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
}

Avatar* Avatar::Get(const std::string& avatarName) {
    static std::map<std::string, std::unique_ptr<Avatar>> avatars;
    return Named<Avatar>(avatars, avatarName, "Avatar", [](const std::string& n) { return new Avatar(n); });
}

void anim_detail::FireEvents(const AnimationClip& clip, float from, float to, GameObject* receiver) {
    if (!receiver) return;
    for (const AnimationEvent& e : clip.events) {
        // The span excludes `from` and includes `to`, so neighbouring steps never send an event
        // twice: one at 0.2 belongs to the step 0.1 to 0.2, not to 0.2 to 0.3. A negative `from`
        // lets events at exactly 0 in.
        const bool inSpan = from < 0 ? e.time >= 0 && e.time <= to : e.time > from && e.time <= to;
        if (!inSpan) continue;
        // The components present now; one the event removes or adds is not asked.
        std::vector<Ref<Component>> receivers;
        for (const auto& c : receiver->components()) receivers.emplace_back(c.get());
        bool heard = false;
        for (const Ref<Component>& r : receivers) {
            Component* c = r.get();
            // Asked just before each call, so a component that an earlier receiver destroyed or
            // disabled is left out of this same event.
            if (!c || !c->isActiveAndEnabled()) continue;
            const MethodInfo* m = ReflectionOf(*c).findMethod(e.functionName);
            if (!m || !m->params.empty()) continue;
            // Set before the call, so a method that fails still counts as a receiver.
            heard = true;
            World::SafeCall(c, e.functionName.c_str(), [&] { m->invoke(c, {}, nullptr); });
        }
        if (!heard) {
            // Shared by all animators, so a looping clip logs a missing receiver once per clip,
            // method and object name. Two objects of the same name share that one report.
            static std::set<std::string> reported;
            const std::string key = clip.name + "/" + e.functionName + "/" + receiver->name;
            if (reported.insert(key).second)
                Log::Error("Animation event '" + e.functionName + "' of clip '" + clip.name + "' on '" +
                           receiver->name + "' has no receiver");
        }
    }
}

// ---- the animator ----

Animator::Animator() { layers_.push_back({"Base Layer", 1.0f}); }

// Logs a text once per key and animator. `warned_` is mutable so that const getters can report
// too; since Find puts the caller in the key, GetBool and SetBool on the same missing name each
// log once.
void Animator::Warn(const std::string& key, const std::string& text) const {
    if (std::find(warned_.begin(), warned_.end(), key) != warned_.end()) return;
    warned_.push_back(key);
    Log::Warning("Animator '" + ObjectName(this) + "': " + text);
}

void Animator::Declare(const std::string& name, AnimatorControllerParameterType type, Parameter value) {
    if (name.empty()) {
        Warn("declare:", "a parameter needs a name");
        return;
    }
    // The name alone decides, whatever the type: after a bool "Jump", a trigger "Jump" is refused.
    // Find relies on this, as it stops at the first match.
    for (Parameter& p : parameters_) {
        if (p.name != name) continue;
        Warn("declare:" + name, "the parameter \"" + name + "\" is declared twice; the first one stays");
        return;
    }
    value.name = name;
    value.type = type;
    parameters_.push_back(std::move(value));
    if (type == AnimatorControllerParameterType::Trigger) ++triggerParameters_;
}

void Animator::AddBool(const std::string& name, bool value) {
    Parameter p;
    p.boolValue = value;
    Declare(name, AnimatorControllerParameterType::Bool, p);
}
void Animator::AddInteger(const std::string& name, int value) {
    Parameter p;
    p.intValue = value;
    Declare(name, AnimatorControllerParameterType::Int, p);
}
void Animator::AddFloat(const std::string& name, float value) {
    Parameter p;
    // SetFloat refuses such values too, so neither way in stores NaN or infinity.
    p.floatValue = std::isfinite(value) ? value : 0.0f;
    Declare(name, AnimatorControllerParameterType::Float, p);
}
void Animator::AddTrigger(const std::string& name) { Declare(name, AnimatorControllerParameterType::Trigger, {}); }

int Animator::AddLayer(const std::string& name, float weight) {
    // NaN would pass through std::clamp unchanged, hence the check first. A weight of 1.5 becomes
    // 1, but infinity becomes 0.
    layers_.push_back({name, std::isfinite(weight) ? std::clamp(weight, 0.0f, 1.0f) : 0.0f});
    return static_cast<int>(layers_.size()) - 1;
}

void Animator::PlayOnTrigger(const std::string& trigger, AnimationClip* clip, int layer) {
    // The layer must exist before the link is made: LateUpdate uses the stored index without
    // checking it again. The trigger's name is not checked, so it may be declared later.
    if (!clip || layer < 0 || layer >= layerCount()) {
        Warn("play-on:" + trigger, "PlayOnTrigger(\"" + trigger + "\") needs a clip and an existing layer");
        return;
    }
    triggerClips_.push_back({trigger, clip, layer});
}

// The first parameter of that name settles the lookup; a wrong type warns and gives null instead
// of searching on. `caller` is more than log text, as it also decides whether a trigger may stand
// in for a bool.
const Animator::Parameter* Animator::Find(std::string_view name, AnimatorControllerParameterType type,
                                          const char* caller) const {
    for (const Parameter& p : parameters_) {
        if (!SameName(p.name, name)) continue;
        // A trigger reads like a bool.
        const bool fits = p.type == type ||
                          (type == AnimatorControllerParameterType::Bool &&
                           p.type == AnimatorControllerParameterType::Trigger && std::string_view(caller) == "GetBool");
        // SetBool also asks for a Bool but passes its own name, so it cannot raise a trigger and
        // bypass the count that SetTrigger keeps.
        if (fits) return &p;
        Warn(std::string(caller) + ":" + std::string(name), std::string(caller) + ": the parameter \"" +
                                                                std::string(name) + "\" is a " + TypeWord(p.type) +
                                                                ", not a " + TypeWord(type));
        return nullptr;
    }
    Warn(std::string(caller) + ":" + std::string(name),
         std::string(caller) + ": the parameter \"" + std::string(name) + "\" does not exist");
    return nullptr;
}

Animator::Parameter* Animator::Find(std::string_view name, AnimatorControllerParameterType type, const char* caller) {
    // Shares the const lookup; dropping const is allowed because this overload runs only on a
    // non-const animator.
    return const_cast<Parameter*>(static_cast<const Animator*>(this)->Find(name, type, caller));
}

// Ignores the type and logs nothing, so callers can probe for a parameter without the warning Find
// would give.
bool Animator::HasParameter(std::string_view name) const {
    for (const Parameter& p : parameters_)
        if (SameName(p.name, name)) return true;
    return false;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (Parameter* p = Find(name, AnimatorControllerParameterType::Bool, "SetBool")) p->boolValue = value;
}
bool Animator::GetBool(std::string_view name) const {
    const Parameter* p = Find(name, AnimatorControllerParameterType::Bool, "GetBool");
    return p && p->boolValue;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (Parameter* p = Find(name, AnimatorControllerParameterType::Int, "SetInteger")) p->intValue = value;
}
int Animator::GetInteger(std::string_view name) const {
    const Parameter* p = Find(name, AnimatorControllerParameterType::Int, "GetInteger");
    return p ? p->intValue : 0;
}
void Animator::SetFloat(std::string_view name, float value) {
    // Checked before the lookup, so a bad value is reported even when the parameter does not
    // exist.
    if (!std::isfinite(value)) {
        Warn("nan:" + std::string(name),
             "SetFloat: a value that is not a number for \"" + std::string(name) + "\" was ignored");
        return;
    }
    if (Parameter* p = Find(name, AnimatorControllerParameterType::Float, "SetFloat")) p->floatValue = value;
}
float Animator::GetFloat(std::string_view name) const {
    const Parameter* p = Find(name, AnimatorControllerParameterType::Float, "GetFloat");
    return p ? p->floatValue : 0.0f;
}
void Animator::SetTrigger(std::string_view name) {
    if (Parameter* p = Find(name, AnimatorControllerParameterType::Trigger, "SetTrigger")) {
        p->boolValue = true;
        // Counts calls, not changes of the flag: two calls before one LateUpdate add 2 here but
        // start a linked clip once. Lowering the flag leaves the count alone.
        ++p->fired;
    }
}
void Animator::ResetTrigger(std::string_view name) {
    if (Parameter* p = Find(name, AnimatorControllerParameterType::Trigger, "ResetTrigger")) p->boolValue = false;
}
// Gives 0 without a warning for an unknown name or a parameter that is not a trigger.
int Animator::TriggerCount(std::string_view name) const {
    for (const Parameter& p : parameters_)
        if (p.name == name && p.type == AnimatorControllerParameterType::Trigger) return p.fired;
    return 0;
}

// AddLayer accepts repeated names; the lowest index wins here.
int Animator::GetLayerIndex(std::string_view layerName) const {
    for (std::size_t i = 0; i < layers_.size(); ++i)
        if (layers_[i].name == layerName) return static_cast<int>(i);
    return -1;
}

std::string Animator::GetLayerName(int layerIndex) const {
    if (layerIndex < 0 || layerIndex >= layerCount()) return {};
    return layers_[static_cast<std::size_t>(layerIndex)].name;
}

void Animator::SetLayerWeight(int layerIndex, float weight) {
    if (layerIndex < 0 || layerIndex >= layerCount()) {
        Warn("layer:" + std::to_string(layerIndex), "SetLayerWeight: there is no layer " + std::to_string(layerIndex) +
                                                        " (" + std::to_string(layerCount()) + " layers)");
        return;
    }
    if (!std::isfinite(weight)) {
        Warn("nan-layer:" + std::to_string(layerIndex), "SetLayerWeight: a weight that is not a number was ignored");
        return;
    }
    if (layerIndex == 0) return;  // the base layer always weighs 1
    layers_[static_cast<std::size_t>(layerIndex)].weight = std::clamp(weight, 0.0f, 1.0f);
}

float Animator::GetLayerWeight(int layerIndex) const {
    if (layerIndex < 0 || layerIndex >= layerCount()) return 0.0f;
    return layers_[static_cast<std::size_t>(layerIndex)].weight;
}

AnimationClip* Animator::GetCurrentClip(int layerIndex) const {
    if (layerIndex < 0 || layerIndex >= layerCount()) return nullptr;
    return layers_[static_cast<std::size_t>(layerIndex)].playing;
}

void Animator::LateUpdate() {
    // A negative or non-finite speed counts as 0, so clips never run backwards. Even with a step
    // of 0, a fresh clip sends its events at time 0, since its span is then -1 to 0.
    const float dt = Time::deltaTime * (std::isfinite(speed) ? std::max(speed, 0.0f) : 0.0f);
    // Clips already running move on first, so one started below begins at time 0 next frame.
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        // Do not use this reference after FireEvents: an event method may call AddLayer, which can
        // move the vector's storage. The code below indexes `layers_` again for that reason.
        AnimatorLayer& layer = layers_[i];
        AnimationClip* clip = layer.playing;
        if (!clip) continue;
        const float from = layer.fresh ? -1.0f : layer.time;
        layer.fresh = false;
        float to = layer.time + dt;
        const float length = std::max(clip->length, 0.0f);
        // A clip that does not loop sends events only up to its length: at time 0.9 with a step of
        // 0.3 and length 1, the span is 0.9 to 1.0, and the layer is then emptied.
        if (to >= length && !clip->loop) {
            anim_detail::FireEvents(*clip, from, length, gameObject());
            // An event method may have disabled the animator, which empties the layer; the state
            // is touched only while the same clip still plays.
            if (layers_.size() > i && layers_[i].playing == clip) {
                layers_[i].playing = nullptr;
                layers_[i].time = 0;
            }
            continue;
        }
        // The length check keeps fmod from dividing by 0, which would give NaN. At time 0.9 with a
        // step of 0.3 and length 1, events in 0.9 to 1.0 go first, then those from 0 through 0.2.
        if (clip->loop && length > 0 && to >= length) {
            anim_detail::FireEvents(*clip, from, length, gameObject());
            to = std::fmod(to, length);
            anim_detail::FireEvents(*clip, -1.0f, to, gameObject());
        } else {
            anim_detail::FireEvents(*clip, from, to, gameObject());
        }
        if (layers_.size() > i && layers_[i].playing == clip) layers_[i].time = to;
    }
    // The state machine takes every raised trigger.
    if (triggerParameters_ == 0) return;
    for (Parameter& p : parameters_) {
        if (p.type != AnimatorControllerParameterType::Trigger || !p.boolValue) continue;
        // Lowered even when no clip is linked to the trigger.
        p.boolValue = false;
        for (const TriggerClip& tc : triggerClips_) {
            if (tc.trigger != p.name) continue;
            AnimatorLayer& layer = layers_[static_cast<std::size_t>(tc.layer)];
            // Replaces whatever the layer was playing, and the same clip starts over from 0. If
            // one trigger has two clips on one layer, the link added last wins.
            layer.playing = tc.clip;
            layer.time = 0;
            layer.fresh = true;
        }
    }
}

// Stops the clips but leaves parameters and weights as they are. `fresh` can stay, because an
// empty layer is skipped and each start sets it again.
void Animator::OnDisable() {
    for (AnimatorLayer& layer : layers_) {
        layer.playing = nullptr;
        layer.time = 0;
    }
}
