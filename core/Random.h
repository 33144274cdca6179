#pragma once
#include <cstdint>
#include <random>

namespace tv {

// The program's one random service. Seeded once from a high-resolution source; tests inject a
// seed. "Reseed from the clock" is a fresh seed, never a repeat.
class Random {
public:
    Random() { reseed(); }
    explicit Random(std::uint64_t seed) : engine_(seed) {}

    // 0 .. n-1; 0 for n <= 0.
    int operator()(int n) {
        if (n <= 0) return 0;
        return int(std::uniform_int_distribution<int>(0, n - 1)(engine_));
    }
    // 0 <= x < 1.
    double real() { return std::uniform_real_distribution<double>(0.0, 1.0)(engine_); }
    void seed(std::uint64_t seed) { engine_.seed(seed); }
    void reseed() {
        std::random_device device;
        engine_.seed((std::uint64_t(device()) << 32) ^ device());
    }

private:
    std::mt19937_64 engine_;
};

} // namespace tv
