#pragma once
#include <cstdint>
#include <random>

namespace tv {

// Maps uniform 64-bit draws onto 0 .. n-1 by multiply-shift (Lemire's method): the draw times n
// as a 128-bit product, high word kept. The low word tells the draws that would favour some
// results; those (2^64 mod n of the 2^64 draws) are rejected and drawn again. `next` gives one
// 64-bit draw per call. n must be at least 1.
template <class NextBits>
std::uint64_t MapToRange(std::uint64_t n, NextBits&& next) {
    using Wide = unsigned __int128;
    Wide product = Wide(next()) * n;
    auto low = std::uint64_t(product);
    if (low < n) {
        const std::uint64_t threshold = (std::uint64_t(0) - n) % n; // 2^64 mod n
        while (low < threshold) {
            product = Wide(next()) * n;
            low = std::uint64_t(product);
        }
    }
    return std::uint64_t(product >> 64);
}

// The 53 high bits of a 64-bit draw as a double in [0, 1).
inline double UnitReal(std::uint64_t bits) { return double(bits >> 11) * 0x1.0p-53; }

// The program's one random service. Seeded once from a high-resolution source; tests inject a
// seed. "Reseed from the clock" is a fresh seed, never a repeat.
// The engine's sequence is fixed by the C++ standard; the mapping onto a range is our own (the
// std:: distributions differ between C++ libraries), so a seed gives the same numbers everywhere.
class Random {
public:
    Random() { reseed(); }
    explicit Random(std::uint64_t seed) : engine_(seed) {}

    // 0 .. n-1; 0 for n <= 0.
    int operator()(int n) {
        if (n <= 0) return 0;
        return int(MapToRange(std::uint64_t(n), engine_));
    }
    // 0 <= x < 1.
    double real() { return UnitReal(engine_()); }
    void seed(std::uint64_t seed) { engine_.seed(seed); }
    void reseed() {
        std::random_device device;
        engine_.seed((std::uint64_t(device()) << 32) ^ device());
    }

private:
    std::mt19937_64 engine_;
};

} // namespace tv
