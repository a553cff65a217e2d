#pragma once

#include "device/hidbackend.h"

// Real devices through hidapi (hidraw on Linux).
class HidapiBackend : public HidBackend
{
public:
    HidapiBackend();
    ~HidapiBackend() override;

    // The backend the program uses when nobody chose another one.
    static HidapiBackend *instance();

    QList<HidInterfaceInfo> enumerate(quint16 vendorId, quint16 productId) override;
    HidHandle *open(const QByteArray &path) override;
    // On Linux the paths are hidraw nodes (/dev/hidrawN): asks the kernel
    // whether this process may read and write the node. Unknown elsewhere.
    HidOpenFailure openFailure(const QByteArray &path) override;
    int setNonBlocking(HidHandle *h, bool nonBlocking) override;
    int sendFeatureReport(HidHandle *h, const uchar *data, int length) override;
    int getFeatureReport(HidHandle *h, uchar *data, int length) override;
    int write(HidHandle *h, const uchar *data, int length) override;
    int read(HidHandle *h, uchar *data, int length) override;
    int readTimeout(HidHandle *h, uchar *data, int length, int timeoutMs) override;
    void close(HidHandle *h) override;
};
