#pragma once
// The command numbers of the menu, the accelerators and the keys, by name.
// The numbers are stored (the menu and accelerator tables, the string table
// of status-line help, drawings that remember the last undoable command),
// so each name keeps the value it has always had.

namespace fg {

enum class Command : int {
    // File
    FileNew = 4000,
    FileOpen = 4001,
    FileImport = 4002,
    FileSave = 4003,
    FileSaveAs = 4004,
    PageSetup = 4005,
    Print = 4006,
    Exit = 4012,
    // The recent files, inserted before Exit with a separator of their own.
    RecentSeparator = 4300,
    RecentFirst = 4301,
    RecentLast = 4304,

    // Edit
    Undo = 4013,
    // An addition: makes the edit undone last again.
    Redo = 4400,
    SelectFiguranto = 4014,
    SelectSolid = 4015,
    SelectFlat = 4016,
    WindowSelect = 4017,
    SelectText = 4018,
    SelectDimension = 4019,
    SelectNone = 4131,
    SelectAll = 4132,
    Reshape = 4020,
    Cut = 4021,
    Copy = 4022,
    Paste = 4023,
    Erase = 4035,
    Group = 4024,
    Ungroup = 4025,
    ChangeItemColor = 4026,
    Rotate = 4029,
    Reposition = 4027,
    Scale = 4030,

    // View
    ZoomWindow = 4032,
    ZoomIn = 4033,
    ZoomOut = 4034,
    ZoomFactor = 4036,
    ZoomPrevious = 4037,
    ZoomExtents = 4038,
    WholeStage = 4039,
    AutoRegenerate = 4040,
    // The five Shade items are consecutive in the order of the render modes.
    ShadeFrame = 4041,
    ShadeQuick = 4042,
    ShadeBest = 4043,
    ShadeHiddenLine = 4044,
    ShadeSilhouette = 4045,
    // An addition: Best Shade in exact shade colours instead of the dither.
    SmoothShading = 4230,
    SetUserView = 4046,
    SetTwoView = 4185,
    SetFourView = 4186,
    RotateUserView = 4152,
    ViewPicture = 4047,

    // People > Move: one piece, or a pair of limbs the same or opposite ways.
    MoveHead = 4048,
    MoveNeck = 4049,
    MoveChest = 4050,
    MoveAbdomen = 4051,
    MoveUpperArmLeft = 4052,
    MoveUpperArmRight = 4053,
    MoveUpperArmsSame = 4190,
    MoveUpperArmsOpposite = 4054,
    MoveLowerArmLeft = 4055,
    MoveLowerArmRight = 4056,
    MoveLowerArmsSame = 4191,
    MoveLowerArmsOpposite = 4057,
    MoveHandLeft = 4058,
    MoveHandRight = 4059,
    MoveHandsSame = 4192,
    MoveHandsOpposite = 4060,
    MoveThighLeft = 4061,
    MoveThighRight = 4062,
    MoveThighsSame = 4193,
    MoveThighsOpposite = 4063,
    MoveLowerLegLeft = 4064,
    MoveLowerLegRight = 4065,
    MoveLowerLegsSame = 4194,
    MoveLowerLegsOpposite = 4066,
    MoveFootLeft = 4067,
    MoveFootRight = 4068,
    MoveFeetSame = 4195,
    MoveFeetOpposite = 4069,

    // People
    PoseWhole = 4070,
    PoseHandLeft = 4071,
    PoseHandRight = 4072,
    PoseHandsBoth = 4073,
    HideBodypart = 4153,
    VisionOptimum = 4074,
    VisionMaximum = 4075,
    RangeLeftHand = 4076,
    RangeRightHand = 4077,
    RangeLeftFoot = 4078,
    RangeRightFoot = 4079,
    ChangeBody = 4080,
    StyleHuman = 4081,
    StyleRobot = 4082,
    StyleStickFigure = 4083,
    StyleSkeleton = 4161,
    StyleHumanoid = 4162,
    SavePosture = 4154,
    InfoSize = 4126,
    InfoRange = 4127,
    InfoJoints = 4134,
    InfoProperties = 4155,
    InfoAnthropometry = 4211,

    // Drawing
    Extrude = 4096,
    Lathe = 4097,
    Text = 4163,
    Line = 4165,
    Curve = 4166,
    ArcCentreStartEnd = 4090,
    ArcStartMiddleEnd = 4091,
    EllipseTwoPoints = 4088,
    EllipseThreePoints = 4089,
    Rectangle = 4169,
    RegularPolygon = 4168,
    IrregularPolygon = 4170,
    Box = 4173,
    SphereFull = 4094,
    SpherePart = 4095,
    CylinderSolid = 4092,
    CylinderHollow = 4093,
    Cone = 4174,
    Torus = 4176,
    Wedge = 4177,
    Surface = 4175,

    // Tools
    FacetsForCurves = 4100,
    RegularPolySides = 4101,
    ConeSides = 4102,
    Planes = 4129,
    SurfaceDensity = 4103,
    AbsoluteCoordinates = 4106,
    RelativeCoordinates = 4107,
    SnapDistance = 4105,
    SelectBox = 4128,
    Axis = 4130,
    DisplayGrid = 4178,
    Camera = 4180,
    Light = 4179,
    ColorPalette = 4181,
    SetUnits = 4108,
    SetGrid = 4109,
    SetStage = 4110,
    Fonts = 4104,
    AutoSave = 4210,

    // Animation
    Walk = 4111,
    ReachLeft = 4121,
    ReachRight = 4122,
    NewRecording = 4112,
    LoadRecording = 4113,
    EditRecording = 4114,
    SaveRecording = 4115,
    SaveRecordingAs = 4116,

    // Biomechanics
    SetGravity = 4182,
    PredictFeetForce = 4184,
    AddLoad = 4138,
    EditLoad = 4139,
    ShowLoads = 4141,
    JointRotation = 4156,
    JointForceMoment = 4157,
    Summary = 4160,
    Niosh = 4135,

    // Help
    Help = 4120,
    About = 4011,

    // Keys with no menu item: the snap and floor keys, and the keys a tool
    // reads (the prologue leaves the tool's points alone for these).
    SnapToGrid = 4123,
    SnapToEnd = 4124,
    FloorLock = 4125,
    StepUp = 9004,
    StepDown = 9005,
    Escape = 9006,
    ManualEntry = 9021,
    Tab = 9022,
};

constexpr int command_number(Command c) { return static_cast<int>(c); }

// The Shade item of a render mode (0 Frame, 1 Quick, 2 Best, 3 Hidden Line, 4 Silhouette).
constexpr Command shade_command_for(int render_mode) {
    return Command{command_number(Command::ShadeFrame) + render_mode};
}

// The command of the recent file at index (0 for the newest).
constexpr Command recent_file_command(int index) { return Command{command_number(Command::RecentFirst) + index}; }

}  // namespace fg
