#pragma once
// Legacy clip playback, the UI-animation component and the look-at constraint.
//
// Animation plays one clip at a time from its list: Play starts a clip from its beginning, its
// time runs with the scaled frame time, a clip that does not loop stops at its end (isPlaying
// false again) and a looping one wraps. Events of the clip are sent to the components of the
// object, as the animator does. Disabling the component stops it; when enabled with
// playAutomatically, it plays its default clip.
//
// UIAnimation plays the animation configured on it while it is enabled (and its object active),
// and stops when disabled: the game only switches it on and off.
//
// LookAtConstraint turns its object, after the frame's Updates, so that its forward axis points
// at the weighted centre of its sources, blended with the current rotation by `weight`. A centre
// at the object's own position (no direction to look in), or one that is not a number, logs one
// warning and leaves the rotation as it is.
#include <string>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/core/game_object.h"

class Animation : public Component {
public:
    AnimationClip* clip = nullptr;      // the default clip
    std::vector<AnimationClip*> clips;  // every clip it can play (the default one counts too)
    bool playAutomatically = true;
    float speed = 1.0f;

    // The default clip from its start; false (with a warning) when there is none, and false
    // without one while the component is not active and enabled.
    bool Play();
    // The clip of that name from `clips` or the default clip.
    bool Play(const std::string& clipName);
    void Stop();
    bool isPlaying() const { return playing_ != nullptr; }
    bool IsPlaying(const std::string& clipName) const { return playing_ && playing_->name == clipName; }
    float time() const { return time_; }
    AnimationClip* playingClip() const { return playing_; }
    void AddClip(AnimationClip* added);
    AnimationClip* GetClip(const std::string& clipName) const;
    int GetClipCount() const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    template <class V>
    void reflect(V& v) {
        v.field("clip", clip);
        v.field("clips", clips);
        v.field("playAutomatically", playAutomatically);
        v.field("speed", speed);
        v.field("isPlaying", isPlaying_);
        v.field("playingClip", playing_);
        v.field("time", time_);
        v.method("Play", &Animation::PlayDefault);
        v.method("Stop", &Animation::Stop);
    }
    BRAINROTS_COMPONENT(Animation)

private:
    void PlayDefault() { Play(); }
    bool Begin(AnimationClip* c);

    AnimationClip* playing_ = nullptr;
    bool isPlaying_ = false;
    bool fresh_ = false;
    float time_ = 0;
};

class UIAnimation : public Component {
public:
    std::string animationName;  // what the designer configured (scene data)
    float duration = 1.0f;      // seconds of one run
    bool loop = true;           // a looping one plays for as long as it is enabled

    bool isPlaying() const { return isPlaying_; }
    float time() const { return time_; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    template <class V>
    void reflect(V& v) {
        v.field("animationName", animationName);
        v.field("duration", duration);
        v.field("loop", loop);
        v.field("isPlaying", isPlaying_);
        v.field("time", time_);
    }
    BRAINROTS_COMPONENT(UIAnimation)

private:
    bool isPlaying_ = false;
    float time_ = 0;
};

struct ConstraintSource {
    Ref<Transform> sourceTransform;
    float weight = 1.0f;

    template <class V>
    void reflect(V& v) {
        v.field("sourceTransform", sourceTransform);
        v.field("weight", weight);
    }
};

class LookAtConstraint : public Component {
public:
    bool constraintActive = false;
    float weight = 1.0f;  // 0..1: how far the object turns toward the sources
    bool locked = false;  // true: the constraint holds the rotation it has and does not turn it

    int sourceCount() const { return static_cast<int>(sources_.size()); }
    // Returns the new source's index; a weight that is not a number is refused (-1).
    int AddSource(const ConstraintSource& source);
    void RemoveSource(int index);
    ConstraintSource GetSource(int index) const;
    void SetSource(int index, const ConstraintSource& source);
    void SetSources(const std::vector<ConstraintSource>& sources);
    void GetSources(std::vector<ConstraintSource>& out) const { out = sources_; }

    void LateUpdate() override;

    template <class V>
    void reflect(V& v) {
        v.field("constraintActive", constraintActive);
        v.field("weight", weight);
        v.field("locked", locked);
        v.field("sources", sources_);
    }
    BRAINROTS_COMPONENT(LookAtConstraint)

private:
    void WarnOnce(const std::string& key, const std::string& text);
    std::vector<ConstraintSource> sources_;
    std::vector<std::string> warned_;
};
