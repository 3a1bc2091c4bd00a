/*
 * Numbers the species and gives each number its text name. The enum supplies the values that
 * records hold in memory, and the EnumNames table below it supplies the spelling used wherever a
 * species is written as text, such as the preference keys of AnimalDataSO. The two must be changed
 * together.
 */
#pragma once
// The species. `All` is no species: as a mission target it means any. The value names are parts of
// preference keys and resource paths, so they are spelled as they are stored.

#include <array>
#include <cstdint>

#include "Engine/Json/EnumNames.h"

namespace Kestrine {

// Each value is written out, so inserting or moving a line cannot shift the others. The rare
// variants are species of their own: kills of DeerRare are counted under "DeerRare_deathCount",
// apart from "Deer_deathCount".
enum class AnimalName : std::int32_t {
    Bear = 0,
    Boar = 1,
    Chicken = 2,
    Comodo = 3,
    Crocodile = 4,
    Deer = 5,
    Elephant = 6,
    Fox = 7,
    Giraffe = 8,
    Goat = 9,
    Hippo = 10,
    Hyena = 11,
    IndianElephant = 12,
    Leopard = 13,
    Lion = 14,
    Lioness = 15,
    Moose = 16,
    Rabbit = 17,
    Rhino = 18,
    Sheep = 19,
    Tiger = 20,
    Warthog = 21,
    Wolf = 22,
    Zebra = 23,
    Wildbeast = 24,
    BlackBear = 25,
    // Sits in the middle of the numbering, with real species on both sides, so a loop over 0 to 42
    // has to skip 26, and a test such as "less than All" would miss Snake and everything after it.
    All = 26,
    Snake = 27,
    Ostrich = 28,
    Panther = 29,
    Dilophosaurus = 30,
    Mammoth = 31,
    Pteranodon = 32,
    Rex = 33,
    SaberTooth = 34,
    Stegosaurus = 35,
    Triceratops = 36,
    Velociraptor = 37,
    CrocodileRare = 38,
    DeerRare = 39,
    IndianElephantRare = 40,
    GiraffeRare = 41,
    LionRare = 42
};

} // namespace Kestrine

template <>
struct Engine::EnumNames<Kestrine::AnimalName> {
    // One entry for each enumerator, in the same order: 43 entries for the values 0 to 42, with
    // "All" at position 26. A new species needs its entry here and a larger array size; with the
    // size left at 43, an extra entry does not compile.
    static constexpr std::array<Engine::EnumName<Kestrine::AnimalName>, 43> values{
        {{"Bear", Kestrine::AnimalName::Bear},
         {"Boar", Kestrine::AnimalName::Boar},
         {"Chicken", Kestrine::AnimalName::Chicken},
         {"Comodo", Kestrine::AnimalName::Comodo},
         {"Crocodile", Kestrine::AnimalName::Crocodile},
         {"Deer", Kestrine::AnimalName::Deer},
         {"Elephant", Kestrine::AnimalName::Elephant},
         {"Fox", Kestrine::AnimalName::Fox},
         {"Giraffe", Kestrine::AnimalName::Giraffe},
         {"Goat", Kestrine::AnimalName::Goat},
         {"Hippo", Kestrine::AnimalName::Hippo},
         {"Hyena", Kestrine::AnimalName::Hyena},
         {"IndianElephant", Kestrine::AnimalName::IndianElephant},
         {"Leopard", Kestrine::AnimalName::Leopard},
         {"Lion", Kestrine::AnimalName::Lion},
         {"Lioness", Kestrine::AnimalName::Lioness},
         {"Moose", Kestrine::AnimalName::Moose},
         {"Rabbit", Kestrine::AnimalName::Rabbit},
         {"Rhino", Kestrine::AnimalName::Rhino},
         {"Sheep", Kestrine::AnimalName::Sheep},
         {"Tiger", Kestrine::AnimalName::Tiger},
         {"Warthog", Kestrine::AnimalName::Warthog},
         {"Wolf", Kestrine::AnimalName::Wolf},
         {"Zebra", Kestrine::AnimalName::Zebra},
         {"Wildbeast", Kestrine::AnimalName::Wildbeast},
         {"BlackBear", Kestrine::AnimalName::BlackBear},
         {"All", Kestrine::AnimalName::All},
         {"Snake", Kestrine::AnimalName::Snake},
         {"Ostrich", Kestrine::AnimalName::Ostrich},
         {"Panther", Kestrine::AnimalName::Panther},
         {"Dilophosaurus", Kestrine::AnimalName::Dilophosaurus},
         {"Mammoth", Kestrine::AnimalName::Mammoth},
         {"Pteranodon", Kestrine::AnimalName::Pteranodon},
         {"Rex", Kestrine::AnimalName::Rex},
         {"SaberTooth", Kestrine::AnimalName::SaberTooth},
         {"Stegosaurus", Kestrine::AnimalName::Stegosaurus},
         {"Triceratops", Kestrine::AnimalName::Triceratops},
         {"Velociraptor", Kestrine::AnimalName::Velociraptor},
         {"CrocodileRare", Kestrine::AnimalName::CrocodileRare},
         {"DeerRare", Kestrine::AnimalName::DeerRare},
         {"IndianElephantRare", Kestrine::AnimalName::IndianElephantRare},
         {"GiraffeRare", Kestrine::AnimalName::GiraffeRare},
         {"LionRare", Kestrine::AnimalName::LionRare}}};
};
