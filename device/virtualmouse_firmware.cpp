// The firmware of the virtual mouse: what each command block does to the
// device's memory and what the device answers. Called with the mouse's mutex
// held.

#include "device/virtualmouse.h"

#include "device/checksum.h"

#include <cstring>

namespace {
// Every command, answer and stored command copy is this many bytes; runCommand copies exactly this
// much of each incoming block.
constexpr int kBlock = 8;

QByteArray bytes(std::initializer_list<uchar> values)
{
    QByteArray a;
    for (uchar v : values)
        a.append(static_cast<char>(v));
    return a;
}

QByteArray zeros(int n)
{
    return QByteArray(n, '\0');
}

// Eight zones: red, green, blue, yellow, cyan, magenta, white, orange.
QByteArray initialZoneColors()
{
    return bytes({0xff, 0x00, 0x00, 0x00, 0xff, 0x00, 0x00, 0x00, 0xff, 0xff, 0xff, 0x00,
                  0x00, 0xff, 0xff, 0xff, 0x00, 0xff, 0xff, 0xff, 0xff, 0xff, 0x80, 0x00});
}

// 400, 800, 1600 and 3200 DPI in use, the other stages off.
QByteArray initialDpiCodes()
{
    return bytes({0x03, 0x07, 0x0f, 0x1f, 0x80, 0x80, 0x80, 0x80});
}

QByteArray initialLighting()
{
    return bytes({0x01, 0xff, 0x00});
}

// Overwrites in place rather than inserting. The image keeps its length as long as offset plus
// piece size stays inside it: for example, 104 plus 24 zone bytes ends at byte 128.
void place(QByteArray &image, int offset, const QByteArray &what)
{
    image.replace(offset, what.size(), what);
}

bool inRange(int v, int lo, int hi)
{
    return v >= lo && v <= hi;
}
} // namespace

// Switching family throws all firmware state away, because the option length, key matrix size and
// command set differ between the two.
void VirtualMouse::setFamily(Family family)
{
    QMutexLocker lock(&m_mutex);
    m_family = family;
    resetFirmwareLocked();
}

VirtualMouse::Family VirtualMouse::family() const
{
    QMutexLocker lock(&m_mutex);
    return m_family;
}

// Expects the mutex to be held. Profiles are numbered 1 to 4, so only those slots get report rate
// 1 and DPI stage 1. The F560 keeps 2 option bytes and 128-byte key matrices, the other family 4
// and 64.
void VirtualMouse::resetFirmwareLocked()
{
    const bool is560 = m_family == Family::F560;
    m_fw = Firmware();
    for (int p = 1; p <= 4; ++p) {
        m_fw.reportRate[p] = 1;
        m_fw.dpiStage[p] = 1;
    }
    m_fw.currentKeyMatrix = 0;
    m_fw.currentProfile = 1;
    m_fw.options = zeros(is560 ? 2 : 4);
    for (QByteArray &g : m_fw.gunData)
        g = zeros(3);
    m_fw.fixedColor = bytes({0xff, 0x00, 0x00});
    m_fw.effect = initialLighting();
    m_fw.zoneColors = initialZoneColors();
    m_fw.dpiSet = initialDpiCodes();
    m_fw.dpiStageCount = 4;
    for (int n = 1; n <= kKeyMatrixCount; ++n)
        m_fw.keyMatrix[n] = zeros(is560 ? 128 : 64);
    for (int n = 1; n <= kMacroCount; ++n)
        m_fw.macro[n] = zeros(128);
    // Byte 0 of each image holds its own number. Image 0 carries only the zone colours at offset
    // 24. Every other image gets the lighting at 71, the DPI codes at both 84 and 92, 0x0f at 100
    // and the zone colours at 104.
    for (int n = 0; n < kImageCount; ++n) {
        QByteArray image = zeros(kImageSize);
        image[0] = static_cast<char>(n);
        if (n == 0) {
            place(image, 24, initialZoneColors());
        } else {
            place(image, 71, initialLighting());
            place(image, 84, initialDpiCodes());
            place(image, 92, initialDpiCodes());
            image[100] = 0x0f;
            place(image, 104, initialZoneColors());
        }
        m_fw.image[n] = image;
    }
    // Drops any half-finished transfer, so data announced before the reset is never applied
    // afterwards.
    m_expectedData = 0;
    m_dataStage.clear();
    m_readStage.clear();
}

void VirtualMouse::pressDpiButton(int stage)
{
    QMutexLocker lock(&m_mutex);
    if (!m_plugged)
        return;
    const uchar v = static_cast<uchar>(stage);
    // The F560 keeps a stage per profile and falls back to profile 1 when the current profile is
    // outside 1 to 4. The other family has only slot 1. An unplugged mouse changes nothing and
    // queues no event.
    if (m_family == Family::F560) {
        const int p = inRange(m_fw.currentProfile, 1, 4) ? m_fw.currentProfile : 1;
        m_fw.dpiStage[p] = v;
    } else {
        m_fw.dpiStage[1] = v;
    }
    // Queues a four-byte event (stage 3 gives 06 07 00 03) and wakes every thread waiting for
    // events.
    m_events.append(bytes({0x06, 0x07, 0x00, v}));
    m_eventArrived.wakeAll();
}

// Out-of-range indexes give 0 here, and the indexed readers below return an empty array the same
// way, so the arrays are never read outside their range.
uchar VirtualMouse::reportRate(int p) const
{
    QMutexLocker lock(&m_mutex);
    return inRange(p, 1, 4) ? m_fw.reportRate[p] : 0;
}

uchar VirtualMouse::dpiStage(int p) const
{
    QMutexLocker lock(&m_mutex);
    return inRange(p, 1, 4) ? m_fw.dpiStage[p] : 0;
}

uchar VirtualMouse::currentKeyMatrix() const
{
    QMutexLocker lock(&m_mutex);
    return m_fw.currentKeyMatrix;
}

uchar VirtualMouse::currentProfile() const
{
    QMutexLocker lock(&m_mutex);
    return m_fw.currentProfile;
}

QByteArray VirtualMouse::keyboardOptions() const
{
    QMutexLocker lock(&m_mutex);
    return m_fw.options;
}

void VirtualMouse::setKeyboardOptions(const QByteArray &options)
{
    QMutexLocker lock(&m_mutex);
    // Truncates or pads with zeros to exactly 2 or 4 bytes, so the 0x81 and 0x83 answers can
    // always read that many. For example, the single byte 05 on the other family becomes 05 00 00
    // 00.
    m_fw.options = options.left(m_family == Family::F560 ? 2 : 4);
    m_fw.options.resize(m_family == Family::F560 ? 2 : 4, '\0');
}

QByteArray VirtualMouse::gunData(int slot) const
{
    QMutexLocker lock(&m_mutex);
    return inRange(slot, 0, kGunSlotCount - 1) ? m_fw.gunData[slot] : QByteArray();
}

QByteArray VirtualMouse::fixedLedColor() const
{
    QMutexLocker lock(&m_mutex);
    return m_fw.fixedColor;
}

QByteArray VirtualMouse::lightingEffect() const
{
    QMutexLocker lock(&m_mutex);
    return m_fw.effect;
}

QByteArray VirtualMouse::zoneColors() const
{
    QMutexLocker lock(&m_mutex);
    return m_fw.zoneColors;
}

uchar VirtualMouse::colorType() const
{
    QMutexLocker lock(&m_mutex);
    return m_fw.colorType;
}

QByteArray VirtualMouse::dpiSet() const
{
    QMutexLocker lock(&m_mutex);
    return m_fw.dpiSet;
}

uchar VirtualMouse::dpiStageCount() const
{
    QMutexLocker lock(&m_mutex);
    return m_fw.dpiStageCount;
}

QByteArray VirtualMouse::keyMatrix(int n) const
{
    QMutexLocker lock(&m_mutex);
    return inRange(n, 1, kKeyMatrixCount) ? m_fw.keyMatrix[n] : QByteArray();
}

QByteArray VirtualMouse::macro(int slot) const
{
    QMutexLocker lock(&m_mutex);
    return inRange(slot, 1, kMacroCount) ? m_fw.macro[slot] : QByteArray();
}

QByteArray VirtualMouse::profileImage(int n) const
{
    QMutexLocker lock(&m_mutex);
    return inRange(n, 0, kImageCount - 1) ? m_fw.image[n] : QByteArray();
}

void VirtualMouse::setProfileImage(int n, const QByteArray &image)
{
    QMutexLocker lock(&m_mutex);
    if (!inRange(n, 0, kImageCount - 1))
        return;
    // The stored image is always kImageSize bytes: longer input is cut and shorter input is padded
    // with zeros.
    m_fw.image[n] = image.left(kImageSize);
    m_fw.image[n].resize(kImageSize, '\0');
}

void VirtualMouse::setAnswer(uchar code, std::initializer_list<uchar> values)
{
    // Bytes 1 to 6 take the values in order; extra values are dropped and missing ones stay zero.
    // Byte 7 is commandChecksum of the first bytes. For example, 0x8B with stage 2 gives 8B 02 00
    // 00 00 00 00 followed by that checksum.
    std::memset(m_answer, 0, sizeof m_answer);
    m_answer[0] = code;
    int i = 1;
    for (uchar v : values) {
        if (i >= 7)
            break;
        m_answer[i++] = v;
    }
    m_answer[7] = commandChecksum(m_answer);
}

void VirtualMouse::expectData(int length)
{
    // Limits the coming data stage to between 0 and kImageSize bytes; finishDataStage keeps only
    // this many.
    m_expectedData = qBound(0, length, kImageSize);
}

void VirtualMouse::runCommand(const uchar *block)
{
    // The block is kept because a following data stage carries no command of its own.
    // finishDataStage reads the command code and target number from this copy.
    std::memcpy(m_dataCommand, block, kBlock);
    std::memset(m_answer, 0, sizeof m_answer);
    if (block[0] == 0x00) {
        // The link check: the four bytes come back unchanged, on both
        // families.
        setAnswer(0x00, {block[1], block[2], block[3], block[4]});
        return;
    }
    if (m_family == Family::F560)
        runCommand560(block);
    else
        runCommand553(block);
}

// On this family only profile slot 1 of the report rate and DPI stage is used. Writes change state
// and set no answer; 0x83 and 0x8B are the reads.
void VirtualMouse::runCommand553(const uchar *b)
{
    switch (b[0]) {
    case 0x01:
        m_fw.reportRate[1] = b[1];
        break;
    case 0x02:
        m_fw.currentKeyMatrix = b[1];
        break;
    case 0x03:
        m_fw.options = bytes({b[1], b[2], b[3], b[4]});
        break;
    case 0x04: // byte 1 unused; repeat, X, Y, slot
        if (inRange(b[5], 0, kGunSlotCount - 1))
            m_fw.gunData[b[5]] = bytes({b[2], b[3], b[4]});
        break;
    case 0x0B:
        m_fw.dpiStage[1] = b[1];
        break;
    case 0x0C:
        m_fw.fixedColor = bytes({b[1], b[2], b[3]});
        break;
    case 0x0D:
        m_fw.effect = bytes({b[1], b[2], b[3]});
        break;
    case 0x10: // type, length of the colour data
    case 0x11: // stages in use, length of the DPI codes
    case 0x13: // macro slot, length
        // Only announces a data stage. Nothing changes until finishDataStage applies the data to
        // the target named in byte 1.
        expectData(b[2]);
        break;
    case 0x12: // key matrix number, length, 0x08
        expectData(b[2]);
        break;
    case 0x83:
        setAnswer(0x83,
                  {static_cast<uchar>(m_fw.options.at(0)), static_cast<uchar>(m_fw.options.at(1)),
                   static_cast<uchar>(m_fw.options.at(2)), static_cast<uchar>(m_fw.options.at(3))});
        break;
    case 0x8B:
        setAnswer(0x8B, {m_fw.dpiStage[1]});
        break;
    default:
        break;
    }
}

// The profile-indexed writes 0x03 and 0x04 ignore profiles outside 1 to 4. The reads here are
// 0x81, 0x82, 0x84 and 0x8C.
void VirtualMouse::runCommand560(const uchar *b)
{
    switch (b[0]) {
    case 0x01:
        m_fw.options = bytes({b[1], b[2]});
        break;
    case 0x02:
        m_fw.currentProfile = b[1];
        break;
    case 0x03:
        if (inRange(b[1], 1, 4))
            m_fw.reportRate[b[1]] = b[2];
        break;
    case 0x04:
        if (inRange(b[1], 1, 4))
            m_fw.dpiStage[b[1]] = b[2];
        break;
    case 0x0C: // image number, length
    case 0x0D: // key matrix number, length
    case 0x0F: // macro slot, length
        expectData(b[2]);
        break;
    case 0x81:
        setAnswer(0x81,
                  {static_cast<uchar>(m_fw.options.at(0)), static_cast<uchar>(m_fw.options.at(1))});
        break;
    case 0x82:
        setAnswer(0x82, {m_fw.currentProfile});
        break;
    case 0x84:
        // Echoes the profile and its stage, with stage 0 for a profile outside 1 to 4. Asking for
        // profile 2 while it is at stage 3 answers 84 02 03.
        setAnswer(0x84, {b[1], inRange(b[1], 1, 4) ? m_fw.dpiStage[b[1]] : uchar(0)});
        break;
    case 0x8C:
        // The answer echoes the image number. A valid number also loads that image into the read
        // stage; an invalid one leaves the read stage as it was.
        setAnswer(0x8C, {b[1]});
        if (inRange(b[1], 0, kImageCount - 1))
            m_readStage = m_fw.image[b[1]];
        break;
    default:
        break;
    }
}

void VirtualMouse::finishDataStage()
{
    // Keeps at most the announced length: 40 bytes received after a length of 24 leave 24. The
    // bytes are appended to m_data even when the command has no valid target.
    const QByteArray data = m_dataStage.left(m_expectedData);
    m_data.append(data);
    m_dataStage.clear();

    const uchar *b = m_dataCommand;
    // An out-of-range target drops the data. Otherwise only the first data.size() bytes are
    // overwritten and the rest keeps its old contents.
    if (m_family == Family::F560) {
        switch (b[0]) {
        case 0x0C:
            if (inRange(b[1], 0, kImageCount - 1))
                m_fw.image[b[1]].replace(0, data.size(), data);
            break;
        case 0x0D:
            if (inRange(b[1], 1, kKeyMatrixCount))
                m_fw.keyMatrix[b[1]].replace(0, data.size(), data);
            break;
        case 0x0F:
            if (inRange(b[1], 1, kMacroCount))
                m_fw.macro[b[1]].replace(0, data.size(), data);
            break;
        default:
            break;
        }
        return;
    }
    switch (b[0]) {
    case 0x10:
        m_fw.colorType = b[1];
        // Colour data is capped at the 24 zone bytes. Six bytes of data replace the first two
        // zones and leave the other six as they were.
        m_fw.zoneColors.replace(0, qMin(data.size(), 24), data.left(24));
        break;
    case 0x11:
        m_fw.dpiStageCount = b[1];
        m_fw.dpiSet.replace(0, qMin(data.size(), 8), data.left(8));
        break;
    case 0x12:
        if (inRange(b[1], 1, kKeyMatrixCount))
            m_fw.keyMatrix[b[1]].replace(0, qMin(data.size(), 64), data.left(64));
        break;
    case 0x13:
        if (inRange(b[1], 1, kMacroCount))
            m_fw.macro[b[1]].replace(0, data.size(), data);
        break;
    default:
        break;
    }
}
