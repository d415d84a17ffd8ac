#include "drawing/drawing_file.h"

#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <set>

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "base/file_io.h"
#include "drawing/load_set.h"
#include "drawing/names.h"
#include "drawing/object_box.h"
#include "drawing/object_codec.h"

namespace fg {

namespace {

constexpr std::size_t kIdSize = 56;
constexpr std::int64_t kMaxFigureNumber = 9999;
constexpr std::size_t kOldViewSizeV3 = 135;
constexpr std::size_t kOldViewSizeV2 = 111;
constexpr std::size_t kOldHeaderTail = 148;  // header bytes from the type to the link

void write_view(ByteWriter& out, const StoredView& v) {
    out.zeros(28);  // window, canvas, centre in pixels: this session's window only
    vec3_write(out, v.centre);
    out.f32(v.extent);
    out.zeros(64 + 4);  // matrix and scale are rebuilt on reading
    out.u8(v.flags);
    out.zeros(16);
    vec3_write(out, v.user_angles);
    out.zeros(12 + 4);
}

}  // namespace

bool stored_view_valid(const StoredView& v) {
    return stored_point_sane(v.centre) && v.extent >= kStoredViewExtentMin && v.extent <= kStoredNumberLimit &&
           stored_point_sane(v.user_angles) && stored_view_type(v) <= 9 && stored_view_render_mode(v) <= 4;
}

namespace {

// Reads the fields kept from a view record whose centre starts at `centre_at`
// and whose user angles start at `angles_at` (none for the oldest files).
StoredView read_view(std::span<const std::uint8_t> rec, std::size_t centre_at, std::size_t angles_at, bool has_angles) {
    ByteReader in(rec.subspan(centre_at));
    StoredView v;
    v.centre = vec3_read(in);
    v.extent = in.f32();
    in.skip(64 + 4);
    v.flags = in.u8();
    if (has_angles) {
        ByteReader a(rec.subspan(angles_at));
        v.user_angles = vec3_read(a);
    }
    return v;
}

std::string record_error(std::size_t index, const std::string& what) {
    return "record " + std::to_string(index + 1) + ": " + what;
}

// One record of the older layout (16-bit counts), converted to the current
// stored bytes so that the current decoder validates it.
bool convert_old_record(ByteReader& in, ByteWriter& out, std::string& error) {
    const std::uint16_t stored_size = in.u16();
    if (!in.ok()) return false;
    const auto head = in.peek(kOldHeaderTail);
    if (head.size() != kOldHeaderTail) {
        error = "the record header is cut short";
        return false;
    }
    in.skip(kOldHeaderTail);
    const std::uint8_t type = head[0];
    ByteWriter payload;
    auto need = [&](std::size_t n) {
        if (!in.has(n)) error = "the record is cut short";
        return in.has(n);
    };
    switch (type) {
        case 0: {
            const std::uint16_t n = in.u16();
            const std::uint8_t closed = in.u8();
            const std::uint8_t reserved = in.u8();
            if (!need(std::size_t(n) * 12)) return false;
            payload.i32(n);
            payload.u8(closed);
            payload.u8(reserved);
            payload.write_bytes(in.peek(std::size_t(n) * 12));
            in.skip(std::size_t(n) * 12);
            break;
        }
        case 1:
        case 6: {
            const std::uint16_t v = in.u16();
            const std::uint16_t f = in.u16();
            const std::size_t used = 154 + std::size_t(v) * 12 + std::size_t(f) * 8;
            if (stored_size < used) {
                error = "the mesh is larger than its record";
                return false;
            }
            if (!need(stored_size - 154)) return false;
            payload.i32(v);
            payload.i32(f);
            payload.write_bytes(in.peek(std::size_t(v) * 12));
            in.skip(std::size_t(v) * 12);
            for (std::size_t i = 0; i < std::size_t(f) * 4; ++i) payload.i32(in.u16());
            in.skip(stored_size - used);
            break;
        }
        case 2:
        case 3: {
            if (stored_size < 150 || !need(stored_size - 150u)) return false;
            payload.write_bytes(in.peek(stored_size - 150u));
            in.skip(stored_size - 150u);
            break;
        }
        case 4: {
            const std::uint16_t n = in.u16();
            if (!need(std::size_t(n) * 24)) return false;
            payload.i32(n);
            payload.write_bytes(in.peek(std::size_t(n) * 24));
            in.skip(std::size_t(n) * 24);
            break;
        }
        case 5: {
            if (!need(2 + 1665 + 2 + 92)) return false;
            payload.i32(in.i16());
            payload.write_bytes(in.peek(1665));
            in.skip(1665);
            payload.i32(in.i16());
            payload.write_bytes(in.peek(92));
            in.skip(92);
            break;
        }
        case 7: {
            if (stored_size < 152) {
                error = "the load set is smaller than its count";
                return false;
            }
            const std::uint16_t n = in.u16();
            if (!need(stored_size - 152u)) return false;
            payload.i32(n);
            payload.write_bytes(in.peek(stored_size - 152u));
            in.skip(stored_size - 152u);
            break;
        }
        default: error = "the record type is unknown"; return false;
    }
    out.i32(static_cast<std::int32_t>(kHeaderSize + payload.size()));
    out.write_bytes(head);
    out.write_bytes(payload.bytes());
    return in.ok();
}

// A figure record's name carries its number (the colour field) when the two
// fit the name field; from 100 on "FIGURANTO" is left bare.
bool figure_name_matches(const ObjectRecord& figure) {
    const NameParts parts = name_split(figure.name);
    std::string numbered = parts.stem;
    const bool fits = name_append_number(numbered, figure_number_of(figure));
    return parts.number == (fits ? std::int64_t(figure_number_of(figure)) : 0);
}

// Every figure record is followed by its 46 segments carrying its number,
// and no segment stands outside a figure.
bool figure_blocks_complete(const std::vector<std::unique_ptr<ObjectRecord>>& records, std::string& error) {
    for (std::size_t i = 0; i < records.size(); ++i) {
        const ObjectRecord& r = *records[i];
        if (r.type == ObjectType::Segment) {
            error = record_error(i, "a body segment stands outside its figure");
            return false;
        }
        if (r.type != ObjectType::Figure) continue;
        if (figure_number_of(r) < 1 || figure_number_of(r) > kMaxFigureNumber || !figure_name_matches(r)) {
            error = record_error(i, "the figure's number is damaged");
            return false;
        }
        if (i + kPieceCount >= records.size()) {
            error = record_error(i, "the figure is missing some of its body segments");
            return false;
        }
        for (std::size_t k = 1; k <= std::size_t(kPieceCount); ++k) {
            const ObjectRecord& s = *records[i + k];
            if (s.type != ObjectType::Segment || name_split(s.name).number != std::int64_t(figure_number_of(r))) {
                error = record_error(i + k, "the figure is missing some of its body segments");
                return false;
            }
        }
        i += kPieceCount;
    }
    return true;
}

// Every load set belongs to a figure of the same file, and no figure has two.
bool load_sets_owned(const std::vector<std::unique_ptr<ObjectRecord>>& records, std::string& error) {
    std::set<std::uint32_t> figures, owners;
    for (const auto& r : records)
        if (r->type == ObjectType::Figure) figures.insert(figure_number_of(*r));
    for (std::size_t i = 0; i < records.size(); ++i) {
        const ObjectRecord& r = *records[i];
        if (r.type != ObjectType::LoadSet) continue;
        if (!figures.contains(r.color)) {
            error = record_error(i, "the load set belongs to no figure of the drawing");
            return false;
        }
        if (!owners.insert(r.color).second) {
            error = record_error(i, "the figure has a second load set");
            return false;
        }
    }
    return true;
}

}  // namespace

std::vector<std::uint8_t> drawing_file_encode(const Drawing& drawing, const std::vector<StoredView>& views,
                                              DrawingWriteMode mode) {
    ByteWriter out;
    // A drawing of many figures runs to megabytes: size it once.
    std::size_t total = kDrawingHeaderSize + 2 + views.size() * kStoredViewSize;
    if (mode != DrawingWriteMode::Selection)
        for (const ObjectRecord* r = drawing.first; r; r = r->next) total += std::size_t(object_size(*r));
    out.reserve(total);
    out.fixed_string(kDrawingFileId, kIdSize);
    out.f32(kDrawingFileVersion);
    out.i16(static_cast<std::int16_t>(views.size()));
    for (const StoredView& v : views) write_view(out, v);
    for (const ObjectRecord* r = drawing.first; r; r = r->next) {
        if (mode != DrawingWriteMode::Selection) {
            object_encode(*r, out);
            continue;
        }
        // A load set goes with its figure, never on its own.
        if (!object_is_selected(*r) || r->type == ObjectType::LoadSet) continue;
        if (r->type == ObjectType::Figure || r->type == ObjectType::Segment) {
            ObjectRecord* figure = figure_of_record(drawing, const_cast<ObjectRecord&>(*r));
            if (!figure) continue;
            // The whole block, once; the walk goes on after its last segment.
            const ObjectRecord* last = figure;
            object_encode(*figure, out);
            for (int k = 0; k < kPieceCount && last->next; ++k) {
                last = last->next;
                object_encode(*last, out);
            }
            if (const ObjectRecord* set = load_set_of(drawing, figure_number_of(*figure))) object_encode(*set, out);
            r = last;
            continue;
        }
        object_encode(*r, out);
    }
    return out.take();
}

bool drawing_file_decode(std::span<const std::uint8_t> bytes, DrawingFileContents& out, std::string& error) {
    out = DrawingFileContents{};
    ByteReader in(bytes);
    const std::string id(reinterpret_cast<const char*>(bytes.data()), std::min<std::size_t>(bytes.size(), 9));
    if (bytes.size() < kDrawingHeaderSize || (id.compare(0, 9, "Figuranto") != 0 && id.compare(0, 5, "ZERuv") != 0)) {
        error = "it is not a FigurantoPRO drawing";
        return false;
    }
    in.skip(kIdSize);
    const float version = in.f32();
    if (!std::isfinite(version)) {
        error = "the version is damaged";
        return false;
    }
    const bool old_layout = version <= 3.0f;

    const std::int16_t view_count = in.i16();
    const std::size_t view_size = !old_layout ? kStoredViewSize : version > 2.0f ? kOldViewSizeV3 : kOldViewSizeV2;
    if (!in.ok() || view_count < 0 || !in.has_items(std::uint64_t(view_count), view_size)) {
        error = "the view list is damaged";
        return false;
    }
    DrawingFileContents result;
    result.version = version;
    for (int i = 0; i < view_count; ++i) {
        const auto rec = in.peek(view_size);
        in.skip(view_size);
        // The old layout has 16-bit window fields before the centre: 14 bytes instead of 28.
        const StoredView v =
            old_layout ? read_view(rec, 14, 14 + 85 + 8, version > 2.0f) : read_view(rec, 28, 129, true);
        if (!stored_view_valid(v)) {
            error = "view " + std::to_string(i + 1) + " is damaged";
            return false;
        }
        result.views.push_back(v);
    }

    // The older layout is converted record by record to the current one first.
    std::vector<std::uint8_t> converted;
    std::span<const std::uint8_t> object_bytes = bytes.subspan(in.offset());
    if (old_layout) {
        ByteWriter w;
        ByteReader old(object_bytes);
        std::size_t index = 0;
        while (!old.at_end()) {
            std::string why;
            if (!convert_old_record(old, w, why)) {
                error = record_error(index, why.empty() ? "the record is damaged" : why);
                return false;
            }
            ++index;
        }
        converted = w.take();
        object_bytes = converted;
    }

    ByteReader objects(object_bytes);
    while (!objects.at_end()) {
        auto record = std::make_unique<ObjectRecord>();
        std::string why;
        if (!object_decode(objects, *record, why)) {
            error = record_error(result.records.size(), why);
            return false;
        }
        result.records.push_back(std::move(record));
    }
    if (!figure_blocks_complete(result.records, error)) return false;
    if (!load_sets_owned(result.records, error)) return false;
    out = std::move(result);
    return true;
}

bool drawing_file_read(const std::filesystem::path& path, DrawingFileContents& out, std::string& error) {
    std::vector<std::uint8_t> bytes;
    const FileResult r = file_read_all(path, kDrawingFileMaxBytes, bytes);
    if (!r.ok) {
        error = r.error;
        return false;
    }
    return drawing_file_decode(bytes, out, error);
}

std::string drawing_open_failed_text(const std::filesystem::path& path, std::string_view reason) {
    return "Cannot open " + path.string() + ": " + std::string(reason) + ".";
}

std::string drawing_save_failed_text(const std::filesystem::path& path, std::string_view reason) {
    return "Cannot save " + path.string() + ": " + std::string(reason) + ".";
}

bool drawing_file_write(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, std::string& error) {
    // ".fgw" alone is an extension without a name (std::filesystem calls it a stem).
    const std::string name = path.filename().string();
    if (name.empty() || name.find_last_of('.') == 0) {
        error = "the file has no name";
        return false;
    }
    // A file its own reader would refuse is never written: the drawing
    // would be lost at the next opening, not at this save.
    DrawingFileContents check;
    std::string reason;
    if (!drawing_file_decode(bytes, check, reason)) {
        error = "the drawing holds a value that cannot be stored (" + reason + ")";
        return false;
    }
    const FileResult r = file_write_atomic(path, bytes, true);
    if (!r.ok) error = r.error;
    return r.ok;
}

ObjectRecord* drawing_append_records(Drawing& drawing, DrawingFileContents& contents, DrawingMerge how,
                                     std::uint8_t floor_lock_bits) {
    const bool merge = how == DrawingMerge::Merge;
    std::uint32_t largest = 0;
    bool figure_selected = false;
    for (const ObjectRecord* r = drawing.first; r; r = r->next)
        if (r->type == ObjectType::Figure) {
            largest = std::max(largest, figure_number_of(*r));
            figure_selected = figure_selected || object_is_selected(*r);
        }
    std::uint32_t incoming_figures = 0;
    for (const auto& r : contents.records) incoming_figures += r->type == ObjectType::Figure ? 1u : 0u;
    // Figure numbers stay within 9999; a merge that would pass it is refused whole.
    if (merge && largest + incoming_figures > kMaxFigureNumber) return nullptr;
    std::array<std::uint8_t, 256> group_map{};
    // Merged figures take the numbers after the drawing's largest, in file
    // order; their load sets follow them to the new numbers.
    std::map<std::uint32_t, std::uint32_t> renumbered;
    if (merge) {
        std::uint32_t next_number = largest;
        for (const auto& r : contents.records)
            if (r->type == ObjectType::Figure) renumbered[figure_number_of(*r)] = ++next_number;
    }
    std::uint32_t last_figure_number = 0;
    ObjectRecord* first_new = nullptr;

    for (auto& owned : contents.records) {
        ObjectRecord* r = owned.release();
        if (merge) {
            if (r->type == ObjectType::Figure) {
                last_figure_number = ++largest;
                figure_set_number(*r, last_figure_number);
                name_stem_only(r->name);
                name_append_number(r->name, last_figure_number);
            } else if (r->type == ObjectType::Segment) {
                name_stem_only(r->name);
                name_append_number(r->name, last_figure_number);
            } else if (r->type == ObjectType::LoadSet) {
                r->color = renumbered[r->color];
            } else {
                name_stem_only(r->name);
            }
            if (r->group != 0) {
                std::uint8_t& mapped = group_map[r->group];
                if (mapped == 0) mapped = next_group_number(drawing);
                r->group = mapped;
            }
        }
        r->flags &= static_cast<std::uint8_t>(~(kFlagSelected | kFlagPickMark | kFlagFloorLock));
        r->flags |= static_cast<std::uint8_t>((floor_lock_bits & 3) << kFloorLockShift);
        r->next = nullptr;
        if (drawing.last)
            drawing.last->next = r;
        else
            drawing.first = r;
        drawing.last = r;
        if (!first_new) first_new = r;
        if (r->type == ObjectType::Figure && !figure_selected) drawing.current_figure = r;
    }
    contents.records.clear();
    if (merge && first_new) drawing.modified = true;
    return first_new;
}

}  // namespace fg
