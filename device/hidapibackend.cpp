#include "device/hidapibackend.h"

#include <hidapi.h>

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
