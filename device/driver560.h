#pragma once

#include "device/commands560.h"
#include "device/driver.h"
#include "device/profileimage560.h"

// Family 560: most settings live in the five 128-byte profile images. The
// driver reads the base's mirror of them when the mouse connects, edits the
// mirror and sends the changed images back whole.
class Driver560 : public DeviceDriver
{
public:
    static constexpr const char *kFamily = "560";

    explicit Driver560(Transport &transport) : DeviceDriver(transport), m_commands(transport) {}

    QString family() const override { return QLatin1String(kFamily); }
    bool enableDpiReports() override;
    void readStateOnConnect() override;
    void setReportRate(uchar rate) override;
    void setCurrentDpiStage(uchar stage) override;
    uchar currentDpiStage() override;
    void setDpiStages(int dpiCount, const QString &sensorType,
                      const QVariantList &dpiValues) override;
    void setLightingEffect(uchar effect, uchar speedStep, uchar brightnessStep) override;
    void setLightingColors(uchar type, const Colors &colors) override;
    void sendMacro(uchar slot, const Macro &macro) override;
    void sendGunData(int slot, uchar times, uchar x, uchar y) override;
    void switchKeyMatrix(int indexNo) override;

protected:
    KeyMatrixBytes userMatrix(const QVariantList &src64) const override;
    GunMatrices makeGunMatrices(const KeyMatrixBytes &user, const KeyMatrixBytes &firmware,
                                const QVariantList &firePeriods) const override;
    void writeKeyMatrix(const KeyMatrixBytes &matrix, uchar number) override;
    void beforeGunMatrices(const GunMatrices &matrices) override;
    void afterGunMatrices() override;

private:
    // The images a setting of every profile changes: image 1 and, on gun
    // models, images 2..4 (the gun slots' profiles).
    int lastChangedImage() const;
    // Sends the images a setting of every profile changed.
    void writeUserImages();

    Commands560 m_commands;
};
