#include "platform/devicechangenotifier.h"

// On Windows the main window's native event handler sees WM_DEVICECHANGE
// itself, so this notifier never fires.
DeviceChangeNotifier *DeviceChangeNotifier::create(QObject *parent)
{
    return new DeviceChangeNotifier(parent);
}
