#pragma once

#include <QAbstractNativeEventFilter>

class QWidget;

// Lets any process on the desktop show a warning box in the program's name:
// a WM_COPYDATA message with the identifier 9487 and a UTF-8 text. Every
// WM_COPYDATA counts as handled once a window is registered, whether a box
// was shown or not.
class CopyDataFilter : public QAbstractNativeEventFilter
{
public:
    explicit CopyDataFilter(QWidget *window) : m_window(window) {}

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    QWidget *m_window;
};
