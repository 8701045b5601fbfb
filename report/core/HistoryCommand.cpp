#include "report/core/HistoryCommand.h"

#include <QCommandLineParser>
#include <QDir>

namespace rw
{

bool isHistoryCommand(const QString& word)
{
    return word == QLatin1String("grew") || word == QLatin1String("history") ||
           word == QLatin1String("export") || word == QLatin1String("import");
}

QString historyHelpText()
{
    return QStringLiteral(
        "Scan history (every dirhogs run is kept unless --no-save is given):\n"
        "  grew PATH [--since DATE|--scan ID] [--to ID] [--host NAME] [--all]\n"
        "      how each folder of PATH changed between two kept scans: by default the\n"
        "      latest complete scan and the one before it; --since DATE compares with\n"
        "      the first scan taken on or after DATE (YYYY-MM-DD), --scan and --to name\n"
        "      scans by id. Folders that grew or shrank most come first; unchanged ones\n"
        "      are left out unless --all is given. A renamed folder shows as gone and\n"
        "      new; a hard-linked file counts once in each folder.\n"
        "      tsv fields: change (grown, shrunk, new, gone, same), bytes before, bytes\n"
        "      after, difference, percent of the root's change, path\n"
        "  history [PATH] [--host NAME]\n"
        "      the kept scans, newest first. tsv fields: id, host, taken, kind,\n"
        "      complete (1 or 0), bytes, root\n"
        "  export PATH -o FILE\n"
        "      walks PATH and writes it in ncdu's JSON export format (what ncdu -o\n"
        "      writes; ncdu -f and gdu -f read it); FILE - is standard output\n"
        "  import FILE... [--host NAME]\n"
        "      keeps scans exported by ncdu -o (best with -e) or by export, under the\n"
        "      host NAME, else the one the file names, else the file's name\n"
        "  --store LOCATION  the history store: an SQLite file, or a PostgreSQL server\n"
        "                    as postgresql://user[:password]@host[:port]/database; by\n"
        "                    default [History] Store= of the settings, else\n"
        "                    ~/.local/share/roomwise/history.sqlite\n");
}

bool parseHistoryCommand(const QStringList& arguments, HistoryCommand* out, QString* error)
{
    QCommandLineParser p;
    p.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption since(QStringLiteral("since"), QString(), QStringLiteral("DATE"));
    const QCommandLineOption scan(QStringLiteral("scan"), QString(), QStringLiteral("ID"));
    const QCommandLineOption to(QStringLiteral("to"), QString(), QStringLiteral("ID"));
    const QCommandLineOption host(QStringLiteral("host"), QString(), QStringLiteral("NAME"));
    const QCommandLineOption store(QStringLiteral("store"), QString(), QStringLiteral("LOCATION"));
    const QCommandLineOption output({QStringLiteral("o"), QStringLiteral("output")}, QString(),
                                    QStringLiteral("FILE"));
    const QCommandLineOption all(QStringLiteral("all"), QString());
    const QCommandLineOption format(QStringLiteral("format"), QString(), QStringLiteral("F"));
    const QCommandLineOption null(QStringLiteral("null"), QString());
    const QCommandLineOption quiet(QStringLiteral("quiet"), QString());
    p.addOptions({since, scan, to, host, store, output, all, format, null, quiet});
    if (!p.parse(QStringList{QStringLiteral("roomwise-report")} + arguments)) {
        *error = p.errorText();
        return false;
    }
    QStringList positional = p.positionalArguments();
    const QString command = positional.takeFirst();
    HistoryCommand& c = *out;
    c = HistoryCommand();
    static const QStringList kinds = {QStringLiteral("grew"), QStringLiteral("history"),
                                      QStringLiteral("export"), QStringLiteral("import")};
    c.kind = HistoryCommandKind(kinds.indexOf(command));
    const auto refuse = [&](const QCommandLineOption& o, bool allowed) {
        if (allowed || !p.isSet(o))
            return false;
        *error = QStringLiteral("%1: --%2 does not apply").arg(command, o.names().constLast());
        return true;
    };
    const bool grew = c.kind == HistoryCommandKind::Grew;
    if (refuse(since, grew) || refuse(scan, grew) || refuse(to, grew) || refuse(all, grew) ||
        refuse(output, c.kind == HistoryCommandKind::Export) ||
        refuse(host, c.kind != HistoryCommandKind::Export) ||
        refuse(format,
               c.kind == HistoryCommandKind::Grew || c.kind == HistoryCommandKind::History) ||
        refuse(null, c.kind == HistoryCommandKind::Grew || c.kind == HistoryCommandKind::History))
        return false;
    if (positional.contains(QString())) {
        *error = QStringLiteral("%1: an empty argument was given").arg(command);
        return false;
    }
    const auto absolute = [](const QString& path) {
        return QDir::cleanPath(QDir::current().absoluteFilePath(path));
    };
    switch (c.kind) {
    case HistoryCommandKind::Grew:
    case HistoryCommandKind::Export:
        if (positional.size() != 1) {
            *error = QStringLiteral("%1: give one PATH").arg(command);
            return false;
        }
        c.path = absolute(positional.front());
        break;
    case HistoryCommandKind::History:
        if (positional.size() > 1) {
            *error = QStringLiteral("history: give at most one PATH");
            return false;
        }
        if (!positional.isEmpty())
            c.path = absolute(positional.front());
        break;
    case HistoryCommandKind::Import:
        if (positional.isEmpty()) {
            *error = QStringLiteral("import: no FILE given");
            return false;
        }
        c.files = positional;
        break;
    }
    if (c.kind == HistoryCommandKind::Export) {
        if (!p.isSet(output) || p.value(output).isEmpty()) {
            *error = QStringLiteral("export: -o FILE is required");
            return false;
        }
        c.output = p.value(output);
    }
    const auto readId = [&](const QCommandLineOption& o, std::int64_t* id) {
        bool ok = false;
        *id = p.value(o).toLongLong(&ok);
        if (ok && *id > 0)
            return true;
        *error =
            QStringLiteral("grew: --%1 takes a scan id (see 'history')").arg(o.names().constLast());
        return false;
    };
    if (p.isSet(scan) && p.isSet(since)) {
        *error = QStringLiteral("grew: give --since or --scan, not both");
        return false;
    }
    if ((p.isSet(scan) && !readId(scan, &c.fromScan)) || (p.isSet(to) && !readId(to, &c.toScan)))
        return false;
    if (p.isSet(since)) {
        c.since = QDate::fromString(p.value(since), Qt::ISODate);
        if (!c.since.isValid()) {
            *error = QStringLiteral("dates are written YYYY-MM-DD");
            return false;
        }
    }
    c.allRows = p.isSet(all);
    c.host = p.value(host);
    c.store = p.value(store);
    if (p.isSet(format)) {
        const QString f = p.value(format);
        if (f != QLatin1String("tsv") && f != QLatin1String("json")) {
            *error = QStringLiteral("%1: --format is tsv or json").arg(command);
            return false;
        }
        c.json = f == QLatin1String("json");
    }
    c.nulTerminated = p.isSet(null);
    c.quiet = p.isSet(quiet);
    return true;
}

} // namespace rw
