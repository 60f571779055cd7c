#include "steal/player_ride_handler.h"

#include "platform/core/log.h"

BRAINROTS_REGISTER_COMPONENT(PlayerRideHandler)

namespace {

// The entry at `index` of a list that may be shorter than the rides, or none.
template <class T>
T* At(const std::vector<Ref<T>>& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return list[static_cast<std::size_t>(index)].get();
}

void SetShown(GameObject* go, bool shown) {
    if (go) go->SetActive(shown);
}

// Puts `model` exactly onto `place` (local position zero, no local rotation), its world scale
// kept. A place inside the model itself would make a loop: refused with a warning.
void SitOn(Transform* model, Transform* place) {
    for (Transform* p = place; p; p = p->parent()) {
        if (p == model) {
            Log::Warning("PlayerRideHandler: " + place->gameObject()->name + " lies inside " +
                         model->gameObject()->name + "; the model stays where it is");
            return;
        }
    }
    model->SetParent(place, true);
    model->set_localPosition({0, 0, 0});
    model->set_localRotation(Quaternion(1, 0, 0, 0));
}

}  // namespace

void PlayerRideHandler::Awake() { Instance = this; }

void PlayerRideHandler::StartRide(int index) {
    if (IsRiding()) {
        Log::Info("Already riding, pehle StopRide call karo.");
        return;
    }
    if (index < 0 || index >= static_cast<int>(playerRides.size())) return;
    currentIndex = index;
    SetShown(At(envRides, index), false);
    SetShown(At(playerRides, index), true);
    Transform* seat = At(seatPoints, index);
    if (seat && playerRoot) SitOn(playerRoot->transform(), seat);
    if (Animator* a = playerAnimator.get()) a->SetBool("isRiding", true);
    SetShown(ExitRideButton.get(), true);
    SetShown(PlayerFootParticles.get(), false);
}

void PlayerRideHandler::StopRide() {
    if (!IsRiding()) return;
    SetShown(At(playerRides, currentIndex), false);
    SetShown(At(envRides, currentIndex), true);
    if (playerRoot) SitOn(playerRoot->transform(), transform());
    if (Animator* a = playerAnimator.get()) a->SetBool("isRiding", false);
    currentIndex = -1;
    SetShown(ExitRideButton.get(), false);
    SetShown(PlayerFootParticles.get(), true);
}
