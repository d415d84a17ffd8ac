#pragma once
// Helpers of the exchange tests: small drawings, a head view, the groups of
// a written file, and the real readers (ezdxf, assimp) run when present.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "exchange/dxf_groups.h"
#include "render/scene.h"
#include "view/view_layout.h"

namespace fg::test {

inline std::vector<DxfGroup> groups_of(std::span<const std::uint8_t> bytes) {
    DxfGroupReader reader(bytes);
    std::vector<DxfGroup> out;
    while (auto g = reader.next()) out.push_back(std::move(*g));
    EXPECT_FALSE(reader.failed()) << "at line " << reader.line();
    return out;
}

// The groups of one section, from its (2 NAME) to its ENDSEC.
inline std::vector<DxfGroup> section_of(const std::vector<DxfGroup>& groups, std::string_view name) {
    std::vector<DxfGroup> out;
    bool in = false;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const DxfGroup& g = groups[i];
        if (!in && g.code == 2 && g.text == name && i > 0 && groups[i - 1].text == "SECTION") {
            in = true;
            continue;
        }
        if (in && g.code == 0 && g.text == "ENDSEC") break;
        if (in) out.push_back(g);
    }
    return out;
}

inline int count_entities(const std::vector<DxfGroup>& groups, std::string_view name) {
    int n = 0;
    for (const DxfGroup& g : groups) n += g.code == 0 && g.text == name;
    return n;
}

inline std::vector<double> reals_of(const std::vector<DxfGroup>& groups, int code) {
    std::vector<double> out;
    for (const DxfGroup& g : groups)
        if (g.code == code) out.push_back(g.real);
    return out;
}

// One head view of the given type, one pixel per inch.
struct HeadView {
    Drawing drawing;
    Views views;
    View* head = nullptr;
    explicit HeadView(int type = kViewFront, int mode = kRenderFrame) {
        views.drawing = &drawing;
        ViewMetrics& m = views.metrics;
        m.full_client_width = 160 + m.palette_width + m.vscroll_width;
        m.full_client_height = 120 + 2 * m.dialog_base_height + m.hscroll_height + m.menu_height + 2;
        head = view_create(views, {0, 0, 160, 120}, mode, type, {0, 0, 0}, 120);
    }
};

inline std::filesystem::path temp_dir(const std::string& name) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("fg-exchange-" + name + "-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                      "-" + std::to_string(std::rand()));
    std::filesystem::create_directories(dir);
    return dir;
}

inline void write_bytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Runs a command and returns its standard output; the exit status in status.
inline std::string run_capture(const std::string& command, int& status) {
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    if (!p) {
        status = -1;
        return out;
    }
    char buf[4096];
    std::size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    status = pclose(p);
    return out;
}

// The system python with ezdxf (the one ezdxf is installed for).
inline constexpr const char* kSystemPython = "/usr/bin/python3";
inline bool ezdxf_present() {
    int status = 0;
    run_capture(std::string(kSystemPython) + " -c 'import ezdxf' 2>/dev/null", status);
    return status == 0;
}
inline bool assimp_present() {
    int status = 0;
    run_capture("assimp version >/dev/null 2>&1", status);
    return status == 0;
}

}  // namespace fg::test
