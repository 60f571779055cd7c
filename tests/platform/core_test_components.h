/*
 * Gives tests a component whose life can be checked afterwards. Awake, OnEnable, Start, OnDisable
 * and OnDestroy append the label and hook name to one shared log, so the order across several
 * objects can be compared; Update and FixedUpdate only raise counters. The log is a single list
 * for the process, so a test that compares it whole must begin with it empty.
 */
#pragma once
// Small components for the engine's own tests: each records the hooks it receives.
#include <string>
#include <vector>

#include "platform/core/world.h"

// Every hook of every Recorder, in the order they ran: "name.Hook".
std::vector<std::string>& HookLog();

class Recorder : public Component {
public:
    std::string label = "r";
    int updates = 0;
    int fixedUpdates = 0;
    Ref<GameObject> other;
    Ref<Recorder> peer;
    std::vector<Ref<GameObject>> list;
    int pings = 0;
    bool startBeforeOthers = false;

    void Awake() override { HookLog().push_back(label + ".Awake"); }
    void OnEnable() override { HookLog().push_back(label + ".OnEnable"); }
    void Start() override { HookLog().push_back(label + ".Start"); }
    void Update() override { ++updates; }
    void FixedUpdate() override { ++fixedUpdates; }
    void OnDisable() override { HookLog().push_back(label + ".OnDisable"); }
    void OnDestroy() override { HookLog().push_back(label + ".OnDestroy"); }
    int ExecutionOrder() const override { return startBeforeOthers ? -100 : 0; }

    void Ping() { ++pings; }
    // Shares its counter with Ping: one Ping and a PingWith(3) leave 4.
    void PingWith(int n) { pings += n; }

    template <class V>
    void reflect(V& v) {
        v.field("label", label);
        v.field("updates", updates);
        v.field("other", other);
        v.field("peer", peer);
        v.field("list", list);
        v.field("pings", pings);
        v.method("Ping", &Recorder::Ping);
        v.method("PingWith", &Recorder::PingWith);
    }
    BRAINROTS_COMPONENT(Recorder)
};
