#pragma once
// Key names of the preference store and thin typed wrappers over it. None of the wrappers saves:
// writes are durable once the platform saves, or when a caller saves explicitly.
#include <string>

class Constants {
public:
    static inline const std::string Cash = "Cash";
    static inline const std::string CurrentAccessory = "CurrentAccessory";
    static inline const std::string CurrentWeapon = "CurrentWeapon";
    static inline const std::string SelectedMode = "SelectedMode";
    static inline const std::string SelectedFloor = "SelectedFloor";
    static inline const std::string CurrentLevel = "CurrentLevel";
    static inline const std::string ColorShape = "ColorShape";
    static inline const std::string Tutorial = "Tutorial";
    static inline const std::string CurrentTutorialNum = "CurrentTutorialNum";

    // The int under the key; 0 when absent.
    static int Getprefs(const std::string& KeyName);
    static void SetPref(const std::string& KeyName, int Value);
    // The string under the key; "" when absent.
    static std::string Getprefstring(const std::string& KeyName);
    static void SetPrefstring(const std::string& KeyName, const std::string& _val);
    // True exactly when the stored int is 1.
    static bool GetBoolpref(const std::string& name);
    // Stores 1 or 0; false when the store refused the write.
    static bool SetBoolpref(const std::string& name, bool value);
    static void DeletePref(const std::string& pref);
};

// Coin arithmetic. Balances and totals are 32-bit ints in the store; a sum or difference that
// would leave the int range stops at its end instead of wrapping.
struct CoinMath {
    static int Add(int total, long long amount);
    static int Subtract(int total, long long amount);
    // Reads the int under the key, adds `amount` with saturation, writes it back, returns it.
    static int AddToPref(const std::string& key, long long amount);
};
