// Key matrix operations of the bridge: the 16 button functions are stored in
// the current profile as the interface holds them, converted into the
// mouse's matrix format and sent; gun models also get the three gun matrices.

#include "bridge/myqquickview.h"
#include "device/driver.h"
#include "device/hidthread.h"
#include "keys/keymatrix.h"

namespace {

const QString kStoredKey = QStringLiteral("mouseKeyMatrix/%1");
const QString kFirmwareKey = QStringLiteral("mouseFwKeyMatrix/%1");

} // namespace

KeyMatrixBytes myQQuickView::firmwareKeyMatrix()
{
    QList<QVariantList> firmwareLists;
    for (int n = 0; n < kKeyPositions; ++n)
        firmwareLists << getDataList(kFirmwareKey.arg(n), false);
    return keyMatrixFromLists(firmwareLists);
}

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
    // The firmware's matrix is read from the profile only when gun
    // matrices have to be made from it.
    hid->driver()->sendKeyMatrices(
        src64, [this] { return firmwareKeyMatrix(); }, otherParam);
}

void myQQuickView::mouseResetKeyMatrix()
{
    if (!hasDevice("mouseResetKeyMatrix"))
        return;
    hid->driver()->resetGunMatrices(firmwareKeyMatrix());
}

void myQQuickView::mouseSwitchKeyMatrix(int indexNo)
{
    if (!hasDevice("mouseSwitchKeyMatrix"))
        return;
    hid->driver()->switchKeyMatrix(indexNo);
}

QVariantList myQQuickView::mouseGetKeydefine(QVariant index, bool isRecovery)
{
    return getDataList(kStoredKey.arg(index.toString()), isRecovery);
}
