#pragma once

#include "tests/support/programfolder.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// A temporary program directory holding a copy of the shipped modules/
// data, so every test starts from the installation a user gets.
class StoreFixture : public ProgramFolder
{
public:
    // A file below modules/ ("setting/p1.bin").
    QString path(const QString &relative) const
    {
        return filePath(QStringLiteral("modules/") + relative);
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
