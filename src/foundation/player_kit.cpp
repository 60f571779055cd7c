/*
 * Holds the player helpers that need no template: showing objects, weighting an animator layer,
 * checking an index and running the swing. Attack raises the layer and starts ResetAttack, which
 * lowers it again; the caller keeps the coroutine handle between presses.
 */
#include "foundation/player_kit.h"

#include <string>

#include "platform/core/log.h"

namespace player_kit {

namespace {

// Waits one swing, then unweights the attack layer. Owned by the player, so it ends with it.
Sequence ResetAttack(Ref<Animator> animator, int attackLayer, float seconds) {
    co_await WaitForSeconds{seconds};
    SetLayerWeight(animator.get(), attackLayer, 0);
}

}  // namespace

void Show(const Ref<GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

void SetLayerWeight(Animator* animator, int layerIndex, float weight) {
    if (animator && layerIndex >= 0) animator->SetLayerWeight(layerIndex, weight);
}

bool Inside(std::size_t size, int index, const Component& who, std::string_view what) {
    // The sign is tested before the cast, as -1 would become a huge size_t.
    if (index >= 0 && static_cast<std::size_t>(index) < size) return true;
    Log::Warning(who.componentType().name + ": there is no " + std::string(what) + " " + std::to_string(index) +
                 " (it has " + std::to_string(size) + "); what the player shows stays as it is");
    return false;
}

void Attack(Component& owner, const Ref<Animator>& animator, int attackLayer, const AnimationClip* clip,
            Coroutine& attackRoutine) {
    // With a 1 s clip pressed again at 0.6 s, the old reset would drop the layer 0.4 s into the
    // new swing.
    if (attackRoutine.IsRunning()) owner.StopCoroutine(attackRoutine);
    attackRoutine = Coroutine();
    SetLayerWeight(animator.get(), attackLayer, 1);
    if (Animator* a = animator.get()) a->SetTrigger("AttackTrigger");
    attackRoutine = owner.StartCoroutine(ResetAttack(animator, attackLayer, clip ? clip->length : 0.0f));
}

}  // namespace player_kit
