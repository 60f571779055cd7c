#pragma once
// The names of foundation's types, for headers in other folders that only point at them (a
// `Ref<T>` or `T*` field, a parameter). The full header comes in the .cpp that uses the type.
class AiBrainrot;
class BrainrotData;
class BrainrotSelectorActivator;
class Constants;
struct CoinMath;
struct MenuReturn;
class PanelCloser;
class PlayerBrainrot;
class PreemptANRs;
class PriceFormat;
class SettingsListner;
class SoundsManager;
class Spash;
struct VoiceOver;
