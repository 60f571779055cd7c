/*
 * Passes typed reads and writes to the preference store and does coin sums that stop at the int
 * limits. CoinMath widens the total to long long, bounds the amount, adds or subtracts, then
 * clamps back to int. AddToPref runs this on a stored value, and a missing key counts as 0.
 */
#include "foundation/constants.h"

#include <climits>

#include "platform/prefs/preference_store.h"

int Constants::Getprefs(const std::string& KeyName) { return PreferenceStore::GetInt(KeyName, 0); }

void Constants::SetPref(const std::string& KeyName, int Value) { PreferenceStore::SetInt(KeyName, Value); }

std::string Constants::Getprefstring(const std::string& KeyName) { return PreferenceStore::GetString(KeyName, ""); }

void Constants::SetPrefstring(const std::string& KeyName, const std::string& _val) {
    PreferenceStore::SetString(KeyName, _val);
}

bool Constants::GetBoolpref(const std::string& name) { return PreferenceStore::GetInt(name, 0) == 1; }

bool Constants::SetBoolpref(const std::string& name, bool value) {
    return PreferenceStore::SetInt(name, value ? 1 : 0);
}

void Constants::DeletePref(const std::string& pref) { PreferenceStore::DeleteKey(pref); }

namespace {
int Clamp(long long v) {
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}
// |amount| may be as large as a long long: keep it within a range that cannot overflow the sum.
long long Bounded(long long amount) {
    // 2^40 is far beyond the int range, so bounding never changes the clamped result: even a total
    // of INT_MIN plus 2^40 still ends at INT_MAX.
    constexpr long long limit = 1LL << 40;
    return amount > limit ? limit : (amount < -limit ? -limit : amount);
}
}  // namespace

// Add(2147483600, 100) reaches 2147483700 in long long and returns 2147483647.
int CoinMath::Add(int total, long long amount) { return Clamp(static_cast<long long>(total) + Bounded(amount)); }

int CoinMath::Subtract(int total, long long amount) { return Clamp(static_cast<long long>(total) - Bounded(amount)); }

int CoinMath::AddToPref(const std::string& key, long long amount) {
    const int now = Add(Constants::Getprefs(key), amount);
    Constants::SetPref(key, now);
    return now;
}
