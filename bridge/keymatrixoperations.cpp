// Key matrix operations of the bridge: the 16 button functions are stored in
// the current profile as the interface holds them, converted into the
// mouse's matrix format and sent; gun models also get the three gun matrices.

#include "bridge/myqquickview.h"
#include "device/hidthread.h"
#include "keys/keymatrix.h"

#include <QDebug>

#include <cstring>

namespace {

const QString kStoredKey = QStringLiteral("mouseKeyMatrix/%1");
const QString kFirmwareKey = QStringLiteral("mouseFwKeyMatrix/%1");

// Matrix numbers on the wire: 1 the user's, 2..4 the gun matrices.
constexpr uchar kUserMatrix = 1;
constexpr uchar kFirstGunMatrix = 2;
constexpr int kImageGunMask = 2; // in profile image 0

} // namespace

void myQQuickView::mouseSetKeyMatrix(QVariantList src64, bool isSendData, QVariantList otherParam)
{
    for (int n = 0; n < kKeyPositions; ++n) {
        QVariantList record;
        for (int i = 0; i < 4; ++i) {
            const int place = n * 4 + i;
            record << (place < src64.size() ? src64.at(place) : QVariant(0));
        }
        setDataList(kStoredKey.arg(n), record);
    }
    if (!isSendData || !hasDevice("mouseSetKeyMatrix"))
        return;

    const bool family560 = isFamily560();
    KeyMatrixBytes user = deviceKeyMatrix(src64, family560);
    const auto sendMatrix = [this, family560](KeyMatrixBytes &matrix, uchar number) {
        if (family560)
            hid->hid560_0DH_SetKeyMatrix(matrix.data(), number);
        else
            hid->hid553_12H_SetKeyMatrix(matrix.data(), number);
    };

    if (!hasGunEntry(user)) {
        sendMatrix(user, kUserMatrix);
        return;
    }

    QList<QVariantList> firmwareLists;
    for (int n = 0; n < kKeyPositions; ++n)
        firmwareLists << getDataList(kFirmwareKey.arg(n), false);
    GunMatrices matrices =
        gunMatrices(user, keyMatrixFromLists(firmwareLists), family560, otherParam);

    if (family560) {
        if (matrices.gunMask >= 0)
            profileImage[0][kImageGunMask] = uchar(matrices.gunMask);
        writeProfileImage(0);
    }
    sendMatrix(matrices.user, kUserMatrix);
    for (int i = 0; i < 3; ++i)
        sendMatrix(matrices.guns[i], uchar(kFirstGunMatrix + i));
    if (family560)
        hid->hid560_02H_SetCurrentProfile(1);
    else
        hid->hid553_02H_SetCurrentKeyMatrix(1);
}

void myQQuickView::mouseResetKeyMatrix()
{
    if (!hasDevice("mouseResetKeyMatrix"))
        return;
    QList<QVariantList> firmwareLists;
    for (int n = 0; n < kKeyPositions; ++n)
        firmwareLists << getDataList(kFirmwareKey.arg(n), false);
    const KeyMatrixBytes firmware = keyMatrixFromLists(firmwareLists);

    uchar buffer[128] = {};
    std::memcpy(buffer, firmware.data(), firmware.size());
    for (uchar number = kFirstGunMatrix; number < kFirstGunMatrix + 3; ++number) {
        if (isFamily560())
            hid->hid560_0DH_SetKeyMatrix(buffer, number);
        else
            hid->hid553_12H_SetKeyMatrix(buffer, number);
    }
}

void myQQuickView::mouseSwitchKeyMatrix(int indexNo)
{
    if (!hasDevice("mouseSwitchKeyMatrix"))
        return;
    // The 560 family keeps a matrix per profile; the 553 family counts its
    // matrices from 0.
    if (isFamily560())
        hid->hid560_02H_SetCurrentProfile(uchar(indexNo));
    else
        hid->hid553_02H_SetCurrentKeyMatrix(uchar(indexNo - 1));
}

QVariantList myQQuickView::mouseGetKeydefine(QVariant index, bool isRecovery)
{
    return getDataList(kStoredKey.arg(index.toString()), isRecovery);
}
