#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QtGlobal>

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

    // Mode bits of a file (0600 for owner read and write only).
    static uint modeOf(const QString &path)
    {
        const QFileDevice::Permissions p = QFileInfo(path).permissions();
        uint mode = 0;
        if (p & QFileDevice::ReadOwner)
            mode |= 0400;
        if (p & QFileDevice::WriteOwner)
            mode |= 0200;
        if (p & QFileDevice::ExeOwner)
            mode |= 0100;
        if (p & QFileDevice::ReadGroup)
            mode |= 0040;
        if (p & QFileDevice::WriteGroup)
            mode |= 0020;
        if (p & QFileDevice::ExeGroup)
            mode |= 0010;
        if (p & QFileDevice::ReadOther)
            mode |= 0004;
        if (p & QFileDevice::WriteOther)
            mode |= 0002;
        if (p & QFileDevice::ExeOther)
            mode |= 0001;
        return mode;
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

// Every debug message while it lives, for tests that must see that a
// message is not printed.
class MessageLog
{
public:
    MessageLog()
    {
        s_lines.clear();
        s_previous = qInstallMessageHandler(&MessageLog::handle);
    }
    ~MessageLog() { qInstallMessageHandler(s_previous); }

    static QStringList lines() { return s_lines; }
    static bool contains(const QString &text)
    {
        for (const QString &l : std::as_const(s_lines)) {
            if (l.contains(text))
                return true;
        }
        return false;
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        s_lines << text;
        if (s_previous)
            s_previous(type, context, text);
    }
    static inline QStringList s_lines;
    static inline QtMessageHandler s_previous = nullptr;
};
