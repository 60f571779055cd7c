#pragma once
// Pieces shared by the three item screens of the menu (hero, accessory, weapon): showing and
// hiding entries of a row by index without ever reading past its end, the check of a stored item
// number against the row, the buttons for the shown item, and the coin price paid from "Cash".
// The screens have the same field names, so these work on any of them.
#include <string>
#include <vector>

#include "foundation/constants.h"
#include "platform/anim/animation.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/device/device.h"
#include "platform/ui/ui.h"

namespace item_row {

inline bool Online() { return Application::internetReachability() != NetworkReachability::NotReachable; }

inline void Show(const Ref<GameObject>& object, bool on) {
    if (GameObject* go = object.get()) go->SetActive(on);
}

// Entry i of the row on or off; an index outside the row touches nothing.
inline void ShowAt(const std::vector<Ref<GameObject>>& row, int i, bool on) {
    if (i >= 0 && static_cast<std::size_t>(i) < row.size()) Show(row[static_cast<std::size_t>(i)], on);
}

inline void ShowAll(const std::vector<Ref<GameObject>>& row, bool on) {
    for (const Ref<GameObject>& object : row) Show(object, on);
}

// Entries 0 to count - 1 of the row off.
inline void HideFirst(const std::vector<Ref<GameObject>>& row, int count) {
    for (int i = 0; i < count; ++i) ShowAt(row, i, false);
}

inline void Play(const Ref<Animation>& animation) {
    if (Animation* a = animation.get()) a->Play();
}

template <class Screen>
int Count(const Screen& screen) {
    return static_cast<int>(screen.Price.size());
}

template <class Screen>
bool InRow(const Screen& screen, int n) {
    return n >= 0 && n < Count(screen);
}

// The stored item number when the row has it; otherwise item 0, with a warning (a damaged store,
// or the other screen of a shared key stored an item past this row's end).
template <class Screen>
int CheckedIndex(const Screen& screen, int n, const char* who) {
    if (InRow(screen, n)) return n;
    Log::Warning(std::string(who) + ": item " + std::to_string(n) + " is outside its " + std::to_string(Count(screen)) +
                 " items; showing item 0");
    return 0;
}

inline bool Owned(const std::string& unlockKey, int n) {
    return Constants::Getprefs(unlockKey + std::to_string(n)) == 1;
}

// The buttons for item n: confirm for an owned item, buy and video (with the price) otherwise;
// the not-enough-coins notice off either way.
template <class Screen>
void CarCheck(Screen& screen, const std::string& unlockKey) {
    const int n = screen.ModleNum;
    if (Owned(unlockKey, n)) {
        Show(screen.BuyBtn, false);
        Show(screen.watchVideo, false);
        Show(screen.SelectBtn, true);
    } else {
        Show(screen.BuyBtn, true);
        Show(screen.watchVideo, true);
        Show(screen.SelectBtn, false);
        if (Text* price = screen.PriceText.get(); price && InRow(screen, n))
            price->text = std::to_string(screen.Price[static_cast<std::size_t>(n)]);
    }
    Show(screen.NoCash, false);
}

// Pays the price of item n from "Cash" when the balance is above it (an equal balance is not
// enough): true when paid. Otherwise shows the notice and leaves everything else alone.
template <class Screen>
bool Pay(Screen& screen, const char* who) {
    const int n = screen.ModleNum;
    if (!InRow(screen, n)) {
        Log::Warning(std::string(who) + ": no item " + std::to_string(n) + " to buy");
        return false;
    }
    const int price = screen.Price[static_cast<std::size_t>(n)];
    const int cash = Constants::Getprefs(Constants::Cash);
    if (cash <= price) {
        Show(screen.NoCash, true);
        return false;
    }
    Constants::SetPref(Constants::Cash, CoinMath::Subtract(cash, price));
    return true;
}

template <class Screen>
void WriteCash(Screen& screen) {
    if (Text* cash = screen.MyCash.get()) cash->text = std::to_string(Constants::Getprefs(Constants::Cash));
}

}  // namespace item_row
