/*
 * Keeps one taken flag per slot and the lock state of the door. Awake sizes the flags from the
 * spawn points, so before it no slot can be reserved; the stealables of a rival house stand on the
 * points without setting any flag. TryUnlockHouse opens the door, and the trigger callbacks start
 * or cancel the single AutoClose timer that locks it again.
 */
#include "steal/house.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"

BRAINROTS_REGISTER_COMPONENT(House)

void House::Awake() { occupied.assign(brainletSpawnPoints.size(), false); }

void House::Start() {
    if (!playerHouse) SpawnStealables();
}

void House::SpawnStealables() {
    // With maxSpawnLimit 5, 8 slots and 4 models the limit is 4, and the count is drawn as 3 or 4,
    // since the upper bound of Range is exclusive.
    const int limit = std::min({maxSpawnLimit, slotCount(), static_cast<int>(BrainrotLists.size())});
    if (limit <= 0) return;
    // "From 3 to the limit": a limit below 3 is the count itself.
    const int count = limit < 3 ? limit : Random::Range(3, limit + 1);
    std::vector<Ref<Transform>> points = brainletSpawnPoints;
    const int n = static_cast<int>(points.size());
    // Shuffles a copy, so slot numbers keep their meaning; each position swaps with itself or a
    // later one.
    for (int i = 0; i < n; ++i)
        std::swap(points[static_cast<std::size_t>(i)], points[static_cast<std::size_t>(Random::Range(i, n))]);
    std::vector<Ref<GameObject>> models = BrainrotLists;
    for (int i = 0; i < count; ++i) {
        Transform* point = points[static_cast<std::size_t>(i)].get();
        if (!point) continue;
        if (models.empty()) break;
        const int pick = Random::Range(0, static_cast<int>(models.size()));
        GameObject* model = models[static_cast<std::size_t>(pick)].get();
        // A drawn entry leaves the copied list, so it is used at most once per house. An empty
        // entry or point uses up its turn, and fewer than `count` may appear.
        models.erase(models.begin() + pick);
        if (!model) continue;
        const Vector3 position = point->position();
        const Quaternion rotation = point->rotation();
        Instantiate(model, position, rotation, point);
    }
}

int House::GetFreePointIndex() {
    for (std::size_t i = 0; i < occupied.size(); ++i) {
        if (!occupied[i]) {
            occupied[i] = true;
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool House::HasFreePoint() const { return std::find(occupied.begin(), occupied.end(), false) != occupied.end(); }

bool House::IsPointFree(int index) const {
    return index >= 0 && index < static_cast<int>(occupied.size()) && !occupied[static_cast<std::size_t>(index)];
}

void House::FreePoint(int index) {
    if (index < 0 || index >= static_cast<int>(occupied.size())) return;
    occupied[static_cast<std::size_t>(index)] = false;
}

void House::TakePoint(int index) {
    if (index < 0 || index >= static_cast<int>(occupied.size())) return;
    occupied[static_cast<std::size_t>(index)] = true;
}

void House::TryUnlockHouse() {
    if (isUnlocked) return;
    isUnlocked = true;
    if (doorAnimator) doorAnimator->SetTrigger("Open");
    if (brainrotContainer) brainrotContainer->SetActive(true);
}

void House::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag("Player") || !isUnlocked) return;
    playerInside = true;
    // Coming back in time cancels the pending close: with a delay of 3, leaving and returning 2
    // seconds later keeps the house unlocked.
    if (closeRoutine.valid()) {
        StopCoroutine(closeRoutine);
        closeRoutine = Coroutine();
    }
}

void House::OnTriggerExit(Collider& other) {
    if (!other.CompareTag("Player") || !isUnlocked || playerHouse) return;
    playerInside = false;
    // A timer already running is kept, so a second exit neither restarts nor doubles it.
    if (!closeRoutine.IsRunning()) closeRoutine = StartCoroutine(AutoClose());
}

Sequence House::AutoClose() {
    co_await WaitForSeconds{autoCloseDelay};
    if (!playerInside) {
        if (doorAnimator) doorAnimator->SetTrigger("Close");
        Log::Info("🚪 Door closed automatically.");
    }
    closeRoutine = Coroutine();
    isUnlocked = false;
}
