#include "figure/posture_file.h"

#include <cmath>
#include <cstring>

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "base/file_io.h"

namespace fg {

std::vector<std::uint8_t> posture_file_encode(const PostureFile& file) {
    ByteWriter out;
    out.reserve(kPostureFileSize);
    for (char c : kPostureFileMark) out.u8(std::uint8_t(c));
    out.f32(kPostureFileVersion);
    out.i32(std::int32_t(file.range_mode));
    for (const Vec3& a : file.angles) {
        out.f32(a.x);
        out.f32(a.y);
        out.f32(a.z);
    }
    // The whole figure's entry is never stored: the facing chosen on loading replaces it.
    out.zeros(12);
    for (const JointRoomDegrees& room : file.joint_room) out.f32_array(room);
    return out.take();
}

namespace {

bool within(float v, float limit) { return std::isfinite(v) && std::fabs(v) <= limit; }

}  // namespace

bool posture_file_decode(std::span<const std::uint8_t> bytes, PostureFile& out, std::string& error) {
    if (bytes.size() < kPostureFileMark.size() ||
        std::memcmp(bytes.data(), kPostureFileMark.data(), kPostureFileMark.size()) != 0) {
        error = "it is not a posture file (it does not begin with \"POSTURE\")";
        return false;
    }
    if (bytes.size() != kPostureFileSize) {
        error = "it holds " + std::to_string(bytes.size()) + " bytes where a posture file holds " +
                std::to_string(kPostureFileSize);
        return false;
    }
    ByteReader in(bytes);
    in.skip(kPostureFileMark.size());
    if (in.f32() != kPostureFileVersion) {
        error = "its version is not 3.0";
        return false;
    }
    const std::int32_t mode = in.i32();
    if (mode < 0 || mode > std::int32_t(RangeMode::Free)) {
        error = "its range mode " + std::to_string(mode) + " is not 0, 1 or 2";
        return false;
    }
    PostureFile file;
    file.range_mode = RangeMode(mode);
    for (std::size_t i = 0; i < file.angles.size(); ++i) {
        Vec3& a = file.angles[i];
        a.x = in.f32();
        a.y = in.f32();
        a.z = in.f32();
        if (!within(a.x, kPostureAngleLimit) || !within(a.y, kPostureAngleLimit) || !within(a.z, kPostureAngleLimit)) {
            error = "the angles of piece " + std::to_string(i) + " are not a turn within 360 degrees";
            return false;
        }
    }
    in.skip(12);
    for (std::size_t i = 0; i < file.joint_room.size(); ++i) {
        in.f32_array(file.joint_room[i]);
        for (float v : file.joint_room[i])
            if (!within(v, kPostureRoomLimit)) {
                error = "the joint room of piece " + std::to_string(i) + " is out of range";
                return false;
            }
    }
    if (!in.ok() || !in.at_end()) {
        error = "it is damaged";
        return false;
    }
    out = file;
    return true;
}

namespace {

// A posture file is small; anything much larger is not one.
constexpr std::uint64_t kPostureReadCap = 4 * kPostureFileSize;

}  // namespace

bool posture_file_read(const std::filesystem::path& path, PostureFile& out, std::string& message) {
    std::vector<std::uint8_t> bytes;
    const FileResult read = file_read_all(path, kPostureReadCap, bytes);
    std::string error = read.error;
    if (read.ok && posture_file_decode(bytes, out, error)) return true;
    message = "Cannot read the posture file " + path.string() + ": " + error + ".";
    return false;
}

bool posture_file_write(const std::filesystem::path& path, const PostureFile& file, std::string& message) {
    const std::vector<std::uint8_t> bytes = posture_file_encode(file);
    const FileResult written = file_write_atomic(path, bytes, false);
    if (written.ok) return true;
    message = "Cannot write the posture file " + path.string() + ": " + written.error + ".";
    return false;
}

}  // namespace fg
