/*
 * Provides what every fuzz target shares: one-time application set-up with a quiet message
 * handler, the abort taken by a failed check, the byte reader's bulk read, and folder snapshots
 * built from plain system calls, with file contents cached by identity and times. FuzzSandbox
 * builds a temporary program folder once, copies the shipped module data into it, points
 * XDG_RUNTIME_DIR and TMPDIR at folders of its own, and records the pristine snapshot last.
 * restore() compares a fresh snapshot with that one and rewrites only what differs, aborting if
 * anything still differs afterwards. Every file is written through writeFile, which gives it a
 * modification time no other file shares.
 */
#include "fuzzsupport.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QtMessageHandler g_defaultHandler = nullptr;

void quietHandler(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    // Only fatal messages reach the handler that was in place before; debug, info, warning and
    // critical messages are dropped.
    if (type == QtFatalMsg)
        g_defaultHandler(type, context, text);
}

// Modification times handed out to written files: one millisecond apart,
// in a year no file of the store is ever written in.
qint64 nextFileTime()
{
    static qint64 n = 0;
    // Each call returns one millisecond more than the last, so no two files written in the process
    // share a modification time; for example, the third call returns the base plus 2.
    return 946684800000LL + n++;
}

} // namespace

void fuzzSetUp()
{
    static bool done = false;
    // Later calls return here, so the application object and the handler are set up once per
    // process.
    if (done)
        return;
    done = true;
    // argc and argv are static because QCoreApplication keeps referring to them for as long as it
    // lives.
    static int argc = 1;
    static char name[] = "q718-fuzz";
    static char *argv[] = {name, nullptr};
    // Lives as long as the process; the code under test may post events and
    // run the event loop.
    new QCoreApplication(argc, argv);
    if (qEnvironmentVariableIntValue("Q718_FUZZ_VERBOSE") == 0) {
        // Installing nullptr restores the default handler and returns the one that was current,
        // which is kept so that quietHandler can still pass fatal messages on.
        g_defaultHandler = qInstallMessageHandler(nullptr);
        qInstallMessageHandler(quietHandler);
    }
}

void fuzzFail(const char *file, int line, const char *condition, const QString &what)
{
    // Prints the place, the stringified condition and the message, and flushes before aborting so
    // the text is not lost with the process.
    std::fprintf(stderr, "\nFuzz invariant broken at %s:%d: %s\n  %s\n", file, line, condition,
                 qPrintable(what));
    std::fflush(stderr);
    std::abort();
}

QByteArray ByteReader::bytes(size_t n)
{
    // Clamped to what is left: asking for 10 bytes with 3 left returns those 3 and leaves the
    // position at the end.
    const size_t take = std::min(n, remaining());
    QByteArray out(m_data + m_pos, static_cast<qsizetype>(take));
    m_pos += take;
    return out;
}

namespace {

// What a file held when it was last read, and what told that state: a file
// whose identity, size and change times are the same still holds it (the
// change time moves with every write and cannot be set back).
struct KnownFile
{
    dev_t device;
    ino_t inode;
    off_t size;
    timespec modified;
    timespec changed;
    QByteArray content;
};

bool sameTime(const timespec &a, const timespec &b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

QByteArray contentOf(const QByteArray &path, const struct stat &st)
{
    // Cached per path for the life of the process; a hit needs device, inode, size, modification
    // and change time all equal, so a file that was rewritten, even with its modification time set
    // back, is read again.
    static QHash<QByteArray, KnownFile> known;
    const auto it = known.constFind(path);
    if (it != known.cend() && it->device == st.st_dev && it->inode == st.st_ino &&
        it->size == st.st_size && sameTime(it->modified, st.st_mtim) &&
        sameTime(it->changed, st.st_ctim))
        return it->content;
    QByteArray content;
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        // A single read of at most st_size bytes; a failed read or an empty file gives empty
        // content, and a file that cannot be opened is also cached as empty.
        content.resize(qsizetype(st.st_size));
        const ssize_t n = ::read(fd, content.data(), size_t(content.size()));
        content.resize(n > 0 ? qsizetype(n) : 0);
        ::close(fd);
    }
    known.insert(path, {st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim, content});
    return content;
}

// Plain system calls rather than the toolkit's file information: a snapshot
// is taken several times per input, and the toolkit asks the system several
// times per file.
void addEntries(const QByteArray &folder, const QString &relative, Snapshot &out)
{
    DIR *dir = ::opendir(folder.constData());
    // A folder that cannot be opened adds nothing; its own "dir:" entry was already recorded by
    // the caller.
    if (!dir)
        return;
    while (const dirent *e = ::readdir(dir)) {
        const QByteArray name(e->d_name);
        if (name == "." || name == "..")
            continue;
        const QByteArray path = folder + '/' + name;
        const QString entry = (relative.isEmpty() ? QString() : relative + QLatin1Char('/')) +
                              QFile::decodeName(name);
        struct stat st;
        // lstat records links as links instead of following them; an entry that vanished after
        // readdir is skipped.
        if (::lstat(path.constData(), &st) != 0)
            continue;
        // Permission bits together with the setuid, setgid and sticky bits, in octal: mode 0644
        // gives "644", so a chmod shows up as a change.
        const QByteArray mode = QByteArray::number(uint(st.st_mode & 07777), 8);
        if (S_ISLNK(st.st_mode)) {
            char target[4096];
            const ssize_t n = ::readlink(path.constData(), target, sizeof target);
            // readlink does not terminate the target, so its return value is the length; a failure
            // gives an empty target.
            out.insert(entry, "link:" + QByteArray(target, n > 0 ? int(n) : 0));
        } else if (S_ISDIR(st.st_mode)) {
            out.insert(entry, "dir:" + mode);
            // Recursing with the entry as the new prefix gives keys such as
            // "program/modules/gun/name".
            addEntries(path, entry, out);
        } else if (S_ISREG(st.st_mode)) {
            out.insert(entry, "file:" + mode + ':' + contentOf(path, st));
        } else {
            out.insert(entry, "special:" + mode);
        }
    }
    ::closedir(dir);
}

} // namespace

Snapshot takeSnapshot(const QString &folder)
{
    Snapshot out;
    addEntries(QFile::encodeName(folder), QString(), out);
    return out;
}

QStringList snapshotDifferences(const Snapshot &before, const Snapshot &after)
{
    QStringList out;
    // Removed and changed paths come from before, created ones from after; each group is in the
    // map's key order.
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        if (!after.contains(it.key()))
            out << QStringLiteral("removed ") + it.key();
        else if (after.value(it.key()) != it.value())
            out << QStringLiteral("changed ") + it.key();
    }
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        if (!before.contains(it.key()))
            out << QStringLiteral("created ") + it.key();
    }
    return out;
}

Snapshot modulesPart(const Snapshot &all)
{
    Snapshot out;
    const QString prefix = QStringLiteral("program/modules/");
    for (auto it = all.cbegin(); it != all.cend(); ++it) {
        if (it.key().startsWith(prefix))
            out.insert(it.key(), it.value());
    }
    return out;
}

QByteArray snapshotContent(const Snapshot &snapshot, const QString &relative)
{
    const QByteArray entry = snapshot.value(relative);
    // A missing path gives an empty value, which has no "file:" prefix. For "file:644:abc" the
    // search from index 5 finds the colon after the all-digit mode, so colons inside the content
    // are kept and "abc" is returned.
    if (!entry.startsWith("file:"))
        return {};
    const qsizetype colon = entry.indexOf(':', 5);
    return entry.mid(colon + 1);
}

FuzzSandbox &FuzzSandbox::instance()
{
    // Built on the first call; its QTemporaryDir members remove their folders when it is destroyed
    // at process exit.
    static FuzzSandbox folder;
    return folder;
}

FuzzSandbox::FuzzSandbox()
{
    if (!m_dir.isValid()) {
        std::fprintf(stderr, "Cannot create the temporary program folder\n");
        std::abort();
    }
    const QString from = QStringLiteral(Q718_SOURCE_DIR "/modules/");
    for (const char *sub : {"setting", "gun", "i18n"}) {
        const QString to = modules(QLatin1String(sub));
        QDir().mkpath(to);
        const QStringList files = QDir(from + QLatin1String(sub)).entryList(QDir::Files);
        for (const QString &f : files) {
            QFile in(from + QLatin1String(sub) + QLatin1Char('/') + f);
            if (!in.open(QIODevice::ReadOnly)) {
                std::fprintf(stderr, "Cannot read the shipped file %s\n", qPrintable(f));
                std::abort();
            }
            writeFile(to + QLatin1Char('/') + f, in.readAll());
        }
    }
    QDir().mkpath(modules(QStringLiteral("macro")));
    QDir().mkpath(sandbox() + QStringLiteral("/import"));
    QDir().mkpath(sandbox() + QStringLiteral("/tmp"));
    // The device lock's file belongs to the user's runtime folder, not to
    // the program's files: a private folder of its own, outside the watched
    // sandbox.
    if (!m_runtime.isValid()) {
        std::fprintf(stderr, "Cannot create the runtime folder\n");
        std::abort();
    }
    // The runtime folder is a second temporary folder outside the sandbox, so lock files never
    // appear in any snapshot.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
    // The store's temporary copies go here, where they can be seen.
    qputenv("TMPDIR", QFile::encodeName(sandbox() + QStringLiteral("/tmp")));
    // Taken last, so the pristine state includes the copied modules and the empty macro/, import/
    // and tmp/ folders.
    m_pristine = snapshot();
}

void FuzzSandbox::writeFile(const QString &path, const QByteArray &content)
{
    QFile f(path);
    // Any failure aborts. The buffer is flushed before the time is set, so no later write moves
    // it, and the fresh time makes a settings reader that compares size and modification time read
    // the file again.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(content) != content.size() ||
        !f.flush() ||
        !f.setFileTime(QDateTime::fromMSecsSinceEpoch(nextFileTime()),
                       QFileDevice::FileModificationTime)) {
        std::fprintf(stderr, "Cannot write %s\n", qPrintable(path));
        std::abort();
    }
}

void FuzzSandbox::put(const QString &relative, const QByteArray &content)
{
    writeFile(sandbox() + QLatin1Char('/') + relative, content);
}

void FuzzSandbox::checkNothingWrittenOutside(const Snapshot &now, const Snapshot &expected) const
{
    // Copies with every entry below program/modules/ erased; what remains catches files left in
    // tmp/ and changed import files.
    Snapshot outsideNow = now;
    Snapshot outsideExpected = expected;
    for (Snapshot *s : {&outsideNow, &outsideExpected}) {
        for (auto it = s->begin(); it != s->end();) {
            if (it.key().startsWith(QStringLiteral("program/modules/")))
                it = s->erase(it);
            else
                ++it;
        }
    }
    FUZZ_CHECK(outsideNow == outsideExpected,
               QStringLiteral("written outside program/modules/: ") +
                   snapshotDifferences(outsideExpected, outsideNow).join(QStringLiteral(", ")));
}

void FuzzSandbox::restore()
{
    const Snapshot now = snapshot();
    if (now == m_pristine)
        return;
    const QString base = sandbox() + QLatin1Char('/');
    // What was added goes, the deepest first (a folder after its files).
    QStringList added;
    for (auto it = now.cbegin(); it != now.cend(); ++it) {
        if (!m_pristine.contains(it.key()))
            added << it.key();
    }
    // Sorted by slash count, deepest first: "a/b/c" is removed before "a/b".
    std::sort(added.begin(), added.end(), [](const QString &a, const QString &b) {
        return a.count(QLatin1Char('/')) > b.count(QLatin1Char('/'));
    });
    for (const QString &relative : std::as_const(added)) {
        const QString path = base + relative;
        if (now.value(relative).startsWith("dir:"))
            QDir(path).removeRecursively();
        else
            QFile::remove(path);
    }
    // What changed or went comes back, folders before their files.
    for (auto it = m_pristine.cbegin(); it != m_pristine.cend(); ++it) {
        // The pristine map is in key order and "x" sorts before "x/y", so a folder is recreated
        // before the files inside it are written.
        if (now.value(it.key()) == it.value())
            continue;
        const QString path = base + it.key();
        if (it.value().startsWith("dir:")) {
            QDir().mkpath(path);
            continue;
        }
        const QFileInfo there(path);
        // A folder or link standing where a file belongs is removed first, so writeFile creates a
        // regular file instead of writing through a link.
        if (there.isDir() && !there.isSymLink())
            QDir(path).removeRecursively();
        else if (there.isSymLink())
            QFile::remove(path);
        const QByteArray entry = it.value();
        // For "file:644:…" the mode text is "644", which is parsed in base 8 and given to chmod as
        // 0644.
        const qsizetype colon = entry.indexOf(':', 5);
        writeFile(path, entry.mid(colon + 1));
        ::chmod(QFile::encodeName(path).constData(), entry.mid(5, colon - 5).toUInt(nullptr, 8));
    }
    const Snapshot after = snapshot();
    // A sandbox that still differs after the rewrite would leak into later inputs, so the
    // remaining differences are printed and the process aborts.
    if (after != m_pristine) {
        std::fprintf(stderr, "The program folder could not be restored: %s\n",
                     qPrintable(snapshotDifferences(m_pristine, after).join(QStringLiteral(", "))));
        std::abort();
    }
}
