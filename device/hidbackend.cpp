/*
 * Default for backends that cannot tell why an open failed.
 */
#include "device/hidbackend.h"

HidOpenFailure HidBackend::openFailure(const QByteArray &path)
{
    Q_UNUSED(path);
    return HidOpenFailure::Unknown;
}
