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
MenuItem limb_pair(std::string text, int left, int right, int both_same, int both_opposite) {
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
                       menu_command(4000, "&New\tCtrl+N"),
                       menu_command(4001, "&Open...\tCtrl+O"),
                       menu_command(4002, "&Import..."),
                       menu_separator(),
                       menu_command(4003, "&Save\tCtrl+S"),
                       menu_command(4004, "Save &As..."),
                       menu_separator(),
                       menu_command(4005, "Pa&ge Setup..."),
                       menu_command(4006, "&Print...\tCtrl+P"),
                       menu_separator(),
                       // The recent files go in here, before Exit.
                       menu_command(4012, "E&xit...\tALT+F4"),
                   }),
        menu_popup("&Edit",
                   {
                       grayed(menu_command(4013, "&Undo\tCtrl+Z")),
                       menu_separator(),
                       menu_popup("&Select",
                                  {
                                      menu_command(4014, "&Figuranto"),
                                      menu_command(4015, "&3D Object"),
                                      menu_command(4016, "&2D Object"),
                                      menu_command(4018, "&Text"),
                                      menu_command(4019, "&Dimension"),
                                      menu_separator(),
                                      menu_command(4017, "&Window Select"),
                                      menu_command(4131, "Select &None"),
                                      menu_command(4132, "Select &All\tCtrl+A"),
                                  }),
                       menu_command(4020, "&Reshape"),
                       menu_separator(),
                       menu_command(4021, "&Cut\tCtrl+X"),
                       menu_command(4022, "Co&py\tCtrl+C"),
                       grayed(menu_command(4023, "&Paste\tCtrl+V")),
                       menu_command(4035, "&Erase\tDelete"),
                       menu_separator(),
                       menu_command(4024, "&Group\tALT+G"),
                       menu_command(4025, "&Ungroup\tALT+U"),
                       menu_separator(),
                       menu_command(4026, "&Change Item Color..."),
                       menu_separator(),
                       menu_command(4029, "&Rotate"),
                       menu_command(4027, "&Reposition"),
                       menu_command(4030, "&Scale..."),
                   }),
        menu_popup("&View",
                   {
                       menu_popup("&Zoom",
                                  {
                                      menu_command(4032, "&Window"),
                                      menu_command(4033, "2X &In\t+"),
                                      menu_command(4034, "2X &Out\t-"),
                                      menu_command(4036, "Zoom &Factor..."),
                                  }),
                       menu_command(4037, "Z&oom Previous"),
                       menu_command(4038, "Zoom &Extents"),
                       menu_command(4039, "&Whole Stage"),
                       checked(menu_command(4040, "&Auto Regenerate ")),
                       menu_separator(),
                       menu_popup("S&hade",
                                  {
                                      checked(menu_command(4041, "&Frame")),
                                      menu_command(4042, "&Quick Shade"),
                                      menu_command(4043, "&Best Shade"),
                                      menu_command(4044, "&Hidden Line"),
                                      menu_command(4045, "&Silhouette"),
                                  }),
                       menu_separator(),
                       menu_command(4046, "Set &User View..."),
                       menu_command(4185, "Set &2 View..."),
                       menu_command(4186, "Set &4 View..."),
                       menu_command(4152, "&Rotate User View..."),
                       menu_separator(),
                       menu_command(4047, "&View Picture"),
                   }),
        menu_popup("&People",
                   {
                       menu_popup("&Move",
                                  {
                                      menu_command(4048, "&Head"),
                                      menu_command(4049, "&Neck"),
                                      menu_command(4050, "&Chest"),
                                      menu_command(4051, "&Abdomen"),
                                      limb_pair("&Upper Arm", 4052, 4053, 4190, 4054),
                                      limb_pair("&Lower Arm", 4055, 4056, 4191, 4057),
                                      limb_pair("Han&d", 4058, 4059, 4192, 4060),
                                      limb_pair("&Thigh", 4061, 4062, 4193, 4063),
                                      limb_pair("Lower Le&g", 4064, 4065, 4194, 4066),
                                      limb_pair("&Foot", 4067, 4068, 4195, 4069),
                                  }),
                       menu_popup("&Pose",
                                  {
                                      menu_command(4070, "&Whole..."),
                                      menu_popup("&Hand",
                                                 {
                                                     menu_command(4071, "&Left..."),
                                                     menu_command(4072, "&Right..."),
                                                     menu_command(4073, "&Both..."),
                                                 }),
                                  }),
                       menu_command(4153, "&Hide Bodypart..."),
                       menu_separator(),
                       menu_popup("&Vision",
                                  {
                                      menu_command(4074, "&Optimum"),
                                      menu_command(4075, "&Maximum"),
                                  }),
                       menu_popup("&Range",
                                  {
                                      menu_command(4076, "&Left Hand"),
                                      menu_command(4077, "&Right Hand"),
                                      menu_command(4078, "L&eft Foot"),
                                      menu_command(4079, "R&ight Foot"),
                                  }),
                       menu_separator(),
                       menu_command(4080, "&Change Body..."),
                       menu_popup("&Body Style",
                                  {
                                      menu_command(4081, "&Human"),
                                      menu_command(4082, "&Robot"),
                                      menu_command(4083, "&Stick Figure"),
                                      menu_command(4161, "S&keleton"),
                                      menu_command(4162, "&Humanoid"),
                                  }),
                       menu_command(4154, "&Save Posture..."),
                       menu_separator(),
                       menu_popup("&Information",
                                  {
                                      menu_command(4126, "&Size"),
                                      menu_command(4127, "&Range"),
                                      menu_command(4134, "&Joints"),
                                      menu_command(4155, "&Properties"),
                                      menu_command(4211, "&Anthropometry"),
                                  }),
                   }),
        menu_popup("&Drawing",
                   {
                       menu_command(4096, "&Extrude..."),
                       menu_command(4097, "&Lathe..."),
                       menu_separator(),
                       menu_command(4163, "&Text"),
                       menu_separator(),
                       menu_command(4165, "&Line"),
                       menu_command(4166, "&Curve"),
                       menu_popup("&Arc",
                                  {
                                      checked(menu_command(4090, "&C,S,E")),
                                      menu_command(4091, "S,&M,E"),
                                  }),
                       menu_popup("Circle/&Ellipse",
                                  {
                                      checked(menu_command(4088, "&2Pt")),
                                      menu_command(4089, "&3Pt"),
                                  }),
                       menu_command(4169, "&Rectangle"),
                       menu_command(4168, "&Regular Polygon"),
                       menu_command(4170, "&Irregular Polygon"),
                       menu_separator(),
                       menu_command(4173, "&Box"),
                       menu_popup("&Sphere",
                                  {
                                      checked(menu_command(4094, "&Full")),
                                      menu_command(4095, "&Part"),
                                  }),
                       menu_popup("C&ylinder",
                                  {
                                      checked(menu_command(4092, "&Solid")),
                                      menu_command(4093, "&Hollow"),
                                  }),
                       menu_command(4174, "&Cone"),
                       menu_command(4176, "&Torus"),
                       menu_command(4177, "&Wedge"),
                       menu_command(4175, "&Surface"),
                   }),
        menu_popup("&Tools",
                   {
                       menu_popup("&Preferences",
                                  {
                                      menu_command(4100, "&Facets For Curves..."),
                                      menu_command(4101, "&Regular Poly Sides..."),
                                      menu_command(4102, "&Cones (Sides)..."),
                                      menu_command(4129, "&Planes ..."),
                                      menu_command(4103, "S&urface Density..."),
                                  }),
                       menu_popup("&Coordinate",
                                  {
                                      checked(menu_command(4106, "&Absolute Coordinate")),
                                      menu_command(4107, "&Relative Coordinate"),
                                  }),
                       menu_command(4105, "S&nap Distance..."),
                       menu_command(4128, "&Select Box..."),
                       menu_separator(),
                       menu_command(4130, "&Axis"),
                       menu_command(4178, "Display &Grid"),
                       menu_separator(),
                       menu_command(4180, "&Camera"),
                       menu_command(4179, "&Light"),
                       menu_separator(),
                       menu_command(4181, "Color &Palette"),
                       menu_command(4108, "Set &Units..."),
                       menu_command(4109, "Set &Grid..."),
                       menu_command(4110, "Set &Stage..."),
                       menu_command(4104, "&Fonts..."),
                       menu_separator(),
                       menu_popup("&Options",
                                  {
                                      menu_command(4210, "&Auto Save..."),
                                  }),
                   }),
        menu_popup("&Animation",
                   {
                       menu_command(4111, "&Walk..."),
                       menu_popup("&Reach",
                                  {
                                      menu_command(4121, "&Left"),
                                      menu_command(4122, "&Right"),
                                  }),
                       menu_separator(),
                       menu_command(4112, "&New Recording"),
                       menu_command(4113, "&Load Recording..."),
                       grayed(menu_command(4114, "&Edit Recording...")),
                       grayed(menu_command(4115, "&Save Recording")),
                       grayed(menu_command(4116, "S&ave Recording As...")),
                   }),
        menu_popup("&Biomechanics",
                   {
                       menu_command(4182, "Set Gravity Constant"),
                       menu_command(4184, "Add Predict Feet Force"),
                       menu_popup("External &Load",
                                  {
                                      menu_command(4138, "&Add"),
                                      menu_command(4139, "&Edit"),
                                      menu_command(4141, "&Show"),
                                  }),
                       menu_separator(),
                       menu_command(4156, "Joint &Rotation"),
                       menu_command(4157, "Joint &Force && Moment"),
                       menu_command(4160, "Su&mmary"),
                       menu_separator(),
                       menu_command(4135, "&NIOSH..."),
                   }),
        menu_popup("&Help",
                   {
                       menu_command(4120, "&Help..."),
                       menu_separator(),
                       menu_command(4011, "About &FigurantoPRO..."),
                   }),
    };
}

AcceleratorTable generic_accelerators() {
    return {
        {kAccelF1 + 2, 0, 9021},         // F3: manual entry
        {kAccelF1 + 3, kModAlt, 4012},   // Alt+F4: exit
        {'A', kModCtrl, 4132},
        {'Z', kModCtrl, 4013},
        {'X', kModCtrl, 4021},
        {'C', kModCtrl, 4022},
        {'V', kModCtrl, 4023},
        {'N', kModCtrl, 4000},
        {'O', kModCtrl, 4001},
        {'S', kModCtrl, 4003},
        {'P', kModCtrl, 4006},
        {'G', kModAlt, 4024},
        {'U', kModAlt, 4025},
        {'+', 0, 4033},
        {'=', 0, 4033},
        {'-', 0, 4034},
        {'_', 0, 4034},
        {kAccelF1, 0, 4120},
        {kAccelUp, 0, 9004},
        {kAccelDown, 0, 9005},
        {kAccelTab, 0, 9022},
        {kAccelDelete, 0, 4035},
        {kAccelEscape, 0, 9006},
        {'7', 0, 4123},
        {'3', 0, 4124},
        {'6', 0, 4125},
    };
}

}  // namespace fg
