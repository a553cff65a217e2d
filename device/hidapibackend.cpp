#include "device/hidapibackend.h"

#include <hidapi.h>

#ifdef Q_OS_LINUX
#include <cerrno>
#include <unistd.h>
#endif

namespace {
hid_device *dev(HidHandle *h)
{
    return reinterpret_cast<hid_device *>(h);
}
} // namespace

HidapiBackend::HidapiBackend()
{
    hid_init();
}

HidapiBackend::~HidapiBackend()
{
    hid_exit();
}

HidapiBackend *HidapiBackend::instance()
{
    static HidapiBackend backend;
    return &backend;
}

QList<HidInterfaceInfo> HidapiBackend::enumerate(quint16 vendorId, quint16 productId)
{
    QList<HidInterfaceInfo> list;
    hid_device_info *all = hid_enumerate(vendorId, productId);
    for (hid_device_info *i = all; i; i = i->next) {
        HidInterfaceInfo info;
        info.path = QByteArray(i->path);
        info.vendorId = i->vendor_id;
        info.productId = i->product_id;
        info.usagePage = i->usage_page;
        info.usage = i->usage;
        list.append(info);
    }
    hid_free_enumeration(all);
    return list;
}

HidHandle *HidapiBackend::open(const QByteArray &path)
{
    return reinterpret_cast<HidHandle *>(hid_open_path(path.constData()));
}

HidOpenFailure HidapiBackend::openFailure(const QByteArray &path)
{
#ifdef Q_OS_LINUX
    // hidapi opens the node with open(path, O_RDWR), but its errno is lost by
    // the time hid_open_path() returns (it builds its error text first), and
    // that text is translated by the locale. So the kernel is asked the same
    // question again: access() applies the same permission bits and ACLs
    // (which is how udev's "uaccess" grants the seat's user the device) and
    // has no effect on the device. Its real ids are our effective ones: the
    // program is never set-user-id.
    if (::access(path.constData(), R_OK | W_OK) == 0)
        return HidOpenFailure::Unknown;
    switch (errno) {
    case EACCES:
    case EPERM:
        return HidOpenFailure::PermissionDenied;
    case ENOENT:
    case ENOTDIR:
    case ENODEV:
    case ENXIO:
        return HidOpenFailure::Gone;
    default:
        return HidOpenFailure::Unknown;
    }
#else
    Q_UNUSED(path);
    return HidOpenFailure::Unknown;
#endif
}

int HidapiBackend::setNonBlocking(HidHandle *h, bool nonBlocking)
{
    return hid_set_nonblocking(dev(h), nonBlocking ? 1 : 0);
}

int HidapiBackend::sendFeatureReport(HidHandle *h, const uchar *data, int length)
{
    return hid_send_feature_report(dev(h), data, static_cast<size_t>(length));
}

int HidapiBackend::getFeatureReport(HidHandle *h, uchar *data, int length)
{
    return hid_get_feature_report(dev(h), data, static_cast<size_t>(length));
}

int HidapiBackend::write(HidHandle *h, const uchar *data, int length)
{
    return hid_write(dev(h), data, static_cast<size_t>(length));
}

int HidapiBackend::read(HidHandle *h, uchar *data, int length)
{
    return hid_read(dev(h), data, static_cast<size_t>(length));
}

int HidapiBackend::readTimeout(HidHandle *h, uchar *data, int length, int timeoutMs)
{
    return hid_read_timeout(dev(h), data, static_cast<size_t>(length), timeoutMs);
}

void HidapiBackend::close(HidHandle *h)
{
    hid_close(dev(h));
}
