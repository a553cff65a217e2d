#pragma once

#include "device/profileimage560.h"
#include "keys/keymatrix.h"

#include <QString>
#include <QVariantList>
#include <QtGlobal>

#include <array>
#include <functional>
#include <memory>

class Transport;

// What differs between the command families of the mouse, behind one
// interface: each family has a driver that turns a setting into that
// family's commands (its command unit, device/commands553.h or
// device/commands560.h) on the transport, and keeps whatever host-side
// state the family needs. The device object owns the driver of its model's
// family (Hid_Thread::setModel); the bridge's operations call it. A driver
// needs nothing but a transport.
//
// The model flags a driver looks at (gun slots, full-colour lighting, the
// 55328 variant) are read from the transport on every call, so they are
// never out of step with it.
class DeviceDriver
{
public:
    static constexpr int kColorBytes = 24;
    static constexpr int kMacroBytes = 128;
    using Colors = std::array<uchar, kColorBytes>;
    using Macro = std::array<uchar, kMacroBytes>;

    explicit DeviceDriver(Transport &transport) : m_transport(transport) {}
    virtual ~DeviceDriver() = default;
    DeviceDriver(const DeviceDriver &) = delete;
    DeviceDriver &operator=(const DeviceDriver &) = delete;

    // The family's name as the configuration spells it ("553", "560").
    virtual QString family() const = 0;

    // ---- When a mouse is connected
    // Sets the keyboard-option bit that makes the mouse report its DPI
    // button; false when the options could not be read, and then nothing is
    // written (writing back unread options would zero them).
    virtual bool enableDpiReports() = 0;
    // Reads what the host has to mirror of the device's memory.
    virtual void readStateOnConnect() = 0;

    // ---- Settings
    virtual void setReportRate(uchar rate) = 0;
    virtual void setCurrentDpiStage(uchar stage) = 0;
    // The current DPI stage as the mouse answers it; 0 when it is silent.
    virtual uchar currentDpiStage() = 0;
    // The first dpiCount of up to eight DPI values are in use; the codes
    // depend on the sensor.
    virtual void setDpiStages(int dpiCount, const QString &sensorType,
                              const QVariantList &dpiValues) = 0;
    // The lighting screen's effect number and its speed and brightness steps.
    virtual void setLightingEffect(uchar effect, uchar speedStep, uchar brightnessStep) = 0;
    // The eight zone colours, three bytes each; type is the colour table's
    // kind as the interface passes it.
    virtual void setLightingColors(uchar type, const Colors &colors) = 0;

    // ---- Transfers
    // An encoded macro into slot 1..12 (the mouse counts from 1).
    virtual void sendMacro(uchar slot, const Macro &macro) = 0;
    // Repeat count and X/Y steps of gun slot 1..3.
    virtual void sendGunData(int slot, uchar times, uchar x, uchar y) = 0;

    // ---- Key matrices
    // Sends the user's matrix made from the interface's 64 values. When it
    // has gun entries, the three gun matrices are made from the firmware's
    // default matrix (asked for only then) and the guns' fire periods, all
    // four go out, and the first gun matrix is selected.
    void sendKeyMatrices(const QVariantList &src64,
                         const std::function<KeyMatrixBytes()> &firmwareMatrix,
                         const QVariantList &firePeriods);
    // Puts the firmware's default matrix back into the three gun matrices.
    void resetGunMatrices(const KeyMatrixBytes &firmware);
    // Makes matrix indexNo (1-based, as the interface counts) current.
    virtual void switchKeyMatrix(int indexNo) = 0;

    // ---- Profile images (0..4), which the 560 family keeps its settings in
    // The host's mirror of the images: a read fills image p from the mouse
    // (what it does not deliver stays), a write sends the mirror's image p.
    // The interface's image commands go out this way on every family, so a
    // read followed by a write sends back what was read.
    void readProfileImage(int p);
    void writeProfileImage(int p);
    // The mirror of image p (0..4).
    const ProfileImage560::Image &image(int p) const { return m_images.at(size_t(p)); }

protected:
    // The family's forms of the key matrices.
    virtual KeyMatrixBytes userMatrix(const QVariantList &src64) const = 0;
    virtual GunMatrices makeGunMatrices(const KeyMatrixBytes &user, const KeyMatrixBytes &firmware,
                                        const QVariantList &firePeriods) const = 0;
    virtual void writeKeyMatrix(const KeyMatrixBytes &matrix, uchar number) = 0;
    // Steps around the gun matrices going out: before (the gun mask) and
    // after them (selecting the first gun matrix).
    virtual void beforeGunMatrices(const GunMatrices &matrices) { Q_UNUSED(matrices); }
    virtual void afterGunMatrices() = 0;

    bool gunModel() const;
    bool colorful() const;
    bool variant55328() const;

    Transport &m_transport;
    std::array<ProfileImage560::Image, ProfileImage560::kCount> m_images{};
};

// The driver of a command family; an unknown family gets the 553 driver,
// with a message on the debug channel.
std::unique_ptr<DeviceDriver> makeDriver(const QString &family, Transport &transport);
