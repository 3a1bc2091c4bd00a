#pragma once
// A set of small positive ids (vendors 1..65535, purposes 1..24, special features 1..12) as the
// consent string carries them: a bit per id, ranges filled a word at a time, so even a string that
// names every vendor in many overlapping ranges costs little to read.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace Platform::Tcf {

class IdSet {
public:
    /// The largest id a set holds: vendor ids are 16-bit.
    static constexpr int MaxId = 65535;

    IdSet() = default;
    /// A set of the given ids; ids outside 1..MaxId are left out.
    IdSet(std::initializer_list<int> ids);

    /// Adds `id`; false (nothing changes) outside 1..MaxId.
    bool Add(int id);
    /// Adds first..last; false (nothing changes) unless 1 <= first <= last <= MaxId.
    bool AddRange(int first, int last);

    bool Contains(int id) const;
    bool Empty() const { return count_ == 0; }
    std::size_t Count() const { return count_; }
    /// The largest id held; 0 for an empty set.
    int Largest() const;
    /// The ids in ascending order.
    std::vector<int> Ids() const;

    bool operator==(const IdSet& other) const { return Ids() == other.Ids(); }

private:
    std::vector<std::uint64_t> words_;
    std::size_t count_ = 0;
};

} // namespace Platform::Tcf
