#pragma once

// What the fuzz targets share: set-up, invariant checks, a reader of the
// fuzz bytes and a temporary program folder that goes back to its first state
// after every input.
//
// Every target defines LLVMFuzzerTestOneInput. libFuzzer calls it with
// generated inputs in the fuzz build; replaymain.cpp calls it with the stored
// corpus and regressions in the normal test suite. A target states what must
// hold with FUZZ_CHECK: a failed check aborts, which both count as a failure
// (libFuzzer also keeps the input that did it).

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

// Creates the application object and silences the debug channel (the readers
// say a lot about bad input, which would slow fuzzing down); with
// Q718_FUZZ_VERBOSE=1 in the environment the messages are kept. Call it first
// in every input; only the first call does anything.
void fuzzSetUp();

[[noreturn]] void fuzzFail(const char *file, int line, const char *condition, const QString &what);

#define FUZZ_CHECK(condition, what)                                                                \
    do {                                                                                           \
        if (!(condition))                                                                          \
            fuzzFail(__FILE__, __LINE__, #condition, (what));                                      \
    } while (false)

// Takes the fuzz bytes from the front, in order. Past the end it gives zeros
// and empty arrays, so a target can read what it needs without checking.
class ByteReader
{
public:
    ByteReader(const uint8_t *data, size_t size)
        : m_data(reinterpret_cast<const char *>(data)), m_size(size)
    {
    }

    bool atEnd() const { return m_pos >= m_size; }
    size_t remaining() const { return m_size - m_pos; }
    uint8_t byte() { return atEnd() ? 0 : static_cast<uint8_t>(m_data[m_pos++]); }
    // Up to n bytes (fewer at the end).
    QByteArray bytes(size_t n);
    // Everything not read yet.
    QByteArray rest() { return bytes(remaining()); }

private:
    const char *m_data;
    size_t m_size;
    size_t m_pos = 0;
};

// Every file and folder below a folder: relative path -> mode and content
// (folders and symbolic links get a marker instead). Two equal snapshots
// mean nothing below the folder was created, removed or changed.
using Snapshot = QMap<QString, QByteArray>;
Snapshot takeSnapshot(const QString &folder);
// The paths where two snapshots differ, for failure messages.
QStringList snapshotDifferences(const Snapshot &before, const Snapshot &after);

// A sandbox made once per process:
//   <sandbox>/program/modules/  a copy of the shipped setting/, gun/ and
//                               i18n/ data, and an empty macro/
//   <sandbox>/import/           files the user picks for an import
//   <sandbox>/tmp/              the temporary folder ($TMPDIR points here)
// Nothing may appear or change outside program/modules/ (the store's
// temporary files must be gone when a call returns), and restore() brings
// everything back to the first state cheaply, rewriting only what changed.
//
// The toolkit keeps settings files it has read and reads one again only when
// its size or modification time changed; every file written here gets a
// modification time of its own, so no input ever sees an earlier input's
// content.
class FuzzSandbox
{
public:
    static FuzzSandbox &instance();

    QString sandbox() const { return m_dir.path(); }
    // The program folder the store is given (it holds modules/).
    QString root() const { return sandbox() + QStringLiteral("/program"); }
    // A path below program/modules/.
    QString modules(const QString &relative) const
    {
        return root() + QStringLiteral("/modules/") + relative;
    }
    QString importFile(const QString &name) const
    {
        return sandbox() + QStringLiteral("/import/") + name;
    }

    // Writes a file (relative to the sandbox: "program/modules/...",
    // "import/...").
    void put(const QString &relative, const QByteArray &content);
    // Shorthand for a file below program/modules/.
    void putModule(const QString &relative, const QByteArray &content)
    {
        put(QStringLiteral("program/modules/") + relative, content);
    }

    // The whole sandbox as it is now.
    Snapshot snapshot() const { return takeSnapshot(sandbox()); }
    // The state after construction.
    const Snapshot &pristine() const { return m_pristine; }
    // Checks that nothing outside program/modules/ differs from the first
    // state: no file left in tmp/, the import files unchanged.
    void checkNothingWrittenOutside(const Snapshot &now, const Snapshot &expected) const;
    void restore();

private:
    FuzzSandbox();
    void writeFile(const QString &path, const QByteArray &content);

    QTemporaryDir m_dir;
    QTemporaryDir m_runtime;
    Snapshot m_pristine;
};

// The part of a snapshot below program/modules/.
Snapshot modulesPart(const Snapshot &all);

// The content a snapshot holds for a file, without its mode.
QByteArray snapshotContent(const Snapshot &snapshot, const QString &relative);
