#pragma once
#include <algorithm>
#include <cstddef>
#include <utility>

namespace tv {

// Sorts entries 1 to n of a key array by key ascending, moving each value with its key; entry 0
// is not used (the arrays are indexed from 1, so both need at least n + 1 entries; n is held to
// what both can take). Shell sort with Knuth's gaps 1, 4, 13, 40, ...; a key moves only past
// strictly greater keys within a pass, which fixes the order of equal keys: it is this
// algorithm's order, not that of a stable sort. Works on std::vector, std::array and the like.
template <class Keys, class Values> void ShellSortPairs(Keys& keys, Values& values, int n) {
    const std::size_t room = std::min(keys.size(), values.size());
    if (n < 2 || room < 3) return;
    if (std::size_t(n) > room - 1) n = int(room - 1);
    int h = 1;
    while (3 * h + 1 <= n)
        h = 3 * h + 1;
    h = 3 * h + 1; // the first gap above n; the first pass divides it by 3
    do {
        h /= 3;
        for (int i = h + 1; i <= n; ++i) {
            auto k = std::move(keys[std::size_t(i)]);
            auto v = std::move(values[std::size_t(i)]);
            int j = i;
            while (j > h && keys[std::size_t(j - h)] > k) {
                keys[std::size_t(j)] = std::move(keys[std::size_t(j - h)]);
                values[std::size_t(j)] = std::move(values[std::size_t(j - h)]);
                j -= h;
            }
            keys[std::size_t(j)] = std::move(k);
            values[std::size_t(j)] = std::move(v);
        }
    } while (h != 1);
}

} // namespace tv
