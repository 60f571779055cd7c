/*
 * Passes the place of a theft to the guards that are active at that moment, through an Instance
 * that Awake sets for callers elsewhere. Without a sounds manager the guards are still alerted.
 */
#include "steal/alarm_manager.h"

#include "foundation/sounds_manager.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "steal/ai_controller.h"

BRAINROTS_REGISTER_COMPONENT(AlarmManager)

void AlarmManager::Awake() { Instance = this; }

void AlarmManager::TriggerAlarm(Vector3 location) {
    Log::Info("ALARMMMMMMM!");
    if (SoundsManager* sounds = SoundsManager::instance.get()) sounds->PlaySound(sounds->alarmSound);
    // The guards are gathered first: a guard's answer may change the scene.
    std::vector<Ref<AIController>> guards;
    for (AIController* guard : FindObjectsOfType<AIController>())
        if (guard->isActiveAndEnabled()) guards.emplace_back(guard);
    // Each reference is resolved again just before its call, so a guard destroyed by an earlier
    // one's answer is skipped.
    for (const Ref<AIController>& guard : guards)
        if (AIController* g = guard.get()) g->OnAlarmTriggered(location);
}
