#pragma once
// The steal-mode player's own actions on top of the third-person controller: the trigger zones it
// walks into (which show the matching buttons and tell the manager what the player stands at),
// the carrying pose, the weapon swing, and the weapon, character, accessory and skin it wears.
#include <vector>

#include "ads/fwd.h"
#include "platform/anim/animator.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/render/render.h"
#include "steal/weapon_collider.h"

class GameManagerSteal;

class PlayerController : public Component {
public:
    Ref<Animator> animator;
    AnimationClip* attackClip = nullptr;
    Ref<WeaponCollider> weaponCollider;
    std::vector<Ref<GameObject>> Weapons;            // by weapon number ("CurrentWeapon")
    std::vector<Ref<GameObject>> playerModels;       // by character number
    std::vector<Ref<Transform>> playerHands;         // per character, where the weapon holder hangs
    std::vector<Avatar*> playerAvatars;              // per character, the animator's rig
    std::vector<Ref<GameObject>> playerAccessories;  // by accessory number ("CurrentAccessory")
    Material* playerMat = nullptr;
    std::vector<Texture*> kidTextures;
    Ref<GameObject> weaponParent;
    bool hasBrainlet = false;
    int attackLayerIndex = -1;
    int pickLayerIndex = -1;
    Coroutine attackRoutine;
    Ref<GameManagerSteal> gameManager;
    Ref<Ads_Manager> mediation;

    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    void Attack();
    void EnableWeaponCollider();
    void DisableWeaponCollider();
    void PickBrainRot();
    void DropBrainRot();
    void ChangeWeapon(int weaponId);
    void ChangePlayerCharacter(int index);
    void SelectAccessories(int index);
    void OnPress_HeroItem(int index);
    void ChangePlayerTextureWithCharacter(int index);

    template <class V>
    void reflect(V& v) {
        v.field("animator", animator);
        v.field("attackClip", attackClip);
        v.field("weaponCollider", weaponCollider);
        v.field("Weapons", Weapons);
        v.field("playerModels", playerModels);
        v.field("playerHands", playerHands);
        v.field("playerAvatars", playerAvatars);
        v.field("playerAccessories", playerAccessories);
        v.field("playerMat", playerMat);
        v.field("kidTextures", kidTextures);
        v.field("weaponParent", weaponParent);
        v.field("hasBrainlet", hasBrainlet);
        v.field("attackRoutine", attackRoutine);
        v.field("attackLayerIndex", attackLayerIndex);
        v.field("pickLayerIndex", pickLayerIndex);
        v.field("gameManager", gameManager);
        v.field("mediation", mediation);
        v.method("Attack", &PlayerController::Attack);
        v.method("EnableWeaponCollider", &PlayerController::EnableWeaponCollider);
        v.method("DisableWeaponCollider", &PlayerController::DisableWeaponCollider);
        v.method("PickBrainRot", &PlayerController::PickBrainRot);
        v.method("DropBrainRot", &PlayerController::DropBrainRot);
        v.method("ChangeWeapon", &PlayerController::ChangeWeapon);
        v.method("ChangePlayerCharacter", &PlayerController::ChangePlayerCharacter);
        v.method("SelectAccessories", &PlayerController::SelectAccessories);
        v.method("OnPress_HeroItem", &PlayerController::OnPress_HeroItem);
        v.method("ChangePlayerTextureWithCharacter", &PlayerController::ChangePlayerTextureWithCharacter);
    }
    BRAINROTS_COMPONENT(PlayerController)

private:
    void ShowRideOffer(Collider& zone);
};
