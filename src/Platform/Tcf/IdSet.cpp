/*
 * Stores id n as bit n % 64 of word n / 64, so the lowest bit of the first word is never set. The
 * constructor and Add go through AddRange, which grows the words on demand and keeps count_ in
 * step with the bits. Lookups read those same words.
 */
#include "Platform/Tcf/IdSet.h"

#include <algorithm>
#include <bit>

namespace Platform::Tcf {

IdSet::IdSet(std::initializer_list<int> ids) {
    for (const int id : ids) {
        Add(id);
    }
}

bool IdSet::Add(int id) {
    return AddRange(id, id);
}

bool IdSet::AddRange(int first, int last) {
    if (first < 1 || first > last || last > MaxId) {
        return false;
    }
    const auto lastWord = static_cast<std::size_t>(last) / 64;
    if (words_.size() <= lastWord) {
        words_.resize(lastWord + 1, 0);
    }
    auto bit = static_cast<std::size_t>(first);
    const auto end = static_cast<std::size_t>(last) + 1;
    while (bit < end) {
        const std::size_t word = bit / 64;
        const std::size_t offset = bit % 64;
        const std::size_t span = std::min<std::size_t>(64 - offset, end - bit);
        // A full word has its own case because shifting a 64-bit value by 64 is undefined. For
        // 60..70 the first pass sets bits 60..63 of word 0, the second bits 0..6 of word 1.
        const std::uint64_t mask = span == 64 ? ~std::uint64_t{0} : ((std::uint64_t{1} << span) - 1) << offset;
        // Counts the bits still unset, so it must run before the OR; ids already held add nothing.
        count_ += static_cast<std::size_t>(std::popcount(mask & ~words_[word]));
        words_[word] |= mask;
        bit += span;
    }
    return true;
}

bool IdSet::Contains(int id) const {
    if (id < 1 || id > MaxId) {
        return false;
    }
    const auto word = static_cast<std::size_t>(id) / 64;
    return word < words_.size() && ((words_[word] >> (static_cast<std::size_t>(id) % 64)) & 1u) != 0;
}

int IdSet::Largest() const {
    for (std::size_t word = words_.size(); word-- > 0;) {
        if (words_[word] != 0) {
            return static_cast<int>(word * 64 + 63 - static_cast<std::size_t>(std::countl_zero(words_[word])));
        }
    }
    return 0;
}

std::vector<int> IdSet::Ids() const {
    std::vector<int> ids;
    ids.reserve(count_);
    for (std::size_t word = 0; word < words_.size(); ++word) {
        std::uint64_t bits = words_[word];
        while (bits != 0) {
            const int offset = std::countr_zero(bits);
            ids.push_back(static_cast<int>(word * 64) + offset);
            // Clears the lowest set bit, so the loop runs once per held id.
            bits &= bits - 1;
        }
    }
    return ids;
}

} // namespace Platform::Tcf
