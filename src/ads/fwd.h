#pragma once
// The names of the ad service's types, for headers in other folders that only point at them (a
// `Ref<T>` or `T*` field, a parameter). The full header comes in the .cpp that uses the type.
struct AdMobMediation;
struct AdmobId;
class Ads_Manager;
class BannerAdz;
class HideBanner;
struct MaxMediation;
class MediumBanner;
class RemoteConfigurationSetting;
class RewardUserDelegate;
class RewardedVideoAdz;
class ShowBanner;
class ShowBanner2;
class ShowMediumRectangle;
class Show_Admob_InterstitialAd;
class Show_Max_Banner;
class Show_Max_Interstitial;
