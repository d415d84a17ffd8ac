#pragma once
// The mouse tools, by the numbers the program has always used: the shell
// switches between them and create_object builds by them.

namespace fg {

enum ToolKind : int {
    kToolNone = 0,
    kToolBox = 1,
    kToolSphere = 2,
    kToolCone = 3,
    kToolCylinder = 4,
    kToolSurface = 5,
    kToolTorus = 6,
    kToolWedge = 8,
    kToolLine = 9,
    kToolArc = 10,
    kToolCurve = 11,
    kToolEllipse = 12,
    kToolRegularPolygon = 13,
    kToolRectangle = 14,
    kToolPolygon = 15,
    kToolDimension = 16,
    kToolText = 17,
    kToolSelect = 18,
    kToolPlaceFigure = 19,
    kToolCamera = 20,
    kToolExtrude = 21,
    kToolLathe = 22,
    kToolTransform = 23,
    kToolZoom = 24,
    kToolLight = 25,
    kToolPaste = 26,
    kToolImport = 27,
    kToolWalk = 28,
    kToolWindowSelect = 29,
    kToolReshape = 30,
    kToolReach = 31,
    kToolAddForce = 32,
    kToolEditForce = 33,
};

}  // namespace fg
