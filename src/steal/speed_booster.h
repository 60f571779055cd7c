#pragma once
// The sprint boost: after its rewarded ad the player sprints for `boostDuration` seconds of game
// time whatever the sprint button says. A new activation restarts the full period.
#include "platform/core/component.h"
#include "steal/player_input_state.h"

class SpeedBooster : public Component {
public:
    static inline Ref<SpeedBooster> Instance;  // the first one; a later one removes its own object

    Ref<PlayerInputState> inputs;  // scene data, else the first one found when created
    float boostDuration = 30;
    Coroutine boostRoutine;  // the running boost, or none

    void Awake() override;
    void OnDisable() override;

    void ActivateBoost();
    bool IsBoosting() const { return boostRoutine.IsRunning(); }

    template <class V>
    void reflect(V& v) {
        v.field("inputs", inputs);
        v.field("boostDuration", boostDuration);
        v.field("boostRoutine", boostRoutine);
        v.field("boosting", boosting_);
        v.method("ActivateBoost", &SpeedBooster::ActivateBoost);
    }
    static void reflectStatic(Reflector& r) { r.field("Instance", Instance); }
    BRAINROTS_COMPONENT(SpeedBooster)

private:
    Sequence BoostRoutine();
    void EndBoost();
    bool boosting_ = false;
    Ref<PlayerInputState> boosted_;  // the input state the running boost forces
};
