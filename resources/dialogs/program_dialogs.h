#pragma once
// Every dialog template of the program, registered by name.
//
// Each template is written in its own file beside this one
// (resources/dialogs/<name>.cpp, a function returning the DialogTemplate,
// declared below) and added to the list in program_dialogs.cpp, so a dialog
// arrives with the feature that uses it and the test that builds every
// template picks it up.

#include "platform/dialog_template.h"

namespace fg {

// Adds every program template; false when one is refused (a fault in the
// template, see dialog_template_check, or a name used twice).
bool program_dialogs_add(DialogTemplateRegistry& registry);

DialogTemplate dialog_cameraln();
// The picture dialogs (picture_dialogs.cpp, control numbers in picture_dialog_ids.h).
DialogTemplate dialog_convertpaint();
DialogTemplate dialog_convertdraw();
DialogTemplate dialog_pagesetup();
DialogTemplate dialog_printdlgbox();
DialogTemplate dialog_walking();
DialogTemplate dialog_autosavetime();
DialogTemplate dialog_extrudeseg();
DialogTemplate dialog_lathe();
DialogTemplate dialog_snapdistance();
DialogTemplate dialog_zoomfactor();
DialogTemplate dialog_number();
DialogTemplate dialog_moverelative();
DialogTemplate dialog_anglview();
DialogTemplate dialog_twoview();
DialogTemplate dialog_fourview();
DialogTemplate dialog_videoview();
// The file-open dialogs (file_open.cpp): FILEOPEN for recordings and
// POSTUREOPEN, with its preview frame, for posture files.
DialogTemplate dialog_fileopen();
DialogTemplate dialog_postureopen();
DialogTemplate dialog_aboutfg();  // About FigurantoPRO (aboutfg.cpp)
// The body dialogs (body_dialogs.cpp, control numbers in body_dialog_ids.h).
DialogTemplate dialog_bodyselect();
DialogTemplate dialog_childage();
DialogTemplate dialog_heightweight();
DialogTemplate dialog_bodyinformation();
DialogTemplate dialog_custom();
DialogTemplate dialog_modibody();
DialogTemplate dialog_bodysizeinfo();
// The posing dialogs (posing_dialogs.cpp, control numbers in posing_dialog_ids.h).
DialogTemplate dialog_range();
DialogTemplate dialog_hidebodypart();
DialogTemplate dialog_bodyangleinfo();
// The posture dialogs (posture_dialogs.cpp, control numbers in posture_dialog_ids.h).
DialogTemplate dialog_bodyposture();
DialogTemplate dialog_morebodyposture();
DialogTemplate dialog_handposture();
DialogTemplate dialog_finger();
DialogTemplate dialog_finger2();
DialogTemplate dialog_setrangedistance();
// The biomechanics dialogs (biomech_dialogs.cpp, control numbers in biomech_dialog_ids.h).
DialogTemplate dialog_propsdlg();
DialogTemplate dialog_jointforcemoment();
DialogTemplate dialog_setg();
DialogTemplate dialog_jointrotation();
DialogTemplate dialog_totaljoint();
DialogTemplate dialog_anyforce();
// The lifting dialogs (niosh_dialogs.cpp, control numbers in niosh_dialog_ids.h).
DialogTemplate dialog_niosh();
DialogTemplate dialog_nioshcal();
DialogTemplate dialog_setframe();
// The keyboard-entry dialogs of the drawing tools (entry_dialogs.cpp) and
// the modelling preferences (preference_dialogs.cpp); control numbers in
// entry_dialog_ids.h.
DialogTemplate dialog_box();
DialogTemplate dialog_sphere();
DialogTemplate dialog_cone();
DialogTemplate dialog_cylinder();
DialogTemplate dialog_surface();
DialogTemplate dialog_torus();
DialogTemplate dialog_wedge();
DialogTemplate dialog_arc();
DialogTemplate dialog_bezier();
DialogTemplate dialog_ellipse();
DialogTemplate dialog_polygon();
DialogTemplate dialog_rectangle();
DialogTemplate dialog_line();
DialogTemplate dialog_extrudedis();
DialogTemplate dialog_facetcurves();
DialogTemplate dialog_polygonsides();
DialogTemplate dialog_conesides();
DialogTemplate dialog_surface_density();
DialogTemplate dialog_plane();
// Units, grid and stage (units_dialogs.cpp, control numbers in units_dialog_ids.h).
DialogTemplate dialog_setunits();
DialogTemplate dialog_setgrid();
DialogTemplate dialog_setstage();
// The text dialogs (text_dialogs.cpp, control numbers in text_dialog_ids.h).
DialogTemplate dialog_textenter();
DialogTemplate dialog_textreference();
DialogTemplate dialog_dimension();
// The recording dialogs (recording_dialogs.cpp, control numbers in recording_dialog_ids.h).
DialogTemplate dialog_newrecrd();
DialogTemplate dialog_editrecording();
DialogTemplate dialog_displayframetime();

// The CAD exchange options and the progress window (exchange_dialogs.cpp,
// control numbers in exchange_dialog_ids.h).
DialogTemplate dialog_savedxf2doptions();
DialogTemplate dialog_savedxf3doptions();
DialogTemplate dialog_save3dsoptions();
DialogTemplate dialog_dxfimportoptions();
DialogTemplate dialog_meterdlg();

}  // namespace fg
