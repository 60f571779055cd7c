// Ads_Manager: the mediation banners (1 and 2), the medium rectangle and the second network's
// small banner. Mediation banners are created once and shown or hidden on request; a show has an
// effect only online and once the ad has loaded, a hide always goes through.
#include "ads/ads_manager.h"
#include "platform/core/log.h"
#include "platform/device/device.h"

namespace {
// True for anything but NotReachable, so it tells of a network connection, not of an ad server
// that answers: a request made after it can still fail.
bool Online() { return Application::internetReachability() != NetworkReachability::NotReachable; }
}  // namespace

// ---- banner 1 ----

void Ads_Manager::InitializeSmallBanner() {
    // The handlers are subscribed before LoadSmallBanner creates the banner, so that its first
    // loaded or failed event finds them in place. They hold a Ref and test it, so an event that
    // arrives after the manager is gone does nothing. Run this once: += adds to the format's
    // events, and a second run would report each paid impression twice.
    MediationAdEvents& events = MediationSdk::Events(AdFormat::Banner);
    const Ref<Ads_Manager> self(this);
    events.loaded += [self](const std::string& id, const MediationAdInfo& info) {
        if (self) self->OnBannerAdLoadedEvent(id, info);
    };
    events.loadFailed += [self](const std::string& id, const MediationErrorInfo& error) {
        if (self) self->OnBannerAdFailedEvent(id, error);
    };
    events.clicked += [self](const std::string& id, const MediationAdInfo& info) {
        if (self) self->OnBannerAdClickedEvent(id, info);
    };
    // Reports the revenue of both banners.
    events.revenuePaid += [self](const std::string& id, const MediationAdInfo& info) {
        if (self) self->OnAdRevenuePaidEvent(id, info);
    };
    LoadSmallBanner();
}

// Turns adaptive sizing off before fixing the width at 300. The show is left to the loaded event
// or to a later request.
void Ads_Manager::LoadSmallBanner() {
    Log::Info("Initialized Banner");
    MediationSdk::CreateBanner(LovinBanner, _BannerPosition);
    MediationSdk::SetBannerExtraParameter(LovinBanner, "adaptive_banner", "false");
    MediationSdk::SetBannerWidth(LovinBanner, 300);
}

// isBannerShowing means that a load succeeded, not that the banner is on screen. A request refused
// here is not remembered: if a panel asks before the load ends, the loaded event shows the banner
// if isShowBanner is set; otherwise it waits for the next request.
void Ads_Manager::ShowSmallBanner() {
    if (!Online() || !isBannerShowing) return;
    MediationSdk::ShowBanner(LovinBanner);
    Log::Info("Show Banner");
}

// Leaves isBannerShowing as it is, so a later ShowSmallBanner can bring the loaded banner back
// without a new load.
void Ads_Manager::HideSmallBanner() {
    MediationSdk::HideBanner(LovinBanner);
    Log::Info("Hide Banner");
}

// Hides first so that the move happens out of sight. It ends with a show request even if the
// banner was hidden before, and it does not write the new place to _BannerPosition.
void Ads_Manager::ResetBannerPos(MediationBannerPosition pos) {
    Log::Info("Show Banner on New Position");
    MediationSdk::HideBanner(LovinBanner);
    MediationSdk::UpdateBannerPosition(LovinBanner, pos);
    MediationSdk::ShowBanner(LovinBanner);
}

void Ads_Manager::OnBannerAdLoadedEvent(const std::string&, const MediationAdInfo&) {
    Log::Info("Banner ad loaded");
    // Must be set before the call below, because ShowSmallBanner returns while it is false.
    isBannerShowing = true;
    if (isShowBanner) ShowSmallBanner();
}

void Ads_Manager::OnBannerAdFailedEvent(const std::string&, const MediationErrorInfo& errorInfo) {
    Log::Info("Banner ad failed to load with error code: " + errorInfo.CodeName());
    // Blocks ShowSmallBanner until a later load succeeds. No retry is scheduled here, unlike in
    // OnInterstitialFailedEvent.
    isBannerShowing = false;
}

void Ads_Manager::OnBannerAdClickedEvent(const std::string&, const MediationAdInfo&) {
    Log::Info("Banner ad clicked");
    // Each mediation click handler raises this flag, and so do the closes of interstitials and
    // rewarded videos.
    OppenApp_Not_Shown = true;
}

// ---- banner 2 ----

void Ads_Manager::InitializeSmallBanner2() {
    // Subscribes to the same event set as InitializeSmallBanner, which is why there is no
    // revenuePaid handler here: a second one would report each impression twice. Banner 2's
    // revenue therefore depends on InitializeSmallBanner having run.
    MediationAdEvents& events = MediationSdk::Events(AdFormat::Banner);
    const Ref<Ads_Manager> self(this);
    events.loaded += [self](const std::string& id, const MediationAdInfo& info) {
        if (self) self->OnBannerAdLoadedEvent2(id, info);
    };
    events.loadFailed += [self](const std::string& id, const MediationErrorInfo& error) {
        if (self) self->OnBannerAdFailedEvent2(id, error);
    };
    events.clicked += [self](const std::string& id, const MediationAdInfo& info) {
        if (self) self->OnBannerAdClickedEvent2(id, info);
    };
    LoadSmallBanner2();
}

void Ads_Manager::LoadSmallBanner2() {
    Log::Info("Initialized Banner2");
    MediationSdk::CreateBanner(LovinBanner2, _BannerPosition2);
    MediationSdk::SetBannerExtraParameter(LovinBanner2, "adaptive_banner", "false");
    MediationSdk::SetBannerWidth(LovinBanner2, 300);
}

void Ads_Manager::ShowSmallBanner2() {
    if (!Online() || !isBanner2Showing) return;
    MediationSdk::ShowBanner(LovinBanner2);
    Log::Info("Show Banner2");
}

void Ads_Manager::HideSmallBanner2() {
    MediationSdk::HideBanner(LovinBanner2);
    Log::Info("Hide Banner2");
}

// A move refused by the guard is dropped, not stored, so the caller has to ask again once the
// banner has loaded.
void Ads_Manager::ResetBanner2Pos(MediationBannerPosition pos) {
    if (!Online() || !isBanner2Showing) return;
    MediationSdk::HideBanner(LovinBanner2);
    MediationSdk::UpdateBannerPosition(LovinBanner2, pos);
    MediationSdk::ShowBanner(LovinBanner2);
    Log::Info("Show Banner2 on New Position");
}

void Ads_Manager::OnBannerAdLoadedEvent2(const std::string&, const MediationAdInfo&) {
    Log::Info("Banner ad loaded");
    isBanner2Showing = true;
    // isShowBanner is one switch for both mediation banners, and LoadAdmobBannerAd reads it too.
    if (isShowBanner) ShowSmallBanner2();
}

void Ads_Manager::OnBannerAdFailedEvent2(const std::string&, const MediationErrorInfo& errorInfo) {
    Log::Info("Banner ad failed to load with error code: " + errorInfo.CodeName());
    isBanner2Showing = false;
}

void Ads_Manager::OnBannerAdClickedEvent2(const std::string&, const MediationAdInfo&) {
    Log::Info("Banner ad clicked");
    OppenApp_Not_Shown = true;
}

// ---- medium rectangle ----

void Ads_Manager::InitializeMediumBanner() {
    // The rectangle is a format with its own event set, so unlike banner 2 it needs a revenue
    // handler of its own.
    MediationAdEvents& events = MediationSdk::Events(AdFormat::MRec);
    const Ref<Ads_Manager> self(this);
    events.loaded += [self](const std::string& id, const MediationAdInfo& info) {
        if (self) self->OnMRecAdLoadedEvent(id, info);
    };
    events.loadFailed += [self](const std::string& id, const MediationErrorInfo& error) {
        if (self) self->OnMRecAdFailedEvent(id, error);
    };
    events.clicked += [self](const std::string& id, const MediationAdInfo& info) {
        if (self) self->OnMRecAdClickedEvent(id, info);
    };
    events.revenuePaid += [self](const std::string& id, const MediationAdInfo& info) {
        if (self) self->OnAdRevenuePaidEvent(id, info);
    };
    LoadMediumBanner();
}

void Ads_Manager::LoadMediumBanner() {
    Log::Info("Initial MRec AppLovin");
    MediationSdk::CreateMRec(LovinMRec, _MRecPosition);
}

// Shows by way of ResetMediumBannerPos with the configured place, so a position passed straight to
// that method earlier is undone by the next show. The online and loaded checks sit here, not
// there.
void Ads_Manager::ShowMediumBanner() {
    if (!Online() || !isMRecShowing) return;
    Log::Info("Show MRec AppLovin");
    ResetMediumBannerPos(_MRecPosition);
}

void Ads_Manager::ResetMediumBannerPos(MediationAdViewPosition pos) {
    MediationSdk::HideMRec(LovinMRec);
    MediationSdk::UpdateMRecPosition(LovinMRec, pos);
    MediationSdk::ShowMRec(LovinMRec);
    Log::Info("Show MRec on New Position");
}

void Ads_Manager::HideMediumBanner() {
    Log::Info("Hide MRec AppLovin");
    MediationSdk::HideMRec(LovinMRec);
}

void Ads_Manager::OnMRecAdLoadedEvent(const std::string&, const MediationAdInfo&) {
    Log::Info("MRec ad loaded");
    // Marks the rectangle as loaded without showing it, unlike the banner handlers:
    // ShowMediumBanner has to be called after this.
    isMRecShowing = true;
}

void Ads_Manager::OnMRecAdFailedEvent(const std::string&, const MediationErrorInfo& errorInfo) {
    Log::Info("MRec ad failed to load with error code: " + errorInfo.CodeName());
    isMRecShowing = false;
}

void Ads_Manager::OnMRecAdClickedEvent(const std::string&, const MediationAdInfo&) {
    Log::Info("MRec ad clicked");
    OppenApp_Not_Shown = true;
}

// ---- second network's small banner ----

void Ads_Manager::LoadAdmobSmallBanner() {
    // A request goes out only if none is pending and none has succeeded. After a failure the
    // status is NoInventory and the loaded flag false, so the next call may ask again.
    if (isAdmobInitialized && !isSmallBannerLoaded && smallBannerStatus != AdLoadingStatus::Loading &&
        adsStatus == AdType::Ads) {
        if (!Online()) return;
        Log::Info("ZQ >> Admob:smallBanner:LoadRequest");
        // Set before the request starts, so that a second call made before the answer is turned
        // away by the check above.
        smallBannerStatus = AdLoadingStatus::Loading;
        LoadAdmobBannerAd(ADMOB_ID.ADMOB_BANNER_AD_ID);
        return;
    }
    Log::Info("ZQ >> Admob:smallBanner: No Request Generated");
}

void Ads_Manager::LoadAdmobBannerAd(const std::string& ID) {
    // The old view is destroyed before its pointer is overwritten; otherwise it could stay alive
    // with nothing left here to hide it.
    if (banner) DestroyBannerAd();
    banner = second_network::BannerView::Create(ID, bannerSize, AdmobBannerPos);
    const Ref<Ads_Manager> self(this);
    // These handlers capture nothing, so the status and the loaded flag they write are static and
    // can be set even when the manager is gone. They are attached before LoadAd so that no early
    // event is missed.
    banner->loaded += [] {
        Log::Info("ZQ >> Admob:smallBanner:Loaded.");
        smallBannerStatus = AdLoadingStatus::Loaded;
        isSmallBannerLoaded = true;
    };
    banner->loadFailed += [](const second_network::AdError& error) {
        Log::Info("ZQ >> Admob:smallBanner:NoInventory :: " + error.GetMessage());
        smallBannerStatus = AdLoadingStatus::NoInventory;
        isSmallBannerLoaded = false;
    };
    banner->impressionRecorded += [] {
        Log::Info("ZQ >> Admob:smallBanner:Displayed");
        Log::Info("ZQ >> Admob:smallBanner:Displayed recorded an impression");
    };
    banner->clicked += [] { Log::Info("ZQ >> Admob:smallBanner : Click."); };
    banner->fullScreenContentOpened += [] { Log::Info("ZQ >> Admob:smallBanner : Opening."); };
    banner->fullScreenContentClosed += [] { Log::Info("ZQ >> Admob:smallBanner : Closed."); };
    banner->paid += [](const second_network::AdValue& value) {
        LogSecondNetworkPaid("Banner ad received a paid event.", value);
    };
    banner->LoadAd(CreateAdRequest());
    // With isShowBanner off, the view is hidden right after the request, so that it does not
    // appear by itself when the ad arrives.
    if (!isShowBanner) banner->Hide();
}

// The checks come before SetBannerPos, so a refused show leaves the stored position alone.
void Ads_Manager::ShowAdmobSmallBanner(BannerPos position) {
    if (!isAdmobBannerInitialized || !isAdmobInitialized || adsStatus == AdType::NoAds || !Online()) return;
    SetBannerPos(position);
    ShowAdmobBannerWhereSet();
}

void Ads_Manager::ShowAdmobSmallBanner() {
    if (!isAdmobBannerInitialized || !isAdmobInitialized || adsStatus == AdType::NoAds || !Online()) return;
    ShowAdmobBannerWhereSet();
}

// Expects its callers to have done the checks. With a view in hand it is hidden, shown and then
// placed at AdmobBannerPos. Without one, a load is requested, and whether that banner appears on
// arrival depends on isShowBanner.
void Ads_Manager::ShowAdmobBannerWhereSet() {
    Log::Info("ZQ >> Admob:smallBanner:ShowCall");
    if (banner) {
        Log::Info("ZQ >> Admob:smallBanner:Hide Previous");
        banner->Hide();
        Log::Info("ZQ >> Admob:smallBanner:WillDisplay");
        banner->Show();
        banner->SetPosition(AdmobBannerPos);
        return;
    }
    Log::Info("ZQ >> Admob:smallBanner: No Ad Loaded");
    LoadAdmobSmallBanner();
}

void Ads_Manager::HideAdmobSmallBanner() {
    if (!banner) return;
    Log::Info("ZQ >> Admob:smallBanner:Hide");
    banner->Hide();
}
