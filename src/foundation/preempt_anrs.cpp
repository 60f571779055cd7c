/*
 * Drives the Java class ANRSupervisor through static calls: Start creates and starts it, and the
 * test button starts it again before requesting a test ANR.
 */
#include "foundation/preempt_anrs.h"

#include "platform/core/world.h"
#include "platform/device/class_bridge.h"

BRAINROTS_REGISTER_COMPONENT(PreemptANRs)

void PreemptANRs::Start() {
    DontDestroyOnLoad(gameObject());
    AndroidJavaClass supervisor("ANRSupervisor");
    supervisor.CallStatic("create");
    supervisor.CallStatic("start");
}

void PreemptANRs::OnTestButtonClicked() {
    AndroidJavaClass supervisor("ANRSupervisor");
    supervisor.CallStatic("start");
    supervisor.CallStatic("generateANROnMainThreadTEST");
}
