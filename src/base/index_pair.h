#pragma once
// A line between two entries of a list of points, named by their indices:
// how a mesh names its edges and how a canvas is asked to draw them.

#include <cstdint>

namespace fg {

struct IndexPair {
    std::int32_t from = 0;
    std::int32_t to = 0;
    friend bool operator==(const IndexPair&, const IndexPair&) = default;
};

}  // namespace fg
