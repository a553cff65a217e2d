#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

// A temporary program directory holding a copy of the shipped modules/
// data, so every test starts from the installation a user gets.
class StoreFixture
{
public:
    StoreFixture()
    {
        const QString from = QStringLiteral(Q718_SOURCE_DIR "/modules");
        for (const char *sub : {"setting", "gun", "i18n"})
            copyDir(from + QLatin1Char('/') + QLatin1String(sub),
                    m_dir.path() + QStringLiteral("/modules/") + QLatin1String(sub));
    }

    bool isValid() const { return m_dir.isValid(); }
    QString root() const { return m_dir.path(); }
    QString path(const QString &relative) const
    {
        return m_dir.path() + QStringLiteral("/modules/") + relative;
    }

    QByteArray read(const QString &relative) const
    {
        QFile f(path(relative));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    void write(const QString &relative, const QByteArray &content) const
    {
        QDir().mkpath(QFileInfo(path(relative)).absolutePath());
        QFile f(path(relative));
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(content);
    }

private:
    static void copyDir(const QString &from, const QString &to)
    {
        QDir().mkpath(to);
        const QStringList files = QDir(from).entryList(QDir::Files);
        for (const QString &f : files)
            QFile::copy(from + QLatin1Char('/') + f, to + QLatin1Char('/') + f);
    }

    QTemporaryDir m_dir;
};
