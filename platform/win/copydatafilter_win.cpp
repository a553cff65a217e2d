/*
 * Watches native messages for WM_COPYDATA once a window is given. It passes the payload's
 * identifier, byte count and data to copyDataWarningText and shows any text that comes back as a
 * warning box titled after that window.
 */
#include "platform/win/copydatafilter_win.h"

#include "platform/copydata.h"

#include <QMessageBox>
#include <QWidget>

#include <windows.h>

bool CopyDataFilter::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result)
{
    Q_UNUSED(eventType);
    const MSG *msg = static_cast<const MSG *>(message);
    if (msg->message != WM_COPYDATA || !m_window)
        return false;
    const auto *data = reinterpret_cast<const COPYDATASTRUCT *>(msg->lParam);
    if (data) {
        const std::optional<QString> text =
            copyDataWarningText(static_cast<quintptr>(data->dwData), data->cbData,
                                static_cast<const char *>(data->lpData));
        if (text)
            QMessageBox::warning(nullptr, m_window->windowTitle(), *text, QMessageBox::Ok);
    }
    // The 1 is the reply the sender's SendMessage receives, and returning true keeps Qt from
    // passing the message on.
    if (result)
        *result = 1;
    return true;
}
