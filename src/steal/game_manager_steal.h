#pragma once
// The manager of the steal scene "Gameplay": the hub that the houses, the shop, the walking and
// owned brainrots and the player's zones call. It keeps the coin label in step with "Cash", shows
// messages, runs the scene-wide buttons and the house contents save.
#include <string>
#include <vector>

#include "ads/fwd.h"
#include "foundation/fwd.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/render/render.h"
#include "platform/ui/ui.h"
#include "steal/brainlet_for_purchase.h"
#include "steal/brainrot_steal.h"
#include "steal/game_mode.h"
#include "steal/house.h"
#include "steal/path_draw.h"

class PlayerController;

class GameManagerSteal : public Component {
public:
    static inline GameMode CurrentMode = GameMode::Brainrot;
    static inline Ref<GameManagerSteal> instance;
    // What the player reads when the house has no free slot.
    static constexpr const char* NoSlotMessage =
        "There is no slot Available in your House\r\n\r\nSell some Brainrots to free up slots";

    Material* floorMat = nullptr;
    std::vector<Texture*> floorTexture;
    Ref<GameObject> environment;
    Ref<Transform> playerSpawnPos;
    std::vector<Ref<House>> Houses;
    Ref<House> playerHouse;
    std::vector<Ref<GameObject>> playerBrainlets;          // owned models, by brainrot id
    std::vector<Ref<GameObject>> playerStealBrainlets;     // carried models on the player, by id
    std::vector<Ref<GameObject>> playerPurchasedBrainlet;  // walking models, by id
    Ref<GameObject> player;
    Ref<PlayerController> playerController;
    Ref<GameObject> playerCam;
    Ref<GameObject> playerControls;
    Ref<GameObject> selectionCam;
    int currenttriggeredHouse = -1;
    int currenttriggeredBrainrot = -1;
    int currentTriggeredPlayerBrainrot = -1;
    int currentTriggeredStealBrainrot = -1;
    int currentTriggeredWeapon = -1;
    Ref<BrainletForPurchase> currentBrainlet;
    Ref<PlayerBrainrot> playerBrainlet;
    Ref<BrainrotSteal> stealBrainlet;
    Ref<GameObject> purchaseHouseButton;
    Ref<GameObject> purchaseBrairotButton;
    Ref<GameObject> sellBrairotButton;
    Ref<GameObject> collectBrairotCashButton;
    Ref<GameObject> stealBrairotButton;
    Ref<GameObject> lockHouseButton;
    Ref<GameObject> unlockHouseButton;
    Ref<GameObject> pausePanel;
    Ref<GameObject> weaponPanel;
    Ref<GameObject> loadingPanel;
    Ref<GameObject> rewardButton;
    Ref<GameObject> girlRewardButton;
    Ref<GameObject> speedBoosterButton;
    Ref<GameObject> playerRideButton;
    Ref<GameObject> coinAttractPanel;
    Ref<GameObject> itemChangePanel;
    Ref<Text> coinsText;
    Ref<GameObject> MessagePanel;
    Ref<Text> MessageText;
    Ref<Ads_Manager> mediation;
    Ref<PathDraw> pathDraw;

    void Awake() override;
    void Start() override;
    // The house contents must be loaded before anything else of the scene reserves a slot.
    int ExecutionOrder() const override { return -100; }

    // ---- coins, messages, scene-wide buttons ----
    void UpdateCoins();
    void AddCoins(int amount);
    void SubtractCoins(int amount);
    std::string FormatPrice(int value);
    void ShowMessage(std::string message);
    void OnPress_Pause();
    void OnPress_Home();
    void ControlsOn();
    void OnPress_BackHouse();
    void LockPlayerHouse();
    void UnlockPlayerHouse();

    // ---- houses and the house contents save ----
    void LoadBrainrots();
    void SaveBrainrotData(int id, int slotIndex);
    void RemoveBrainrotData(int id, int slotIndex);
    void OnPress_UnlockHouse();
    void UnlockHouse();
    // The preference key of the house contents of the current variant.
    static std::string HouseContentsKey();

    // ---- the conveyor shop ----
    void OnPress_BuyBrainrot();

    // ---- owned brainrots ----
    // Places an owned brainrot into a reserved slot of the player's house and records it.
    void AddBrainrotInHouse(int assignedSlot, int brainrotId);
    // The same, for a brainrot whose record is already in the house contents (restored by the
    // load, or recorded when it was bought).
    void AddBrainrotInHouse(int assignedSlot, int brainrotId, bool alreadyRecorded);
    // Sends a walking brainrot of `id` to the reserved `slot` of the player's house and records it
    // there at once: a walker that never arrives (the scene left, a blocked path) is not lost.
    void SendWalkerToSlot(GameObject& walker, int id, int slot);
    void CollectCash();
    void SellBrainrot();

    // ---- rewards, unlocks and the item panel ----
    void OnPress_GetCoins();
    void OnPress_GetCoinsRewarded();
    void OnPress_DoubleReward();
    void DoubleReward();
    void OnPress_changerFloor(int floorNum);
    void FloorChanged();
    void OnPress_ModeChange(int modeNum);
    void OnPress_GetWeapon();
    void GetWeapon();
    void OnPress_GetSpecificWeapon(int weaponNum);
    void GetSpecificWeapon(int weaponNum);
    void On_GetBrainrot(int objNum);
    void UnlockObject(int objectNum);
    void On_GetCar(int objNum);
    void UnlockCar(int objectNum, int car);
    void OnPress_Selection();
    void OnPress_SaveSelection();
    // Whether `id` names a walking model of `playerPurchasedBrainlet`.
    bool HasWalkingModel(int id) const;
    // A rewarded brainrot going home: reserves the lowest free slot of the player's house and sends
    // the walking model of `id` there from `from`. None when the id has no walking model (an error
    // line; no slot reserved) or the house is full (the no-slot message).
    GameObject* SendRewardedWalker(int id, const Transform& from);

    // ---- stealing, carrying home and getting caught ----
    void OnPress_StealBrainrot();
    void DropBrainrot();
    // Right after a guard's or the guardian's hit: true when a carried brainrot was taken back.
    bool OnPlayerCaughtWhileCarryingStolenBrainrot();

    template <class V>
    void reflect(V& v) {
        v.field("floorMat", floorMat);
        v.field("floorTexture", floorTexture);
        v.field("environment", environment);
        v.field("playerSpawnPos", playerSpawnPos);
        v.field("Houses", Houses);
        v.field("playerHouse", playerHouse);
        v.field("playerBrainlets", playerBrainlets);
        v.field("playerStealBrainlets", playerStealBrainlets);
        v.field("playerPurchasedBrainlet", playerPurchasedBrainlet);
        v.field("player", player);
        v.field("playerController", playerController);
        v.field("playerCam", playerCam);
        v.field("playerControls", playerControls);
        v.field("selectionCam", selectionCam);
        v.field("currenttriggeredHouse", currenttriggeredHouse);
        v.field("currenttriggeredBrainrot", currenttriggeredBrainrot);
        v.field("currentTriggeredPlayerBrainrot", currentTriggeredPlayerBrainrot);
        v.field("currentTriggeredStealBrainrot", currentTriggeredStealBrainrot);
        v.field("currentTriggeredWeapon", currentTriggeredWeapon);
        v.field("currentBrainlet", currentBrainlet);
        v.field("playerBrainlet", playerBrainlet);
        v.field("stealBrainlet", stealBrainlet);
        v.field("purchaseHouseButton", purchaseHouseButton);
        v.field("purchaseBrairotButton", purchaseBrairotButton);
        v.field("sellBrairotButton", sellBrairotButton);
        v.field("collectBrairotCashButton", collectBrairotCashButton);
        v.field("stealBrairotButton", stealBrairotButton);
        v.field("lockHouseButton", lockHouseButton);
        v.field("unlockHouseButton", unlockHouseButton);
        v.field("pausePanel", pausePanel);
        v.field("weaponPanel", weaponPanel);
        v.field("loadingPanel", loadingPanel);
        v.field("rewardButton", rewardButton);
        v.field("girlRewardButton", girlRewardButton);
        v.field("speedBoosterButton", speedBoosterButton);
        v.field("playerRideButton", playerRideButton);
        v.field("coinAttractPanel", coinAttractPanel);
        v.field("itemChangePanel", itemChangePanel);
        v.field("coinsText", coinsText);
        v.field("MessagePanel", MessagePanel);
        v.field("MessageText", MessageText);
        v.field("mediation", mediation);
        v.field("pathDraw", pathDraw);
        v.method("UpdateCoins", &GameManagerSteal::UpdateCoins);
        v.method("AddCoins", &GameManagerSteal::AddCoins);
        v.method("SubtractCoins", &GameManagerSteal::SubtractCoins);
        v.method("ShowMessage", &GameManagerSteal::ShowMessage);
        v.method("OnPress_Pause", &GameManagerSteal::OnPress_Pause);
        v.method("OnPress_Home", &GameManagerSteal::OnPress_Home);
        v.method("ControlsOn", &GameManagerSteal::ControlsOn);
        v.method("OnPress_BackHouse", &GameManagerSteal::OnPress_BackHouse);
        v.method("LockPlayerHouse", &GameManagerSteal::LockPlayerHouse);
        v.method("UnlockPlayerHouse", &GameManagerSteal::UnlockPlayerHouse);
        v.method("LoadBrainrots", &GameManagerSteal::LoadBrainrots);
        v.method("SaveBrainrotData", &GameManagerSteal::SaveBrainrotData);
        v.method("RemoveBrainrotData", &GameManagerSteal::RemoveBrainrotData);
        v.method("OnPress_UnlockHouse", &GameManagerSteal::OnPress_UnlockHouse);
        v.method("UnlockHouse", &GameManagerSteal::UnlockHouse);
        v.method("OnPress_BuyBrainrot", &GameManagerSteal::OnPress_BuyBrainrot);
        v.method("CollectCash", &GameManagerSteal::CollectCash);
        v.method("SellBrainrot", &GameManagerSteal::SellBrainrot);
        v.method("OnPress_GetCoins", &GameManagerSteal::OnPress_GetCoins);
        v.method("OnPress_GetCoinsRewarded", &GameManagerSteal::OnPress_GetCoinsRewarded);
        v.method("OnPress_DoubleReward", &GameManagerSteal::OnPress_DoubleReward);
        v.method("DoubleReward", &GameManagerSteal::DoubleReward);
        v.method("OnPress_changerFloor", &GameManagerSteal::OnPress_changerFloor);
        v.method("FloorChanged", &GameManagerSteal::FloorChanged);
        v.method("OnPress_ModeChange", &GameManagerSteal::OnPress_ModeChange);
        v.method("OnPress_GetWeapon", &GameManagerSteal::OnPress_GetWeapon);
        v.method("GetWeapon", &GameManagerSteal::GetWeapon);
        v.method("OnPress_GetSpecificWeapon", &GameManagerSteal::OnPress_GetSpecificWeapon);
        v.method("GetSpecificWeapon", &GameManagerSteal::GetSpecificWeapon);
        v.method("On_GetBrainrot", &GameManagerSteal::On_GetBrainrot);
        v.method("UnlockObject", &GameManagerSteal::UnlockObject);
        v.method("On_GetCar", &GameManagerSteal::On_GetCar);
        v.method("UnlockCar", &GameManagerSteal::UnlockCar);
        v.method("OnPress_Selection", &GameManagerSteal::OnPress_Selection);
        v.method("OnPress_SaveSelection", &GameManagerSteal::OnPress_SaveSelection);
        v.method("OnPress_StealBrainrot", &GameManagerSteal::OnPress_StealBrainrot);
        v.method("DropBrainrot", &GameManagerSteal::DropBrainrot);
        v.method("OnPlayerCaughtWhileCarryingStolenBrainrot",
                 &GameManagerSteal::OnPlayerCaughtWhileCarryingStolenBrainrot);
    }
    static void reflectStatic(Reflector& r) {
        r.field("CurrentMode", CurrentMode);
        r.field("instance", instance);
    }
    BRAINROTS_COMPONENT(GameManagerSteal)

private:
    // The carried model of the brainrot being stolen, or nullptr for an id outside the models.
    GameObject* CarriedModel() const;
    // Puts a carried brainrot back at its place and ends carrying.
    void ReturnStolenBrainrot();
};
