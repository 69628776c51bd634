/*
 * Converts log files into CSV files. The inputs are expanded into a list of logs with duplicates
 * removed, and each log gets its output paths. A log is converted only when none of its outputs is
 * an input, an output of another log of this run or, without force, an existing file. Each
 * conversion streams the log in 64 KiB chunks through log_reader into log_csv, which writes two or
 * four QSaveFile outputs. These are committed only when the reader judges the input a log. Every
 * problem is reported through tell, and the results say whether everything succeeded.
 */
#include "recording/log_conversion.h"

#include "recording/log_csv.h"
#include "recording/log_format.h"
#include "recording/log_reader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>

#include <algorithm>
#include <memory>
#include <vector>

namespace vesk {

namespace {

constexpr qint64 kChunkBytes = 64 * 1024;

struct log_input {
    QString shown; // as the user named it, for the messages
    QString path;
};

bool log_name(const QString& name) { return name.endsWith(QLatin1String(log_format::kExtension), Qt::CaseInsensitive); }

// The path a file is known by: through its links where it exists.
QString identity(const QString& path)
{
    // canonicalFilePath is empty for a path that does not exist, so outputs not made yet are
    // compared by their cleaned absolute path.
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

// A folder expands to its files with the log extension, sorted by name, and a file counts once by
// identity, under the name it first came with. An empty folder or a missing path reports and
// clears ok, but the other inputs are still gathered.
std::vector<log_input> logs_of(const QStringList& inputs, const std::function<void(const QString&)>& tell, bool& ok)
{
    std::vector<log_input> logs;
    QSet<QString> seen;
    auto add = [&](const QString& shown, const QString& path) {
        if (!seen.contains(identity(path))) {
            seen.insert(identity(path));
            logs.push_back({shown, path});
        }
    };
    for (const QString& input : inputs) {
        const QFileInfo info(input);
        if (info.isDir()) {
            QStringList names = QDir(input).entryList(QDir::Files);
            names.erase(std::remove_if(names.begin(), names.end(), [](const QString& n) { return !log_name(n); }),
                        names.end());
            std::sort(names.begin(), names.end());
            if (names.isEmpty()) {
                tell(input + QStringLiteral(": no %1 files in this folder").arg(QLatin1String(log_format::kExtension)));
                ok = false;
            }
            for (const QString& name : names)
                add(QDir(input).filePath(name), QDir(input).filePath(name));
        } else if (info.exists()) {
            add(input, input);
        } else {
            tell(input + QStringLiteral(": no such file or folder"));
            ok = false;
        }
    }
    return logs;
}

bool convert(const log_input& log, const QStringList& outputs, const conversion_options& options,
             const std::function<void(const QString&)>& tell)
{
    QFile in(log.path);
    if (!in.open(QIODevice::ReadOnly)) {
        tell(log.shown + QStringLiteral(": ") + in.errorString());
        return false;
    }
    std::vector<std::unique_ptr<QSaveFile>> files;
    for (const QString& out : outputs) {
        files.push_back(std::make_unique<QSaveFile>(out));
        if (!files.back()->open(QIODevice::WriteOnly)) {
            tell(out + QStringLiteral(": ") + files.back()->errorString());
            return false;
        }
    }
    // The sinks follow csv_files' order: main, comments, then rec2 and rec3 only with profiles;
    // without profiles the last two are null.
    log_csv csv({files[0].get(), files[1].get(), options.profiles ? files[2].get() : nullptr,
                 options.profiles ? files[3].get() : nullptr});
    log_reader reader(log.path, csv);
    bool ok = true;
    QByteArray chunk(kChunkBytes, Qt::Uninitialized);
    for (;;) {
        const qint64 n = in.read(chunk.data(), chunk.size());
        // A read error is reported and ends the loop like an end of file; finish still runs on
        // what was fed.
        if (n < 0) {
            tell(log.shown + QStringLiteral(": cannot read further: ") + in.errorString());
            ok = false;
        }
        if (n <= 0)
            break;
        reader.feed(QByteArrayView(chunk.constData(), n));
    }
    reader.finish();

    for (const log_problem& p : reader.problems())
        tell(log.shown + u':' + (p.line > 0 ? QString::number(p.line) + u':' : QString()) + u' ' + p.text);
    // problems() holds only part of what was counted, and the rest is reported as a number.
    const qint64 untold = reader.problem_count() - qint64(reader.problems().size());
    if (untold > 0)
        tell(log.shown + QStringLiteral(": %1 more problems").arg(untold));
    // A QSaveFile destroyed without commit leaves no output behind.
    if (reader.result() != log_reader::verdict::log)
        return false; // the files are dropped unwritten
    // Problems make the result false, yet the files are still committed.
    ok = ok && reader.problem_count() == 0;
    for (const auto& f : files) {
        if (!f->commit()) {
            tell(f->fileName() + QStringLiteral(": cannot write: ") + f->errorString());
            ok = false;
        }
    }
    return ok;
}

} // namespace

QStringList csv_files(const QString& log, const conversion_options& options)
{
    QString name = QFileInfo(log).fileName();
    if (log_name(name))
        name.chop(qsizetype(qstrlen(log_format::kExtension)));
    const QString folder = options.output_dir.isEmpty() ? QFileInfo(log).path() : options.output_dir;
    // With no output folder, a log "data/x" plus the extension gives "data/x.csv" and
    // "data/x.comments.csv"; a folder of "." gives bare names without a "./" prefix.
    const QString base = folder == QLatin1String(".") ? name : QDir(folder).filePath(name);
    QStringList files{base + QStringLiteral(".csv"), base + QStringLiteral(".comments.csv")};
    if (options.profiles)
        files << base + QStringLiteral(".rec2.csv") << base + QStringLiteral(".rec3.csv");
    return files;
}

bool convert_logs(const QStringList& inputs, const conversion_options& options,
                  const std::function<void(const QString&)>& tell)
{
    bool ok = true;
    const std::vector<log_input> logs = logs_of(inputs, tell, ok);
    // The output folder is made before any log is checked, and a failure here ends the run with
    // nothing converted.
    if (!options.output_dir.isEmpty() && !QDir().mkpath(options.output_dir)) {
        tell(options.output_dir + QStringLiteral(": cannot make this folder"));
        return false;
    }

    // All input identities are gathered first, so no output can replace a log that is converted
    // later in the loop either.
    QSet<QString> inputs_seen;
    for (const log_input& log : logs)
        inputs_seen.insert(identity(log.path));
    QSet<QString> planned;
    for (const log_input& log : logs) {
        const QStringList outputs = csv_files(log.path, options);
        QString refusal;
        for (const QString& out : outputs) {
            const QString id = identity(out);
            // The first refusal found is the one reported.
            if (inputs_seen.contains(id))
                refusal = out + QStringLiteral(" would replace an input");
            else if (planned.contains(id))
                refusal = out + QStringLiteral(" is made from another log of this run");
            else if (!options.force && QFileInfo(out).exists())
                refusal = out + QStringLiteral(" exists (--force replaces it)");
            if (!refusal.isEmpty())
                break;
        }
        if (!refusal.isEmpty()) {
            tell(log.shown + QStringLiteral(": not converted: ") + refusal);
            ok = false;
            continue;
        }
        // Outputs are reserved only for a log that was accepted.
        for (const QString& out : outputs)
            planned.insert(identity(out));
        // convert is called before the && so that each later log is still converted after a
        // failure.
        ok = convert(log, outputs, options, tell) && ok;
    }
    return ok;
}

} // namespace vesk
