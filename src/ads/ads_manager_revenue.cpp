// Ads_Manager: revenue reports of both networks.
#include "ads/ads_manager.h"
#include "platform/analytics/analytics.h"
#include "platform/core/log.h"

namespace {
// The attribution SDK's number for this mediation SDK.
constexpr int kAttributionMediationId = 3;
}  // namespace

// Shared by the banner, rectangle, interstitial and rewarded handlers of the mediation SDK. One
// paid impression gives two reports from the same data: an analytics event and an attribution
// record. Both name USD, so the amount must be in dollars.
void Ads_Manager::OnAdRevenuePaidEvent(const std::string&, const MediationAdInfo& adInfo) {
    Analytics::LogEvent("ad_impression", {
                                             AnalyticsParam::Text("ad_platform", "AppLovin"),
                                             AnalyticsParam::Text("ad_source", adInfo.networkName),
                                             AnalyticsParam::Text("ad_unit_name", adInfo.adUnitIdentifier),
                                             AnalyticsParam::Text("ad_format", adInfo.adFormat),
                                             AnalyticsParam::Number("value", adInfo.revenue),
                                             AnalyticsParam::Text("currency", "USD"),
                                         });
    AttributionReport report;
    report.network = adInfo.networkName;
    report.mediation = std::to_string(kAttributionMediationId);
    report.revenue = adInfo.revenue;
    report.currency = "USD";
    report.extra = {{"ad_unit", adInfo.adUnitIdentifier}, {"ad_type", adInfo.adFormat}};
    Analytics::ReportAdRevenue(std::move(report));
}

// Writes to the log only; no analytics or attribution report is made from here. The value is in
// millionths of the currency unit and is printed unconverted: 2500 stands for 0.0025.
void Ads_Manager::LogSecondNetworkPaid(const std::string& what, const second_network::AdValue& value) {
    Log::Info(what + " (currency: " + value.currencyCode + ", value: " + std::to_string(value.valueMicros));
}
