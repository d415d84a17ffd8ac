/*
 * Builds every dialog template the program declares and hands each to the caller's registry,
 * folding the answers into one bool. Each builder returns a fresh template by value, and nothing
 * is kept here between calls. A refused template does not stop the run: the ones after it are
 * still offered. The caller learns that something was refused, but not which template. A builder
 * that is declared but has no line here still compiles, yet its dialog is never registered.
 */
#include "resources/dialogs/program_dialogs.h"

namespace fg {

// Meant to run once for a registry: a second run would offer every name again, and a repeated name
// is refused.
bool program_dialogs_add(DialogTemplateRegistry& registry) {
    // The templates arrive with the features that open them: add each one
    // here as `ok = registry.add(dialog_NAME()) && ok;`.
    bool ok = true;
    // The add must stand to the left of &&. Written as ok && registry.add(...), the first refusal
    // would short-circuit every later add and leave those dialogs out of the registry.
    ok = registry.add(dialog_cameraln()) && ok;
    ok = registry.add(dialog_convertpaint()) && ok;
    ok = registry.add(dialog_convertdraw()) && ok;
    ok = registry.add(dialog_pagesetup()) && ok;
    ok = registry.add(dialog_printdlgbox()) && ok;
    ok = registry.add(dialog_walking()) && ok;
    ok = registry.add(dialog_autosavetime()) && ok;
    // EXTRUDESEG and LATHE use the same control numbers, such as 100-102 and 108-111. That is no
    // conflict, since the registry tells templates apart by name.
    ok = registry.add(dialog_extrudeseg()) && ok;
    ok = registry.add(dialog_lathe()) && ok;
    ok = registry.add(dialog_snapdistance()) && ok;
    ok = registry.add(dialog_fileopen()) && ok;
    ok = registry.add(dialog_postureopen()) && ok;
    ok = registry.add(dialog_aboutfg()) && ok;
    ok = registry.add(dialog_bodyselect()) && ok;
    ok = registry.add(dialog_childage()) && ok;
    ok = registry.add(dialog_heightweight()) && ok;
    ok = registry.add(dialog_bodyinformation()) && ok;
    ok = registry.add(dialog_custom()) && ok;
    ok = registry.add(dialog_modibody()) && ok;
    ok = registry.add(dialog_bodysizeinfo()) && ok;
    ok = registry.add(dialog_range()) && ok;
    ok = registry.add(dialog_hidebodypart()) && ok;
    ok = registry.add(dialog_bodyangleinfo()) && ok;
    ok = registry.add(dialog_bodyposture()) && ok;
    ok = registry.add(dialog_morebodyposture()) && ok;
    ok = registry.add(dialog_handposture()) && ok;
    ok = registry.add(dialog_finger()) && ok;
    ok = registry.add(dialog_finger2()) && ok;
    ok = registry.add(dialog_setrangedistance()) && ok;
    ok = registry.add(dialog_propsdlg()) && ok;
    ok = registry.add(dialog_jointforcemoment()) && ok;
    ok = registry.add(dialog_setg()) && ok;
    ok = registry.add(dialog_jointrotation()) && ok;
    ok = registry.add(dialog_totaljoint()) && ok;
    ok = registry.add(dialog_anyforce()) && ok;
    // The order here differs from the header's, which does no harm: each line stands alone and no
    // template builds on an earlier one.
    ok = registry.add(dialog_zoomfactor()) && ok;
    ok = registry.add(dialog_number()) && ok;
    ok = registry.add(dialog_moverelative()) && ok;
    ok = registry.add(dialog_anglview()) && ok;
    ok = registry.add(dialog_twoview()) && ok;
    ok = registry.add(dialog_fourview()) && ok;
    ok = registry.add(dialog_videoview()) && ok;
    ok = registry.add(dialog_niosh()) && ok;
    ok = registry.add(dialog_nioshcal()) && ok;
    ok = registry.add(dialog_setframe()) && ok;
    ok = registry.add(dialog_box()) && ok;
    ok = registry.add(dialog_sphere()) && ok;
    ok = registry.add(dialog_cone()) && ok;
    ok = registry.add(dialog_cylinder()) && ok;
    ok = registry.add(dialog_surface()) && ok;
    ok = registry.add(dialog_torus()) && ok;
    ok = registry.add(dialog_wedge()) && ok;
    ok = registry.add(dialog_arc()) && ok;
    ok = registry.add(dialog_bezier()) && ok;
    ok = registry.add(dialog_ellipse()) && ok;
    ok = registry.add(dialog_polygon()) && ok;
    ok = registry.add(dialog_rectangle()) && ok;
    ok = registry.add(dialog_line()) && ok;
    ok = registry.add(dialog_extrudedis()) && ok;
    // FACETCURVES, POLYGONSIDES and CONESIDES come from one shared layout with the same control
    // numbers, so only their name, caption and label differ. A copied line or name here would show
    // up as a false result.
    ok = registry.add(dialog_facetcurves()) && ok;
    ok = registry.add(dialog_polygonsides()) && ok;
    ok = registry.add(dialog_conesides()) && ok;
    ok = registry.add(dialog_surface_density()) && ok;
    ok = registry.add(dialog_plane()) && ok;
    ok = registry.add(dialog_setunits()) && ok;
    ok = registry.add(dialog_setgrid()) && ok;
    ok = registry.add(dialog_setstage()) && ok;
    ok = registry.add(dialog_textenter()) && ok;
    ok = registry.add(dialog_textreference()) && ok;
    ok = registry.add(dialog_dimension()) && ok;
    ok = registry.add(dialog_savedxf2doptions()) && ok;
    ok = registry.add(dialog_savedxf3doptions()) && ok;
    ok = registry.add(dialog_save3dsoptions()) && ok;
    ok = registry.add(dialog_dxfimportoptions()) && ok;
    ok = registry.add(dialog_meterdlg()) && ok;
    ok = registry.add(dialog_newrecrd()) && ok;
    ok = registry.add(dialog_editrecording()) && ok;
    ok = registry.add(dialog_displayframetime()) && ok;
    // True only when every add succeeded; one refusal anywhere turns ok false, and no later
    // success can set it back.
    return ok;
}

}  // namespace fg
