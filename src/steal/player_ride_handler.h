#pragma once
// Seats the player's model on a ride and takes it off again. The rides stand in the scene
// (`envRides`); the player carries a model of each (`playerRides`) with a seat (`seatPoints`),
// all three by ride number. While riding, the scene ride is hidden, the carried one shown, the
// player's model sits on its seat, the exit button shows and the foot effect hides.
#include <vector>

#include "platform/anim/animator.h"
#include "platform/core/game_object.h"

class PlayerRideHandler : public Component {
public:
    static inline Ref<PlayerRideHandler> Instance;  // the last one created

    Ref<GameObject> playerRoot;
    Ref<Animator> playerAnimator;  // bool "isRiding"
    std::vector<Ref<GameObject>> envRides;
    std::vector<Ref<GameObject>> playerRides;  // decides which ride numbers exist
    std::vector<Ref<Transform>> seatPoints;
    int currentIndex = -1;           // -1: not riding
    Ref<GameObject> ExitRideButton;  // its click calls StopRide
    Ref<GameObject> PlayerFootParticles;

    void Awake() override;

    bool IsRiding() const { return currentIndex != -1; }
    void StartRide(int index);
    void StopRide();

    template <class V>
    void reflect(V& v) {
        v.field("playerRoot", playerRoot);
        v.field("playerAnimator", playerAnimator);
        v.field("envRides", envRides);
        v.field("playerRides", playerRides);
        v.field("seatPoints", seatPoints);
        v.field("currentIndex", currentIndex);
        v.field("ExitRideButton", ExitRideButton);
        v.field("PlayerFootParticles", PlayerFootParticles);
        v.method("StartRide", &PlayerRideHandler::StartRide);
        v.method("StopRide", &PlayerRideHandler::StopRide);
    }
    static void reflectStatic(Reflector& r) { r.field("Instance", Instance); }
    BRAINROTS_COMPONENT(PlayerRideHandler)
};
