#pragma once
// Numbers as the program writes them in reports and on the command line.

#include <string>

namespace fg {

// A number as text in the C locale with at most `decimals` decimals and no
// trailing zeros ("12.5", "-3", "0.001"); never "-0".
std::string number_text(double value, int decimals);

}  // namespace fg
