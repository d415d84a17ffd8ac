/*
 * Builds a DXF file in memory, section by section in the order header, tables, blocks, entities,
 * and hands the finished bytes to the disk in one step. Each pass over the drawing goes through
 * exchange_walk, so the layer table, the block names and the entities see the same records,
 * provided the drawing does not change meanwhile. Writer turns one record into entities, taking
 * coordinates through convert and layer and colour from state set beforehand. In Hidden Line mode
 * the entities come from the head view's stored edges instead of the records.
 */
#include "exchange/dxf_write.h"

#include <set>
#include <string>
#include <unordered_map>
#include <variant>

#include "base/file_io.h"
#include "drawing/object_box.h"
#include "drawing/palette.h"
#include "text/text_object.h"

namespace fg {

namespace {

// Polyface meshes count their vertices and faces in 16-bit groups; a mesh
// with more goes out face by face.
constexpr std::size_t kPolyfaceMost = 32767;
// The one layer every entity of a block lies on when objects go out as blocks.
constexpr std::string_view kBlockLayer = "FG";
// Entities of the visible edges lie on layer 0.
constexpr std::string_view kEdgeLayer = "0";
// Colour number 0 in a block means "the insert's".
constexpr int kColourByBlock = 0;
// Colour of the single block layer. It does not show, since the entities and inserts on that layer
// carry a colour number of their own.
constexpr int kLayerWhite = 7;

// Group 70 values.
constexpr int kLayerFlags = 64;
constexpr int kPolylineClosed = 1;
constexpr int kPolyline3d = 8;
constexpr int kPolyfaceMesh = 64;
constexpr int kVertex3dPolyline = 32;
// 128 marks a vertex record of a polyface mesh; the extra 64 tells a point (128 + 64 = 192) from a
// face.
constexpr int kVertexPolyfacePoint = 192;
constexpr int kVertexPolyfaceFace = 128;
constexpr int kBlockFlags = 64;

int colour_number(Rgb colour) { return cad_colour_number(colour); }

// Holds references to the group writer and the view, so both must outlive it. dxf_export_bytes
// fills it by position: a member inserted among these shifts the values that follow.
struct Writer {
    DxfGroupWriter& w;
    const View& head;
    DxfDimensions dims;
    DxfExportOptions options;
    double factor = 1;
    bool in_block = false;
    std::string layer;  // the current object's layer name

    bool solid() const { return dims == DxfDimensions::Solid; }

    struct P {
        double x, y, z;
    };

    // Flat output always goes through the head view, solid output only when separation is None.
    // Align is a quarter turn about x; without the minus sign the model would come out mirrored.
    // The floor is scaled before it is subtracted because q is already in file units. With the
    // view not applied and centimetres as unit, (1, kFloorHeight + 10, 3) becomes (2.54, -7.62,
    // 25.4).
    P convert(Vec3 p) const {
        if (!solid() || options.separation == DxfSeparation::None) view_apply(head, p);
        P q{p.x * factor, p.y * factor, p.z * factor};
        if (options.align) q = {q.x, -q.z, q.y - double(kFloorHeight) * factor};
        return q;
    }

    // The offset picks which point of an entity is meant: 0 gives groups 10, 20, 30 and 1 gives
    // 11, 21, 31. Flat files drop z altogether.
    void point(int offset, const P& p) {
        w.real(10 + offset, p.x);
        w.real(20 + offset, p.y);
        if (solid()) w.real(30 + offset, p.z);
    }
    // Fills points that carry no position of their own, and serves as both base point and
    // insertion point of a block, so an insert leaves the block's coordinates as they are.
    void origin() { point(0, P{0, 0, 0}); }

    // Outside a block no colour is written, so the entity takes its layer's; inside, number 0
    // passes on the colour of the INSERT. object must have set layer first.
    void layer_groups() {
        if (in_block) {
            w.text(8, kBlockLayer);
            w.integer(62, kColourByBlock);
        } else {
            w.text(8, layer);
        }
    }

    // Ends the vertex list that group 66 = 1 announced; every POLYLINE written here needs one.
    void seqend() {
        w.text(0, "SEQEND");
        layer_groups();
    }

    void flat_shape(const FlatShapePayload& shape) {
        w.text(0, "POLYLINE");
        layer_groups();
        origin();
        w.integer(66, 1);
        // In 3-D a 3-D polyline, so the vertices keep their own heights.
        w.integer(70, (shape.closed ? kPolylineClosed : 0) | (solid() ? kPolyline3d : 0));
        for (const Vec3& v : shape.vertices) {
            w.text(0, "VERTEX");
            layer_groups();
            point(0, convert(v));
            if (solid()) w.integer(70, kVertex3dPolyline);
        }
        seqend();
    }

    // The caller keeps both counts within kPolyfaceMost. All points go out before the first face,
    // since faces name them by position, counted from 1.
    void polyface(const MeshPayload& mesh) {
        w.text(0, "POLYLINE");
        layer_groups();
        origin();
        w.integer(66, 1);
        w.integer(70, kPolyfaceMesh);
        w.integer(71, int(mesh.vertices.size()));
        w.integer(72, int(mesh.faces.size()));
        for (const Vec3& v : mesh.vertices) {
            w.text(0, "VERTEX");
            layer_groups();
            point(0, convert(v));
            w.integer(70, kVertexPolyfacePoint);
        }
        for (const Quad& f : mesh.faces) {
            w.text(0, "VERTEX");
            layer_groups();
            origin();
            w.integer(70, kVertexPolyfaceFace);
            w.integer(71, f.v[0] + 1);
            w.integer(72, f.v[1] + 1);
            w.integer(73, f.v[2] + 1);
            // A triangle repeats its third index: corners 0, 1, 2, 2 give 71 = 1, 72 = 2, 73 = 3
            // and no group 74.
            if (f.v[2] != f.v[3]) w.integer(74, f.v[3] + 1);
        }
        seqend();
    }

    // Writes one entity per face, so a shared corner is written again for each face that uses it.
    // A 3DFACE needs four corners and takes a triangle's repeated third one as it is; a flat
    // outline leaves the repeat out and lets the closed flag draw the last side.
    void faces(const MeshPayload& mesh) {
        for (const Quad& f : mesh.faces) {
            const bool triangle = f.v[2] == f.v[3];
            if (solid()) {
                w.text(0, "3DFACE");
                layer_groups();
                for (int k = 0; k < 4; ++k) point(k, convert(mesh.vertices[std::size_t(f.v[k])]));
            } else {
                w.text(0, "POLYLINE");
                layer_groups();
                origin();
                w.integer(66, 1);
                w.integer(70, kPolylineClosed);
                for (int k = 0; k < (triangle ? 3 : 4); ++k) {
                    w.text(0, "VERTEX");
                    layer_groups();
                    point(0, convert(mesh.vertices[std::size_t(f.v[k])]));
                }
                seqend();
            }
        }
    }

    // Both counts have to fit: a mesh of 32768 points goes out as single faces even when it has
    // few of them.
    void mesh(const MeshPayload& m) {
        if (solid() && options.compatibility == DxfCompatibility::Release11 && m.vertices.size() <= kPolyfaceMost &&
            m.faces.size() <= kPolyfaceMost)
            polyface(m);
        else
            faces(m);
    }

    void lines(const LineSetPayload& set) {
        for (std::size_t i = 0; i + 1 < set.ends.size(); i += 2) {
            w.text(0, "LINE");
            layer_groups();
            point(0, convert(set.ends[i]));
            point(1, convert(set.ends[i + 1]));
        }
    }

    // False when a text cannot become lines.
    bool object(const ObjectRecord& r) {
        // Set before the switch because layer_groups reads it for each entity written outside a
        // block.
        layer = exchange_name(r.name);
        switch (r.type) {
            case ObjectType::FlatShape: flat_shape(std::get<FlatShapePayload>(r.payload)); return true;
            case ObjectType::Solid:
            case ObjectType::Segment: mesh(std::get<MeshPayload>(r.payload)); return true;
            case ObjectType::LineSet: lines(std::get<LineSetPayload>(r.payload)); return true;
            case ObjectType::Text:
            case ObjectType::Dimension: {
                // The converted text takes the same route as a line set, still on the layer named
                // after the text record itself.
                const auto set = text_to_lines(r);
                if (!set) return false;
                lines(std::get<LineSetPayload>(set->payload));
                return true;
            }
            default: return true;  // figure records and load sets have no geometry of their own
        }
    }

    // Edges are only scaled and skip convert, so neither the view nor align touches them, and they
    // lie at z = 0. A solid file gets a 3DFACE folded onto the edge, with corners a, b, b, a. All
    // edges share one layer, so each carries its own colour.
    void visible_edges() {
        for (const VisibleEdge& e : head.visible_edges) {
            const P a{e.x0 * factor, e.y0 * factor, 0}, b{e.x1 * factor, e.y1 * factor, 0};
            if (solid()) {
                w.text(0, "3DFACE");
                w.text(8, kEdgeLayer);
                w.integer(62, colour_number(e.colour));
                point(0, a);
                point(1, b);
                point(2, b);
                point(3, a);
            } else {
                w.text(0, "LINE");
                w.text(8, kEdgeLayer);
                w.integer(62, colour_number(e.colour));
                point(0, a);
                point(1, b);
            }
        }
    }
};

// Has to accept the same types that Writer::object draws: layers, blocks and inserts are made for
// records that pass here, entities for those handled there.
bool has_geometry(const ObjectRecord& r) {
    switch (r.type) {
        case ObjectType::FlatShape:
        case ObjectType::Solid:
        case ObjectType::Segment:
        case ObjectType::LineSet:
        case ObjectType::Text:
        case ObjectType::Dimension: return true;
        default: return false;
    }
}

// A block name not given before: the object's name, then NAME_2, NAME_3 ...
std::string unique_name(const std::string& name, std::set<std::string>& used) {
    std::string candidate = name;
    // insert both tests and records the name, so a NAME_2 already taken by another object is
    // stepped over.
    for (int k = 2; !used.insert(candidate).second; ++k) candidate = name + "_" + std::to_string(k);
    return candidate;
}

}  // namespace

// Align must be off in two dimensions: it moves height into z, which flat points do not write. The
// view is applied by convert whatever the separation.
DxfExportOptions dxf_flat_options(DxfExportOptions options) {
    options.separation = DxfSeparation::Layers;
    options.align = false;
    return options;
}

// Bytes come back only together with Done in result; each early return has put Cancelled or Failed
// there first.
std::optional<std::vector<std::uint8_t>> dxf_export_bytes(const Drawing& drawing, const View& head,
                                                          DxfDimensions dims, const DxfExportOptions& asked,
                                                          const ExchangeProgress& progress, ExchangeResult& result) {
    const DxfExportOptions options = dims == DxfDimensions::Flat ? dxf_flat_options(asked) : asked;
    DxfGroupWriter w(options.encoding);
    Writer out{w, head, dims, options, exchange_unit_factor(options.unit), false, {}};
    const bool hidden_line = view_render_mode(head) == kRenderHidden;
    const bool blocks = options.separation == DxfSeparation::Blocks;
    const std::size_t total = drawing_record_count(drawing);
    // Fills in result as well as answering. After a stopped walk it asks the callback a second
    // time, so a callback that has once said yes must keep saying so.
    auto cancelled = [&] {
        if (!progress.stop()) return false;
        result = {ExchangeStatus::Cancelled, {}};
        return true;
    };

    progress.say("Writing header section...");
    w.text(0, "SECTION");
    w.text(2, "HEADER");
    // Readers take a file without a version for Release 12 as well; naming
    // it tells binary readers the width of its group codes.
    w.text(9, "$ACADVER");
    w.text(1, "AC1009");
    w.text(0, "ENDSEC");
    if (cancelled()) return std::nullopt;

    // Each layer once, with its first object's colour; the count is the
    // number of entries that follow.
    progress.say("Writing tables section...");
    std::vector<std::pair<std::string, int>> layers;
    if (blocks) {
        layers.emplace_back(kBlockLayer, kLayerWhite);
    } else {
        // Names are compared after exchange_name, so "A B" and "A_B" share the layer A_B. Later
        // objects of that name show in the first one's colour, since their entities carry none.
        std::set<std::string> seen;
        exchange_walk(drawing, [&](const ObjectRecord& r) {
            if (!has_geometry(r)) return true;
            std::string name = exchange_name(r.name);
            if (seen.insert(name).second) layers.emplace_back(std::move(name), colour_number(r.color));
            return true;
        });
    }
    w.text(0, "SECTION");
    w.text(2, "TABLES");
    // The line type is defined before the layers because each layer entry refers to CONTINUOUS by
    // name.
    w.text(0, "TABLE");
    w.text(2, "LTYPE");
    w.integer(70, 1);
    w.text(0, "LTYPE");
    w.text(2, "CONTINUOUS");
    w.integer(70, 64);
    w.text(3, "Solid line");
    w.integer(72, 65);
    w.integer(73, 0);
    w.real(40, 0.0);
    w.text(0, "ENDTAB");
    w.text(0, "TABLE");
    w.text(2, "LAYER");
    w.integer(70, int(layers.size()));
    for (const auto& [name, colour] : layers) {
        w.text(0, "LAYER");
        w.text(2, name);
        w.integer(70, kLayerFlags);
        w.integer(62, colour);
        w.text(6, "CONTINUOUS");
    }
    w.text(0, "ENDTAB");
    w.text(0, "ENDSEC");
    if (cancelled()) return std::nullopt;

    // Objects of equal names get blocks of distinct names.
    std::unordered_map<const ObjectRecord*, std::string> block_of;
    // Keyed by the record's address and filled before either section is written, so a BLOCK and
    // its INSERT agree on the name.
    if (blocks) {
        std::set<std::string> used;
        exchange_walk(drawing, [&](const ObjectRecord& r) {
            if (has_geometry(r)) block_of[&r] = unique_name(exchange_name(r.name), used);
            return true;
        });
    }

    bool text_failed = false;
    std::size_t done = 0;
    // Counts the records the walk visits while total counts them all, so the meter can end short
    // of total when some are left out. With blocks it can run twice, from 0 each time.
    auto step = [&](const ObjectRecord&) {
        progress.at(++done, total);
        return !progress.stop();
    };

    if (blocks) {
        progress.say("Writing blocks section...");
        w.text(0, "SECTION");
        w.text(2, "BLOCKS");
        // Visible edges go straight into the entities section, so in Hidden Line mode this section
        // stays empty.
        if (!hidden_line) {
            out.in_block = true;
            done = 0;
            const bool went = exchange_walk(drawing, [&](const ObjectRecord& r) {
                if (has_geometry(r)) {
                    w.text(0, "BLOCK");
                    w.text(8, kBlockLayer);
                    w.text(2, block_of[&r]);
                    w.integer(70, kBlockFlags);
                    out.origin();
                    w.text(3, block_of[&r]);
                    if (!out.object(r)) {
                        // A failed text and a cancel both end the walk with false; this flag tells
                        // them apart afterwards.
                        text_failed = true;
                        return false;
                    }
                    w.text(0, "ENDBLK");
                    w.text(8, kBlockLayer);
                }
                return step(r);
            });
            out.in_block = false;
            if (text_failed) {
                result = {ExchangeStatus::Failed, "A text could not be turned into lines: its font is missing."};
                return std::nullopt;
            }
            if (!went && cancelled()) return std::nullopt;
        }
        w.text(0, "ENDSEC");
    }

    progress.say("Writing entities section...");
    w.text(0, "SECTION");
    w.text(2, "ENTITIES");
    if (hidden_line) {
        out.visible_edges();
    } else {
        done = 0;
        const bool went = exchange_walk(drawing, [&](const ObjectRecord& r) {
            if (blocks) {
                if (has_geometry(r)) {
                    w.text(0, "INSERT");
                    w.text(8, kBlockLayer);
                    w.text(2, block_of[&r]);
                    out.origin();
                    // The colour that number 0 inside the block stands for; without it the
                    // object's own colour would be lost.
                    w.integer(62, colour_number(r.color));
                }
            } else if (!out.object(r)) {
                text_failed = true;
                return false;
            }
            return step(r);
        });
        if (text_failed) {
            result = {ExchangeStatus::Failed, "A text could not be turned into lines: its font is missing."};
            return std::nullopt;
        }
        if (!went && cancelled()) return std::nullopt;
    }
    w.text(0, "ENDSEC");
    w.text(0, "EOF");
    result = {ExchangeStatus::Done, {}};
    return w.take();
}

ExchangeResult dxf_export(const std::filesystem::path& path, const Drawing& drawing, const View& head,
                          DxfDimensions dims, const DxfExportOptions& options, const ExchangeProgress& progress) {
    ExchangeResult result;
    // The whole file exists in memory before the path is touched, so a cancel or a failed text
    // ends here with nothing written.
    const auto bytes = dxf_export_bytes(drawing, head, dims, options, progress, result);
    if (!bytes) return result;
    const FileResult written = file_write_atomic(path, *bytes, false);
    if (!written.ok) return {ExchangeStatus::Failed, "Error writing DXF file " + path.string() + ": " + written.error + "."};
    return result;
}

}  // namespace fg
