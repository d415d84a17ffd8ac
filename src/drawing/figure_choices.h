#pragma once
// The typed choices a figure is described by. The values are the stored
// ones (drawing files, the figure description); a byte read from a file
// keeps its value even when no name stands for it, so a round trip never
// changes it.

#include <cstdint>

namespace fg {

enum class Sex : std::uint8_t { Female = 0, Male = 1 };
enum class BodyType : std::uint8_t { Heavy = 0, Average = 1, Thin = 2 };
// How far the joints of a figure may turn: the joint limit file, ranges
// typed by the user, or without limit.
enum class RangeMode : std::uint8_t { Normal = 0, Custom = 1, Free = 2 };
// Where the size of a figure comes from: population data, dimensions typed
// by the user, or height and weight.
enum class SizeMode : std::uint8_t { Population = 0, Custom = 1, Automatic = 2 };

// Any stored byte but 0 has always been read as male.
inline bool sex_is_male(Sex sex) { return sex != Sex::Female; }

}  // namespace fg
