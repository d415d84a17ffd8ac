#pragma once
// The biomechanics dialogs of the shell: Segment Properties, Joint Force
// And Moment and Set New Gravity Constant. Each analysis dialog computes
// once on opening and shows that snapshot.

namespace fg {

struct AppContext;

// The current figure's segment volumes, masses, centres and inertias.
void segment_properties_dialog(AppContext& app);
// The force and moment at each joint of the current figure, in drawing or
// local axes, with a picture of the figure round the joint.
void joint_force_moment_dialog(AppContext& app);
// The rotation of each joint of the current figure as three angles with
// the words for their direction, with the picture round the joint.
void joint_rotation_dialog(AppContext& app);
// Fifteen joints at once: force and moment magnitudes and angles, whether
// the body is balanced, and (an addition) the low-back compression line.
void summary_dialog(AppContext& app);
// The gravity every analysis uses; a text that is not a number beeps and
// keeps the dialog open.
void gravity_dialog(AppContext& app);

}  // namespace fg
