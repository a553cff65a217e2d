#pragma once

#include <QEvent>

// The window's own event: type 1000 (the first user type) with a code. Code
// 2177 asks the window to start the QML interface's run().
class UserEvent : public QEvent
{
public:
    static constexpr QEvent::Type kType = QEvent::User; // 1000
    static constexpr int kRunCode = 2177;

    explicit UserEvent(int code) : QEvent(kType), m_code(code) {}
    int code() const { return m_code; }

private:
    int m_code;
};
