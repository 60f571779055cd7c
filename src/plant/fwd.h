#pragma once
// The names of plant mode's types, for headers in other folders that only point at them (a
// `Ref<T>` or `T*` field, a parameter). The full header comes in the .cpp that uses the type.
struct BrainrotItem;
class BrainrotDropPoint;
class BrainrotHealth;
class DamagePopup;
class FindPlayerTarget;
class FirePath;
class GameManagerPlant;
class InventoryUI;
struct PlacedBrainrotData;
class PlantBullet;
class PlantButton;
class PlantData;
struct PlantInventoryItem;
class PlantItemUI;
class PlantPlacementManager;
class PlantShooter;
class PlantShop;
class PlantShopUI;
class PlayerControllerPlant;
class PlayerInventory;
class SellManager;
struct ShopPlant;
class ShopRestockManager;
class TutorialManager;
