#pragma once
// The plant-mode player's own actions on top of the third-person controller: the plant scene's
// trigger zones (brainrots offered for an ad, placed brainrots, drop points, the seed and sell
// shops, the grow area), what the hands hold (the weapon, one seed model or one brainrot model:
// taking one puts the others away), the animator's hold pose, the weapon put out and away and
// swung, and the skin offered for a rewarded video.
//
// The swing, the hit-box events and what the player wears work as for the steal-mode player and
// come from the same helpers (foundation/player_kit.h). What differs: nothing is put on before the
// first frame (no weapon, character or accessory), the weapon comes out by a button, the hold pose
// is "IsHold" with "Hold Layer", and changing the character also moves the seed holder.
#include <vector>

#include "ads/fwd.h"
#include "platform/anim/animator.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/render/render.h"
#include "steal/fwd.h"

class GameManagerPlant;

class PlayerControllerPlant : public Component {
public:
    Ref<Animator> animator;
    AnimationClip* attackClip = nullptr;
    Ref<WeaponCollider> weaponCollider;
    std::vector<Ref<GameObject>> Weapons;       // under weaponParent, by "CurrentWeapon"
    std::vector<Ref<GameObject>> playerModels;  // by character number
    std::vector<Avatar*> playerAvatars;         // per character, the animator's rig
    std::vector<Ref<Transform>> playerHands;    // hand bones; also indexed by "CurrentWeapon" for a held brainrot
    std::vector<Ref<GameObject>> seeds;         // under seedParent, one shown while a seed is held
    std::vector<Ref<GameObject>> playerAccessories;
    Material* playerMat = nullptr;
    std::vector<Texture*> kidTextures;
    Ref<GameObject> weaponParent;
    Ref<GameObject> attackButton;
    Ref<Transform> seedParent;
    Ref<Transform> brainrotParent;  // holder of the manager's hand models

    bool hasBrainlet = false;  // written by the manager
    bool hasWeapon = false;
    bool isInGrowTrigger = false;
    int attackLayerIndex = -1;
    int holdLayerIndex = -1;
    Coroutine attackRoutine;
    Ref<GameManagerPlant> gameManager;
    Ref<Ads_Manager> mediation;

    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    void OnClickWeapon();
    void Attack();
    void EnableWeaponCollider();
    void DisableWeaponCollider();
    void PickBrainRot();
    void DropBrainRot();
    void OnPlantHold();
    void OnPlantUnhold();
    void OnPress_HeroItem(int index);
    void ChangePlayerTextureWithCharacter(int index);
    void SelectAccessories(int index);
    void ChangeWeapon(int weaponId);
    void ChangePlayerCharacter(int index);

    template <class V>
    void reflect(V& v) {
        v.field("animator", animator);
        v.field("attackClip", attackClip);
        v.field("weaponCollider", weaponCollider);
        v.field("Weapons", Weapons);
        v.field("playerModels", playerModels);
        v.field("playerAvatars", playerAvatars);
        v.field("playerHands", playerHands);
        v.field("seeds", seeds);
        v.field("playerAccessories", playerAccessories);
        v.field("playerMat", playerMat);
        v.field("kidTextures", kidTextures);
        v.field("weaponParent", weaponParent);
        v.field("attackButton", attackButton);
        v.field("seedParent", seedParent);
        v.field("brainrotParent", brainrotParent);
        v.field("hasBrainlet", hasBrainlet);
        v.field("hasWeapon", hasWeapon);
        v.field("isInGrowTrigger", isInGrowTrigger);
        v.field("attackLayerIndex", attackLayerIndex);
        v.field("holdLayerIndex", holdLayerIndex);
        v.field("attackRoutine", attackRoutine);
        v.field("gameManager", gameManager);
        v.field("mediation", mediation);
        v.method("OnClickWeapon", &PlayerControllerPlant::OnClickWeapon);
        v.method("Attack", &PlayerControllerPlant::Attack);
        v.method("EnableWeaponCollider", &PlayerControllerPlant::EnableWeaponCollider);
        v.method("DisableWeaponCollider", &PlayerControllerPlant::DisableWeaponCollider);
        v.method("PickBrainRot", &PlayerControllerPlant::PickBrainRot);
        v.method("DropBrainRot", &PlayerControllerPlant::DropBrainRot);
        v.method("OnPlantHold", &PlayerControllerPlant::OnPlantHold);
        v.method("OnPlantUnhold", &PlayerControllerPlant::OnPlantUnhold);
        v.method("OnPress_HeroItem", &PlayerControllerPlant::OnPress_HeroItem);
        v.method("ChangePlayerTextureWithCharacter", &PlayerControllerPlant::ChangePlayerTextureWithCharacter);
        v.method("SelectAccessories", &PlayerControllerPlant::SelectAccessories);
        v.method("ChangeWeapon", &PlayerControllerPlant::ChangeWeapon);
        v.method("ChangePlayerCharacter", &PlayerControllerPlant::ChangePlayerCharacter);
    }
    BRAINROTS_COMPONENT(PlayerControllerPlant)

private:
    void SetHold(bool on);
};
