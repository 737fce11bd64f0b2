/*
 * Converts between the firmware's packed timer records, whose layout depends on the firmware
 * family, and the fixed 244-byte FirmwareTimerRecord. The conversion is driven by FieldMap tables:
 * kCommon for fields shared by all layouts, then one table per layout. decode zero-fills the
 * record and ORs bit fields into it; encode zero-fills the packed buffer and ORs them back, so
 * both rely on that zero start. FlashTimerGetInfo and FlashTimerSetInfo find a table record at
 * index times the layout size. That layout comes from FlashTimerLayoutOfFirmware, by system type
 * and, for ST_TMST, by the measured record size.
 */
#include "support/firmware_timers.h"

#include <string.h>

#include "host/tap.h"
#include "support/firmware_symbols.h"
#include "support/firmware_system.h"

namespace {

// Indices of 70 and above are refused whatever the host's timer count says.
constexpr int kTableSlots = 70;
// The size of the largest layout (TMST, 208 bytes), used for the stack buffer in
// FlashTimerSetInfo.
constexpr int kLargestRecord = 208;
// The name sits at byte 15 unpacked and byte 9 packed, 130 bytes in both.
constexpr int kNamePos = 15;
constexpr int kNamePacked = 9;
constexpr int kNameLength = 130;

// One field: `count` whole bytes copied between the two forms or, when `bits` is set, `bits` bits
// of packed byte `packed` from bit `from`, placed at bit `to` of the unpacked value of `width`
// bytes. Both forms are little-endian, so a whole-byte copy is a field copy.
struct FieldMap {
    uint8_t pos;
    uint8_t packed;
    uint8_t count;
    // Zero selects the whole-byte copy of count bytes; count is then 0 for every bit entry.
    uint8_t bits;
    uint8_t from;
    uint8_t to;
    uint8_t width;
};

constexpr FieldMap Bytes(int pos, int packed, int count) {
    return {static_cast<uint8_t>(pos), static_cast<uint8_t>(packed), static_cast<uint8_t>(count), 0, 0, 0, 0};
}
// Example: Bits(1, 1, 0, 3) puts bits 0-2 of packed byte 1 into unpacked byte 1. Bits(242, 196, 1,
// 7, 0, 2) and Bits(242, 197, 0, 8, 7, 2) together build a 15-bit value at 242: bits 1-7 of byte
// 196 become bits 0-6, and all of byte 197 becomes bits 7-14.
constexpr FieldMap Bits(int pos, int packed, int from, int bits, int to = 0, int width = 1) {
    return {static_cast<uint8_t>(pos),  static_cast<uint8_t>(packed), 0,
            static_cast<uint8_t>(bits), static_cast<uint8_t>(from),   static_cast<uint8_t>(to),
            static_cast<uint8_t>(width)};
}

// Fields at the same place in every layout; the name is copied apart.
constexpr FieldMap kCommon[] = {
    Bytes(0, 0, 1),     Bits(1, 1, 0, 3),   Bits(2, 1, 3, 2),   Bits(3, 1, 5, 1),   Bits(4, 1, 6, 2),
    Bytes(5, 2, 1),     Bits(6, 3, 0, 1),   Bits(7, 3, 1, 3),   Bits(8, 3, 4, 4),   Bytes(10, 4, 2),
    Bytes(12, 6, 2),    Bytes(14, 8, 1),    Bytes(148, 140, 4), Bytes(152, 144, 4), Bytes(156, 148, 2),
    Bytes(158, 150, 1), Bytes(159, 151, 1), Bytes(160, 152, 1), Bytes(161, 153, 1), Bytes(162, 154, 2),
    Bytes(164, 156, 4), Bytes(168, 160, 4), Bytes(172, 164, 4), Bytes(176, 168, 2), Bytes(178, 170, 8),
    Bytes(186, 178, 1),
};

// Two entries share unpacked byte 224: bits 0-2 of packed byte 186 land at bits 1-3, and bit 7 of
// byte 185 lands at bit 0.
constexpr FieldMap kTmss[] = {
    Bytes(187, 179, 5),         Bytes(200, 184, 1),         Bytes(204, 188, 4),   Bytes(208, 192, 2),
    Bytes(212, 194, 2),         Bytes(214, 198, 2),         Bits(220, 186, 3, 1), Bits(224, 186, 0, 3, 1),
    Bits(224, 185, 7, 1),       Bits(225, 185, 5, 2),       Bits(226, 185, 4, 1), Bits(227, 185, 0, 1),
    Bits(232, 196, 0, 1),       Bits(236, 185, 1, 3),       Bits(238, 186, 4, 4), Bytes(240, 187, 1),
    Bits(242, 196, 1, 7, 0, 2), Bits(242, 197, 0, 8, 7, 2),
};

constexpr FieldMap kTmst[] = {
    Bytes(187, 179, 13), Bytes(200, 192, 1), Bytes(204, 196, 4), Bytes(210, 193, 1),
    Bytes(211, 194, 1),  Bytes(212, 200, 2), Bytes(214, 204, 2), Bytes(216, 206, 2),
    Bytes(228, 202, 1),  Bytes(236, 195, 1), Bytes(238, 203, 1),
};

constexpr FieldMap kTmst200[] = {
    Bytes(187, 179, 5), Bytes(200, 184, 1), Bytes(204, 188, 4), Bytes(210, 185, 1),
    Bytes(211, 186, 1), Bytes(212, 192, 2), Bytes(214, 196, 2), Bytes(216, 198, 2),
    Bytes(228, 194, 1), Bytes(236, 187, 1), Bytes(238, 195, 1),
};

constexpr FieldMap kTmsc[] = {
    Bytes(187, 179, 5), Bytes(204, 184, 4), Bytes(208, 188, 2), Bytes(212, 190, 2),
    Bytes(214, 192, 2), Bytes(225, 194, 1), Bytes(236, 195, 1),
};

struct Layout {
    const FieldMap* fields;
    int count;
    int size;
};

template <int N>
constexpr Layout LayoutOf(const FieldMap (&fields)[N], int size) {
    return {fields, N, size};
}

// Entries are indexed by the LAYOUT_ constants, so their order has to follow those constants'
// values. Each size is the packed record's byte count.
constexpr Layout kLayouts[LAYOUT_COUNT] = {
    LayoutOf(kTmss, 200),
    LayoutOf(kTmst, 208),
    LayoutOf(kTmst200, 200),
    LayoutOf(kTmsc, 196),
};

uint32_t readValue(const uint8_t* p, int width) {
    // Any width other than 2 reads one byte; the tables use only 1 and 2.
    return width == 2 ? static_cast<uint32_t>(p[0] | p[1] << 8) : p[0];
}

void writeValue(uint8_t* p, int width, uint32_t value) {
    p[0] = static_cast<uint8_t>(value);
    if (width == 2) {
        p[1] = static_cast<uint8_t>(value >> 8);
    }
}

// Copies a text field up to its first zero and zero-fills the rest.
void copyName(uint8_t* to, const uint8_t* from) {
    int length = 0;
    // Stops at 130 bytes when no zero is found, copying the field whole.
    while (length < kNameLength && from[length] != 0) {
        length++;
    }
    memcpy(to, from, length);
    memset(to + length, 0, kNameLength - length);
}

void unpackFields(const FieldMap* fields, int count, const uint8_t* packed, uint8_t* out) {
    for (int i = 0; i < count; i++) {
        const FieldMap& f = fields[i];
        if (f.bits == 0) {
            memcpy(out + f.pos, packed + f.packed, f.count);
            continue;
        }
        uint32_t bits = (packed[f.packed] >> f.from) & ((1u << f.bits) - 1);
        // ORing into the value already there lets several entries fill one unpacked field. This
        // works only because decode zero-filled the record first.
        writeValue(out + f.pos, f.width, readValue(out + f.pos, f.width) | bits << f.to);
    }
}

void packFields(const FieldMap* fields, int count, const uint8_t* in, uint8_t* packed) {
    for (int i = 0; i < count; i++) {
        const FieldMap& f = fields[i];
        if (f.bits == 0) {
            memcpy(packed + f.packed, in + f.pos, f.count);
            continue;
        }
        uint32_t bits = (readValue(in + f.pos, f.width) >> f.to) & ((1u << f.bits) - 1);
        // As in unpacking, the OR relies on encode having zero-filled the packed record.
        packed[f.packed] = static_cast<uint8_t>(packed[f.packed] | bits << f.from);
    }
}

void decode(const Layout& layout, const uint8_t* packed, FirmwareTimerRecord* record) {
    uint8_t* out = reinterpret_cast<uint8_t*>(record);
    // Zero-filling also clears the unpacked bytes that no table maps.
    memset(out, 0, sizeof *record);
    unpackFields(kCommon, sizeof kCommon / sizeof kCommon[0], packed, out);
    copyName(out + kNamePos, packed + kNamePacked);
    // Common fields go first, then the layout's own, so a layout entry writing the same bytes
    // wins.
    unpackFields(layout.fields, layout.count, packed, out);
}

void encode(const Layout& layout, const FirmwareTimerRecord* record, uint8_t* packed) {
    const uint8_t* in = reinterpret_cast<const uint8_t*>(record);
    // Only layout.size bytes are cleared and written, so packed must hold at least that many.
    memset(packed, 0, layout.size);
    packFields(kCommon, sizeof kCommon / sizeof kCommon[0], in, packed);
    copyName(packed + kNamePacked, in + kNamePos);
    packFields(layout.fields, layout.count, in, packed);
}

// The packed record of a timer in the firmware's table, with its layout; null when refused.
uint8_t* tableRecord(int timerIndex, int* layout) {
    // The index must fit both the fixed slot count and the host's current number of timers.
    if (timerIndex < 0 || timerIndex >= kTableSlots || timerIndex >= TAP_Timer_GetTotalNum()) {
        return nullptr;
    }
    int size = 0;
    if (!FlashTimerLayoutOfFirmware(layout, &size)) {
        return nullptr;
    }
    // The timer-table pointer is non-null here, because FlashTimerLayoutOfFirmware has just
    // checked it.
    return FIS_vFlashBlockTimer() + timerIndex * size;
}

} // namespace

int FlashTimerLayoutSize(int layout) {
    return layout >= 0 && layout < LAYOUT_COUNT ? kLayouts[layout].size : 0;
}

int FlashTimerLayoutOfFirmware(int* layout, int* size) {
    uint32_t type = GetSystemType();
    if (type == ST_UNKNOWN || FIS_vFlashBlockTimer() == nullptr) {
        return 0;
    }
    switch (type) {
    case ST_TMSS:
        *layout = LAYOUT_ST_TMSS;
        break;
    case ST_TMST:
        *layout = FlashTimerStructSize() == 200 ? LAYOUT_ST_TMST200 : LAYOUT_ST_TMST;
        break;
    case ST_TMSC:
        *layout = LAYOUT_ST_TMSC;
        break;
    default:
        return 0;
    }
    *size = kLayouts[*layout].size;
    return 1;
}

int FlashTimerDecode(int layout, const uint8_t* packed, FirmwareTimerRecord* record) {
    if (layout < 0 || layout >= LAYOUT_COUNT || packed == nullptr || record == nullptr) {
        return 0;
    }
    decode(kLayouts[layout], packed, record);
    return 1;
}

int FlashTimerEncode(int layout, const FirmwareTimerRecord* record, uint8_t* packed) {
    if (layout < 0 || layout >= LAYOUT_COUNT || packed == nullptr || record == nullptr) {
        return 0;
    }
    encode(kLayouts[layout], record, packed);
    return 1;
}

void FlashTimerDecode_ST_TMSS(const uint8_t* p, FirmwareTimerRecord* r) {
    decode(kLayouts[LAYOUT_ST_TMSS], p, r);
}
void FlashTimerDecode_ST_TMST(const uint8_t* p, FirmwareTimerRecord* r) {
    decode(kLayouts[LAYOUT_ST_TMST], p, r);
}
void FlashTimerDecode_ST_TMST200(const uint8_t* p, FirmwareTimerRecord* r) {
    decode(kLayouts[LAYOUT_ST_TMST200], p, r);
}
void FlashTimerDecode_ST_TMSC(const uint8_t* p, FirmwareTimerRecord* r) {
    decode(kLayouts[LAYOUT_ST_TMSC], p, r);
}
void FlashTimerEncode_ST_TMSS(const FirmwareTimerRecord* r, uint8_t* p) {
    encode(kLayouts[LAYOUT_ST_TMSS], r, p);
}
void FlashTimerEncode_ST_TMST(const FirmwareTimerRecord* r, uint8_t* p) {
    encode(kLayouts[LAYOUT_ST_TMST], r, p);
}
void FlashTimerEncode_ST_TMST200(const FirmwareTimerRecord* r, uint8_t* p) {
    encode(kLayouts[LAYOUT_ST_TMST200], r, p);
}
void FlashTimerEncode_ST_TMSC(const FirmwareTimerRecord* r, uint8_t* p) {
    encode(kLayouts[LAYOUT_ST_TMSC], r, p);
}

int FlashTimerGetInfo(int timerIndex, FirmwareTimerRecord* record) {
    int layout = 0;
    // A null record returns 0 without looking up the table at all.
    const uint8_t* packed = record != nullptr ? tableRecord(timerIndex, &layout) : nullptr;
    if (packed == nullptr) {
        return 0;
    }
    decode(kLayouts[layout], packed, record);
    return 1;
}

int FlashTimerSetInfo(int timerIndex, const FirmwareTimerRecord* record) {
    int layout = 0;
    uint8_t* target = record != nullptr ? tableRecord(timerIndex, &layout) : nullptr;
    if (target == nullptr) {
        return 0;
    }
    // Encoding on the stack and then copying once means the live table record never passes through
    // a zero-filled or half-filled state.
    uint8_t packed[kLargestRecord];
    encode(kLayouts[layout], record, packed);
    memcpy(target, packed, kLayouts[layout].size);
    return 1;
}
