// libFuzzer target for the measurement log reader and the CSV tables it fills.
// The input is one setup byte and then the log's bytes:
//   byte 0   bits 0-5: the size of the pieces the bytes are fed in (0: all at
//            once), bit 6: the file name carries no date
// Whatever the bytes, the tables are RFC 4180 CSV of one width each, every
// time is ISO 8601, nothing is written for what is not a log, problems name
// lines of the input, and the pieces make no difference.
#include "recording/log_csv.h"
#include "recording/log_reader.h"

#include <QBuffer>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

using namespace vesk;

struct outcome {
    log_reader::verdict verdict;
    std::array<QByteArray, 4> tables; // records, comments, REC2, REC3
    bool operator==(const outcome& o) const { return verdict == o.verdict && tables == o.tables; }
};

void require(bool ok)
{
    if (!ok)
        std::abort();
}

outcome read(QByteArrayView log, const QString& name, qsizetype piece)
{
    std::array<QBuffer, 4> out;
    for (QBuffer& b : out)
        b.open(QIODevice::WriteOnly);
    log_csv csv({&out[0], &out[1], &out[2], &out[3]});
    log_reader reader(name, csv);
    for (qsizetype at = 0; at < log.size(); at += piece)
        reader.feed(QByteArrayView(log.data() + at, std::min(piece, log.size() - at)));
    reader.finish();

    qint64 lines = 1;
    for (const char c : log)
        lines += c == '\n';
    require(reader.problems().size() <= log_reader::kKeptProblems);
    require(qint64(reader.problems().size()) <= reader.problem_count());
    for (const log_problem& p : reader.problems())
        require(p.line >= 0 && p.line <= lines && !p.text.isEmpty());
    require(reader.result() == log_reader::verdict::log || reader.problem_count() > 0);

    outcome o{reader.result(), {}};
    for (std::size_t i = 0; i < out.size(); ++i)
        o.tables[i] = out[i].data();
    return o;
}

// The rows of an RFC 4180 table, each of `width` fields, the first a title
// "time" and the others beginning with an ISO 8601 time. False when malformed.
bool table(const QByteArray& csv, int width)
{
    static const QRegularExpression iso(QStringLiteral("^\\d{4,}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d$"));
    if (QString::fromUtf8(csv).toUtf8() != csv || !csv.endsWith("\r\n"))
        return false;
    qsizetype i = 0;
    bool title = true;
    while (i < csv.size()) {
        int fields = 0;
        QByteArray first;
        for (;;) {
            const qsizetype from = i;
            if (csv[i] == '"') {
                for (++i;; ++i) {
                    if (i >= csv.size())
                        return false;
                    if (csv[i] == '"' && i + 1 < csv.size() && csv[i + 1] == '"')
                        ++i;
                    else if (csv[i] == '"')
                        break;
                }
                ++i;
            } else {
                for (; i < csv.size() && csv[i] != ',' && csv[i] != '\r'; ++i)
                    if (csv[i] == '"' || csv[i] == '\n')
                        return false;
            }
            if (fields++ == 0)
                first = csv.mid(from, i - from);
            if (i < csv.size() && csv[i] == ',') {
                ++i;
                continue;
            }
            if (csv.mid(i, 2) != "\r\n")
                return false;
            i += 2;
            break;
        }
        if (fields != width)
            return false;
        if (title ? first != "time" : !iso.match(QString::fromLatin1(first)).hasMatch())
            return false;
        title = false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const QByteArrayView log(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
    const qsizetype piece = data[0] & 63;
    const QString name = (data[0] & 64) ? QStringLiteral("engine.xlg") : QStringLiteral("20261215Ov_Engine.xlg");

    const outcome whole = read(log, name, std::max<qsizetype>(log.size(), 1));
    if (piece > 0)
        require(read(log, name, piece) == whole);

    if (whole.verdict != log_reader::verdict::log) {
        for (const QByteArray& t : whole.tables)
            require(t.isEmpty());
        return 0;
    }
    require(table(whole.tables[0], 1 + int(log_format::kMeasurementTypes.size())));
    require(table(whole.tables[1], 3));
    require(table(whole.tables[2], 1 + kProfileSamples));
    require(table(whole.tables[3], 1 + kProfileSamples));
    return 0;
}
