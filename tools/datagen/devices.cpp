#include "devices.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

#include "csv_table.h"
#include "drawing/drawing_file.h"
#include "drawing/object_box.h"
#include "drawing/palette.h"
#include "figure/assistive_device.h"
#include "figure/figure.h"
#include "figure/pieces.h"
#include "figure/posture.h"
#include "model/solid_builders.h"
#include "postures.h"
#include "view/view.h"
#include "view/zoom.h"

namespace fg::datagen {

namespace {

// Points in double while the device is laid out; stored as Vec3 at the end.
struct Pt {
    double x = 0, y = 0, z = 0;
};
Pt operator+(Pt a, Pt b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Pt operator-(Pt a, Pt b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Pt operator*(Pt a, double s) { return {a.x * s, a.y * s, a.z * s}; }
double dot(Pt a, Pt b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Pt cross(Pt a, Pt b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
Pt of(const Vec3& v) { return {v.x, v.y, v.z}; }
Vec3 vec(Pt p) { return {float(p.x), float(p.y), float(p.z)}; }

// Forward, up and the figure's right: the device is laid out in these
// coordinates, measured from the figure's feet on the floor.
struct Frame {
    Pt origin, forward, up{0, 1, 0}, right;
    Pt at(double f, double u, double r) const { return origin + forward * f + up * u + right * r; }
    double f_of(Pt p) const { return dot(p - origin, forward); }
    double u_of(Pt p) const { return dot(p - origin, up); }
    double r_of(Pt p) const { return dot(p - origin, right); }
};

// The sourced sizes by name, in inches (a fraction where the name says so).
class Sizes {
public:
    explicit Sizes(const std::filesystem::path& data_dir) {
        const CsvTable t = csv_read(data_dir / "assistive_devices.csv");
        name_ = t.name;
        for (std::size_t r = 0; r < t.rows.size(); ++r) {
            const double v = csv_number(t, r, "value");
            if (!(v > 0)) throw std::runtime_error(t.name + ": every size must be above 0");
            values_[csv_text(t, r, "name")] = v;
        }
    }
    double operator()(const std::string& name) const {
        const auto it = values_.find(name);
        if (it == values_.end()) throw std::runtime_error(name_ + ": no row " + name);
        return it->second;
    }

private:
    std::string name_;
    std::map<std::string, double> values_;
};

constexpr int kTubeSides = 12;
constexpr int kWheelFacets = 24;
// Every part of a device is one group, so a click selects the device whole.
constexpr std::uint8_t kDeviceGroup = 1;

// The device's solids, added to the drawing after the figure.
class Parts {
public:
    Parts(Drawing& drawing, const Frame& frame, std::string name) : d_(drawing), f_(frame), name_(std::move(name)) {}

    // A round tube between two points.
    void tube(Pt a, Pt b, double radius, int colour) {
        auto mesh = cone_build(vec(a), vec(b), radius, radius, kTubeSides, CapChoice::Both);
        if (!mesh) throw std::runtime_error(name_ + ": a tube has no length");
        add(std::move(*mesh), colour);
    }
    // A box given by its ranges forward, up and to the right.
    void box(double f0, double f1, double u0, double u1, double r0, double r1, int colour) {
        add(box_build(vec(f_.at(f0, u0, r0)), vec(f_.at(f1, u1, r1))), colour);
    }
    // A wheel (a ring of tube) standing across the right axis.
    void wheel(Pt centre, double radius, double tube_radius, int colour) {
        auto mesh = torus_build(Vec3{0, 0, 0}, Vec3{float(radius - tube_radius), 0, 0}, Vec3{float(radius), 0, 0}, 0,
                                360, CapChoice::Both, kWheelFacets);
        if (!mesh) throw std::runtime_error(name_ + ": a wheel is thinner than its tyre");
        // The torus lies in the x-y plane about z: x goes forward, y up and
        // z across, turning the same way round as the world's axes.
        const Pt across = cross(f_.forward, f_.up);
        Matrix4 M;
        const Pt rows[4] = {f_.forward, f_.up, across, centre};
        for (int i = 0; i < 4; ++i) {
            M.m[i][0] = float(rows[i].x);
            M.m[i][1] = float(rows[i].y);
            M.m[i][2] = float(rows[i].z);
            M.m[i][3] = i == 3 ? 1.0f : 0.0f;
        }
        points_transform(mesh->vertices, M);
        add(std::move(*mesh), colour);
    }
    int count() const { return count_; }

private:
    void add(MeshPayload mesh, int colour) {
        ObjectRecord* r = object_alloc(d_, ObjectType::Solid);
        if (!r || !object_resize(d_, *r, ObjectPayload(std::move(mesh))))
            throw std::runtime_error(name_ + ": out of memory");
        r->name = name_;
        r->color = palette_color(colour);
        r->group = kDeviceGroup;
        object_compute_box(*r);
        ++count_;
    }

    Drawing& d_;
    const Frame& f_;
    std::string name_;
    int count_ = 0;
};

constexpr int kFrameColour = 7;  // light grey: tubes
constexpr int kSoftColour = 8;   // dark grey: tyres, seat, pads, grips, tips

// What the layout reads from the posed figure.
struct Body {
    FigureSegments segments{};
    const std::vector<Vec3>& vertices(int piece) const { return segment_mesh(*segments[std::size_t(piece)]).vertices; }
    Pt joint(int piece) const { return of(vertices(piece).front()); }
    Pt centroid(int piece) const {
        Pt sum;
        for (const Vec3& v : vertices(piece)) sum = sum + of(v);
        return sum * (1.0 / double(vertices(piece).size()));
    }
    // The least (or greatest) of a measure over the pieces' vertices.
    template <class Measure>
    double least(std::initializer_list<int> pieces, Measure m) const {
        double best = 1e30;
        for (int p : pieces)
            for (const Vec3& v : vertices(p)) best = std::min(best, m(of(v)));
        return best;
    }
    template <class Measure>
    double most(std::initializer_list<int> pieces, Measure m) const {
        return -least(pieces, [&m](Pt p) { return -m(p); });
    }
};

// Seated on the seat: the lowest point of the hips and thighs on the seat
// top; the chair built around the figure from the ADA sizes.
void build_wheelchair(ObjectRecord& figure, Body& body, const Frame& f, const Sizes& s, Parts& parts) {
    const double seat_height = s("wheelchair_seat_height");
    const double under_thighs = body.least({kAbdomen, kLeftLeg, kRightLeg}, [&f](Pt p) { return f.u_of(p); });
    figure_move_by(figure, vec(f.up * (seat_height - under_thighs)), true);

    const double tube = s("tube_diameter") / 2;
    const double seat_half = s("wheelchair_seat_width") / 2;
    const double rear = body.least({kAbdomen, kChest}, [&f](Pt p) { return f.f_of(p); });
    const double seat_front = rear + s("wheelchair_seat_depth");
    const double sole = body.least({kLeftFoot, kRightFoot}, [&f](Pt p) { return f.u_of(p); });
    const double toes = body.most({kLeftFoot, kRightFoot}, [&f](Pt p) { return f.f_of(p); });
    const double heels = body.least({kLeftFoot, kRightFoot}, [&f](Pt p) { return f.f_of(p); });
    if (sole < 1) throw std::runtime_error("wheelchair: the feet do not clear the floor from the seat height");

    // Sling seat and back.
    parts.box(rear, seat_front, seat_height - 1, seat_height, -seat_half, seat_half, kSoftColour);
    parts.box(rear - 1, rear, seat_height, seat_height + s("wheelchair_back_height"), -seat_half, seat_half,
              kSoftColour);

    // The rear wheels: their outer faces as wide apart as the chair, their
    // backs the chair's length behind the front of the footrests.
    const double wheel_r = s("wheelchair_wheel_diameter") / 2;
    const double footrest_front = toes + 1;
    const double axle = footrest_front - s("wheelchair_length") + wheel_r;
    const double wheel_side = s("wheelchair_width") / 2 - tube;
    for (double side : {-1.0, 1.0}) parts.wheel(f.at(axle, wheel_r, side * wheel_side), wheel_r, tube, kSoftColour);
    parts.tube(f.at(axle, wheel_r, -wheel_side), f.at(axle, wheel_r, wheel_side), tube, kFrameColour);

    const double caster_r = s("wheelchair_caster_diameter") / 2;
    const double caster_at = seat_front - 1;
    const double rail = seat_half + tube;
    const double seat_under = seat_height - 1 - tube;
    const double arm_top = s("wheelchair_armrest_height");
    const double handle = s("wheelchair_handle_height");
    for (double side : {-1.0, 1.0}) {
        const double r = side * rail;
        parts.wheel(f.at(caster_at, caster_r, r), caster_r, tube, kSoftColour);
        parts.tube(f.at(caster_at, caster_r, r), f.at(caster_at, seat_under, r), tube, kFrameColour);
        parts.tube(f.at(rear, seat_under, r), f.at(seat_front, seat_under, r), tube, kFrameColour);
        parts.tube(f.at(axle, wheel_r, r), f.at(caster_at, wheel_r, r), tube, kFrameColour);
        // Back post up to the push handle, the handle pointing back.
        parts.tube(f.at(rear - 1 - tube, wheel_r, r), f.at(rear - 1 - tube, handle, r), tube, kFrameColour);
        parts.tube(f.at(rear - 1 - tube, handle, r), f.at(rear - 5, handle, r), tube * 1.4, kSoftColour);
        // Armrest on a post above the seat rail.
        parts.tube(f.at(rear + 3, seat_under, r), f.at(rear + 3, arm_top - 1, r), tube, kFrameColour);
        parts.box(rear + 1, rear + 12, arm_top - 1, arm_top, r - 1, r + 1, kSoftColour);
        // Footrest hanger and plate under the foot of this side.
        const int foot = side > 0 ? kRightFoot : kLeftFoot;
        const double foot_r = f.r_of(body.centroid(foot));
        parts.tube(f.at(seat_front, seat_under, r), f.at(heels - 1, sole - tube, r), tube, kFrameColour);
        parts.box(heels - 1, footrest_front, sole - 0.5, sole, foot_r - 2.5, foot_r + 2.5, kFrameColour);
        parts.tube(f.at(heels - 1, sole - tube, r), f.at(heels - 1, sole - tube, foot_r), tube, kFrameColour);
    }
}

// The height the walker's and cane's grips are set to: the figure's
// standing wrist height, from its stature.
double grip_height(const FigurePayload& p, const Sizes& s) {
    const double share = s(p.sex == Sex::Male ? "wrist_height_of_stature_male" : "wrist_height_of_stature_female");
    return share * p.stature_cm / 2.54;
}

// Both hands on the grips; the frame's side rails run through them.
void build_walker(const FigurePayload& p, Body& body, const Frame& f, const Sizes& s, Parts& parts) {
    const double tube = s("tube_diameter") / 2;
    const double depth = s("walker_depth");
    const double grip_half = s("walker_grip_length") / 2;
    const Pt left = body.centroid(kLeftPalm), right = body.centroid(kRightPalm);
    const double height = grip_height(p, s);
    const double back = (f.f_of(left) + f.f_of(right)) / 2 - grip_half - 1;
    const double front = back + depth;
    for (const Pt& palm : {left, right}) {
        const double r = f.r_of(palm);
        parts.tube(f.at(back, 0, r), f.at(back, height, r), tube, kFrameColour);
        parts.tube(f.at(front, 0, r), f.at(front, height, r), tube, kFrameColour);
        parts.tube(f.at(back, height, r), f.at(front, height, r), tube, kFrameColour);
        parts.tube(f.at(back, height / 2, r), f.at(front, height / 2, r), tube, kFrameColour);
        parts.tube(f.at(f.f_of(palm) - grip_half, height, r), f.at(f.f_of(palm) + grip_half, height, r), tube * 1.5,
                   kSoftColour);
        for (double at : {back, front}) parts.tube(f.at(at, 0, r), f.at(at, 1, r), tube * 1.3, kSoftColour);
    }
    const double lr = f.r_of(left), rr = f.r_of(right);
    parts.tube(f.at(front, height, lr), f.at(front, height, rr), tube, kFrameColour);
    parts.tube(f.at(front, height * 0.6, lr), f.at(front, height * 0.6, rr), tube, kFrameColour);
}

// Under the right arm: the tip beside and ahead of the right foot, the
// crutch as long as the sourced share of the stature, its top under the
// shoulder, the hand grip where the right hand is.
void build_crutch(const FigurePayload& p, Body& body, const Frame& f, const Sizes& s, Parts& parts) {
    const double tube = s("tube_diameter") / 2;
    const double length = s("crutch_length_of_stature") * p.stature_cm / 2.54;
    const double toe = body.most({kRightFoot}, [&f](Pt q) { return f.f_of(q); });
    const double outside = body.most({kRightFoot}, [&f](Pt q) { return f.r_of(q); });
    const Pt tip = f.at(toe + s("crutch_tip_forward"), 0, outside + s("crutch_tip_lateral"));
    const Pt shoulder = body.joint(kRightArm);
    const Pt under = f.at(f.f_of(shoulder), 0, f.r_of(shoulder));
    const Pt run = under - tip;
    const double flat = std::sqrt(dot(run, run));
    if (flat >= length)
        throw std::runtime_error("crutch: the tip is farther from the shoulder than the crutch is long");
    const Pt top = under + f.up * std::sqrt(length * length - flat * flat);

    // Two rails from the pad ends meet a third of the way up; one leg below.
    const Pt join = tip + (top - tip) * 0.35;
    const double pad_half = 3;
    const Pt pad_back = top - f.forward * pad_half, pad_front = top + f.forward * pad_half;
    parts.tube(pad_back, pad_front, tube * 1.5, kSoftColour);
    const Pt rail_back = top - f.forward * (pad_half - 1) - f.up * tube;
    const Pt rail_front = top + f.forward * (pad_half - 1) - f.up * tube;
    parts.tube(rail_back, join, tube * 0.8, kFrameColour);
    parts.tube(rail_front, join, tube * 0.8, kFrameColour);
    parts.tube(join, tip + f.up * 1.5, tube * 0.8, kFrameColour);
    parts.tube(tip, tip + f.up * 1.5, tube * 1.3, kSoftColour);
    // The grip across the rails at the height of the hand.
    const double grip_u = f.u_of(body.centroid(kRightPalm));
    const double t = (grip_u - f.u_of(join)) / (f.u_of(rail_back) - f.u_of(join));
    if (t <= 0 || t >= 1) throw std::runtime_error("crutch: the right hand is not between the pad and the rails' join");
    parts.tube(join + (rail_back - join) * t, join + (rail_front - join) * t, tube * 1.2, kSoftColour);
}

// In the right hand: the shaft straight down to the floor, the handle at
// the standing wrist height pointing forward.
void build_cane(const FigurePayload& p, Body& body, const Frame& f, const Sizes& s, Parts& parts) {
    const double r = s("cane_diameter") / 2;
    const Pt palm = body.centroid(kRightPalm);
    const Pt foot = f.at(f.f_of(palm), 0, f.r_of(palm));
    const Pt top = foot + f.up * grip_height(p, s);
    parts.tube(foot + f.up * 1.5, top, r, kFrameColour);
    parts.tube(foot, foot + f.up * 1.5, r * 1.4, kSoftColour);
    const double handle = s("cane_handle_length");
    parts.tube(top - f.forward * (handle * 0.3), top + f.forward * (handle * 0.7), r * 1.2, kSoftColour);
}

LibraryPosture library_posture(const PostureAngles& a) {
    LibraryPosture p;
    for (std::size_t i = 0; i < 16; ++i)
        p.angles[i] = {float(a.piece[i][0]), float(a.piece[i][1]), float(a.piece[i][2])};
    p.angles[16] = {float(a.body[0]), 0, float(a.body[2])};
    return p;
}

DeviceDrawing device_drawing_build(AssistiveDevice device, Sex sex, const PostureAngles& posture, const Sizes& sizes,
                                   const std::filesystem::path& generated_dir) {
    const std::string name(assistive_device_file_name(device, sex));
    Drawing drawing;
    std::string failure;
    drawing.show_error = [&failure](std::string_view message) { failure = message; };
    FigureContext ctx(drawing, generated_dir);
    FigureBuildRequest request;
    request.sex = sex;
    request.body_kind = sex == Sex::Male ? 3 : 0;  // the human style
    ObjectRecord* figure = figure_build(ctx, request);
    if (!figure) throw std::runtime_error(name + ": the figure could not be built: " + failure);
    posture_angles_apply(*figure, library_posture(posture), Facing::Left);
    figure_update_box(*figure);
    figure_stand_on_floor(*figure);

    Body body;
    if (!figure_segments(*figure, body.segments)) throw std::runtime_error(name + ": the figure is incomplete");
    // The figure faces Left, along -X; its right is where its right hip is.
    Frame frame;
    frame.forward = {-1, 0, 0};
    const Pt hips = body.joint(kRightLeg) - body.joint(kLeftLeg);
    frame.right = {0, 0, hips.z > 0 ? 1.0 : -1.0};
    const Pt feet = (body.joint(kLeftFoot) + body.joint(kRightFoot)) * 0.5;
    frame.origin = {feet.x, 0, feet.z};

    static constexpr std::string_view kPartNames[] = {"WHEELCHAIR", "WALKER", "CRUTCH", "CANE"};
    Parts parts(drawing, frame, std::string(kPartNames[std::size_t(int(device) - int(AssistiveDevice::Wheelchair))]));
    switch (device) {
        case AssistiveDevice::Wheelchair: build_wheelchair(*figure, body, frame, sizes, parts); break;
        case AssistiveDevice::Walker: build_walker(figure_payload(*figure), body, frame, sizes, parts); break;
        case AssistiveDevice::Crutch: build_crutch(figure_payload(*figure), body, frame, sizes, parts); break;
        case AssistiveDevice::Cane: build_cane(figure_payload(*figure), body, frame, sizes, parts); break;
    }

    StoredView view;
    view.centre = kNewDrawingCentre;
    view.extent = kNewDrawingExtent;
    view.flags = std::uint8_t((kViewFront << kViewTypeShift) | (kRenderFrame << kViewRenderShift));
    DeviceDrawing out;
    out.name = name;
    out.bytes = drawing_file_encode(drawing, {view}, DrawingWriteMode::Save);
    out.solids = parts.count();
    return out;
}

}  // namespace

std::vector<DeviceDrawing> device_drawings_build(const JointTable& joints, const std::filesystem::path& data_dir,
                                                 const std::filesystem::path& generated_dir) {
    const Sizes sizes(data_dir);
    const std::vector<PostureAngles> postures = device_postures_load(joints, data_dir);
    std::vector<DeviceDrawing> out;
    for (std::size_t i = 0; i < postures.size(); ++i) {
        const auto device = AssistiveDevice(int(AssistiveDevice::Wheelchair) + int(i));
        for (const Sex sex : {Sex::Male, Sex::Female})
            out.push_back(device_drawing_build(device, sex, postures[i], sizes, generated_dir));
    }
    return out;
}

}  // namespace fg::datagen
