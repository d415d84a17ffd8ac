#include "picture/vector_files.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>

#include "base/byte_writer.h"

namespace fg {

namespace {

// --- DRW ---------------------------------------------------------------------

constexpr std::uint8_t kDrwRunMark = 255;
constexpr std::size_t kDrwShortestRun = 3;
constexpr std::size_t kDrwLongestRun = 255;  // the count is one byte
constexpr std::uint8_t kDrwLineCode = 7;
constexpr std::uint8_t kDrwEndCode = 254;
constexpr std::size_t kDrwLineLength = 82;
constexpr std::uint32_t kDrwWhite = 0x00FFFFFF;

std::vector<std::uint8_t> le16s(std::initializer_list<int> values) {
    ByteWriter w;
    for (int v : values) w.i16(static_cast<std::int16_t>(v));
    return w.take();
}

void drw_line(std::vector<std::uint8_t>& out, const PlotStep& from, const PlotStep& to) {
    ByteWriter w;
    w.u8(6);
    w.u8(192);
    w.zeros(4);
    w.i16(static_cast<std::int16_t>(std::min(from.x, to.x)));
    w.i16(static_cast<std::int16_t>(std::min(from.y, to.y)));
    w.i16(static_cast<std::int16_t>(std::max(from.x, to.x)));
    w.i16(static_cast<std::int16_t>(std::max(from.y, to.y)));
    w.zeros(6);
    w.u32(to.colour & 0xFFFFFF);
    w.zeros(10);
    w.i16(static_cast<std::int16_t>(to.x));
    w.i16(static_cast<std::int16_t>(to.y));
    w.i16(static_cast<std::int16_t>(from.x));
    w.i16(static_cast<std::int16_t>(from.y));
    w.zeros(15);
    w.u32(kDrwWhite);
    w.zeros(12);
    w.i16(static_cast<std::int16_t>(from.x));
    w.i16(static_cast<std::int16_t>(from.y));
    w.zeros(5);
    drw_record(out, kDrwLineCode, w.bytes());
}

// --- WMF ---------------------------------------------------------------------

enum class WmfFunction : std::uint16_t {
    Eof = 0x0000,
    SetMapMode = 0x0103,
    SelectObject = 0x012D,
    DeleteObject = 0x01F0,
    SetWindowOrg = 0x020B,
    SetWindowExt = 0x020C,
    LineTo = 0x0213,
    MoveTo = 0x0214,
    CreatePenIndirect = 0x02FA,
    CreateBrushIndirect = 0x02FC,
    Rectangle = 0x041B,
};
constexpr std::uint16_t kMapModeAnisotropic = 8;
constexpr std::uint16_t kPenSolid = 0;
constexpr std::uint16_t kPenNull = 5;
constexpr std::uint16_t kBrushSolid = 0;
constexpr std::uint16_t kWmfHeaderWords = 9;
constexpr std::uint16_t kWmfVersion = 0x0300;
// Objects live in slots: the white brush in 0, pens alternating in 1 and 2.
constexpr std::uint16_t kWmfObjects = 3;
constexpr std::int16_t kWmfBox[4] = {-11, -19, 2808, 2288};
constexpr std::uint16_t kWmfUnitsPerInch = 1440;

struct WmfRecords {
    ByteWriter w;
    std::uint32_t largest = 0;
    void record(WmfFunction f, std::initializer_list<std::uint16_t> params) {
        const auto words = static_cast<std::uint32_t>(3 + params.size());
        largest = std::max(largest, words);
        w.u32(words);
        w.u16(static_cast<std::uint16_t>(f));
        for (std::uint16_t p : params) w.u16(p);
    }
};

std::uint16_t lo16(std::uint32_t v) { return static_cast<std::uint16_t>(v & 0xFFFF); }
std::uint16_t hi16(std::uint32_t v) { return static_cast<std::uint16_t>(v >> 16); }
std::uint16_t s16(int v) { return static_cast<std::uint16_t>(static_cast<std::int16_t>(v)); }

// --- text --------------------------------------------------------------------

// Integers and short decimals in the C locale, whatever the program's locale.
std::string number_text(double v, int decimals = 0) {
    char buf[32];
    const auto r = decimals == 0 ? std::to_chars(buf, buf + sizeof buf, static_cast<long long>(std::lround(v)))
                                 : std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
    return std::string(buf, r.ptr);
}

std::string colour_hex(Rgb c) {
    constexpr char kHex[] = "0123456789abcdef";
    std::string s = "#";
    for (std::uint8_t b : {rgb_r(c), rgb_g(c), rgb_b(c)}) {
        s += kHex[b >> 4];
        s += kHex[b & 15];
    }
    return s;
}

// The drawn lines, each after the step it starts from.
template <typename Line>
void for_each_line(const LinePicture& picture, Line line) {
    const PlotStep* last = nullptr;
    for (const PlotStep& s : picture.steps) {
        if (s.pen_down && last) line(*last, s);
        last = &s;
    }
}

}  // namespace

void drw_record(std::vector<std::uint8_t>& out, std::uint8_t code, std::span<const std::uint8_t> data) {
    out.push_back(static_cast<std::uint8_t>(data.size()));
    out.push_back(code);
    std::size_t i = 0;
    while (i < data.size()) {
        const std::uint8_t b = data[i];
        std::size_t n = 1;
        while (i + n < data.size() && n < kDrwLongestRun && data[i + n] == b) ++n;
        if (n >= kDrwShortestRun || b == kDrwRunMark) {
            out.push_back(kDrwRunMark);
            out.push_back(static_cast<std::uint8_t>(n));
            out.push_back(b);
        } else {
            out.insert(out.end(), n, b);
        }
        i += n;
    }
}

std::vector<std::uint8_t> drw_file_bytes(const LinePicture& picture) {
    std::vector<std::uint8_t> out;
    const int w = picture.size.width, h = picture.size.height;
    const std::uint8_t version[] = {2};
    drw_record(out, 255, version);
    const std::uint8_t r3[] = {2, 0, 2, 2};
    drw_record(out, 3, r3);
    drw_record(out, 33, le16s({4}));
    const std::uint8_t white[] = {0xFF, 0xFF, 0xFF, 0x00};
    drw_record(out, 1, white);
    drw_record(out, 10, le16s({0}));
    drw_record(out, 14, le16s({0, 0, w, h}));
    drw_record(out, 25, le16s({100}));
    const std::uint8_t zero[] = {0};
    drw_record(out, 24, zero);
    const std::uint8_t r26[] = {0, 16, 0, 12, 0, 1, 0};
    drw_record(out, 26, r26);
    drw_record(out, 22, le16s({1, 1}));
    drw_record(out, 27, le16s({w, h, 0, 0, 0, 0}));
    ByteWriter count;
    count.u16(0);
    count.u16(static_cast<std::uint16_t>(std::min<std::uint32_t>(picture.record_count, 0xFFFF)));
    drw_record(out, 5, count.bytes());
    drw_record(out, 29, zero);
    const std::uint8_t one[] = {1};
    drw_record(out, 17, one);
    for_each_line(picture, [&out](const PlotStep& a, const PlotStep& b) { drw_line(out, a, b); });
    drw_record(out, kDrwEndCode, {});
    return out;
}

std::uint16_t wmf_placeable_checksum(std::span<const std::uint8_t> header) {
    std::uint16_t sum = 0;
    for (std::size_t i = 0; i + 1 < header.size() && i < 20; i += 2)
        sum ^= static_cast<std::uint16_t>(header[i] | header[i + 1] << 8);
    return sum;
}

std::vector<std::uint8_t> wmf_file_bytes(const LinePicture& picture) {
    const int w = picture.size.width, h = picture.size.height;
    WmfRecords r;
    r.record(WmfFunction::SetMapMode, {kMapModeAnisotropic});
    r.record(WmfFunction::SetWindowOrg, {0, 0});
    r.record(WmfFunction::SetWindowExt, {s16(h), s16(w)});
    // The white ground: a white brush (slot 0) and a null pen (slot 1).
    r.record(WmfFunction::CreateBrushIndirect, {kBrushSolid, lo16(kRgbWhite), hi16(kRgbWhite), 0});
    r.record(WmfFunction::SelectObject, {0});
    r.record(WmfFunction::CreatePenIndirect, {kPenNull, 0, 0, 0, 0});
    r.record(WmfFunction::SelectObject, {1});
    r.record(WmfFunction::Rectangle, {s16(h), s16(w), 0, 0});
    std::uint16_t pen_slot = 1;
    bool have_colour = false;
    Rgb colour = 0;
    ScreenPoint at{-1, -1};
    bool at_known = false;
    for_each_line(picture, [&](const PlotStep& a, const PlotStep& b) {
        if (!have_colour || b.colour != colour) {
            const std::uint16_t slot = pen_slot == 1 ? 2 : 1;
            const Rgb c = b.colour & 0xFFFFFF;
            r.record(WmfFunction::CreatePenIndirect, {kPenSolid, 1, 0, lo16(c), hi16(c)});
            r.record(WmfFunction::SelectObject, {slot});
            r.record(WmfFunction::DeleteObject, {pen_slot});
            pen_slot = slot;
            colour = b.colour;
            have_colour = true;
        }
        if (!at_known || at.x != a.x || at.y != a.y) r.record(WmfFunction::MoveTo, {s16(a.y), s16(a.x)});
        r.record(WmfFunction::LineTo, {s16(b.y), s16(b.x)});
        at = {b.x, b.y};
        at_known = true;
    });
    r.record(WmfFunction::Eof, {});

    ByteWriter file;
    file.u32(kWmfPlaceableKey);
    file.u16(0);
    for (std::int16_t v : kWmfBox) file.i16(v);
    file.u16(kWmfUnitsPerInch);
    file.u32(0);
    file.u16(wmf_placeable_checksum(file.bytes()));
    const std::uint32_t words = kWmfHeaderWords + static_cast<std::uint32_t>(r.w.size() / 2);
    file.u16(1);  // on disk
    file.u16(kWmfHeaderWords);
    file.u16(kWmfVersion);
    file.u32(words);
    file.u16(kWmfObjects);
    file.u32(r.largest);
    file.u16(0);
    file.write_bytes(r.w.bytes());
    return file.take();
}

std::string svg_text(const LinePicture& picture) {
    const std::string w = number_text(picture.size.width), h = number_text(picture.size.height);
    std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + w +
                    "\" height=\"" + h + "\" viewBox=\"0 0 " + w + " " + h + "\">\n<rect width=\"" + w +
                    "\" height=\"" + h + "\" fill=\"#ffffff\"/>\n";
    // One path per run of lines in one colour, in drawing order, so what is
    // drawn later stays on top.
    std::string path;
    Rgb colour = 0;
    ScreenPoint at{};
    bool open = false;
    auto close = [&] {
        if (open) s += "<path fill=\"none\" stroke=\"" + colour_hex(colour) + "\" stroke-width=\"1\" stroke-linecap=\"square\" d=\"" + path + "\"/>\n";
        path.clear();
        open = false;
    };
    for_each_line(picture, [&](const PlotStep& a, const PlotStep& b) {
        if (open && b.colour != colour) close();
        if (!open || at.x != a.x || at.y != a.y) path += "M" + number_text(a.x + 0.5, 1) + " " + number_text(a.y + 0.5, 1);
        path += "L" + number_text(b.x + 0.5, 1) + " " + number_text(b.y + 0.5, 1);
        colour = b.colour;
        at = {b.x, b.y};
        open = true;
    });
    close();
    s += "</svg>\n";
    return s;
}

std::string pdf_text(const LinePicture& picture) {
    const int w = picture.size.width, h = picture.size.height;
    // 72 points an inch at 96 pixels an inch: the picture at its screen size.
    constexpr double kPointsPerPixel = 0.75;
    std::string content = "q " + number_text(kPointsPerPixel, 2) + " 0 0 " + number_text(kPointsPerPixel, 2) +
                          " 0 0 cm\n1 1 1 rg 0 0 " + number_text(w) + " " + number_text(h) + " re f\n1 w 2 J\n";
    bool have_colour = false;
    Rgb colour = 0;
    ScreenPoint at{};
    bool open = false;
    for_each_line(picture, [&](const PlotStep& a, const PlotStep& b) {
        if (!have_colour || b.colour != colour) {
            if (open) content += "S\n";
            open = false;
            content += number_text(rgb_r(b.colour) / 255.0, 3) + " " + number_text(rgb_g(b.colour) / 255.0, 3) + " " +
                       number_text(rgb_b(b.colour) / 255.0, 3) + " RG\n";
            colour = b.colour;
            have_colour = true;
        }
        if (!open || at.x != a.x || at.y != a.y)
            content += number_text(a.x + 0.5, 1) + " " + number_text(h - a.y - 0.5, 1) + " m ";
        content += number_text(b.x + 0.5, 1) + " " + number_text(h - b.y - 0.5, 1) + " l\n";
        at = {b.x, b.y};
        open = true;
    });
    if (open) content += "S\n";
    content += "Q\n";

    const std::string width_pt = number_text(w * kPointsPerPixel, 2), height_pt = number_text(h * kPointsPerPixel, 2);
    std::vector<std::string> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + width_pt + " " + height_pt + "] /Contents 4 0 R >>",
        "<< /Length " + number_text(double(content.size())) + " >>\nstream\n" + content + "endstream",
    };
    std::string pdf = "%PDF-1.4\n";
    std::vector<std::size_t> offsets;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        offsets.push_back(pdf.size());
        pdf += number_text(double(i + 1)) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const std::size_t xref = pdf.size();
    pdf += "xref\n0 " + number_text(double(objects.size() + 1)) + "\n0000000000 65535 f \n";
    for (std::size_t off : offsets) {
        std::string n = number_text(double(off));
        pdf += std::string(10 - std::min<std::size_t>(10, n.size()), '0') + n + " 00000 n \n";
    }
    pdf += "trailer\n<< /Size " + number_text(double(objects.size() + 1)) + " /Root 1 0 R >>\nstartxref\n" +
           number_text(double(xref)) + "\n%%EOF\n";
    return pdf;
}

// --- HP-GL -------------------------------------------------------------------

namespace {

constexpr double kPlotterUnitsPerInch = 1016;
constexpr int kPlotterPens = 2;
constexpr double kPlotterPaperWidth = 8;
constexpr double kPlotterPaperHeight = 6;
constexpr int kPlotterVelocity = 10;
constexpr char kEscape = 27;
constexpr char kCarriageReturn = 13;

}  // namespace

std::string plot_number(double v) {
    if (v > -1 && v < 1) return "0";
    return (v < 0 ? "-" : "") + number_text(std::fabs(v));
}

std::string hpgl_text(const LinePicture& picture) {
    std::string s;
    s += kEscape;
    s += ".@;3: IN;PA;VS " + number_text(kPlotterVelocity) + ";IP 0,0," +
         plot_number(kPlotterUnitsPerInch * kPlotterPaperWidth) + "," +
         plot_number(kPlotterUnitsPerInch * kPlotterPaperHeight) + ";SC;";
    Rgb last_pen = 0;
    char pen_state = 'U';  // the pen is up after IN
    bool have_last = false;
    int last_x = 0, last_y = 0;
    for (const PlotStep& step : picture.steps) {
        const int x = step.x, y = picture.size.height - step.y;
        const char pen = step.pen_down ? 'D' : 'U';
        if (pen == 'U' && have_last && x == last_x && y == last_y) continue;
        if (step.colour != last_pen) {
            const Rgb c = step.colour == 0 ? 1 : step.colour;
            s += "PU;";
            if (c > kPlotterPens) {
                const Rgb p = c % kPlotterPens;
                s += "SP" + number_text(p == 0 ? kPlotterPens : double(p)) + ";";
            }
            pen_state = 'Z';
            last_pen = step.colour;
        }
        if (pen != pen_state) {
            s += pen == 'D' ? "PD;" : "PU;";
            pen_state = pen;
        }
        s += "PA " + plot_number(x) + "," + plot_number(y) + ";";
        s += kCarriageReturn;
        last_x = x;
        last_y = y;
        have_last = true;
    }
    s += "PU;SP;";
    return s;
}

}  // namespace fg
