#pragma once
// The steal scene's alarm: a theft plays the alarm sound and sends every guard toward the place
// where it happened.
#include "platform/core/component.h"
#include "platform/core/math.h"

class AlarmManager : public Component {
public:
    static inline Ref<AlarmManager> Instance;  // set when created; the last one created wins

    void Awake() override;
    void TriggerAlarm(Vector3 location);

    template <class V>
    void reflect(V&) {}
    static void reflectStatic(Reflector& r) { r.field("Instance", Instance); }
    BRAINROTS_COMPONENT(AlarmManager)
};
