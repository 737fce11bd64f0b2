/*
 * Builds the bytes of the model data file. It starts with a 20-byte header holding the magic
 * value, format version 1 and the model count at offset 12. One zero-filled 348-byte record per
 * model follows, each with its system id, a "Model <id>" name and its system type.
 */
#include "firmware/firmware_dat.h"

#include "firmware/bytes.h"

#include <cstring>
#include <string>

namespace sim {
namespace {

constexpr uint32_t kMagic = 0x12345678;
constexpr size_t kHeaderSize = 20;
constexpr size_t kModelSize = 348;
constexpr size_t kModelType = 292;
constexpr size_t kModelName = 4;

} // namespace

const std::vector<ModelEntry>& knownModels() {
    static const std::vector<ModelEntry> models = {
        {22010, 5}, {22121, 5}, {32020, 6}, {32026, 6}, {32027, 6}, {32030, 6}, {32031, 6}, {33021, 7},
    };
    return models;
}

std::vector<uint8_t> firmwareDatFile(const std::vector<ModelEntry>& models) {
    // Zero-filled, so the name stays terminated and the unset header words read 0; the 8 known
    // models give 20 + 8 × 348 = 2804 bytes.
    std::vector<uint8_t> file(kHeaderSize + models.size() * kModelSize, 0);
    bytes::put32(&file[0], kMagic);
    bytes::put32(&file[4], 1); // format version
    bytes::put32(&file[12], static_cast<uint32_t>(models.size()));
    for (size_t i = 0; i < models.size(); ++i) {
        uint8_t* record = &file[kHeaderSize + i * kModelSize];
        bytes::put16(record, models[i].systemId);
        const std::string name = "Model " + std::to_string(models[i].systemId);
        std::memcpy(record + kModelName, name.data(), name.size());
        bytes::put32(record + kModelType, models[i].systemType);
    }
    return file;
}

} // namespace sim
