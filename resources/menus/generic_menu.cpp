#include "resources/menus/generic_menu.h"

namespace fg {

namespace {

MenuItem grayed(MenuItem item) {
    item.grayed = true;
    return item;
}

MenuItem checked(MenuItem item) {
    item.checked = true;
    return item;
}

// Left, right, both the same way, both opposite ways: the four ways to move a pair of limbs.
MenuItem limb_pair(std::string text, Command left, Command right, Command both_same, Command both_opposite) {
    return menu_popup(std::move(text), {
                                           menu_command(left, "&Left"),
                                           menu_command(right, "&Right"),
                                           menu_command(both_same, "Both (&same)"),
                                           menu_command(both_opposite, "Both (&opposite)"),
                                       });
}

}  // namespace

std::vector<MenuItem> generic_menu() {
    return {
        menu_popup("&File",
                   {
                       menu_command(Command::FileNew, "&New\tCtrl+N"),
                       menu_command(Command::FileOpen, "&Open...\tCtrl+O"),
                       menu_command(Command::FileImport, "&Import..."),
                       menu_separator(),
                       menu_command(Command::FileSave, "&Save\tCtrl+S"),
                       menu_command(Command::FileSaveAs, "Save &As..."),
                       menu_separator(),
                       menu_command(Command::PageSetup, "Pa&ge Setup..."),
                       menu_command(Command::Print, "&Print...\tCtrl+P"),
                       menu_separator(),
                       // The recent files go in here, before Exit.
                       menu_command(Command::Exit, "E&xit...\tALT+F4"),
                   }),
        menu_popup("&Edit",
                   {
                       grayed(menu_command(Command::Undo, "&Undo\tCtrl+Z")),
                       grayed(menu_command(Command::Redo, "&Redo\tCtrl+Y")),
                       menu_separator(),
                       menu_popup("&Select",
                                  {
                                      menu_command(Command::SelectFiguranto, "&Figuranto"),
                                      menu_command(Command::SelectSolid, "&3D Object"),
                                      menu_command(Command::SelectFlat, "&2D Object"),
                                      menu_command(Command::SelectText, "&Text"),
                                      menu_command(Command::SelectDimension, "&Dimension"),
                                      menu_separator(),
                                      menu_command(Command::WindowSelect, "&Window Select"),
                                      menu_command(Command::SelectNone, "Select &None"),
                                      menu_command(Command::SelectAll, "Select &All\tCtrl+A"),
                                  }),
                       menu_command(Command::Reshape, "&Reshape"),
                       menu_separator(),
                       menu_command(Command::Cut, "&Cut\tCtrl+X"),
                       menu_command(Command::Copy, "Co&py\tCtrl+C"),
                       grayed(menu_command(Command::Paste, "&Paste\tCtrl+V")),
                       menu_command(Command::Erase, "&Erase\tDelete"),
                       menu_separator(),
                       menu_command(Command::Group, "&Group\tALT+G"),
                       menu_command(Command::Ungroup, "&Ungroup\tALT+U"),
                       menu_separator(),
                       menu_command(Command::ChangeItemColor, "&Change Item Color..."),
                       menu_separator(),
                       menu_command(Command::Rotate, "&Rotate"),
                       menu_command(Command::Reposition, "&Reposition"),
                       menu_command(Command::Scale, "&Scale..."),
                   }),
        menu_popup("&View",
                   {
                       menu_popup("&Zoom",
                                  {
                                      menu_command(Command::ZoomWindow, "&Window"),
                                      menu_command(Command::ZoomIn, "2X &In\t+"),
                                      menu_command(Command::ZoomOut, "2X &Out\t-"),
                                      menu_command(Command::ZoomFactor, "Zoom &Factor..."),
                                  }),
                       menu_command(Command::ZoomPrevious, "Z&oom Previous"),
                       menu_command(Command::ZoomExtents, "Zoom &Extents"),
                       menu_command(Command::WholeStage, "&Whole Stage"),
                       checked(menu_command(Command::AutoRegenerate, "&Auto Regenerate ")),
                       menu_separator(),
                       menu_popup("S&hade",
                                  {
                                      checked(menu_command(Command::ShadeFrame, "&Frame")),
                                      menu_command(Command::ShadeQuick, "&Quick Shade"),
                                      menu_command(Command::ShadeBest, "&Best Shade"),
                                      menu_command(Command::ShadeHiddenLine, "&Hidden Line"),
                                      menu_command(Command::ShadeSilhouette, "&Silhouette"),
                                  }),
                       checked(menu_command(Command::SmoothShading, "S&mooth Shading")),
                       menu_separator(),
                       menu_command(Command::SetUserView, "Set &User View..."),
                       menu_command(Command::SetTwoView, "Set &2 View..."),
                       menu_command(Command::SetFourView, "Set &4 View..."),
                       menu_command(Command::RotateUserView, "&Rotate User View..."),
                       menu_separator(),
                       menu_command(Command::ViewPicture, "&View Picture"),
                   }),
        menu_popup("&People",
                   {
                       menu_popup("&Move",
                                  {
                                      menu_command(Command::MoveHead, "&Head"),
                                      menu_command(Command::MoveNeck, "&Neck"),
                                      menu_command(Command::MoveChest, "&Chest"),
                                      menu_command(Command::MoveAbdomen, "&Abdomen"),
                                      limb_pair("&Upper Arm", Command::MoveUpperArmLeft, Command::MoveUpperArmRight,
                                                Command::MoveUpperArmsSame, Command::MoveUpperArmsOpposite),
                                      limb_pair("&Lower Arm", Command::MoveLowerArmLeft, Command::MoveLowerArmRight,
                                                Command::MoveLowerArmsSame, Command::MoveLowerArmsOpposite),
                                      limb_pair("Han&d", Command::MoveHandLeft, Command::MoveHandRight,
                                                Command::MoveHandsSame, Command::MoveHandsOpposite),
                                      limb_pair("&Thigh", Command::MoveThighLeft, Command::MoveThighRight,
                                                Command::MoveThighsSame, Command::MoveThighsOpposite),
                                      limb_pair("Lower Le&g", Command::MoveLowerLegLeft, Command::MoveLowerLegRight,
                                                Command::MoveLowerLegsSame, Command::MoveLowerLegsOpposite),
                                      limb_pair("&Foot", Command::MoveFootLeft, Command::MoveFootRight,
                                                Command::MoveFeetSame, Command::MoveFeetOpposite),
                                  }),
                       menu_popup("&Pose",
                                  {
                                      menu_command(Command::PoseWhole, "&Whole..."),
                                      menu_popup("&Hand",
                                                 {
                                                     menu_command(Command::PoseHandLeft, "&Left..."),
                                                     menu_command(Command::PoseHandRight, "&Right..."),
                                                     menu_command(Command::PoseHandsBoth, "&Both..."),
                                                 }),
                                  }),
                       menu_command(Command::HideBodypart, "&Hide Bodypart..."),
                       menu_separator(),
                       menu_popup("&Vision",
                                  {
                                      menu_command(Command::VisionOptimum, "&Optimum"),
                                      menu_command(Command::VisionMaximum, "&Maximum"),
                                  }),
                       menu_popup("&Range",
                                  {
                                      menu_command(Command::RangeLeftHand, "&Left Hand"),
                                      menu_command(Command::RangeRightHand, "&Right Hand"),
                                      menu_command(Command::RangeLeftFoot, "L&eft Foot"),
                                      menu_command(Command::RangeRightFoot, "R&ight Foot"),
                                  }),
                       menu_separator(),
                       menu_command(Command::ChangeBody, "&Change Body..."),
                       menu_popup("&Body Style",
                                  {
                                      menu_command(Command::StyleHuman, "&Human"),
                                      menu_command(Command::StyleRobot, "&Robot"),
                                      menu_command(Command::StyleStickFigure, "&Stick Figure"),
                                      menu_command(Command::StyleSkeleton, "S&keleton"),
                                      menu_command(Command::StyleHumanoid, "&Humanoid"),
                                  }),
                       menu_command(Command::SavePosture, "&Save Posture..."),
                       menu_separator(),
                       menu_popup("&Information",
                                  {
                                      menu_command(Command::InfoSize, "&Size"),
                                      menu_command(Command::InfoRange, "&Range"),
                                      menu_command(Command::InfoJoints, "&Joints"),
                                      menu_command(Command::InfoProperties, "&Properties"),
                                      menu_command(Command::InfoAnthropometry, "&Anthropometry"),
                                  }),
                   }),
        menu_popup("&Drawing",
                   {
                       menu_command(Command::Extrude, "&Extrude..."),
                       menu_command(Command::Lathe, "&Lathe..."),
                       menu_separator(),
                       menu_command(Command::Text, "&Text"),
                       menu_separator(),
                       menu_command(Command::Line, "&Line"),
                       menu_command(Command::Curve, "&Curve"),
                       menu_popup("&Arc",
                                  {
                                      checked(menu_command(Command::ArcCentreStartEnd, "&C,S,E")),
                                      menu_command(Command::ArcStartMiddleEnd, "S,&M,E"),
                                  }),
                       menu_popup("Circle/&Ellipse",
                                  {
                                      checked(menu_command(Command::EllipseTwoPoints, "&2Pt")),
                                      menu_command(Command::EllipseThreePoints, "&3Pt"),
                                  }),
                       menu_command(Command::Rectangle, "&Rectangle"),
                       menu_command(Command::RegularPolygon, "&Regular Polygon"),
                       menu_command(Command::IrregularPolygon, "&Irregular Polygon"),
                       menu_separator(),
                       menu_command(Command::Box, "&Box"),
                       menu_popup("&Sphere",
                                  {
                                      checked(menu_command(Command::SphereFull, "&Full")),
                                      menu_command(Command::SpherePart, "&Part"),
                                  }),
                       menu_popup("C&ylinder",
                                  {
                                      checked(menu_command(Command::CylinderSolid, "&Solid")),
                                      menu_command(Command::CylinderHollow, "&Hollow"),
                                  }),
                       menu_command(Command::Cone, "&Cone"),
                       menu_command(Command::Torus, "&Torus"),
                       menu_command(Command::Wedge, "&Wedge"),
                       menu_command(Command::Surface, "&Surface"),
                   }),
        menu_popup("&Tools",
                   {
                       menu_popup("&Preferences",
                                  {
                                      menu_command(Command::FacetsForCurves, "&Facets For Curves..."),
                                      menu_command(Command::RegularPolySides, "&Regular Poly Sides..."),
                                      menu_command(Command::ConeSides, "&Cones (Sides)..."),
                                      menu_command(Command::Planes, "&Planes ..."),
                                      menu_command(Command::SurfaceDensity, "S&urface Density..."),
                                  }),
                       menu_popup("&Coordinate",
                                  {
                                      checked(menu_command(Command::AbsoluteCoordinates, "&Absolute Coordinate")),
                                      menu_command(Command::RelativeCoordinates, "&Relative Coordinate"),
                                  }),
                       menu_command(Command::SnapDistance, "S&nap Distance..."),
                       menu_command(Command::SelectBox, "&Select Box..."),
                       menu_separator(),
                       menu_command(Command::Axis, "&Axis"),
                       menu_command(Command::DisplayGrid, "Display &Grid"),
                       menu_separator(),
                       menu_command(Command::Camera, "&Camera"),
                       menu_command(Command::Light, "&Light"),
                       menu_separator(),
                       menu_command(Command::ColorPalette, "Color &Palette"),
                       menu_command(Command::SetUnits, "Set &Units..."),
                       menu_command(Command::SetGrid, "Set &Grid..."),
                       menu_command(Command::SetStage, "Set &Stage..."),
                       menu_command(Command::Fonts, "&Fonts..."),
                       menu_separator(),
                       menu_popup("&Options",
                                  {
                                      menu_command(Command::AutoSave, "&Auto Save..."),
                                  }),
                   }),
        menu_popup("&Animation",
                   {
                       menu_command(Command::Walk, "&Walk..."),
                       menu_popup("&Reach",
                                  {
                                      menu_command(Command::ReachLeft, "&Left"),
                                      menu_command(Command::ReachRight, "&Right"),
                                  }),
                       menu_separator(),
                       menu_command(Command::NewRecording, "&New Recording"),
                       menu_command(Command::LoadRecording, "&Load Recording..."),
                       grayed(menu_command(Command::EditRecording, "&Edit Recording...")),
                       grayed(menu_command(Command::SaveRecording, "&Save Recording")),
                       grayed(menu_command(Command::SaveRecordingAs, "S&ave Recording As...")),
                   }),
        menu_popup("&Biomechanics",
                   {
                       menu_command(Command::SetGravity, "Set Gravity Constant"),
                       menu_command(Command::PredictFeetForce, "Add Predict Feet Force"),
                       menu_popup("External &Load",
                                  {
                                      menu_command(Command::AddLoad, "&Add"),
                                      menu_command(Command::EditLoad, "&Edit"),
                                      menu_command(Command::ShowLoads, "&Show"),
                                  }),
                       menu_separator(),
                       menu_command(Command::JointRotation, "Joint &Rotation"),
                       menu_command(Command::JointForceMoment, "Joint &Force && Moment"),
                       menu_command(Command::Summary, "Su&mmary"),
                       menu_separator(),
                       menu_command(Command::Niosh, "&NIOSH..."),
                   }),
        menu_popup("&Help",
                   {
                       menu_command(Command::Help, "&Help..."),
                       menu_separator(),
                       menu_command(Command::About, "About &FigurantoPRO..."),
                   }),
    };
}

namespace {

struct KeyCommand {
    int key;
    unsigned modifiers;
    Command command;
};

}  // namespace

AcceleratorTable generic_accelerators() {
    const KeyCommand keys[] = {
        {kAccelF1 + 2, 0, Command::ManualEntry},  // F3: manual entry
        {kAccelF1 + 3, kModAlt, Command::Exit},   // Alt+F4: exit
        {'A', kModCtrl, Command::SelectAll},
        {'Z', kModCtrl, Command::Undo},
        {'Y', kModCtrl, Command::Redo},
        {'Z', kModCtrl | kModShift, Command::Redo},
        {'X', kModCtrl, Command::Cut},
        {'C', kModCtrl, Command::Copy},
        {'V', kModCtrl, Command::Paste},
        {'N', kModCtrl, Command::FileNew},
        {'O', kModCtrl, Command::FileOpen},
        {'S', kModCtrl, Command::FileSave},
        {'P', kModCtrl, Command::Print},
        {'G', kModAlt, Command::Group},
        {'U', kModAlt, Command::Ungroup},
        {'+', 0, Command::ZoomIn},
        {'=', 0, Command::ZoomIn},
        {'-', 0, Command::ZoomOut},
        {'_', 0, Command::ZoomOut},
        {kAccelF1, 0, Command::Help},
        {kAccelUp, 0, Command::StepUp},
        {kAccelDown, 0, Command::StepDown},
        {kAccelTab, 0, Command::Tab},
        {kAccelDelete, 0, Command::Erase},
        {kAccelEscape, 0, Command::Escape},
        {'7', 0, Command::SnapToGrid},
        {'3', 0, Command::SnapToEnd},
        {'6', 0, Command::FloorLock},
    };
    AcceleratorTable table;
    for (const KeyCommand& k : keys) table.push_back({k.key, k.modifiers, command_number(k.command)});
    return table;
}

}  // namespace fg
