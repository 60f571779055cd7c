#pragma once
// The one short text for prices, earnings and balances: 999$, 1.5K$, 2147.5M$.
#include <string>

class PriceFormat {
public:
    static std::string FormatPrice(int value);
};
