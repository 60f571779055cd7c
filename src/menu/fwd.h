#pragma once
// The names of the main menu's types, for headers in other folders that only point at them (a
// `Ref<T>` or `T*` field, a parameter). The full header comes in the .cpp that uses the type.
class CarSelections;
class CharacterSelection;
class CrossPromotion;
class DailyReward7;
class HeroSelection;
class MainMenuHandler;
class NetworkChecker;
class ProgressBarController;
