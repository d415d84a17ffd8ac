#pragma once
// Hand postures: a hand of a figure rebuilt from its body data file and
// bent into one of the nine stored grips ("rhand.dat", "lhand.dat").

#include "figure/figure.h"
#include "figure/figure_context.h"

namespace fg {

enum class HandSide { Left, Right };

inline constexpr int kHandGripFirst = 1;
inline constexpr int kHandGripLast = 9;
// The tenth choice of the hand posture dialog: keep the hand as it is.
inline constexpr int kHandGripKeep = 10;

// The palm of a side (LPALM or RPALM) and the forearm it hangs on.
int hand_palm(HandSide side);
int hand_forearm(HandSide side);

// Rebuilds the side's palm and 15 phalanges from the figure's body data
// file in their reference shape, with the joint room of the limit file,
// scaled as the figure's hand is, hung on the wrist and carried with the
// forearm, then bent into grip 1-9 within the figure's limits. Every file
// is read before the hand changes: when one cannot be read, or the grip is
// not in the file, the figure is left as it was and the reason reported.
// kHandGripKeep changes nothing and succeeds.
bool figure_apply_hand_posture(FigureContext& ctx, ObjectRecord& figure, int grip, HandSide side);

}  // namespace fg
