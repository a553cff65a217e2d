/*
 * Supplies a FocusSource that reports the foreground window's class, title and executable base
 * name. It polls every 500 ms and once right after construction. Each poll builds a fresh
 * FocusedWindow and emits focusChanged only when it differs from the last one emitted, so a window
 * that stays in front produces no further signals.
 */
#include "platform/focussource.h"

#include <QFileInfo>
#include <QTimer>

#include <windows.h>

namespace {

// Windows tells the foreground window to whoever asks; it is asked twice a
// second, which costs nothing and is quick enough for a switch that waits a
// second anyway.
class ForegroundWindowSource : public FocusSource
{
public:
    explicit ForegroundWindowSource(QObject *parent) : FocusSource(parent)
    {
        connect(&m_timer, &QTimer::timeout, this, [this] { poll(); });
        m_timer.start(500);
        // The zero-delay shot reports the first state as soon as the event loop runs, not half a
        // second later.
        QTimer::singleShot(0, this, [this] { poll(); });
    }
    bool isWatching() const override { return true; }
    Coverage coverage() const override { return Coverage::Everything; }

private:
    void poll()
    {
        FocusedWindow window;
        if (HWND hwnd = GetForegroundWindow()) {
            wchar_t text[512] = {};
            if (GetClassNameW(hwnd, text, 512) > 0)
                window.windowClass = QString::fromWCharArray(text);
            if (GetWindowTextW(hwnd, text, 512) > 0)
                window.title = QString::fromWCharArray(text);
            DWORD pid = 0;
            GetWindowThreadProcessId(hwnd, &pid);
            // When the process cannot be opened, the executable stays empty while class and title
            // are still reported.
            if (HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid)) {
                wchar_t path[MAX_PATH] = {};
                DWORD size = MAX_PATH;
                if (QueryFullProcessImageNameW(process, 0, path, &size))
                    window.executable =
                        QFileInfo(QString::fromWCharArray(path, int(size))).completeBaseName();
                CloseHandle(process);
            }
        }
        if (window == m_last)
            return;
        m_last = window;
        emit focusChanged(window);
    }

    QTimer m_timer;
    FocusedWindow m_last;
};

} // namespace

std::unique_ptr<FocusSource> makeFocusSource(QObject *parent)
{
    return std::make_unique<ForegroundWindowSource>(parent);
}
