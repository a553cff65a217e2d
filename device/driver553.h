/*
 * Declares the 553 family's driver, which maps each setting of the base interface to calls on its
 * Commands553 unit and keeps no mirror of its own. The command unit is built on the same transport
 * the base holds, so settings and the base's image commands share one link.
 */
#pragma once

#include "device/commands553.h"
#include "device/driver.h"

// Family 553: one command per setting; no setting lives in the profile
// images (the base's mirror only serves the interface's image commands).
class Driver553 : public DeviceDriver
{
public:
    static constexpr const char *kFamily = "553";

    explicit Driver553(Transport &transport) : DeviceDriver(transport), m_commands(transport) {}

    QString family() const override { return QLatin1String(kFamily); }
    bool enableDpiReports() override;
    // Nothing to mirror on connect: no setting of this family lives in the profile images.
    void readStateOnConnect() override {}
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
    // There is no beforeGunMatrices override, so the base's empty step stands and this family
    // writes no gun mask.
    void afterGunMatrices() override;

private:
    Commands553 m_commands;
};
