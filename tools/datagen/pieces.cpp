#include "pieces.h"

namespace fg::datagen {

int piece_index(std::string_view name) {
    for (int i = 0; i < kPieceCount; ++i)
        if (piece_names[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

bool piece_is_right(int piece) {
    const std::string_view n = piece_names[static_cast<std::size_t>(piece)];
    return n.size() > 1 && n[0] == 'R' && piece_index(std::string("L") + std::string(n.substr(1))) >= 0;
}

int piece_mirror(int piece) {
    const std::string_view n = piece_names[static_cast<std::size_t>(piece)];
    if (n.size() < 2 || (n[0] != 'L' && n[0] != 'R')) return piece;
    const int other = piece_index(std::string(n[0] == 'L' ? "R" : "L") + std::string(n.substr(1)));
    return other >= 0 ? other : piece;
}

}  // namespace fg::datagen
