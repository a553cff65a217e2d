// Runs a fuzz target on stored inputs, one after the other, in the normal
// test suite: without arguments on the target's seed corpus and its
// regressions (inputs that once failed) in the source tree, otherwise on the
// files and folders given, as a libFuzzer binary does. An input that breaks
// an invariant aborts the run; the input's name is printed before it runs.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

namespace {

// The files of a folder (not its hidden ones, such as .gitkeep), or the file.
QStringList inputsOf(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isDir())
        return {path};
    QStringList out;
    const QStringList names = QDir(path).entryList(QDir::Files, QDir::Name);
    for (const QString &name : names)
        out << path + QLatin1Char('/') + name;
    return out;
}

} // namespace

int main(int argc, char **argv)
{
    QStringList paths;
    for (int i = 1; i < argc; ++i)
        paths << QFile::decodeName(argv[i]);
    if (paths.isEmpty()) {
        const QString base = QStringLiteral(Q718_SOURCE_DIR "/tests/fuzz/");
        paths << base + QStringLiteral("corpus/" Q718_FUZZ_TARGET)
              << base + QStringLiteral("regressions/" Q718_FUZZ_TARGET);
    }

    QStringList inputs;
    for (const QString &p : std::as_const(paths)) {
        if (!QFileInfo::exists(p)) {
            std::fprintf(stderr, "%s: no such file or folder\n", qPrintable(p));
            return 1;
        }
        inputs += inputsOf(p);
    }
    if (inputs.isEmpty()) {
        std::fprintf(stderr, "No inputs to replay in %s\n", qPrintable(paths.join(", ")));
        return 1;
    }

    for (const QString &input : std::as_const(inputs)) {
        QFile f(input);
        if (!f.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "%s: cannot read\n", qPrintable(input));
            return 1;
        }
        const QByteArray bytes = f.readAll();
        std::fprintf(stderr, "%s (%lld bytes)\n", qPrintable(input), qint64(bytes.size()));
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(bytes.constData()),
                               static_cast<size_t>(bytes.size()));
    }
    std::fprintf(stderr, "%lld inputs replayed, every invariant held\n", qint64(inputs.size()));
    return 0;
}
