/*
 * Three independent components that advance in their per-frame callbacks. Animation arms a clip in
 * Begin, and its Update moves the time and passes the stretch just covered to
 * anim_detail::FireEvents. UIAnimation only counts time, and LookAtConstraint computes a rotation
 * from its sources in LateUpdate. Event handlers may call back into Animation, so its Update
 * checks the playing clip again after firing.
 */
#include "platform/anim/animation.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

BRAINROTS_REGISTER_COMPONENT(Animation)
BRAINROTS_REGISTER_COMPONENT(UIAnimation)
BRAINROTS_REGISTER_COMPONENT(LookAtConstraint)

namespace {
std::string ObjectName(const Component* c) { return c->gameObject() ? c->gameObject()->name : c->name; }

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

// ---- legacy clips ----

bool Animation::Begin(AnimationClip* c) {
    if (!isActiveAndEnabled()) return false;
    playing_ = c;
    isPlaying_ = true;
    // Makes the first Update open its event window at -1 instead of 0, so that an event at time 0
    // falls inside it.
    fresh_ = true;
    time_ = 0;
    return true;
}

bool Animation::Play() {
    if (!clip) {
        Log::Warning("Animation '" + ObjectName(this) + "': Play has no default clip to play");
        return false;
    }
    return Begin(clip);
}

bool Animation::Play(const std::string& clipName) {
    AnimationClip* c = GetClip(clipName);
    if (!c) {
        Log::Warning("Animation '" + ObjectName(this) + "': there is no clip \"" + clipName + "\" to play");
        return false;
    }
    return Begin(c);
}

void Animation::Stop() {
    playing_ = nullptr;
    isPlaying_ = false;
    time_ = 0;
}

void Animation::AddClip(AnimationClip* added) {
    if (!added || std::find(clips.begin(), clips.end(), added) != clips.end()) return;
    clips.push_back(added);
}

AnimationClip* Animation::GetClip(const std::string& clipName) const {
    // The list is searched before the default clip, and the first match wins. Null entries are
    // possible because `clips` is a public field.
    for (AnimationClip* c : clips)
        if (c && c->name == clipName) return c;
    if (clip && clip->name == clipName) return clip;
    return nullptr;
}

int Animation::GetClipCount() const {
    int n = 0;
    for (AnimationClip* c : clips)
        if (c) ++n;
    // The default clip counts only when the list lacks it: clips {a, null, b} with default c give
    // 3, with default a 2.
    if (clip && std::find(clips.begin(), clips.end(), clip) == clips.end()) ++n;
    return n;
}

void Animation::OnEnable() {
    if (playAutomatically && clip) Begin(clip);
}

void Animation::OnDisable() { Stop(); }

void Animation::Update() {
    AnimationClip* c = playing_;
    if (!c) return;
    // A negative or non-finite speed counts as 0: the clip stays playing but its time stands
    // still.
    const float dt = Time::deltaTime * (std::isfinite(speed) ? std::max(speed, 0.0f) : 0.0f);
    const float from = fresh_ ? -1.0f : time_;
    fresh_ = false;
    const float length = std::max(c->length, 0.0f);
    float to = time_ + dt;
    if (to >= length && !c->loop) {
        // The window ends at the clip's length, not at the overshoot: length 1.0, time 0.95 and a
        // step of 0.1 fire 0.95 to 1.0. Stop is skipped if a handler has started another clip
        // meanwhile.
        anim_detail::FireEvents(*c, from, length, gameObject());
        if (playing_ == c) Stop();
        return;
    }
    // A wrap fires two windows. With length 1.0, time 0.9 and a step of 0.3, `to` is 1.2: events
    // from 0.9 to 1.0 go first, then those from the start to 0.2, and the time becomes 0.2. The
    // length > 0 test keeps fmod from dividing by zero.
    if (c->loop && length > 0 && to >= length) {
        anim_detail::FireEvents(*c, from, length, gameObject());
        to = std::fmod(to, length);
        anim_detail::FireEvents(*c, -1.0f, to, gameObject());
    } else {
        anim_detail::FireEvents(*c, from, to, gameObject());
    }
    // A handler that stopped the clip or switched to another has already set time_, which must not
    // be overwritten.
    if (playing_ == c) time_ = to;
}

// ---- UI animation ----

void UIAnimation::OnEnable() {
    isPlaying_ = true;
    time_ = 0;
}

void UIAnimation::OnDisable() {
    isPlaying_ = false;
    time_ = 0;
}

void UIAnimation::Update() {
    if (!isPlaying_) return;
    // Interface animations run on unscaled time, so they go on while a game is paused.
    time_ += Time::unscaledDeltaTime;
    if (loop) {
        if (duration > 0 && time_ >= duration) time_ = std::fmod(time_, duration);
    } else if (!(time_ < duration)) {
        // The time rests at the end until the component is disabled or enabled again; a duration
        // of 0 ends at the first Update.
        time_ = std::max(duration, 0.0f);
        isPlaying_ = false;
    }
}

// ---- look-at constraint ----

void LookAtConstraint::WarnOnce(const std::string& key, const std::string& text) {
    // One warning per key for the component's life. The three methods that check weights share
    // "nan-weight", so together they warn once.
    if (std::find(warned_.begin(), warned_.end(), key) != warned_.end()) return;
    warned_.push_back(key);
    Log::Warning("LookAtConstraint '" + ObjectName(this) + "': " + text);
}

int LookAtConstraint::AddSource(const ConstraintSource& source) {
    if (!std::isfinite(source.weight)) {
        WarnOnce("nan-weight", "a source weight that is not a number was ignored");
        return -1;
    }
    sources_.push_back(source);
    return static_cast<int>(sources_.size()) - 1;
}

void LookAtConstraint::RemoveSource(int index) {
    if (index < 0 || index >= sourceCount()) {
        WarnOnce("remove-range", "RemoveSource: index " + std::to_string(index) + " is out of range");
        return;
    }
    // Later sources move down by one, so indices returned earlier by AddSource may now name a
    // different source.
    sources_.erase(sources_.begin() + index);
}

ConstraintSource LookAtConstraint::GetSource(int index) const {
    if (index < 0 || index >= sourceCount()) return {};
    return sources_[static_cast<std::size_t>(index)];
}

void LookAtConstraint::SetSource(int index, const ConstraintSource& source) {
    if (index < 0 || index >= sourceCount()) {
        WarnOnce("set-range", "SetSource: index " + std::to_string(index) + " is out of range");
        return;
    }
    if (!std::isfinite(source.weight)) {
        WarnOnce("nan-weight", "a source weight that is not a number was ignored");
        return;
    }
    sources_[static_cast<std::size_t>(index)] = source;
}

void LookAtConstraint::SetSources(const std::vector<ConstraintSource>& sources) {
    // Every weight is checked before the assignment, so one bad weight leaves the old list whole.
    for (const ConstraintSource& s : sources)
        if (!std::isfinite(s.weight)) {
            WarnOnce("nan-weight", "a source weight that is not a number was ignored");
            return;
        }
    sources_ = sources;
}

void LookAtConstraint::LateUpdate() {
    // Written as !(weight > 0) so that a NaN weight is turned away too.
    if (!constraintActive || locked || !(weight > 0)) return;
    Vector3 centre{0, 0, 0};
    float total = 0;
    for (const ConstraintSource& s : sources_) {
        Transform* t = s.sourceTransform.get();
        if (!t || !(s.weight > 0)) continue;
        centre += t->position() * s.weight;
        total += s.weight;
    }
    if (!(total > 0)) return;
    // Weighted mean: sources at x = 0 (weight 1) and x = 4 (weight 3) give 12 / 4 = 3. Skipped
    // sources add to neither sum.
    centre /= total;
    Transform* self = transform();
    const Vector3 direction = centre - self->position();
    if (!Finite(direction)) {
        WarnOnce("nan", "a source position that is not a number was ignored");
        return;
    }
    if (glm::length(direction) < 1e-5f) {
        WarnOnce("self", "the sources lie at the object's own position: there is no direction to look in");
        return;
    }
    const Quaternion aim = LookRotation(direction, Axes::up);
    const float w = std::min(weight, 1.0f);
    // The blend starts from the current rotation each frame, so a partial weight adds up: at 0.5,
    // with nothing else turning the object and the sources still, half the angle remains after one
    // frame and a quarter after two.
    self->set_rotation(w >= 1.0f ? aim : glm::normalize(glm::slerp(self->rotation(), aim, w)));
}
