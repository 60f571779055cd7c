#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

// The 32-bit Mersenne Twister: the same numbers as std::mt19937 for the same seed, drawn from a
// state of 32-bit words (half the memory a 64-bit standard library's engine keeps and walks).
class MersenneTwister {
public:
    using result_type = std::uint32_t;
    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return 0xffffffffu; }

    explicit MersenneTwister(result_type value = 5489u) { seed(value); }
    void seed(result_type value);
    result_type operator()() {
        if (index_ >= kWords) Twist();
        result_type y = state_[index_++];
        y ^= y >> 11;
        y ^= (y << 7) & 0x9d2c5680u;
        y ^= (y << 15) & 0xefc60000u;
        y ^= y >> 18;
        return y;
    }

private:
    static constexpr std::size_t kWords = 624, kShift = 397;
    void Twist();
    std::array<result_type, kWords> state_{};
    std::size_t index_ = kWords;
};
