#pragma once
// The manager of the plant scene "GameplayPlant": the coin label and every coin change of the
// scene, the message panel, the scene-wide buttons (rewarded coins, the switch to the steal scene,
// pause, Home, teleports), and the brainrots outside the inventory: the one in the player's hands,
// the ones placed on drop points, their earnings and their save "PlacedBrainrots".
#include <string>
#include <utility>
#include <vector>

#include "ads/fwd.h"
#include "foundation/fwd.h"
#include "plant/brainrot_drop_point.h"
#include "plant/placed_brainrot_data.h"
#include "plant/player_controller_plant.h"
#include "plant/sell_manager.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/ui/ui.h"
#include "steal/fwd.h"

class GameManagerPlant : public Component {
public:
    static inline const std::string SaveKey = "PlacedBrainrots";

    // The top object of the save text: a list of records.
    template <class T>
    struct Wrapper {
        std::vector<T> items;
        Wrapper() = default;
        explicit Wrapper(std::vector<T> list) : items(std::move(list)) {}
        template <class V>
        void reflect(V& v) {
            v.field("items", items);
        }
    };

    static inline Ref<GameManagerPlant> instance;

    Ref<GameObject> plantShopPanel;
    Ref<GameObject> sellShopPanel;
    Ref<GameObject> inventoryPanel;
    Ref<GameObject> coinAttractPanel;
    Ref<BrainletForPurchase> currentBrainlet;
    std::vector<Ref<GameObject>> playerPurchasedBrainlet;  // placed models, by brainrot id
    std::vector<Ref<GameObject>> playerEquippedBrainrots;  // hand models, by brainrot id
    Ref<Text> coinsText;
    Ref<SellManager> sellManager;
    std::vector<Ref<BrainrotDropPoint>> brainrotDropPoints;
    Ref<GameObject> placeBrainrotButton;
    Ref<GameObject> sellBrairotButton;
    Ref<GameObject> rewardBrainrotButton;
    Ref<GameObject> plantGrowButton;
    Ref<GameObject> player;
    Ref<PlayerControllerPlant> playerController;
    Ref<GameObject> MessagePanel;
    Ref<Text> MessageText;
    Ref<GameObject> pausePanel;
    Ref<GameObject> getCoinsPanel;
    Ref<GameObject> loadingPanel;

    Ref<Ads_Manager> mediation;
    int lastEquippedId = -1;
    Ref<BrainrotDropPoint> currentDropPoint;
    Ref<PlayerBrainrot> playerBrainlet;
    int currenttriggeredBrainrot = -1;
    int currentTriggeredPlayerBrainrot = -1;

    void Awake() override;
    void Start() override;

    // ---- coins, messages, scene-wide buttons ----
    void OnPress_GetCoinsRewarded();
    void AddCoins(int amount);
    void SubtractCoins(int amount);
    void UpdateCoins();
    void OnPress_ModeChange(int modeNum);
    void ShowMessage(std::string message);
    void OnPress_ChangePos(Transform* target);
    void OnPress_Pause();
    void OnPress_Home();

    // ---- the brainrot in the hands, placed brainrots ----
    void CollectCash();
    void OnPress_EquipBrainrot(int id);
    void DropBrainrot();
    void OnPlaceBrainrot();
    void OnPress_SellBrainrot();
    void SavePlacedBrainrots();
    void LoadPlacedBrainrots();
    BrainrotDropPoint* FindClosestDropPoint(Vector3 pos);
    BrainrotDropPoint* GetFreeDropPoint();

    // The most records a load restores: far more than a scene has drop points.
    static constexpr int MaxRestoredBrainrots = 1000;

private:
    // A saved record that the load could not pin to a drop point of its own (no model for it, its
    // nearest point already taken, beyond the most restored): every later save writes it again
    // unchanged, until the brainrot it shows (if any) is sold.
    struct CarriedRecord {
        PlacedBrainrotData record;
        Ref<GameObject> body;  // none when it is not shown
        bool shown = false;
    };
    std::vector<CarriedRecord> carriedRecords_;

public:
    template <class V>
    void reflect(V& v) {
        v.field("plantShopPanel", plantShopPanel);
        v.field("sellShopPanel", sellShopPanel);
        v.field("inventoryPanel", inventoryPanel);
        v.field("coinAttractPanel", coinAttractPanel);
        v.field("currentBrainlet", currentBrainlet);
        v.field("playerPurchasedBrainlet", playerPurchasedBrainlet);
        v.field("playerEquippedBrainrots", playerEquippedBrainrots);
        v.field("coinsText", coinsText);
        v.field("sellManager", sellManager);
        v.field("brainrotDropPoints", brainrotDropPoints);
        v.field("placeBrainrotButton", placeBrainrotButton);
        v.field("sellBrairotButton", sellBrairotButton);
        v.field("rewardBrainrotButton", rewardBrainrotButton);
        v.field("plantGrowButton", plantGrowButton);
        v.field("player", player);
        v.field("playerController", playerController);
        v.field("MessagePanel", MessagePanel);
        v.field("MessageText", MessageText);
        v.field("pausePanel", pausePanel);
        v.field("getCoinsPanel", getCoinsPanel);
        v.field("loadingPanel", loadingPanel);
        v.field("mediation", mediation);
        v.field("lastEquippedId", lastEquippedId);
        v.field("currentDropPoint", currentDropPoint);
        v.field("playerBrainlet", playerBrainlet);
        v.field("currenttriggeredBrainrot", currenttriggeredBrainrot);
        v.field("currentTriggeredPlayerBrainrot", currentTriggeredPlayerBrainrot);
        v.method("OnPress_GetCoinsRewarded", &GameManagerPlant::OnPress_GetCoinsRewarded);
        v.method("AddCoins", &GameManagerPlant::AddCoins);
        v.method("SubtractCoins", &GameManagerPlant::SubtractCoins);
        v.method("UpdateCoins", &GameManagerPlant::UpdateCoins);
        v.method("OnPress_ModeChange", &GameManagerPlant::OnPress_ModeChange);
        v.method("ShowMessage", &GameManagerPlant::ShowMessage);
        v.method("CollectCash", &GameManagerPlant::CollectCash);
        v.method("OnPress_EquipBrainrot", &GameManagerPlant::OnPress_EquipBrainrot);
        v.method("DropBrainrot", &GameManagerPlant::DropBrainrot);
        v.method("OnPlaceBrainrot", &GameManagerPlant::OnPlaceBrainrot);
        v.method("OnPress_SellBrainrot", &GameManagerPlant::OnPress_SellBrainrot);
        v.method("SavePlacedBrainrots", &GameManagerPlant::SavePlacedBrainrots);
        v.method("LoadPlacedBrainrots", &GameManagerPlant::LoadPlacedBrainrots);
        v.method("GetFreeDropPoint", &GameManagerPlant::GetFreeDropPoint);
        v.method("OnPress_ChangePos", &GameManagerPlant::OnPress_ChangePos);
        v.method("OnPress_Pause", &GameManagerPlant::OnPress_Pause);
        v.method("OnPress_Home", &GameManagerPlant::OnPress_Home);
    }
    static void reflectStatic(Reflector& r) { r.field("instance", instance); }
    BRAINROTS_COMPONENT(GameManagerPlant)

private:
    // Reward callbacks.
    void GetCoinsReward();
    void LoadStealScene();
    // The hand model of a brainrot id, or none (with a warning) for an id it has no model for.
    GameObject* HandModel(int id);
    void ClearHandObject();
};
