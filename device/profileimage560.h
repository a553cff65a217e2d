#pragma once

#include <QtGlobal>

#include <array>

// Layout of a profile image of the 560 family. The mouse keeps five of them:
// image 0 holds what is shared by all profiles (zone colours of colourful
// models, the gun mask), images 1..4 one profile each (image 1 the user's,
// 2..4 those of the three gun slots). The host reads an image whole, edits
// bytes at the offsets below and writes it back whole.
namespace ProfileImage560 {

constexpr int kSize = 128;
constexpr int kCount = 5;
constexpr int kFirstUserImage = 1;
constexpr int kLastUserImage = 4;

// Byte 0 holds the image's own number.
constexpr int kNumber = 0;
// Image 0: bit mask of the matrices that carry a gun.
constexpr int kGunMask = 2;
// Image 0, colourful models: the eight zone colours, three bytes each.
constexpr int kZoneColors0 = 24;
// Flags; bit 0x04 is cleared when the image carries gun data.
constexpr int kFlags = 65;
constexpr uchar kGunDataFlagBit = 0x04;
// Lighting: effect, option 1, option 2.
constexpr int kEffect = 71;
constexpr int kEffectBytes = 3;
// Gun data of a gun slot's image: marker, repeat count, X step, Y step.
constexpr int kGunData = 78;
constexpr int kGunDataBytes = 4;
constexpr uchar kGunDataMarker = 0xF0;
// High bits of the 3389 sensor's DPI codes, twice (82 and 83).
constexpr int kDpiHighBits = 82;
// The eight DPI codes, twice (84..91 and 92..99).
constexpr int kDpiCodes = 84;
constexpr int kDpiCodeBytes = 8;
constexpr int kDpiCodesCopy = kDpiCodes + kDpiCodeBytes;
// Bit i set when DPI stage i+1 is in use.
constexpr int kStageMask = 100;
// Other models: the eight zone colours in every user image.
constexpr int kZoneColors1 = 104;
constexpr int kZoneColorBytes = 24;

using Image = std::array<uchar, kSize>;

// The fields follow each other without overlapping and end with the image.
static_assert(sizeof(Image) == 128, "a profile image is 128 bytes on the wire");
static_assert(kZoneColors0 + kZoneColorBytes <= kFlags, "zone colours of image 0 overlap");
static_assert(kEffect + kEffectBytes <= kGunData, "lighting overlaps the gun data");
static_assert(kGunData + kGunDataBytes <= kDpiHighBits, "gun data overlaps the DPI high bits");
static_assert(kDpiHighBits + 2 <= kDpiCodes, "DPI high bits overlap the DPI codes");
static_assert(kDpiCodesCopy + kDpiCodeBytes <= kStageMask, "DPI codes overlap the stage mask");
static_assert(kStageMask < kZoneColors1, "stage mask overlaps the zone colours");
static_assert(kZoneColors1 + kZoneColorBytes == kSize, "zone colours end the image");

} // namespace ProfileImage560
