// Tables that give each kind of sound its settings: rows of the categories
// they serve (`categories`, a mask of CN6SoundNameTable::Category), the last
// row a catch-all.
#pragma once

#include <cstddef>
#include <cstdint>

namespace n6gen {

// The first row of `table` whose categories a sound with `categories` has;
// the last row when none has.
template <typename Row, size_t N>
constexpr const Row& FirstRow(const Row (&table)[N], uint16_t categories)
{
    for (const Row& row : table)
        if (categories & row.categories)
            return row;
    return table[N - 1];
}

}  // namespace n6gen
