/*
 * Turns a DXF file held in memory into object records and appends them to a drawing. An importer
 * first splits the whole file into groups, then walks the sections by index: layers go into a
 * table, blocks are kept as ranges of groups, and the entities section is converted as it is met.
 * An INSERT converts its block's range again with itself on a stack, and that stack decides layer,
 * colour, visibility and position of what lies inside. Points stay in double until the end, where
 * they are scaled to inches, turned if asked and narrowed to float. Errors and cancelling leave
 * the importer as exceptions, and a failed append is undone.
 */
#include "exchange/dxf_read.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <map>
#include <string>
#include <unordered_map>

#include "base/file_io.h"
#include "drawing/names.h"
#include "drawing/object_box.h"
#include "drawing/object_codec.h"
#include "drawing/palette.h"
#include "exchange/dxf_groups.h"

namespace fg {

namespace {

// Default for coordinates the file may leave out. is_set compares with a limit ten times smaller,
// so it needs no exact equality. Only codes 10-13, 20-23 and 30-33 start with this value; other
// reals start at 0 (INSERT scales at 1), so is_set tells nothing about them.
constexpr double kUnset = 1e38;
constexpr double kUnsetAbove = 1e37;
constexpr double kThicknessLeast = 1e-10;
// The arbitrary-axis rule: an extrusion this close to the world z axis
// takes its x axis from the world y axis.
constexpr double kArbitraryAxisLimit = 1.0 / 64.0;
// Two values of group 62 are not colours of their own: 256 takes the layer's colour, 0 takes that
// of the enclosing insert.
constexpr int kColourByLayer = 256;
constexpr int kColourByBlock = 0;
constexpr int kLayerZeroColour = 7;
constexpr std::size_t kLayerNameMost = 11;
constexpr std::uint8_t kLayerNumberMost = 255;
// Cancel and the meter are looked at after this many entities.
constexpr int kEntitiesPerPoll = 64;

// Group 70 bits.
constexpr std::int64_t kLayerFrozen = 1;
// On a polygon mesh the same bit means closed in the M direction; closure in N has its own bit,
// 32.
constexpr std::int64_t kPolylineClosed = 1;
constexpr std::int64_t kPolyline3d = 8;
constexpr std::int64_t kPolygonMesh = 16;
constexpr std::int64_t kPolygonMeshClosedN = 32;
constexpr std::int64_t kPolyfaceMesh = 64;
// A polyface vertex with 128 but not 64 is a face record holding vertex numbers; with both bits it
// is a position.
constexpr std::int64_t kVertexPolyface = 128;
constexpr std::int64_t kVertexPolyfacePoint = 64;

struct D3 {
    double x = 0, y = 0, z = 0;
};
D3 operator+(D3 a, D3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
D3 operator-(D3 a, D3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
D3 operator*(D3 a, double s) { return {a.x * s, a.y * s, a.z * s}; }
D3 cross(D3 a, D3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double norm(D3 a) { return std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z); }
// A zero vector gives the z axis instead of a division by zero, so an entity with extrusion 0, 0,
// 0 is treated as lying in the world plane.
D3 unit(D3 a) {
    const double n = norm(a);
    return n > 0 ? a * (1.0 / n) : D3{0, 0, 1};
}

// From an entity's own coordinate system (its extrusion direction N) to the
// world, by the format's arbitrary-axis rule.
D3 ocs_to_world(D3 p, D3 n) {
    // The usual extrusion leaves the point exactly as it was, without rounding. For N = (0, 0, -1)
    // the axes become (-1, 0, 0) and (0, 1, 0), so (2, 3, 1) goes to (-2, 3, -1).
    if (n.z == 1.0 && n.x == 0 && n.y == 0) return p;
    n = unit(n);
    const D3 ax = std::abs(n.x) < kArbitraryAxisLimit && std::abs(n.y) < kArbitraryAxisLimit
                      ? unit(cross({0, 1, 0}, n))
                      : unit(cross({0, 0, 1}, n));
    const D3 ay = unit(cross(n, ax));
    return ax * p.x + ay * p.y + n * p.z;
}

// The number becomes the tag of the objects made on the layer; on is false for a layer switched
// off or frozen.
struct Layer {
    std::string name;
    std::uint8_t number = 0;
    bool on = true;
    int colour = kLayerZeroColour;
};

// One entity's groups, indexed directly by group code, so the accessors must be given codes inside
// the array they read. A code that occurs twice keeps its last value; only xy keeps each pair.
struct Entity {
    std::string name;
    std::uint64_t line = 0;
    std::array<std::string, 10> texts;    // codes 0-9
    std::array<double, 60> reals{};       // codes 10-59
    std::array<std::int64_t, 80> ints{};  // codes 60-79
    D3 extrusion{0, 0, 1};
    std::vector<std::pair<double, double>> xy;  // every (10, 20) pair: the vertices of an LWPOLYLINE

    double real(int code) const { return reals[std::size_t(code)]; }
    std::int64_t integer(int code) const { return ints[std::size_t(code)]; }
    bool is_set(int code) const { return real(code) <= kUnsetAbove; }
    const std::string& layer() const { return texts[8]; }
};

// One level of the insert stack. Layer and colour are already resolved against the outer levels
// when it is pushed, so a lookup inside the block need not resolve them again.
struct Insert {
    D3 extrusion, point, base, scale;
    double rotation = 0;
    const Layer* layer = nullptr;
    int colour = kColourByLayer;
    std::string block;
};

// Only indices are stored: the entities are converted afresh at each INSERT, so a block may insert
// another that is defined after it.
struct Block {
    std::size_t first = 0, end = 0;  // its entities: token indices after BLOCK up to ENDBLK
    D3 base;
};

// An object as the import builds it: points in double until the end.
struct Made {
    ObjectType type = ObjectType::FlatShape;
    std::string name;
    std::uint8_t tag = 0;
    Rgb colour = 0;
    bool hidden = false;
    bool closed = false;
    std::vector<D3> points;
    std::vector<Quad> faces;
};

// Has no std::exception base, and neither has Cancelled, so dxf_read_objects has to catch both by
// their own types.
class DxfFailure {
public:
    DxfFailure(std::uint64_t line, int code, std::string what) : line_(line), code_(code), what_(std::move(what)) {}
    std::string message() const {
        std::string m = "Error in DXF file on line " + std::to_string(line_) + ".\nGroup code = " + std::to_string(code_) + ".";
        if (!what_.empty()) m += "\n" + what_;
        return m;
    }

private:
    std::uint64_t line_;
    int code_;
    std::string what_;
};

// Thrown from poll to unwind however many nested inserts are being converted.
struct Cancelled {};

class Importer {
public:
    // Layer 0 exists from the start at index 0, whether or not a table lists it; layer_named
    // relies on that place. The options and progress objects are held by reference and must
    // outlive the importer.
    Importer(const DxfImportOptions& o, const ExchangeProgress& p) : options_(o), progress_(p) {
        layers_.push_back({"0", 0, true, kLayerZeroColour});
    }

    void read(std::span<const std::uint8_t> bytes) {
        DxfGroupReader reader(bytes);
        while (auto g = reader.next()) tokens_.push_back({std::move(*g), reader.line()});
        // next() also returns nothing at a plain end of data, so only failed() tells a broken
        // group from a finished file.
        if (reader.failed()) throw DxfFailure(reader.line(), reader.last_code(), "");
        progress_.say("Reading DXF file...");
        std::size_t i = 0;
        while (i < tokens_.size()) {
            const DxfGroup& g = tokens_[i].g;
            // The skipping and reading helpers stop on a group 0 or at the end, so only the first
            // group of the file can fail this test.
            if (g.code != 0) throw DxfFailure(tokens_[i].line, g.code, "An entity must begin with group 0.");
            if (g.text == "EOF") break;
            if (g.text != "SECTION") {
                i = skip_entity(i);
                continue;
            }
            Entity section;
            i = read_entity(i, section);
            const std::string& name = section.texts[2];
            if (name == "TABLES") {
                progress_.say("Reading tables section...");
                i = read_tables(i);
            } else if (name == "BLOCKS") {
                progress_.say("Reading blocks section...");
                i = read_blocks(i);
            } else if (name == "ENTITIES") {
                progress_.say("Reading entities section...");
                // Conversion starts at once and the loop then ends, so layers and blocks count
                // only if their sections stand before this one. The end passed is the end of the
                // file; the flag makes the range stop at ENDSEC or EOF.
                convert_range(i, tokens_.size(), true);
                break;
            } else {
                i = skip_section(i);
            }
        }
    }

    std::vector<Made>& made() { return made_; }

private:
    struct Token {
        DxfGroup g;
        // The reader's count just after the group was read, so a message points at the value and
        // not at the code before it.
        std::uint64_t line;
    };

    const DxfImportOptions& options_;
    const ExchangeProgress& progress_;
    std::vector<Token> tokens_;
    std::deque<Layer> layers_;  // inserts and objects point into it: it never moves what it holds
    std::unordered_map<std::string, std::size_t> layer_index_;
    std::unordered_map<std::string, Block> blocks_;
    std::vector<Insert> inserts_;  // innermost last
    std::vector<Made> made_;
    // From type, tag and colour to the index in made_ of the first object with that key. An index
    // is kept because made_ may move its elements as it grows.
    std::map<std::tuple<int, int, Rgb>, std::size_t> combine_into_;
    int poll_ = 0;

    bool is_entity(std::size_t i, std::string_view name) const {
        return i < tokens_.size() && tokens_[i].g.code == 0 && tokens_[i].g.text == name;
    }

    // Steps over the group 0 at i and stops at the next one, or at the end of the tokens.
    std::size_t skip_entity(std::size_t i) const {
        for (++i; i < tokens_.size() && tokens_[i].g.code != 0;) ++i;
        return i;
    }

    std::size_t skip_section(std::size_t i) const {
        while (i < tokens_.size() && !is_entity(i, "ENDSEC") && !is_entity(i, "EOF")) i = skip_entity(i);
        // A missing ENDSEC is tolerated: at EOF or the end of the data the index is returned as it
        // is, and the main loop ends there.
        return i < tokens_.size() && is_entity(i, "ENDSEC") ? skip_entity(i) : i;
    }

    // Reads the entity starting at i (a group 0) with the defaults of its
    // kind; returns the index of the next group 0.
    std::size_t read_entity(std::size_t i, Entity& e) const {
        // Callers use one Entity again and again, so each value left from the one before has to go
        // first.
        e = Entity{};
        e.name = tokens_[i].g.text;
        e.line = tokens_[i].line;
        for (int c = 10; c <= 13; ++c)
            for (int k : {0, 10, 20}) e.reals[std::size_t(c + k)] = kUnset;
        // An entity without group 62 takes its layer's colour, and an INSERT without scale groups
        // keeps its block's size; a default of 0 would flatten it.
        e.ints[62] = kColourByLayer;
        if (e.name == "INSERT") e.reals[41] = e.reals[42] = e.reals[43] = 1;
        for (++i; i < tokens_.size() && tokens_[i].g.code != 0; ++i) {
            const DxfGroup& g = tokens_[i].g;
            if (g.code >= 1 && g.code <= 9) {
                e.texts[std::size_t(g.code)] = g.text;
            } else if (g.code >= 10 && g.code <= 59) {
                e.reals[std::size_t(g.code)] = g.real;
                // Code 10 opens a pair with y = 0 and the next 20 fills it in. A 20 before any 10
                // goes only into reals.
                if (g.code == 10) e.xy.emplace_back(g.real, 0.0);
                if (g.code == 20 && !e.xy.empty()) e.xy.back().second = g.real;
            } else if (g.code >= 60 && g.code <= 79) {
                e.ints[std::size_t(g.code)] = g.integer;
            } else if (g.code >= 210 && g.code <= 230 && g.code % 10 == 0) {
                (g.code == 210 ? e.extrusion.x : g.code == 220 ? e.extrusion.y : e.extrusion.z) = g.real;
            }
        }
        return i;
    }

    [[noreturn]] void fail(const Entity& e, int code, std::string what = {}) const {
        throw DxfFailure(e.line, code, std::move(what));
    }

    // --- Layers ---------------------------------------------------------

    const Layer& layer_named(const std::string& name, int colour, std::int64_t flags) {
        // Layer 0 is not in layer_index_, so it must be answered before the lookup. A known name
        // returns the layer as first made and ignores the colour and flags given.
        if (name == "0") return layers_[0];
        if (const auto it = layer_index_.find(name); it != layer_index_.end()) return layers_[it->second];
        Layer l;
        l.name = name;
        // Numbers follow the order of creation: the first layer besides 0 gets 1. From the 255th
        // on they share 255, because the tag is one byte.
        l.number = std::uint8_t(std::min<std::size_t>(layers_.size(), kLayerNumberMost));
        l.colour = std::abs(colour) == kColourByLayer ? kLayerZeroColour : std::abs(colour);
        // A negative colour means the layer is switched off, its magnitude still being the colour:
        // -3 gives colour 3, off.
        l.on = colour >= 0 && (flags & kLayerFrozen) == 0;
        layer_index_[name] = layers_.size();
        layers_.push_back(l);
        return layers_.back();
    }

    std::size_t read_tables(std::size_t i) {
        Entity e;
        bool in_layers = false;
        while (i < tokens_.size() && !is_entity(i, "ENDSEC") && !is_entity(i, "EOF")) {
            i = read_entity(i, e);
            // The name in group 2 tells which table has begun; entries of other tables are read
            // and dropped.
            if (e.name == "TABLE") in_layers = e.texts[2] == "LAYER";
            if (e.name == "ENDTAB") in_layers = false;
            if (in_layers && e.name == "LAYER") {
                if (e.texts[2].empty()) fail(e, 2, "A layer has no name.");
                if (e.texts[2] == "0") {
                    layers_[0].colour = int(std::abs(e.integer(62)));
                    layers_[0].on = e.integer(62) >= 0 && (e.integer(70) & kLayerFrozen) == 0;
                } else {
                    layer_named(e.texts[2], int(e.integer(62) == kColourByLayer ? kLayerZeroColour : e.integer(62)),
                                e.integer(70));
                }
            }
        }
        return i < tokens_.size() && is_entity(i, "ENDSEC") ? skip_entity(i) : i;
    }

    // --- Blocks ---------------------------------------------------------

    std::size_t read_blocks(std::size_t i) {
        Entity e;
        while (i < tokens_.size() && !is_entity(i, "ENDSEC") && !is_entity(i, "EOF")) {
            const std::size_t start = i;
            i = read_entity(i, e);
            if (e.name != "BLOCK") continue;
            if (e.texts[2].empty()) fail(e, 2, "BLOCK name missing.");
            Block b;
            // The base coordinates are tested one by one, as a BLOCK without them would otherwise
            // carry 1e38 into each point of its inserts.
            b.base = {e.is_set(10) ? e.real(10) : 0, e.is_set(20) ? e.real(20) : 0, e.is_set(30) ? e.real(30) : 0};
            b.first = i;
            while (i < tokens_.size() && !is_entity(i, "ENDBLK")) {
                // Finding the end of the section or another BLOCK first means ENDBLK is missing;
                // going on would take foreign entities into the block.
                if (is_entity(i, "ENDSEC") || is_entity(i, "EOF") || is_entity(i, "BLOCK"))
                    throw DxfFailure(tokens_[i].line, 0, "A block has no ENDBLK.");
                i = skip_entity(i);
            }
            if (i >= tokens_.size()) throw DxfFailure(tokens_[start].line, 0, "A block has no ENDBLK.");
            b.end = i;
            i = skip_entity(i);
            // emplace leaves an existing entry alone, so of two blocks with one name the first
            // stays.
            blocks_.emplace(e.texts[2], b);
        }
        return i < tokens_.size() && is_entity(i, "ENDSEC") ? skip_entity(i) : i;
    }

    // --- Entities -------------------------------------------------------

    void poll(std::size_t i) {
        // The count runs on through nested inserts, so a file with few top-level entities but
        // large blocks still looks at cancel regularly.
        if (++poll_ % kEntitiesPerPoll) return;
        progress_.at(i, tokens_.size());
        if (progress_.stop()) throw Cancelled{};
    }

    // Converts the entities from first up to end (or ENDSEC in the
    // entities section).
    void convert_range(std::size_t i, std::size_t end, bool section) {
        // Local on purpose: an INSERT calls this method again while the outer entity is still in
        // use by its caller.
        Entity e;
        while (i < end) {
            if (section && (is_entity(i, "ENDSEC") || is_entity(i, "EOF"))) return;
            poll(i);
            i = read_entity(i, e);
            // Paper space is not imported. The vertices of a POLYLINE follow it as entities of
            // their own, so they are passed over together with it.
            if (e.integer(67) == 1) {  // paper space
                if (e.name == "POLYLINE") i = skip_vertices(i);
                continue;
            }
            i = convert(e, i, end);
        }
    }

    std::size_t skip_vertices(std::size_t i) const {
        while (i < tokens_.size() && !is_entity(i, "SEQEND") && (is_entity(i, "VERTEX"))) i = skip_entity(i);
        return is_entity(i, "SEQEND") ? skip_entity(i) : i;
    }

    // The layer an entity lies on: layer 0 inside an insert takes the
    // layer of the innermost enclosing insert not on layer 0.
    const Layer& effective_layer(const Entity& e) {
        // A layer the tables did not declare is made here on first use. It takes the entity's
        // group 62 as its colour, or 7 if that says by layer, so the first entity on it settles
        // the colour for later ones.
        const Layer* l = &layer_named(e.layer().empty() ? std::string("0") : e.layer(), int(e.integer(62)),
                                      0);
        if (l->name == "0")
            for (auto it = inserts_.rbegin(); it != inserts_.rend(); ++it)
                if (it->layer && it->layer->name != "0") return *it->layer;
        return *l;
    }

    int effective_colour(const Entity& e, const Layer& layer) const {
        const int c = int(e.integer(62));
        if (c == kColourByLayer) return layer.colour;
        // The innermost insert is enough, since its own colour was resolved against the outer ones
        // when it was pushed. Outside any insert 0 is passed on as it is.
        if (c == kColourByBlock && !inserts_.empty()) return inserts_.back().colour;
        return c;
    }

    // Switching off the layer of any enclosing insert hides the content, even where the entity's
    // own layer is on.
    bool hidden(const Layer& layer) const {
        if (!layer.on) return true;
        for (const Insert& ins : inserts_)
            if (ins.layer && !ins.layer->on) return true;
        return false;
    }

    // A point made inside inserts, innermost first: from the block's base,
    // scaled, turned about z, moved to the insertion point, into the
    // insert's own coordinate system's world.
    D3 through_inserts(D3 p) const {
        // Example: base (1, 0, 0), scale 2, rotation 90 and insertion point (10, 0, 0) take (3, 0,
        // 0) to (2, 0, 0), then (4, 0, 0), (0, 4, 0) and at last (10, 4, 0). Another order of
        // these steps would give another place.
        for (auto it = inserts_.rbegin(); it != inserts_.rend(); ++it) {
            p = p - it->base;
            p = {p.x * it->scale.x, p.y * it->scale.y, p.z * it->scale.z};
            const double a = it->rotation * kDegToRad, c = std::cos(a), s = std::sin(a);
            p = {p.x * c - p.y * s, p.x * s + p.y * c, p.z};
            p = ocs_to_world(p + it->point, it->extrusion);
        }
        return p;
    }

    // Fills in all but the geometry. It reads the insert stack, so it must run while the inserts
    // around the entity are still on it; finish has the same need.
    Made start(const Entity& e, ObjectType type) {
        const Layer& layer = effective_layer(e);
        Made m;
        m.type = type;
        m.name = layer.name.substr(0, kLayerNameMost);
        name_stem_only(m.name);
        m.tag = layer.number;
        const int colour = effective_colour(e, layer);
        m.colour = cad_colour_rgb(colour);
        m.hidden = hidden(layer);
        return m;
    }

    void finish(const Entity& e, Made m) {
        // Counted after a band has doubled its points, so the limit holds for the object as it
        // will be stored.
        if (m.points.size() > kDxfPointsMost) fail(e, 0, "An object has too many points.");
        // Points go to the world before merging, because objects with one key may come from
        // different inserts and afterwards share a single point list.
        for (D3& p : m.points) p = through_inserts(p);
        if (options_.combine) {
            const auto key = std::make_tuple(int(m.type), int(m.tag), m.colour);
            const auto it = combine_into_.find(key);
            if (it == combine_into_.end()) {
                combine_into_[key] = made_.size();
            } else {
                Made& into = made_[it->second];
                if (m.type == ObjectType::Solid && into.points.size() + m.points.size() <= kDxfPointsMost) {
                    // The faces count from the start of their own points. Appended after 4 points
                    // already there, face 0, 1, 2, 3 becomes 4, 5, 6, 7. The shift must be taken
                    // before the points are added.
                    const auto shift = std::int32_t(into.points.size());
                    for (Quad q : m.faces) {
                        for (auto& v : q.v) v += shift;
                        into.faces.push_back(q);
                    }
                    into.points.insert(into.points.end(), m.points.begin(), m.points.end());
                    return;
                }
                // Open shapes are joined only with open ones, as the closed flag belongs to the
                // whole object. What cannot be joined, or would pass the limit, falls through and
                // becomes an object of its own; the map keeps pointing at the first.
                if (m.type == ObjectType::FlatShape && !m.closed && !into.closed &&
                    into.points.size() + m.points.size() <= kDxfPointsMost) {
                    into.points.insert(into.points.end(), m.points.begin(), m.points.end());
                    return;
                }
            }
        }
        made_.push_back(std::move(m));
    }

    void add_face(Made& m, int a, int b, int c, int d) {
        Quad q;
        quad_set(q, a, b, c, d);
        m.faces.push_back(q);
    }

    double thickness(const Entity& e) const { return e.real(39); }

    D3 point(const Entity& e, int k, bool z_from_elevation) const {
        // x and y are required, and the failure names the very code that is missing. A missing z
        // may come from the elevation in group 38, which is 0 if not given.
        if (!e.is_set(10 + k)) fail(e, 10 + k);
        if (!e.is_set(20 + k)) fail(e, 20 + k);
        const double z = e.is_set(30 + k) ? e.real(30 + k) : (z_from_elevation ? e.real(38) : 0.0);
        return {e.real(10 + k), e.real(20 + k), z};
    }

    // A shape of points, or with thickness t a band of faces between the
    // points and the points raised by t along N.
    void band(const Entity& e, std::vector<D3> pts, bool closed, bool raise) {
        const double t = thickness(e);
        if (!raise || std::abs(t) <= kThicknessLeast) {
            Made m = start(e, ObjectType::FlatShape);
            m.closed = closed;
            m.points = std::move(pts);
            finish(e, std::move(m));
            return;
        }
        // The points arrive already turned out of the entity's own system, and the raise is a
        // vector in that same space. finish then takes both rows through the inserts alike. A
        // negative thickness lowers the second row.
        const D3 up = unit(e.extrusion) * t;
        Made m = start(e, ObjectType::Solid);
        const int n = int(pts.size());
        m.points = pts;
        for (const D3& p : pts) m.points.push_back(p + up);
        // Points 0 to n-1 are the lower row, n to 2n-1 the raised one. With 3 points the faces are
        // 0, 1, 4, 3 and 1, 2, 5, 4, and closing adds 2, 0, 3, 5. Two points are not closed, as
        // that would repeat their one face.
        for (int i = 0; i + 1 < n; ++i) add_face(m, i, i + 1, n + i + 1, n + i);
        if (closed && n > 2) add_face(m, n - 1, 0, n, 2 * n - 1);
        finish(e, std::move(m));
    }

    void line(const Entity& e, bool three_d) {
        // The ends of a LINE are world coordinates in the format, so they are not turned by the
        // extrusion; that only gives the direction of the thickness. A POINT becomes a line whose
        // two ends coincide.
        const D3 a = point(e, 0, true), b = e.name == "POINT" ? a : point(e, 1, true);
        if (!three_d && std::abs(thickness(e)) > kThicknessLeast) {
            const D3 up = unit(e.extrusion) * thickness(e);
            Made m = start(e, ObjectType::Solid);
            m.points = {a, b, a + up, b + up};
            // The order 0, 1, 3, 2 goes round the outline: a, b, raised b, raised a. In plain
            // order the face would cross itself.
            add_face(m, 0, 1, 3, 2);
            finish(e, std::move(m));
            return;
        }
        Made m = start(e, ObjectType::FlatShape);
        m.points = {a, b};
        finish(e, std::move(m));
    }

    void arc(const Entity& e, bool circle) {
        const D3 c = point(e, 0, true);
        const double r = e.real(40);
        double a0 = circle ? 0 : e.real(50), a1 = circle ? 360 : e.real(51);
        if (std::abs(a0) > 360) a0 = std::fmod(a0, 360);
        if (std::abs(a1) > 360) a1 = std::fmod(a1, 360);
        double sweep = a1 - a0;
        // An arc that passes angle 0 has its end below its start: from 350 to 10 gives -340, and
        // adding 360 makes the sweep 20.
        if (a1 < a0) sweep += 360;
        // The facets option is for a full turn and an arc gets its share, but at least 3 pieces.
        // With 36 facets a sweep of 90 gives 9 pieces and 10 points; a sweep of 20 would give 2
        // and is raised to 3.
        const int n = std::max(3, int(std::lround(std::floor(sweep) / 360.0 * options_.facets)));
        std::vector<D3> pts;
        for (int i = 0; i <= n; ++i) {
            const double a = (a0 + i * sweep / n) * kDegToRad;
            pts.push_back(ocs_to_world({c.x + r * std::cos(a), c.y + r * std::sin(a), c.z}, e.extrusion));
        }
        // Passed as open even for a circle, because the loop includes both ends and the last point
        // already falls on the first.
        band(e, std::move(pts), false, true);
    }

    void face(const Entity& e, bool solid) {
        std::array<D3, 4> p;
        // The fourth corner is optional; without it the third is repeated, so the rest of the
        // method can count on four.
        const bool three = !e.is_set(13);
        for (int k = 0; k < (three ? 3 : 4); ++k) {
            // A 3DFACE must give all three coordinates of each corner, so the fallback to the
            // elevation in point() serves SOLID alone.
            if (!solid && (!e.is_set(10 + k) || !e.is_set(20 + k) || !e.is_set(30 + k))) fail(e, 30 + k);
            p[std::size_t(k)] = point(e, k, true);
        }
        if (three) p[3] = p[2];
        // A SOLID's corners go 1, 2, 4, 3 round its outline.
        if (solid) std::swap(p[2], p[3]);
        if (solid)
            for (D3& q : p) q = ocs_to_world(q, e.extrusion);
        const double t = solid ? thickness(e) : 0.0;
        Made m = start(e, ObjectType::Solid);
        m.points.assign(p.begin(), p.end());
        if (std::abs(t) <= kThicknessLeast) {
            add_face(m, 0, 1, 2, 3);
        } else {
            const D3 up = unit(e.extrusion) * t;
            for (const D3& q : p) m.points.push_back(q + up);
            // Side i joins corners i and i+1 to their raised copies, 4 further on. The remainder
            // closes the ring: for i = 3 the face is 3, 0, 4, 7.
            for (int i = 0; i < 4; ++i) add_face(m, i, (i + 1) % 4, (i + 1) % 4 + 4, i + 4);
        }
        finish(e, std::move(m));
    }

    void lwpolyline(const Entity& e) {
        std::vector<D3> pts;
        // The vertices carry only x and y in the entity's own system; the one elevation in group
        // 38 serves as z for them all.
        for (const auto& [x, y] : e.xy) pts.push_back(ocs_to_world({x, y, e.real(38)}, e.extrusion));
        if (pts.empty()) fail(e, 10, "A polyline has no vertices.");
        band(e, std::move(pts), (e.integer(70) & kPolylineClosed) != 0, true);
    }

    std::size_t polyline(const Entity& e, std::size_t i, std::size_t end) {
        const std::int64_t flags = e.integer(70);
        const bool mesh = (flags & kPolygonMesh) != 0, face_mesh = (flags & kPolyfaceMesh) != 0;
        const bool three_d = (flags & kPolyline3d) != 0 || mesh || face_mesh;
        // An absent count reads as 0 and is taken as 1.
        const std::int64_t m_count = std::max<std::int64_t>(1, e.integer(71));
        const std::int64_t n_count = std::max<std::int64_t>(1, e.integer(72));
        const double elevation = e.is_set(30) ? e.real(30) : 0.0;
        std::vector<D3> pts;
        std::vector<std::array<std::int64_t, 4>> faces;
        Entity v;
        while (i < end && is_entity(i, "VERTEX")) {
            i = read_entity(i, v);
            const std::int64_t vf = v.integer(70);
            if (face_mesh && (vf & kVertexPolyface) && !(vf & kVertexPolyfacePoint)) {
                std::array<std::int64_t, 4> f{};
                for (int k = 0; k < 4; ++k) {
                    const std::int64_t idx = std::abs(v.integer(71 + k));
                    if (idx == 0 && k == 0) fail(v, 71, "A face has no first vertex.");
                    // The file counts vertices from 1 and marks an edge as invisible by a minus
                    // sign, which is dropped. A zero repeats the corner before it, so 1, 2, -3, 0
                    // becomes 0, 1, 2, 2. The failure on a zero first corner keeps k - 1 in range.
                    f[std::size_t(k)] = idx == 0 ? f[std::size_t(k - 1)] : idx - 1;
                }
                faces.push_back(f);
                continue;
            }
            if (!v.is_set(10)) fail(v, 10);
            if (!v.is_set(20)) fail(v, 20);
            // 3D polylines and both mesh kinds hold world coordinates. Only a flat polyline takes
            // the elevation from its POLYLINE entity and is turned by the extrusion.
            D3 p{v.real(10), v.real(20), v.is_set(30) ? v.real(30) : (three_d ? 0.0 : elevation)};
            if (!three_d) p = ocs_to_world(p, e.extrusion);
            pts.push_back(p);
            if (pts.size() > kDxfPointsMost) fail(v, 10, "A polyline has too many vertices.");
        }
        if (!is_entity(i, "SEQEND")) throw DxfFailure(i < tokens_.size() ? tokens_[i].line : e.line, 0,
                                                      "A polyline has no SEQEND.");
        i = skip_entity(i);
        if (face_mesh) {
            Made m = start(e, ObjectType::Solid);
            for (const auto& f : faces) {
                for (std::int64_t idx : f)
                    if (idx < 0 || idx >= std::int64_t(pts.size())) fail(e, 71, "A face's vertex index is out of range.");
                add_face(m, int(f[0]), int(f[1]), int(f[2]), int(f[3]));
            }
            m.points = std::move(pts);
            finish(e, std::move(m));
        } else if (mesh) {
            // Must come before the counts are narrowed to int and before the faces are built,
            // since those faces index the points by M and N without another test.
            if (m_count * n_count != std::int64_t(pts.size()) || m_count * n_count > std::int64_t(kDxfPointsMost))
                fail(e, 71, "A polygon mesh has not the vertices it announces.");
            const int M = int(m_count), N = int(n_count);
            const bool close_m = flags & kPolylineClosed, close_n = flags & kPolygonMeshClosedN;
            Made m = start(e, ObjectType::Solid);
            // Vertices run along N first, so vertex b of row a is b + N * a. An open mesh of M = 3
            // and N = 4 has 2 * 3 = 6 faces; closed both ways it has 12, the remainders leading
            // back to row or column 0.
            for (int a = 0; a < (close_m ? M : M - 1); ++a)
                for (int b = 0; b < (close_n ? N : N - 1); ++b) {
                    const int a2 = (a + 1) % M, b2 = (b + 1) % N;
                    add_face(m, b + N * a, b2 + N * a, b2 + N * a2, b + N * a2);
                }
            m.points = std::move(pts);
            finish(e, std::move(m));
        } else {
            if (pts.empty()) fail(e, 10, "A polyline has no vertices.");
            band(e, std::move(pts), (flags & kPolylineClosed) != 0, !(flags & kPolyline3d));
        }
        return i;
    }

    void insert(const Entity& e) {
        const std::string& name = e.texts[2];
        const auto it = blocks_.find(name);
        if (it == blocks_.end()) fail(e, 2, "No block is named " + name + ".");
        // Only blocks now being converted are on the stack, so this catches a loop through several
        // blocks, yet lets one block be inserted many times side by side. Without it the recursion
        // would go on until the depth limit.
        for (const Insert& outer : inserts_)
            if (outer.block == name) fail(e, 2, "The block " + name + " inserts itself.");
        if (int(inserts_.size()) >= kDxfInsertDepthMost) fail(e, 2, "Blocks are nested too deep.");
        // Layer and colour are worked out before the push, so that they are resolved against the
        // outer inserts and not against this one. The pointer taken stays good while the block's
        // entities add more layers.
        const Layer& layer = effective_layer(e);
        Insert ins;
        ins.extrusion = e.extrusion;
        ins.point = point(e, 0, true);
        ins.base = it->second.base;
        ins.scale = {e.real(41), e.real(42), e.real(43)};
        ins.rotation = e.real(50);
        ins.layer = &layer;
        ins.colour = effective_colour(e, layer);
        ins.block = name;
        inserts_.push_back(ins);
        convert_range(it->second.first, it->second.end, false);
        inserts_.pop_back();
    }

    // Returns the index after the entity (and its vertices).
    std::size_t convert(const Entity& e, std::size_t next, std::size_t end) {
        // Kinds not named here are ignored: next already lies behind their groups. Only POLYLINE
        // takes further entities with it and so returns an index of its own.
        if (e.name == "LINE" || e.name == "POINT") line(e, false);
        else if (e.name == "3DLINE") line(e, true);
        else if (e.name == "CIRCLE") arc(e, true);
        else if (e.name == "ARC") arc(e, false);
        else if (e.name == "SOLID") face(e, true);
        else if (e.name == "3DFACE") face(e, false);
        else if (e.name == "LWPOLYLINE") lwpolyline(e);
        else if (e.name == "POLYLINE") return polyline(e, next, end);
        else if (e.name == "INSERT") insert(e);
        return next;
    }
};

// Inches per file unit.
double inches_per_unit(DisplayUnit unit) { return 1.0 / exchange_unit_factor(unit); }

}  // namespace

ExchangeResult dxf_read_objects(std::span<const std::uint8_t> bytes, const DxfImportOptions& options,
                                const ExchangeProgress& progress, std::vector<ObjectRecord>& out) {
    out.clear();
    Importer importer(options, progress);
    try {
        importer.read(bytes);
    } catch (const DxfFailure& f) {
        // Returned before any record is built, so out is still empty after a failed or cancelled
        // read.
        return {ExchangeStatus::Failed, f.message()};
    } catch (const Cancelled&) {
        return {ExchangeStatus::Cancelled, {}};
    } catch (const std::bad_alloc&) {
        return {ExchangeStatus::Failed, std::string(kMsgOutOfMemory)};
    }
    const double factor = inches_per_unit(options.unit);
    for (const Made& m : importer.made()) {
        ObjectRecord r;
        r.type = m.type;
        r.name = m.name;
        r.tag = m.tag;
        r.color = m.colour;
        r.flags = std::uint8_t(kFlagPickMark | (m.hidden ? kFlagHidden : 0));
        std::vector<Vec3> pts;
        pts.reserve(m.points.size());
        for (const D3& p : m.points) {
            D3 q = p * factor;
            // Turns the file's z-up world into one with y up, without mirroring: (1, 2, 3) becomes
            // (1, 3 + kFloorHeight, -2). The floor height is added after scaling, so it is not
            // multiplied by the file's unit.
            if (options.align) q = {q.x, q.z + double(kFloorHeight), -q.y};
            const Vec3 v{float(q.x), float(q.y), float(q.z)};
            // Tested on the floats that will be stored, after the scaling. A failure here leaves
            // the records finished so far in out, so callers must look at the status before using
            // them.
            if (!stored_number_sane(v.x) || !stored_number_sane(v.y) || !stored_number_sane(v.z))
                return {ExchangeStatus::Failed,
                        "The DXF file holds a point too far from the origin for a drawing (beyond " +
                            std::to_string(int(kStoredNumberLimit)) + " inches)."};
            pts.push_back(v);
        }
        if (m.type == ObjectType::Solid) {
            MeshPayload mesh;
            mesh.vertices = std::move(pts);
            mesh.faces = m.faces;
            r.payload = std::move(mesh);
        } else {
            FlatShapePayload shape;
            shape.closed = m.closed ? 1 : 0;
            shape.vertices = std::move(pts);
            r.payload = std::move(shape);
        }
        // Comes after the payload is in place, since the box is computed from the record itself.
        object_compute_box(r);
        out.push_back(std::move(r));
    }
    return {ExchangeStatus::Done, {}};
}

ExchangeResult dxf_import(const std::filesystem::path& path, Drawing& drawing, const DxfImportOptions& options,
                          const ExchangeProgress& progress, std::size_t& added) {
    added = 0;
    std::vector<std::uint8_t> bytes;
    if (const FileResult r = file_read_all(path, kDxfFileMost, bytes); !r.ok)
        return {ExchangeStatus::Failed, "Cannot open DXF file " + path.string() + ": " + r.error + "."};
    std::vector<ObjectRecord> records;
    ExchangeResult result = dxf_read_objects(bytes, options, progress, records);
    // Nothing has touched the drawing up to here, so a failed or cancelled read leaves it as it
    // was.
    if (result.status != ExchangeStatus::Done) return result;
    // Marks where the import begins. If the drawing was empty this is null, and undoing then
    // starts from the first object.
    ObjectRecord* before = drawing.last;
    for (ObjectRecord& r : records) {
        ObjectRecord* into = object_alloc(drawing, r.type);
        if (!into) {
            // Take back what this import appended.
            ObjectRecord* undo = before ? before->next : drawing.first;
            while (undo) undo = object_delete(drawing, undo);
            added = 0;
            return {ExchangeStatus::Failed, std::string(kMsgOutOfMemory)};
        }
        // The assignment takes over next as well. The new record stands last in the drawing's
        // list, so it has to be null, or the undo loop would run past the end.
        r.next = nullptr;
        *into = std::move(r);
        ++added;
    }
    return result;
}

}  // namespace fg
