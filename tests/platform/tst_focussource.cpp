/*
 * Checks X11FocusSource against windows that the test makes over its own xcb connection. The
 * helpers intern atoms, create unmapped windows with WM_CLASS, _NET_WM_NAME and an optional
 * _NET_WM_PID, and point the root's _NET_ACTIVE_WINDOW at one of them. Each test then waits,
 * through focusChanged or current(), until the source shows that change. initTestCase must run
 * first because every helper uses m_c and m_root, and cleanupTestCase closes that connection.
 */
#include "platform/linux/focussource_x11.h"

#include <QSignalSpy>
#include <QtTest>

#include <xcb/xcb.h>

#include <unistd.h>

// The X11 focus source under an X server of its own (Xvfb): the test plays
// the window manager (it sets the root's _NET_ACTIVE_WINDOW) and the
// applications (windows with chosen WM_CLASS, titles and process ids).
class TestFocusSource : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void activeWindowIsReported_data();
    void activeWindowIsReported();
    void titleChangeOfTheActiveWindow();
    void noDisplayIsSaid();

private:
    quint32 atom(const char *name);
    quint32 makeWindow(const QByteArray &wmClass, const QByteArray &title, bool withPid);
    void setActive(quint32 window);

    xcb_connection_t *m_c = nullptr;
    quint32 m_root = 0;
};

quint32 TestFocusSource::atom(const char *name)
{
    // only_if_exists is 0, so the server creates the atom if no client has interned it yet.
    auto *reply =
        xcb_intern_atom_reply(m_c, xcb_intern_atom(m_c, 0, uint16_t(strlen(name)), name), nullptr);
    // A failed request gives a null reply, and 0 is returned then.
    const quint32 a = reply ? reply->atom : 0;
    free(reply);
    return a;
}

quint32 TestFocusSource::makeWindow(const QByteArray &wmClass, const QByteArray &title,
                                    bool withPid)
{
    // The id is allocated on the client side. The window is never mapped; it becomes active only
    // through the root property.
    const quint32 w = xcb_generate_id(m_c);
    xcb_create_window(m_c, XCB_COPY_FROM_PARENT, w, m_root, 0, 0, 10, 10, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
    // WM_CLASS holds the instance, then the class, each ending in NUL, so the size counts both
    // terminators: "cs2\0…\0" is 3 + 1 + 14 + 1 = 19 bytes.
    xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8,
                        uint32_t(wmClass.size()), wmClass.constData());
    xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, w, atom("_NET_WM_NAME"), atom("UTF8_STRING"), 8,
                        uint32_t(title.size()), title.constData());
    if (withPid) {
        // This is the test's own pid, so the source should name the test binary as the executable.
        const quint32 pid = quint32(getpid());
        xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, w, atom("_NET_WM_PID"), XCB_ATOM_CARDINAL,
                            32, 1, &pid);
    }
    // Flushing sends the properties before the caller sets the window active, so the source never
    // sees an active window without them.
    xcb_flush(m_c);
    return w;
}

void TestFocusSource::setActive(quint32 window)
{
    // 0 as the window means that no window has the focus.
    xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, m_root, atom("_NET_ACTIVE_WINDOW"),
                        XCB_ATOM_WINDOW, 32, 1, &window);
    xcb_flush(m_c);
}

void TestFocusSource::initTestCase()
{
    // A null display name means the DISPLAY environment variable is used.
    m_c = xcb_connect(nullptr, nullptr);
    QVERIFY2(m_c && !xcb_connection_has_error(m_c), "no X server: run under xvfb-run");
    // The first screen's root window is the one that carries _NET_ACTIVE_WINDOW.
    m_root = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data->root;
}

void TestFocusSource::cleanupTestCase()
{
    if (m_c)
        xcb_disconnect(m_c);
}

void TestFocusSource::activeWindowIsReported_data()
{
    QTest::addColumn<bool>("withPid");
    // Without _NET_WM_PID the X-Resource extension names the process.
    QTest::newRow("_NET_WM_PID") << true;
    // Both rows expect the same executable, because the test process itself owns the window either
    // way.
    QTest::newRow("X-Resource") << false;
}

void TestFocusSource::activeWindowIsReported()
{
    QFETCH(bool, withPid);
    X11FocusSource source;
    QVERIFY(source.isWatching());
    QCOMPARE(source.coverage(), FocusSource::Coverage::Everything);
    QSignalSpy changes(&source, &FocusSource::focusChanged);

    const quint32 game = makeWindow(QByteArray("cs2\0Counter-Strike\0", 19), "de_dust2", withPid);
    setActive(game);
    // Property changes reach the source through its event handling, so the test polls instead of
    // checking once.
    QTRY_VERIFY(!changes.isEmpty());
    FocusedWindow seen = changes.last().at(0).value<FocusedWindow>();
    QCOMPARE(seen.instance, QStringLiteral("cs2"));
    QCOMPARE(seen.windowClass, QStringLiteral("Counter-Strike"));
    QCOMPARE(seen.title, QStringLiteral("de_dust2"));
    QCOMPARE(seen.executable, QStringLiteral("tst_focussource"));

    // No window focused: an empty window is reported.
    changes.clear();
    setActive(0);
    QTRY_VERIFY(!changes.isEmpty());
    QVERIFY(changes.last().at(0).value<FocusedWindow>().isEmpty());
    // Destroying the window keeps it from lingering into the next test, which shares the same
    // connection.
    xcb_destroy_window(m_c, game);
    xcb_flush(m_c);
}

void TestFocusSource::titleChangeOfTheActiveWindow()
{
    X11FocusSource source;
    QSignalSpy changes(&source, &FocusSource::focusChanged);
    const quint32 browser = makeWindow(QByteArray("Navigator\0firefox\0", 18), "News", true);
    setActive(browser);
    QTRY_COMPARE(source.current().title, QStringLiteral("News"));
    const QByteArray title("Chess - Lichess");
    xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, browser, atom("_NET_WM_NAME"),
                        atom("UTF8_STRING"), 8, uint32_t(title.size()), title.constData());
    xcb_flush(m_c);
    // The title is plain ASCII, so Latin-1 decoding gives the same text as UTF-8.
    QTRY_COMPARE(source.current().title, QString::fromLatin1(title));
    // A window gone while focused is no error, only no window.
    xcb_destroy_window(m_c, browser);
    xcb_flush(m_c);
    // The id now names no window, so its properties cannot be read. Either an empty window or an
    // empty title passes.
    setActive(browser);
    QTRY_VERIFY(source.current().isEmpty() || source.current().title.isEmpty());
    QVERIFY(source.isWatching());
}

void TestFocusSource::noDisplayIsSaid()
{
    // With no server on that display number, the source must come up inactive instead of failing.
    X11FocusSource source(":4711");
    QVERIFY(!source.isWatching());
    QCOMPARE(source.coverage(), FocusSource::Coverage::Nothing);
}

QTEST_MAIN(TestFocusSource)
#include "tst_focussource.moc"
