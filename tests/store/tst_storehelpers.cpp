/*
 * Checks the small store helpers on their own: how textToBool and toTextList read stored values,
 * which names isSafeBaseName accepts, and how replaceFileWithCopy swaps a file's content. The
 * conversion and name checks are data-driven: a _data slot fills rows that the slot of the same
 * name fetches and compares. Each replacement test works in its own QTemporaryDir. It seeds files
 * with writeFile and reads results back with readFile, so nothing outside that directory is
 * touched and the directory goes when the test ends.
 */
#include "store/filereplace.h"
#include "store/inivalue.h"
#include "store/safename.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

class TstStoreHelpers : public QObject
{
    Q_OBJECT

private slots:
    void textToBool_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("expected");
        // Any non-empty text counts as true except "0" and "false" in any letter case. An empty
        // string and an absent value are false.
        QTest::newRow("true") << QVariant(QStringLiteral("true")) << true;
        QTest::newRow("any text") << QVariant(QStringLiteral("yes")) << true;
        QTest::newRow("1") << QVariant(QStringLiteral("1")) << true;
        QTest::newRow("empty") << QVariant(QString()) << false;
        QTest::newRow("0") << QVariant(QStringLiteral("0")) << false;
        QTest::newRow("FaLsE") << QVariant(QStringLiteral("FaLsE")) << false;
        QTest::newRow("absent") << QVariant() << false;
    }
    void textToBool()
    {
        QFETCH(QVariant, value);
        QFETCH(bool, expected);
        QCOMPARE(::textToBool(value), expected);
    }

    void toTextList_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QVariantList>("expected");
        // Only a QStringList or a QVariantList is taken as a list, and its items come back as
        // text, so 1 and 2 become "1" and "2". A comma inside plain text is not split, and other
        // values give an empty list.
        QTest::newRow("text list")
            << QVariant(QStringList{QStringLiteral("1"), QStringLiteral("a")})
            << QVariantList{QStringLiteral("1"), QStringLiteral("a")};
        QTest::newRow("variant list") << QVariant(QVariantList{1, 2})
                                      << QVariantList{QStringLiteral("1"), QStringLiteral("2")};
        QTest::newRow("plain text") << QVariant(QStringLiteral("1, 2")) << QVariantList{};
        QTest::newRow("number") << QVariant(0) << QVariantList{};
        QTest::newRow("absent") << QVariant() << QVariantList{};
    }
    void toTextList()
    {
        QFETCH(QVariant, value);
        QFETCH(QVariantList, expected);
        QCOMPARE(::toTextList(value), expected);
    }

    void safeBaseName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("safe");
        QTest::newRow("plain") << QStringLiteral("Macro_0") << true;
        QTest::newRow("chinese and blanks") << QStringLiteral("宏 一") << true;
        // A dot is refused only where the whole name is "." or ".."; inside a word or in front of
        // one it passes.
        QTest::newRow("dots inside a word") << QStringLiteral("v1.2") << true;
        // Names that are file names here and stay in the folder.
        QTest::newRow("two dots inside") << QStringLiteral("a..b") << true;
        QTest::newRow("leading dots") << QStringLiteral("..hidden") << true;
#ifdef Q_OS_WIN
        QTest::newRow("backslash") << QStringLiteral("a\\b") << false;
#else
        QTest::newRow("backslash") << QStringLiteral("a\\b") << true;
#endif
        // The limit counts bytes: kMaxBaseNameBytes ASCII letters pass and one more fails.
        QTest::newRow("longest") << QString(kMaxBaseNameBytes, QLatin1Char('m')) << true;
        QTest::newRow("201 bytes") << QString(201, QLatin1Char('m')) << true;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("slash") << QStringLiteral("a/b") << false;
        QTest::newRow("parent") << QStringLiteral("..") << false;
        QTest::newRow("dot") << QStringLiteral(".") << false;
        QTest::newRow("climbing") << QStringLiteral("../../etc/passwd") << false;
        QTest::newRow("newline") << QStringLiteral("a\nb") << false;
        QTest::newRow("nul") << QString(QStringLiteral("a") + QChar(0) + QStringLiteral("b"))
                             << false;
        QTest::newRow("too long") << QString(kMaxBaseNameBytes + 1, QLatin1Char('m')) << false;
        // A hundred characters of three UTF-8 bytes each make 300 bytes, which is over the limit
        // even though a hundred ASCII letters would pass.
        QTest::newRow("too long in UTF-8") << QString(100, QChar(0x5b8f)) << false;
    }
    void safeBaseName()
    {
        QFETCH(QString, name);
        QFETCH(bool, safe);
        QCOMPARE(isSafeBaseName(name, "Test"), safe);
    }

    void replaceCopiesAndLeavesNoTemporaryFile()
    {
        QTemporaryDir dir;
        const QString src = dir.filePath(QStringLiteral("src"));
        const QString dst = dir.filePath(QStringLiteral("dst"));
        // The 100000-byte source is longer than the old target and differs from it, so the whole
        // file has to be rewritten for the comparison below to hold.
        writeFile(src, QByteArray(100000, 'n'));
        writeFile(dst, "old content that is longer than nothing");
        QVERIFY(replaceFileWithCopy(src, dst));
        QCOMPARE(readFile(dst), QByteArray(100000, 'n'));
        // Only dst and src may remain, so any temporary file the replacement wrote beside the
        // target must be gone.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files),
                 (QStringList{QStringLiteral("dst"), QStringLiteral("src")}));
    }

    void replaceWithMissingSourceKeepsTarget()
    {
        QTemporaryDir dir;
        const QString dst = dir.filePath(QStringLiteral("dst"));
        writeFile(dst, "keep me");
        QVERIFY(!replaceFileWithCopy(dir.filePath(QStringLiteral("absent")), dst));
        QCOMPARE(readFile(dst), QByteArray("keep me"));
    }

    void replaceRefusesAnOversizedSource()
    {
        QTemporaryDir dir;
        const QString src = dir.filePath(QStringLiteral("huge"));
        const QString dst = dir.filePath(QStringLiteral("dst"));
        {
            QFile f(src);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // resize extends the empty file to one byte past kMaxSettingsFileBytes without writing
            // the bytes. The inner scope closes the file before the copy.
            QVERIFY(f.resize(kMaxSettingsFileBytes + 1));
        }
        writeFile(dst, "keep me");
        QVERIFY(!replaceFileWithCopy(src, dst));
        QCOMPARE(readFile(dst), QByteArray("keep me"));
    }

    void replaceIntoAMissingFolderCreatesIt()
    {
        QTemporaryDir dir;
        const QString src = dir.filePath(QStringLiteral("src"));
        const QString dst = dir.filePath(QStringLiteral("sub/dst"));
        writeFile(src, "x");
        QVERIFY(replaceFileWithCopy(src, dst));
        QCOMPARE(readFile(dst), QByteArray("x"));
    }

    void replacedSameSizeFileReadsAnew()
    {
        // Settings readers cache a file by size and modification time: a
        // replacement must move the time forward even when the clock has not.
        QTemporaryDir dir;
        const QString src = dir.filePath(QStringLiteral("src.ini"));
        const QString dst = dir.filePath(QStringLiteral("dst.ini"));
        // Both files are eight bytes long, so only the modification time can tell a reader that
        // the content changed.
        writeFile(src, "[a]\nb=2\n");
        writeFile(dst, "[a]\nb=1\n");
        // With the target set an hour ahead, the check below passes only if the replacement moves
        // the time past the old value, not merely to the current clock.
        const QDateTime later = QDateTime::currentDateTime().addSecs(3600);
        {
            QFile f(dst);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(later, QFileDevice::FileModificationTime));
        }
        // Reads the old value first so that the old size and time have been seen before the swap.
        QCOMPARE(QSettings(dst, QSettings::IniFormat).value("a/b").toString(), QStringLiteral("1"));
        QVERIFY(replaceFileWithCopy(src, dst));
        QVERIFY(QFileInfo(dst).lastModified() > later);
        QCOMPARE(QSettings(dst, QSettings::IniFormat).value("a/b").toString(), QStringLiteral("2"));
    }

private:
    static void writeFile(const QString &path, const QByteArray &data)
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The file closes when f goes out of scope, which flushes the data before the test reads
        // it.
        f.write(data);
    }
    static QByteArray readFile(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

QTEST_GUILESS_MAIN(TstStoreHelpers)
#include "tst_storehelpers.moc"
