/*
 * Turns the simulator's command line into a sim_options value, or into the answer that ends the
 * program before it runs. parse_command_line declares every option on a QCommandLineParser and
 * lets vesk::parse_standard_options handle help, version and parse errors. Only then does it check
 * each value in turn, stopping at the first bad one with a usage error that names that option. A
 * few settings are derived from the checked values: the absolute device path, the firing order,
 * the inhibit time left and the rated speed.
 */
#include "sim_options.h"

#include "core/program_version.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>

namespace sim {

namespace {

bool to_int(const QString& text, int base, int lo, int hi, int& out)
{
    bool ok = false;
    const int v = text.toInt(&ok, base);
    if (!ok || v < lo || v > hi)
        return false;
    out = v;
    return true;
}

} // namespace

command_line parse_command_line(const QStringList& arguments)
{
    // The program's file name, used in the help text and in usage errors; an empty argument list
    // falls back to the fixed name.
    const QString name = arguments.isEmpty() ? QStringLiteral("evaluator-sim") : QFileInfo(arguments[0]).fileName();
    QCommandLineParser p;
    // %1 is replaced with the program name, so the example command in the help matches how the
    // program was called.
    p.setApplicationDescription(
        QStringLiteral("Acts as an Evaluator on a serial device: writes ident, value, parameter, profile and status\n"
                       "frames with their checksums at the pace of a 38400-baud line, and prints every line it\n"
                       "receives (RX, with <CR> and <LF> shown). Runs until killed, for --duration or for --count.\n"
                       "Like a real line, it sends whether or not anybody listens: what the other side does not\n"
                       "take is dropped. Try it on a pseudo-terminal of its own, linked as COM3 of the logger:\n"
                       "  %1 --pty ports/COM3")
            .arg(name));
    // Declared by hand rather than with addHelpOption, and passed to parse_standard_options, which
    // decides what help and version print.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and end."));
    const QCommandLineOption version(QStringLiteral("version"), QStringLiteral("Show the version and end."));
    p.addOptions({help, version});
    p.addPositionalArgument(QStringLiteral("device"),
                            QStringLiteral("The serial device to write to; with --pty the link to make."));
    const QCommandLineOption pty(
        QStringLiteral("pty"), QStringLiteral("Make a pseudo-terminal and link <device> to its far end, for the logger "
                                              "to open; output is dropped while that end is not open."));
    const QCommandLineOption duration({QStringLiteral("d"), QStringLiteral("duration")},
                                      QStringLiteral("Stop after <seconds>."), QStringLiteral("seconds"));
    const QCommandLineOption count({QStringLiteral("n"), QStringLiteral("count")},
                                   QStringLiteral("Stop after <frames> frames."), QStringLiteral("frames"));
    const QCommandLineOption rate(QStringLiteral("rate"),
                                  QStringLiteral("Characters per second (default 3840, a full 38400-baud line)."),
                                  QStringLiteral("chars"), QStringLiteral("3840"));
    const QCommandLineOption chunk(QStringLiteral("chunk"),
                                   QStringLiteral("Write at most <bytes> at a time, splitting frames."),
                                   QStringLiteral("bytes"), QStringLiteral("0"));
    const QCommandLineOption tick(
        QStringLiteral("tick"),
        QStringLiteral("Milliseconds between two writes (default 10); each writes what is due."), QStringLiteral("ms"),
        QStringLiteral("10"));
    const QCommandLineOption frames(
        QStringLiteral("frames"),
        QStringLiteral("Frame kinds to send, comma-separated: ident,param,status,value,profile (default all)."),
        QStringLiteral("list"));
    const QCommandLineOption value_form(QStringLiteral("value"), QStringLiteral("Value frames short or long."),
                                        QStringLiteral("short|long"), QStringLiteral("long"));
    const QCommandLineOption status_form(QStringLiteral("status"), QStringLiteral("Status frames short or long."),
                                         QStringLiteral("short|long"), QStringLiteral("long"));
    const QCommandLineOption param_length(
        QStringLiteral("param-length"), QStringLiteral("Parameter frame length: 183, 191, 215, 227, 235, 247 or 251."),
        QStringLiteral("chars"), QStringLiteral("251"));
    const QCommandLineOption values(QStringLiteral("values-per-cycle"),
                                    QStringLiteral("Value frames between two status frames (default 4)."),
                                    QStringLiteral("n"), QStringLiteral("4"));
    const QCommandLineOption engine(QStringLiteral("engine"), QStringLiteral("4 (four-stroke) or 2 (two-stroke)."),
                                    QStringLiteral("strokes"), QStringLiteral("4"));
    const QCommandLineOption cylinders(QStringLiteral("cylinders"), QStringLiteral("Number of cylinders, 1..24."),
                                       QStringLiteral("n"), QStringLiteral("6"));
    const QCommandLineOption layout(QStringLiteral("layout"), QStringLiteral("Cylinder arrangement: inline or v."),
                                    QStringLiteral("inline|v"), QStringLiteral("inline"));
    const QCommandLineOption firing(
        QStringLiteral("firing-order"),
        QStringLiteral("Firing order codes, comma-separated (V engines: 101.. bank A, 201.. bank B)."),
        QStringLiteral("list"));
    const QCommandLineOption speed(QStringLiteral("speed"), QStringLiteral("Engine speed and rated speed in rpm."),
                                   QStringLiteral("rpm"), QStringLiteral("750"));
    const QCommandLineOption overspeed(QStringLiteral("overspeed"), QStringLiteral("Overspeed limit in rpm."),
                                       QStringLiteral("rpm"), QStringLiteral("900"));
    const QCommandLineOption tsignal(QStringLiteral("tsignal"), QStringLiteral("Thermosignal in % (default 20)."),
                                     QStringLiteral("percent"), QStringLiteral("20"));
    const QCommandLineOption alarm(QStringLiteral("alarm-word"), QStringLiteral("Alarm word, hex."),
                                   QStringLiteral("hex"), QStringLiteral("0"));
    const QCommandLineOption errorw(QStringLiteral("error-word"), QStringLiteral("Error word, hex."),
                                    QStringLiteral("hex"), QStringLiteral("0"));
    const QCommandLineOption inhibit(
        QStringLiteral("inhibit"),
        QStringLiteral("Alarm-inhibit state (0 off, 1 running); the restart command sets 1."), QStringLiteral("state"),
        QStringLiteral("0"));
    const QCommandLineOption inhibit_time(QStringLiteral("inhibit-time"),
                                          QStringLiteral("Alarm-inhibit time in seconds (default 600)."),
                                          QStringLiteral("seconds"), QStringLiteral("600"));
    const QCommandLineOption bad(QStringLiteral("bad-lrc"), QStringLiteral("Give every <n>-th frame a wrong checksum."),
                                 QStringLiteral("n"), QStringLiteral("0"));
    const QCommandLineOption silence(
        QStringLiteral("silence"),
        QStringLiteral("Fall silent <at> seconds after the start for <for> seconds (0: for good)."),
        QStringLiteral("at:for"));
    const QCommandLineOption alarm_every(
        QStringLiteral("alarm-every"),
        QStringLiteral("Raise a main alarm (DC) with a high thermosignal for the last 10 s of every <seconds>."),
        QStringLiteral("seconds"));
    const QCommandLineOption verbose(
        {QStringLiteral("v"), QStringLiteral("verbose")},
        QStringLiteral("Print every frame sent (TX) or not taken whole (DROP), without CR LF."));
    p.addOptions({pty,          duration, count,   rate,         chunk,  tick,    frames,      value_form, status_form,
                  param_length, values,   engine,  cylinders,    layout, firing,  speed,       overspeed,  tsignal,
                  alarm,        errorw,   inhibit, inhibit_time, bad,    silence, alarm_every, verbose});

    // Taken only after every option is added, so the usage shown with errors lists them all.
    const QString usage = p.helpText();
    command_line result;
    // The version answer combines the product name, the tool's title and the program version line.
    result.answer = vesk::parse_standard_options(p, arguments, name, usage, help, version,
                                                 vesk::product_name() + QStringLiteral(" Evaluator simulator ") +
                                                     vesk::program_version_line() + u'\n');
    // Help, version or a parse error: the result goes back with options still at their defaults.
    if (result.answer.what != vesk::command_answer::action::run)
        return result;
    // Replaces the answer in the captured result and returns a copy of it, so every early return
    // carries a non-run answer.
    auto usage_error = [&](const QString& why) {
        result.answer = vesk::usage_error(name, why, usage);
        return result;
    };

    sim_options& o = result.options;
    const QStringList args = p.positionalArguments();
    // No device, or more than one, is refused.
    if (args.size() != 1)
        return usage_error(QStringLiteral("Give exactly one device."));
    // a bare name such as ttyUSB0 is a device in /dev; anything else a path
    o.device = args[0];
    o.pty = p.isSet(pty);
    // A --pty link, a name with a slash, or an existing file becomes an absolute path. Example:
    // ports/COM3 resolves under the current folder, while ttyUSB0 with no such file here becomes
    // /dev/ttyUSB0.
    if (o.pty || o.device.contains(u'/') || QFileInfo::exists(o.device))
        o.device = QFileInfo(o.device).absoluteFilePath();
    else
        o.device.prepend(QStringLiteral("/dev/"));
    bool ok = true;
    // Every bad value gives the same message shape, naming only the option.
    auto fail = [&](const QString& what) { return usage_error(QStringLiteral("Bad value for --%1.").arg(what)); };
    // Options without a default value (duration, count, frames, firing-order, silence,
    // alarm-every) are checked only when given. The others always have a value from their declared
    // default, so each of those is parsed every time.
    if (p.isSet(duration)) {
        // Zero and negative durations are refused, so running until killed is had only by leaving
        // the option out.
        o.duration_s = p.value(duration).toDouble(&ok);
        if (!ok || o.duration_s <= 0)
            return fail(QStringLiteral("duration"));
    }
    if (p.isSet(count)) {
        o.count = p.value(count).toLongLong(&ok);
        if (!ok || o.count <= 0)
            return fail(QStringLiteral("count"));
    }
    // rate 1..1000000 characters per second, chunk 0..1048576 bytes (1 << 20, 0 meaning what is
    // due), tick 1..1000 ms.
    if (!to_int(p.value(rate), 10, 1, 1000000, o.rate))
        return fail(QStringLiteral("rate"));
    if (!to_int(p.value(chunk), 10, 0, 1 << 20, o.chunk))
        return fail(QStringLiteral("chunk"));
    if (!to_int(p.value(tick), 10, 1, 1000, o.tick_ms))
        return fail(QStringLiteral("tick"));
    // A given list replaces the default set rather than adding to it. Empty items are skipped and
    // duplicates collapse in the set; an unknown name, or a list with no names at all such as
    // ",,", is refused.
    if (p.isSet(frames)) {
        o.kinds.clear();
        for (const QString& k : p.value(frames).split(u',', Qt::SkipEmptyParts)) {
            if (!QStringList{"ident", "param", "status", "value", "profile"}.contains(k))
                return fail(QStringLiteral("frames"));
            o.kinds.insert(k);
        }
        if (o.kinds.isEmpty())
            return fail(QStringLiteral("frames"));
    }
    // Only the exact word short selects the short form; every other value gives the long one.
    o.value_long = p.value(value_form) != QStringLiteral("short");
    o.status_long = p.value(status_form) != QStringLiteral("short");
    // Must lie in 0..1000 and also be one of the lengths in kParamLengths.
    if (!to_int(p.value(param_length), 10, 0, 1000, o.param_length) ||
        std::find(kParamLengths.begin(), kParamLengths.end(), o.param_length) == kParamLengths.end())
        return fail(QStringLiteral("param-length"));
    // 0 is allowed: status frames with no value frames between them.
    if (!to_int(p.value(values), 10, 0, 1000, o.values_per_cycle))
        return fail(QStringLiteral("values-per-cycle"));
    // Any number from 0 to 65535 is stored as given, not only 2 or 4.
    if (!to_int(p.value(engine), 10, 0, 65535, o.engine.engine_typ))
        return fail(QStringLiteral("engine"));
    if (!to_int(p.value(cylinders), 10, 1, 24, o.engine.num_cyl))
        return fail(QStringLiteral("cylinders"));
    // Case-insensitive; v is stored as layout 2 and inline as 4.
    const QString lay = p.value(layout).toLower();
    if (lay != QStringLiteral("inline") && lay != QStringLiteral("v"))
        return fail(QStringLiteral("layout"));
    o.engine.engine_layout = lay == QStringLiteral("v") ? 2 : 4;
    // The default order for the cylinder count and layout is filled in first. Given codes then
    // overwrite it from the first entry, so a shorter list keeps the defaults after it: with 6
    // cylinders, 1,5,3 replaces only the first three.
    default_firing(o.engine);
    if (p.isSet(firing)) {
        const QStringList codes = p.value(firing).split(u',', Qt::SkipEmptyParts);
        if (codes.size() > 24)
            return fail(QStringLiteral("firing-order"));
        for (int k = 0; k < codes.size(); ++k)
            if (!to_int(codes[k].trimmed(), 10, 0, 255, o.engine.firing_order[k]))
                return fail(QStringLiteral("firing-order"));
    }
    // One value sets both the live speed and the rated speed.
    int rpm = 0;
    if (!to_int(p.value(speed), 10, 0, 6553, rpm))
        return fail(QStringLiteral("speed"));
    o.values.speed = rpm;
    o.engine.rated_speed = rpm;
    if (!to_int(p.value(overspeed), 10, 0, 65535, o.engine.overspeed))
        return fail(QStringLiteral("overspeed"));
    // Fractions are allowed; the range is 0 to 3000 percent.
    o.values.tsignal = p.value(tsignal).toDouble(&ok);
    if (!ok || o.values.tsignal < 0 || o.values.tsignal > 3000)
        return fail(QStringLiteral("tsignal"));
    // Both words are read as hex without a prefix, up to FFFF; for example 8001.
    if (!to_int(p.value(alarm), 16, 0, 65535, o.status.alarm_word))
        return fail(QStringLiteral("alarm-word"));
    if (!to_int(p.value(errorw), 16, 0, 65535, o.status.error_word))
        return fail(QStringLiteral("error-word"));
    if (!to_int(p.value(inhibit), 10, 0, 65535, o.status.inhibit_state))
        return fail(QStringLiteral("inhibit"));
    if (!to_int(p.value(inhibit_time), 10, 0, 65535, o.engine.alminhibit))
        return fail(QStringLiteral("inhibit-time"));
    // A running inhibit starts with its full time left, so --inhibit 1 with the default gives 600
    // s; state 0 gives 0.
    o.status.inhibit_time_left = o.status.inhibit_state != 0 ? o.engine.alminhibit : 0;
    // 0 means no frame gets a wrong checksum.
    if (!to_int(p.value(bad), 10, 0, 1 << 30, o.bad_lrc_every))
        return fail(QStringLiteral("bad-lrc"));
    // "30:5" falls silent at 30 s for 5 s, and "30" alone sets for to 0, silent for good. A
    // missing start, more than two parts or a negative number is refused.
    if (p.isSet(silence)) {
        const QStringList parts = p.value(silence).split(u':');
        bool ok2 = true;
        o.silence_at_s = parts.value(0).toDouble(&ok);
        o.silence_for_s = parts.size() > 1 ? parts[1].toDouble(&ok2) : 0;
        if (!ok || !ok2 || parts.size() > 2 || o.silence_at_s < 0 || o.silence_for_s < 0)
            return fail(QStringLiteral("silence"));
    }
    // Must be positive; leaving it out keeps alarm_every_s at 0, meaning no alarms.
    if (p.isSet(alarm_every)) {
        o.alarm_every_s = p.value(alarm_every).toDouble(&ok);
        if (!ok || o.alarm_every_s <= 0)
            return fail(QStringLiteral("alarm-every"));
    }
    o.verbose = p.isSet(verbose);
    // The answer is still run here, so main goes on with these options.
    return result;
}

} // namespace sim
