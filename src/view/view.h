#pragma once
// The record behind a view window and the mapping between world, view and
// screen coordinates.
//
// A view looks at the drawing from one of ten directions. Its matrix takes
// world points into view coordinates (x right, y up, z towards the viewer,
// the view's centre at the origin); a parallel projection then scales view x
// and y into pixels. The two look-at views (CAMERA, HUMAN) project faces and
// lines in perspective instead (view/look_at_projection.h); single points are
// always projected in parallel.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "drawing/drawing.h"
#include "geometry/matrix4.h"
#include "geometry/vec3.h"
#include "platform/types.h"
#include "platform/window_surface.h"
#include "view/visible_edges.h"

namespace fg {

enum ViewType : int {
    kViewBack = 0,
    kViewFront = 1,
    kViewLeft = 2,
    kViewRight = 3,
    kViewBottom = 4,
    kViewTop = 5,
    kViewCamera = 6,
    kViewUser = 7,
    kViewHuman = 8,
    kViewNone = 9,
};

// Render modes, chosen for every view at once in the Shade menu.
enum RenderMode : int {
    kRenderFrame = 0,
    kRenderQuick = 1,
    kRenderBest = 2,
    kRenderHidden = 3,
    kRenderSilhouette = 4,
};

// Flag bits of a view.
inline constexpr std::uint8_t kViewFlagLookAt = 0x01;
inline constexpr int kViewRenderShift = 1;  // bits 1-3
inline constexpr int kViewTypeShift = 4;    // bits 4-7

// Projected coordinates are kept within this many pixels of the pixel origin.
inline constexpr double kScreenClamp = 30000.0;
// A pixel coordinate from a projected value: clamped to kScreenClamp, NaN
// to 0. Every conversion of a projected value to int goes through it, so a
// degenerate view or a far point can never overflow the conversion.
int screen_coordinate(double v);

struct View {
    ScreenRect canvas;       // logical drawing rectangle; left and top are 0
    ScreenPoint centre_px;   // where `centre` is drawn: the middle of the canvas
    Vec3 centre;             // world point at the middle of the view
    float extent = 0.0f;     // world inches across the shorter canvas side of the head view
    Matrix4 matrix;          // world to view coordinates
    float scale = 0.0f;      // pixels per inch
    std::uint8_t flags = 0;  // look-at bit, render mode, view type
    ScreenRect dirty;        // screen area of objects changed since the last partial repaint
    Vec3 user_angles;        // the user-view angles, copied when the type became USER

    // Screen y is multiplied by the screen's aspect ratio; copied from the
    // shared settings when the view is made.
    float aspect_ratio = 1.0f;
    // Distance from eye to target of a look-at view.
    float eye_distance = 0.0f;

    // The view window: its place in the main window's client area and its picture.
    ScreenRect window_rect;
    std::unique_ptr<WindowSurface> surface;

    // What the last hidden-line paint of this view left visible, with each
    // piece's colour: the hidden-line DXF export reads it.
    std::vector<VisibleEdge> visible_edges;
};

int view_type(const View& v);
int view_render_mode(const View& v);
bool view_is_look_at(const View& v);
void view_set_render_mode(View& v, int mode);
// "BACK", "FRONT", ..., "NONE"; empty for a code of 10 or more.
std::string view_type_name(int type);
std::string view_name(const View& v);

// p := p·matrix (world to view).
void view_apply(const View& v, Vec3& p);
// p := p·inverse(matrix) (view to world).
void view_unapply(const View& v, Vec3& p);
// Parallel projection of a view-space point, clamped to +-30000 pixels
// along the ray from the pixel origin so that far points never wrap.
ScreenPoint view_project(const View& v, const Vec3& p);
// view_apply and view_project for many points in one call (meshes).
void view_apply_points(const View& v, std::span<Vec3> points);
void view_project_points(const View& v, std::span<const Vec3> points, std::span<ScreenPoint> out);
// view_apply then view_project for each world point, without keeping the
// view-space points: all a parallel wireframe needs is the pixels.
void view_apply_project_points(const View& v, std::span<const Vec3> world, std::span<ScreenPoint> out);
// A pixel back to view space, at depth work_depth.
Vec3 view_unproject(const View& v, ScreenPoint sp, float work_depth);
ScreenPoint world_to_screen(const View& v, const Vec3& world);
Vec3 screen_to_world(const View& v, ScreenPoint sp, float work_depth);

// M = T(-centre)·Ry(ay)·Rx(ax)·Rz(az).
void view_matrix_from_angles(const Vec3& centre, double ax, double ay, double az, Matrix4& M);

// Sizes of the screen and of window parts, as the platform reports them.
struct ViewMetrics {
    int full_client_width = 1280;  // client size of a maximised main window
    int full_client_height = 1000;
    int palette_width = 56;
    int vscroll_width = 16;
    int hscroll_height = 16;
    int menu_height = 20;
    int dialog_base_height = 13;  // the status line is two of these high, plus 2
    int border_height = 1;
    // Device pixels per screen pixel. The sizes above are screen pixels;
    // views draw at device pixels, so their canvases and pictures are this
    // many times larger and a line one pixel wide is one device pixel.
    double pixel_ratio = 1.0;
};

// Settings shared by every view.
struct ViewSettings {
    float aspect_ratio = 1.0f;
    float work_depth = 0.0f;
    float eye_distance = 0.0f;
    Vec3 camera_eye;
    Vec3 camera_target;
    int camera_lens = 0;                     // 0 none, 1..6
    Vec3 user_view_angles{30.0f, 30.0f, 0};  // vertical (X), horizontal (Y), twist (Z)
    std::string two_view_letters = "FL";     // head view, second view
    std::string four_view_letters = "FLTU";  // head view, then the small views top to bottom
    float zoom_factor = 1.0f;
    int user_view_step = 5;  // degrees the User View dialog's arrows turn by
    float previous_extent = 144.0f;
    Vec3 previous_centre{0.0f, 50.0f, 0.0f};
    float stage_width = 144.0f;  // the stage the scroll bars range over
    float stage_height = 144.0f;
};

// The views of the open drawing, owned by the application context; tests
// build one directly.
struct Views {
    std::vector<std::unique_ptr<View>> list;  // the head view first
    View* current = nullptr;                  // the view being painted or acted on
    ViewSettings settings;
    ViewMetrics metrics;
    Drawing* drawing = nullptr;  // marked modified when a view changes
    // Head view scroll thumbs.
    int scroll_x = 0;
    int scroll_y = 0;

    // Greys or restores the menus a look-at view cannot use.
    std::function<void(bool on)> look_at_lock;
    // Error boxes ("Not enough memory for viewport.", "Invalid zoom factor !!").
    std::function<void(std::string_view)> show_error;
    // After a zoom: the new extent (the User View dialog shows its ratio).
    std::function<void(float extent)> zoomed;
    // A view window was made or moved, or is about to go: the shell places or removes it.
    std::function<void(View&)> place_window;
    std::function<void(View&)> remove_window;
};

View* views_head(Views& views);
const View* views_head(const Views& views);
int view_count(const Views& views);
// Repaints one view, or every view when v is null.
void view_invalidate(Views& views, View* v);

// Stores type and centre and rebuilds matrix and scale.
void view_set_type(Views& views, View& v, int type, const Vec3& centre);
// Makes v look from eye at target, showing `width` inches across the shorter
// canvas side at the target.
void view_look_at(Views& views, const Vec3& eye, const Vec3& target, double width, View& v);

// The angle of view of camera lens 1..6 in degrees; 0 for any other number.
double camera_lens_angle(int lens);

}  // namespace fg
