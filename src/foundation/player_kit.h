#pragma once
// What the two players do the same way (steal mode's PlayerController and plant mode's
// PlayerControllerPlant): the swing and its reset, the weapon hit box that the swing's animation
// events switch, and what the player wears (weapon model, character, accessory, the skin that a
// rewarded video gives). Free functions over the player's own fields, which both players name
// alike, so neither player builds on the other; what differs stays in each player.
//
// Indexes come from the preference store ("CurrentWeapon", "CurrentAccessory") and from buttons:
// each is checked against its array before anything is hidden. Outside it the player keeps what
// it shows, and a warning names the player and the array.
#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/render/render.h"

namespace player_kit {

void Show(const Ref<GameObject>& go, bool on);
void SetLayerWeight(Animator* animator, int layerIndex, float weight);

// Whether `index` names one of `size` entries; when not, a warning from `who` naming `what`.
bool Inside(std::size_t size, int index, const Component& who, std::string_view what);

// The swing: a running reset is stopped, the attack layer weighted 1, "AttackTrigger" fired, and a
// new reset (stored in `attackRoutine`) waits the clip's length in scaled time, then sets the
// layer's weight back to 0. Every press restarts it; there is no cooldown. The hit box follows the
// clip's events, not this.
void Attack(Component& owner, const Ref<Animator>& animator, int attackLayer, const AnimationClip* clip,
            Coroutine& attackRoutine);

// The clip's events "EnableWeaponCollider" / "DisableWeaponCollider".
template <class HitBox>
void SwitchHitBox(const Ref<HitBox>& hitBox, bool on) {
    HitBox* box = hitBox.get();
    if (!box) return;
    if (on) box->EnableCollider();
    else box->DisableCollider();
}

// Every weapon model hidden, then `Weapons`[weaponId] shown.
template <class Player>
bool ChangeWeapon(Player& p, int weaponId) {
    if (!Inside(p.Weapons.size(), weaponId, p, "weapon")) return false;
    for (const Ref<GameObject>& w : p.Weapons) Show(w, false);
    Show(p.Weapons[static_cast<std::size_t>(weaponId)], true);
    return true;
}

// Only character `index` shown, its rig on the animator, and the weapon holder moved into its hand
// keeping its local pose (it takes the same place in the new hand). False when `index` is outside
// the characters, their rigs or their hands.
template <class Player>
bool ChangePlayerCharacter(Player& p, int index) {
    if (!Inside(p.playerModels.size(), index, p, "character") ||
        !Inside(p.playerAvatars.size(), index, p, "character rig") || !Inside(p.playerHands.size(), index, p, "hand"))
        return false;
    const auto i = static_cast<std::size_t>(index);
    for (const Ref<GameObject>& m : p.playerModels) Show(m, false);
    Show(p.playerModels[i], true);
    if (Animator* a = p.animator.get()) a->avatar = p.playerAvatars[i];
    if (p.weaponParent && p.playerHands[i]) p.weaponParent->transform()->SetParent(p.playerHands[i].get(), false);
    return true;
}

// 14 to 17 put on the skin `kidTextures`[index - 14] and show no accessory; any other index shows
// `playerAccessories`[index] and leaves the rest as it is.
template <class Player>
void SelectAccessories(Player& p, int index) {
    if (index >= 14 && index <= 17) {
        const int skin = index - 14;
        if (p.playerMat && Inside(p.kidTextures.size(), skin, p, "skin"))
            p.playerMat->set_mainTexture(p.kidTextures[static_cast<std::size_t>(skin)]);
        return;
    }
    if (Inside(p.playerAccessories.size(), index, p, "accessory"))
        Show(p.playerAccessories[static_cast<std::size_t>(index)], true);
}

// The rewarded skin: character 0 (as ChangePlayerCharacter(0)) wearing `kidTextures`[index]. The
// skin is not saved.
template <class Player>
void ChangePlayerTextureWithCharacter(Player& p, int index) {
    if (!Inside(p.kidTextures.size(), index, p, "skin")) return;
    ChangePlayerCharacter(p, 0);
    if (p.playerMat) p.playerMat->set_mainTexture(p.kidTextures[static_cast<std::size_t>(index)]);
}

// The skin button: a rewarded video whose reward puts skin `index` on. Nothing without an ad
// manager. The reward may come after the player is gone: the callback holds it weakly.
template <class Player, class Mediation>
void OnPress_HeroItem(Player& p, Mediation* mediation, int index) {
    if (!mediation) return;
    Ref<Player> self(&p);
    mediation->ShowRewardedVideo(typename Mediation::RewardUserDelegate(std::function<void()>([self, index] {
        if (Player* player = self.get()) player->ChangePlayerTextureWithCharacter(index);
    })));
}

}  // namespace player_kit
