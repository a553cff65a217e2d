#include "platform/pointersettings.h"

#include <QStringList>

QString describePointerSettings(const PointerSettings &settings)
{
    const auto yesNo = [&](PointerSettings::Setting setting) {
        return settings.supports(setting) ? QStringLiteral("yes") : QStringLiteral("no");
    };
    return QStringLiteral("%1: pointer speed %2, double-click time %3, wheel lines %4")
        .arg(settings.desktop(), yesNo(PointerSettings::PointerSpeed),
             yesNo(PointerSettings::DoubleClickTime), yesNo(PointerSettings::WheelScrollLines));
}
