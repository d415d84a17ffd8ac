#pragma once
// The gravity every analysis uses, in m/s2 on the drawing's axes (y up).
// The application context holds the one the user set; each program start
// begins with the standard value, since drawings do not store it.

#include "biomech/si_vector.h"

namespace fg {

struct GravityVector {
    SiVector g{0.0, -9.81, 0.0};
};

}  // namespace fg
