/*
 * Checks copyDataWarningText, which takes an id, a count and a data pointer and returns either the
 * text to show or nothing. The rows expect a single accepted id, a count equal to the text's
 * length in bytes without its terminating NUL, and that NUL at exactly the counted position;
 * anything else yields no text.
 */
#include "platform/copydata.h"

#include <QTest>

class TestCopyData : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void warningText_data();
    void warningText();
};

void TestCopyData::warningText_data()
{
    QTest::addColumn<quintptr>("id");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<quint32>("count");
    QTest::addColumn<bool>("shown");

    // Built with an explicit length so that the terminating NUL is part of the array.
    const QByteArray hello("Hello\0", 6);
    const QByteArray chinese = QStringLiteral("警告").toUtf8() + '\0';
    QTest::newRow("count without NUL") << quintptr(9487) << hello << quint32(5) << true;
    QTest::newRow("count with NUL") << quintptr(9487) << hello << quint32(6) << false;
    QTest::newRow("other id") << quintptr(9488) << hello << quint32(5) << false;
    QTest::newRow("multi-byte UTF-8") << quintptr(9487) << chinese << quint32(6) << true;
    // The two characters take six bytes in UTF-8, so a count of 2 stops inside the text and is
    // refused.
    QTest::newRow("characters, not bytes") << quintptr(9487) << chinese << quint32(2) << false;
    QTest::newRow("empty text") << quintptr(9487) << QByteArray("\0", 1) << quint32(0) << true;
    // The count says 3 but no NUL follows within it: the text is longer than
    // claimed and must not be read beyond.
    QTest::newRow("no NUL behind the count")
        << quintptr(9487) << QByteArray("abcdef\0", 7) << quint32(3) << false;
}

void TestCopyData::warningText()
{
    QFETCH(quintptr, id);
    QFETCH(QByteArray, data);
    QFETCH(quint32, count);
    QFETCH(bool, shown);

    const std::optional<QString> text = copyDataWarningText(id, count, data.constData());
    QCOMPARE(text.has_value(), shown);
    if (shown)
        QCOMPARE(*text, QString::fromUtf8(data.constData()));
}

QTEST_GUILESS_MAIN(TestCopyData)
#include "tst_copydata.moc"
