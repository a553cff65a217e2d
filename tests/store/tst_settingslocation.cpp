// Where the settings live: beside the program when it can write there,
// otherwise in a per-user copy of the shipped modules/ that is made on the
// first start, completed with files a later version ships, and never
// overwrites what the user has.
#include "store/settingslocation.h"
#include "storefixture.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <QTest>

namespace {

// The shipped data the way it is installed: settings, gun presets,
// languages and the tray icon.
void copyShippedData(const QString &to)
{
    // The source modules folder is joined by plain concatenation, so it must end with a slash.
    const QString from = QStringLiteral(Q718_SOURCE_DIR "/modules/");
    // Only the files at the top of each data folder are copied; subfolders are not followed and
    // copy failures are ignored.
    for (const char *sub : {"setting", "gun", "i18n"}) {
        const QString dir = QLatin1String(sub);
        QDir().mkpath(to + QLatin1Char('/') + dir);
        const QStringList files = QDir(from + dir).entryList(QDir::Files);
        for (const QString &f : files)
            QFile::copy(from + dir + QLatin1Char('/') + f, to + QLatin1Char('/') + dir + '/' + f);
    }
    QDir().mkpath(to + QStringLiteral("/img"));
    QFile::copy(from + QStringLiteral("img/logo.ico"), to + QStringLiteral("/img/logo.ico"));
}

// Every file below dir with its content, to see a tree unchanged or two
// trees equal.
QMap<QString, QByteArray> snapshot(const QString &dir)
{
    QMap<QString, QByteArray> files;
    // Hidden files count too, so a dot-file left behind, such as a probe, would make two snapshots
    // differ.
    QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        // Keys are relative to dir, so snapshots of two different trees can be compared; a file
        // that cannot be opened is recorded with a marker text, not skipped.
        files.insert(QDir(dir).relativeFilePath(path),
                     f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>"));
    }
    return files;
}

// Takes the write permission of a tree away and gives it back on
// destruction, so the temporary folder can be removed.
class ReadOnlyTree
{
public:
    explicit ReadOnlyTree(const QString &dir) : m_dir(dir) { setWritable(false); }
    ~ReadOnlyTree() { setWritable(true); }

    // Whether the permission bits bind this process: root writes anyway.
    bool bindsUs() const
    {
        // Creating the file is the test: if it opens, the bits did not stop this process, and the
        // probe is removed so later snapshots stay unchanged.
        QFile probe(m_dir + QStringLiteral("/probe"));
        if (!probe.open(QIODevice::WriteOnly))
            return true;
        probe.remove();
        return false;
    }

private:
    void setWritable(bool writable) const
    {
        // The top folder is included, so no new entry can be created directly inside it.
        QStringList paths{m_dir};
        QDirIterator it(m_dir, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            paths << it.next();
        // Taking write away clears it for owner, group and others, but giving it back restores
        // only the owner's, which is enough for the temporary folder to be removed.
        for (const QString &p : std::as_const(paths)) {
            QFile::Permissions perms = QFileInfo(p).permissions();
            const QFile::Permissions write = QFileDevice::WriteOwner | QFileDevice::WriteUser;
            QFile::setPermissions(
                p, writable ? perms | write
                            : perms & ~(write | QFileDevice::WriteGroup | QFileDevice::WriteOther));
        }
    }
    QString m_dir;
};

} // namespace

class TstSettingsLocation : public QObject
{
    Q_OBJECT

private slots:
    void whichFolder_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("expectedRoot");    // program, user
        QTest::addColumn<QString>("expectedShipped"); // none, beside, share

        // A writable modules folder beside the program keeps the settings there, and no shipped
        // copy is needed.
        QTest::newRow("writable modules/ beside the program (build tree)") << "beside"
                                                                           << "program"
                                                                           << "none";
        QTest::newRow("read-only modules/ beside the program (unpacked for all users)")
            << "beside read-only"
            << "user"
            << "beside";
        QTest::newRow("installed: data under share/, none beside the program") << "installed"
                                                                               << "user"
                                                                               << "share";
        // Even when share can be written, an installed layout still uses the per-user folder.
        QTest::newRow("installed and writable (root): still the per-user copy")
            << "installed writable"
            << "user"
            << "share";
        QTest::newRow("no data anywhere: the program's folder, as before") << "nothing"
                                                                           << "program"
                                                                           << "none";
    }

    void whichFolder()
    {
        QFETCH(QString, layout);
        QFETCH(QString, expectedRoot);
        QFETCH(QString, expectedShipped);

        // The temporary folder mimics a system layout: usr/bin for the program, usr/share for
        // installed data and config for the user's folder.
        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());
        const QString program = tmp.filePath(QStringLiteral("usr/bin"));
        const QString share = tmp.filePath(QStringLiteral("usr/share/q718-config/modules"));
        const QString user = tmp.filePath(QStringLiteral("config/q718-config"));
        QVERIFY(QDir().mkpath(program));
        // Declared after tmp, the guard is destroyed first, so permissions are back before
        // QTemporaryDir removes the tree.
        std::unique_ptr<ReadOnlyTree> readOnly;
        if (layout.startsWith(QLatin1String("beside")))
            copyShippedData(program + QStringLiteral("/modules"));
        if (layout.startsWith(QLatin1String("installed")))
            copyShippedData(share);
        if (layout == QLatin1String("beside read-only")) {
            readOnly = std::make_unique<ReadOnlyTree>(program + QStringLiteral("/modules"));
            // Root writes through read-only bits, so this row is skipped rather than giving a
            // false result.
            if (!readOnly->bindsUs())
                QSKIP("Permission bits do not stop this user (root) from writing");
        } else if (layout == QLatin1String("installed")) {
            // For the installed row the whole usr/share tree is made read-only, leaving only the
            // per-user folder writable.
            readOnly = std::make_unique<ReadOnlyTree>(tmp.filePath(QStringLiteral("usr/share")));
        }

        // root is where settings are kept, and shipped is the folder they are copied from, empty
        // when no copy is needed.
        const SettingsLocation where = chooseSettingsLocation(program, user);
        QCOMPARE(where.root, expectedRoot == QLatin1String("program") ? program : user);
        const QString shipped = expectedShipped == QLatin1String("beside")
                                    ? program + QStringLiteral("/modules")
                                : expectedShipped == QLatin1String("share") ? share
                                                                            : QString();
        QCOMPARE(where.shipped, shipped);
        // Deciding creates nothing: no per-user folder, no leftover probe.
        QVERIFY(!QFileInfo::exists(tmp.filePath(QStringLiteral("config"))));
        // The modules folder has files only in its subfolders, so any file at its top would be a
        // probe left behind by the decision.
        if (layout.startsWith(QLatin1String("beside")))
            QCOMPARE(
                QDir(program + QStringLiteral("/modules")).entryList(QDir::Files | QDir::Hidden),
                QStringList());
    }

    void perUserCopyIsMadeThenCompletedWithoutOverwriting()
    {
        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());
        const QString program = tmp.filePath(QStringLiteral("usr/bin"));
        const QString share = tmp.filePath(QStringLiteral("usr/share/q718-config/modules"));
        const QString user = tmp.filePath(QStringLiteral("config/q718-config"));
        const QString userModules = user + QStringLiteral("/modules");
        QVERIFY(QDir().mkpath(program));
        copyShippedData(share);

        // First start: the copy is made, whole, private, and the shipped
        // data is left as it was.
        QMap<QString, QByteArray> shipped = snapshot(share);
        QVERIFY(shipped.contains(QStringLiteral("setting/apConfig.bin")));
        {
            // Share is read-only only during the first call, which proves the copy reads it
            // without writing there; the scope gives the bits back before the snapshots.
            ReadOnlyTree readOnly(tmp.filePath(QStringLiteral("usr/share")));
            QCOMPARE(prepareSettingsRoot(program, user), user);
        }
        QCOMPARE(snapshot(share), shipped);
        QCOMPARE(snapshot(userModules), shipped);
        QDirIterator it(user, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo entry(it.next());
            // Every copied folder must be 0700 and every file 0600, so other users cannot read the
            // settings.
            QCOMPARE(StoreFixture::modeOf(entry.filePath()), entry.isDir() ? 0700u : 0600u);
        }
        // The user root is checked on its own, because the iterator lists only what lies below it.
        QCOMPARE(StoreFixture::modeOf(user), 0700u);

        // The user changes a profile; a later version ships a new language
        // and a new default for that profile.
        QFile changed(userModules + QStringLiteral("/setting/p1.bin"));
        QVERIFY(changed.open(QIODevice::WriteOnly | QIODevice::Truncate));
        changed.write("[mouse]\nreportRate=3\n");
        changed.close();
        // This snapshot, taken after the user's change, is what the second start must keep.
        const QMap<QString, QByteArray> usersBefore = snapshot(userModules);
        {
            // Appending to the shipped p1.bin gives it a newer default, which must not reach the
            // user's changed copy.
            QFile newer(share + QStringLiteral("/setting/p1.bin"));
            QVERIFY(newer.open(QIODevice::Append));
            newer.write("[new]\nkey=1\n");
            // A file the user never had is expected to be added.
            QFile added(share + QStringLiteral("/i18n/Deutsch.ini"));
            QVERIFY(added.open(QIODevice::WriteOnly));
            added.write("[other]\nsize=0\n");
        }
        shipped = snapshot(share);

        // The second start must keep usersBefore and add only Deutsch.ini, mode 0600, while share
        // stays unchanged.
        QCOMPARE(prepareSettingsRoot(program, user), user);
        QMap<QString, QByteArray> expected = usersBefore;
        expected.insert(QStringLiteral("i18n/Deutsch.ini"), "[other]\nsize=0\n");
        QCOMPARE(snapshot(userModules), expected);
        QCOMPARE(StoreFixture::modeOf(userModules + QStringLiteral("/i18n/Deutsch.ini")), 0600u);
        QCOMPARE(snapshot(share), shipped);
    }

    void perUserFolderThatCannotBeMadeIsReported_data()
    {
        QTest::addColumn<QString>("userRoot"); // relative to the temporary folder
        QTest::addColumn<QString>("message");

        // blocker is a plain file, so no folder can be made below it.
        QTest::newRow("a file where a folder of the path should be")
            << "blocker/q718-config"
            << "cannot create the per-user settings folder .*blocker.* is not a folder";
        // The user folder exists, but modules inside it is a file.
        QTest::newRow("a file named modules in the user's folder")
            << "config/q718-config"
            << "cannot create the per-user settings folder .*modules.* is not a folder";
        // An empty user root stands for having neither variable, and the message must name both.
        QTest::newRow("no home and no XDG_CONFIG_HOME") << ""
                                                        << "neither XDG_CONFIG_HOME nor HOME";
    }

    void perUserFolderThatCannotBeMadeIsReported()
    {
        QFETCH(QString, userRoot);
        QFETCH(QString, message);

        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());
        const QString program = tmp.filePath(QStringLiteral("usr/bin"));
        const QString share = tmp.filePath(QStringLiteral("usr/share/q718-config/modules"));
        QVERIFY(QDir().mkpath(program));
        copyShippedData(share);
        const QMap<QString, QByteArray> shipped = snapshot(share);
        // The files in the way, written by someone else; they stay as they are.
        QVERIFY(QFile(tmp.filePath(QStringLiteral("blocker"))).open(QIODevice::WriteOnly));
        QVERIFY(QDir().mkpath(tmp.filePath(QStringLiteral("config/q718-config"))));
        QVERIFY(QFile(tmp.filePath(QStringLiteral("config/q718-config/modules")))
                    .open(QIODevice::WriteOnly));

        // The pattern must match the logged reason, or the test fails.
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(message));
        // An empty row passes a null QString, the case where no user folder could be worked out.
        const QString root =
            prepareSettingsRoot(program, userRoot.isEmpty() ? QString() : tmp.filePath(userRoot));
        // The program goes on with the shipped settings, which it reads but
        // never writes.
        QCOMPARE(root, tmp.filePath(QStringLiteral("usr/share/q718-config")));
        QCOMPARE(snapshot(share), shipped);
        // The blocking files stay plain files, neither removed nor replaced.
        QVERIFY(QFileInfo(tmp.filePath(QStringLiteral("blocker"))).isFile());
        QVERIFY(QFileInfo(tmp.filePath(QStringLiteral("config/q718-config/modules"))).isFile());
    }

    void userFolderFollowsXdgRules_data()
    {
        QTest::addColumn<QString>("xdgConfigHome");
        QTest::addColumn<QString>("home");
        QTest::addColumn<QString>("expected");

        // An absolute XDG_CONFIG_HOME takes precedence over HOME.
        QTest::newRow("XDG_CONFIG_HOME set") << "/x/conf"
                                             << "/home/u"
                                             << "/x/conf/q718-config";
        QTest::newRow("unset: ~/.config") << ""
                                          << "/home/u"
                                          << "/home/u/.config/q718-config";
        // A relative XDG_CONFIG_HOME is not used, so HOME/.config is taken instead.
        QTest::newRow("relative XDG_CONFIG_HOME is ignored") << "conf"
                                                             << "/home/u"
                                                             << "/home/u/.config/q718-config";
        // The trailing slash is dropped, so no double slash appears, and HOME is not needed.
        QTest::newRow("trailing slash") << "/x/conf/"
                                        << ""
                                        << "/x/conf/q718-config";
        // With a relative XDG_CONFIG_HOME and no HOME, the result is an empty string.
        QTest::newRow("nothing usable") << "conf"
                                        << ""
                                        << "";
    }

    void userFolderFollowsXdgRules()
    {
        QFETCH(QString, xdgConfigHome);
        QFETCH(QString, home);
        QFETCH(QString, expected);
        // Both values are passed as arguments, so the rows need no changes to the process
        // environment.
        QCOMPARE(userSettingsRoot(xdgConfigHome, home), expected);
    }
};

QTEST_GUILESS_MAIN(TstSettingsLocation)
#include "tst_settingslocation.moc"
