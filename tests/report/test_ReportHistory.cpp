// roomwise-report's commands on the scan history, run as a script runs
// them: a tree exported, changed and exported again, both kept under one
// host, and grew naming what grew, shrank, came and went (a rename as gone
// and new), with names that are no text kept exact in JSON; what cannot be
// done fails with a reason and status 2 and leaves the store as it was.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "tests/report/ReportProgram.h"
#include "tests/support/FixtureBuilder.h"
#include "tests/support/RawPaths.h"

using rwtest::report;

namespace
{

QStringList lines(const QByteArray& out)
{
    QStringList l = QString::fromUtf8(out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return l;
}

// Exports `root` and keeps it under the host "box".
void keepScan(rwtest::FixtureBuilder& fb, const QString& root, const QString& store, int n)
{
    const QString file = fb.path(QStringLiteral("scan%1.json").arg(n));
    const auto exported = report({"export", root, "-o", file});
    ASSERT_EQ(exported.status, 0) << exported.err.toStdString();
    const auto imported = report({"import", file, "--host", "box", "--store", store});
    ASSERT_EQ(imported.status, 0) << imported.err.toStdString();
    ASSERT_EQ(lines(imported.out).size(), 1);
    EXPECT_TRUE(imported.out.contains("\tbox\t1\t"));
}

} // namespace

TEST(ReportHistory, GrewNamesWhatGrewShrankCameAndWent)
{
    rwtest::FixtureBuilder fb;
    const QString root = fb.folder("tree");
    const QString store = fb.path("history.sqlite");
    fb.file("tree/grows/f", 1000);
    fb.file("tree/shrinks/f", 5000);
    fb.file("tree/goes/f", 300);
    fb.file("tree/old-name/f", 77);
    fb.file("tree/same/f", 10);
    const QByteArray odd = QFile::encodeName(root) + "/odd\t\n\xff";
    rwtest::rawFolder(odd);
    rwtest::rawFile(odd + "/f", 10);
    keepScan(fb, root, store, 1);

    fb.file("tree/grows/g", 4000);
    QFile::resize(fb.path("tree/shrinks/f"), 1000);
    QDir(fb.path("tree/goes")).removeRecursively();
    QDir().rename(fb.path("tree/old-name"), fb.path("tree/new-name"));
    fb.file("tree/new/f", 200);
    rwtest::rawFile(odd + "/g", 90);
    keepScan(fb, root, store, 2);

    const auto tsv = report({"grew", root, "--host", "box", "--store", store});
    ASSERT_EQ(tsv.status, 0) << tsv.err.toStdString();
    const QStringList rows = lines(tsv.out);
    // Largest change first; unchanged folders left out.
    ASSERT_EQ(rows.size(), 8) << tsv.out.toStdString();
    // The root shrank by 10 bytes: each change is its part of that.
    EXPECT_EQ(rows[0], "grown\t1000\t5000\t4000\t40000.00\t" + root + "/grows")
        << rows.join('|').toStdString();
    EXPECT_EQ(rows[1], "shrunk\t5000\t1000\t-4000\t-40000.00\t" + root + "/shrinks");
    const QString all = rows.join(QLatin1Char('\n')) + QLatin1Char('\n');
    EXPECT_TRUE(all.contains("gone\t300\t0\t-300\t-3000.00\t" + root + "/goes\n"));
    EXPECT_TRUE(all.contains("new\t0\t200\t200\t2000.00\t" + root + "/new\n"));
    EXPECT_TRUE(all.contains("gone\t77\t0\t-77\t-770.00\t" + root + "/old-name\n"));
    EXPECT_TRUE(all.contains("new\t0\t77\t77\t770.00\t" + root + "/new-name\n"));
    EXPECT_TRUE(all.contains("grown\t10\t100\t90\t900.00\t" + root + "/odd\\t\\n\\xFF\n"))
        << all.toStdString();
    EXPECT_FALSE(all.contains(root + "/same"));
    EXPECT_TRUE(all.contains("shrunk\t6397\t6387\t-10\t-100.00\t" + root + "\n"));

    const auto everything = report({"grew", root, "--host", "box", "--store", store, "--all"});
    EXPECT_EQ(lines(everything.out).size(), 9);

    const auto json = report({"grew", root, "--host", "box", "--store", store, "--format", "json"});
    ASSERT_EQ(json.status, 0);
    const QJsonObject doc = QJsonDocument::fromJson(json.out).object();
    EXPECT_EQ(doc["before"].toObject()["bytes"].toInteger(), 6397);
    EXPECT_EQ(doc["after"].toObject()["host"].toString(), "box");
    bool oddFound = false;
    for (const QJsonValue& v : doc["rows"].toArray()) {
        const QJsonObject row = v.toObject();
        if (row.contains("path_base64")) {
            oddFound = true;
            EXPECT_EQ(QByteArray::fromBase64(row["path_base64"].toString().toLatin1()), odd);
            EXPECT_EQ(row["difference"].toInteger(), 90);
        }
        if (row["path"].toString() == root + "/grows") {
            EXPECT_DOUBLE_EQ(row["percent_of_change"].toDouble(), 40000.0);
        }
    }
    EXPECT_TRUE(oddFound);

    // history lists both, newest first; --scan and --to pick them by id.
    const auto history = report({"history", root, "--store", store});
    ASSERT_EQ(history.status, 0);
    const QStringList scans = lines(history.out);
    ASSERT_EQ(scans.size(), 2);
    const QString newer = scans[0].section('\t', 0, 0);
    const QString older = scans[1].section('\t', 0, 0);
    EXPECT_GT(newer.toLongLong(), older.toLongLong());
    const auto reversed =
        report({"grew", root, "--scan", newer, "--to", older, "--store", store, "--host", "box"});
    ASSERT_EQ(reversed.status, 0) << reversed.err.toStdString();
    EXPECT_TRUE(reversed.out.contains("grown\t1000\t5000\t4000\t40000.00\t" +
                                      QFile::encodeName(root) + "/shrinks\n"))
        << reversed.out.toStdString();
}

TEST(ReportHistory, WhatCannotBeDoneFailsWithAReasonAndChangesNothing)
{
    rwtest::FixtureBuilder fb;
    const QString root = fb.folder("tree");
    fb.file("tree/f", 10);
    const QString store = fb.path("history.sqlite");
    const QString bad =
        fb.fileWithContent("bad.json", "[1,0,{},[{\"name\":\"/x\"},{\"name\":\"..\"}]]");
    struct Case {
        QStringList args;
        int status;
        const char* says;
    };
    const Case cases[] = {
        {{"grew", root, "--store", store}, 2, "no two complete scans"},
        {{"grew", root, "--scan", "5", "--since", "2026-01-01"}, 2, "not both"},
        {{"grew", root, "--scan", "x"}, 2, "scan id"},
        {{"grew", root, "--scan", "99", "--store", store}, 2, "no scan 99"},
        {{"grew"}, 2, "give one PATH"},
        {{"export", root}, 2, "-o FILE is required"},
        {{"export", root, "-o", fb.path("no/such/folder/out.json")}, 2, "cannot write"},
        {{"export", fb.path("missing"), "-o", fb.path("out.json")}, 2, "cannot read"},
        {{"import", bad, "--store", store}, 2, "invalid name"},
        {{"import", fb.path("none.json"), "--store", store}, 2, "cannot read"},
        {{"history", "--store", fb.path("not-a-db")}, 2, "cannot open the history store"},
        {{"history", "--all"}, 2, "does not apply"},
        {{"dirhogs", root, "--scan", "1"}, 2, "Unknown option"},
    };
    QFile::copy(bad, fb.path("not-a-db"));
    for (const Case& c : cases) {
        const auto run = report(c.args);
        EXPECT_EQ(run.status, c.status) << c.args.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains(c.says))
            << c.args.join(' ').toStdString() << ": " << run.err.toStdString();
    }
    EXPECT_FALSE(QFile::exists(fb.path("out.json")));
    // A server that cannot be reached is named without its password.
    const auto server = report({"history", "--store", "postgresql://ann:s3cret@127.0.0.1:1/db"});
    EXPECT_EQ(server.status, 2);
    EXPECT_TRUE(server.err.contains("127.0.0.1")) << server.err.toStdString();
    EXPECT_FALSE(server.err.contains("s3cret")) << server.err.toStdString();
    const auto history = report({"history", "--store", store});
    EXPECT_EQ(history.status, 0);
    EXPECT_TRUE(history.out.isEmpty());
}

TEST(ReportHistory, DirhogsKeepsEachRunUnlessToldNotTo)
{
    rwtest::FixtureBuilder fb;
    const QString root = fb.folder("tree");
    fb.file("tree/logs/a", 100);
    fb.file("tree/docs/b", 50);
    const QString store = fb.path("kept.sqlite");
    const auto first = report({"dirhogs", root, "--store", store});
    ASSERT_EQ(first.status, 0) << first.err.toStdString();
    fb.file("tree/logs/c", 900);
    const auto skipped = report({"dirhogs", root, "--store", store, "--no-save"});
    ASSERT_EQ(skipped.status, 0);
    EXPECT_EQ(lines(report({"history", root, "--store", store}).out).size(), 1);
    const auto second = report({"dirhogs", root, "--all", "--store", store});
    ASSERT_EQ(second.status, 0) << second.err.toStdString();
    const QStringList scans = lines(report({"history", root, "--store", store}).out);
    ASSERT_EQ(scans.size(), 2);
    EXPECT_TRUE(scans[0].contains("\treport\t1\t1050\t")) << scans[0].toStdString();

    const auto grew = report({"grew", root, "--store", store});
    ASSERT_EQ(grew.status, 0) << grew.err.toStdString();
    const QStringList rows = lines(grew.out);
    ASSERT_EQ(rows.size(), 2) << grew.out.toStdString();
    EXPECT_EQ(rows[0], "grown\t150\t1050\t900\t100.00\t" + root);
    EXPECT_EQ(rows[1], "grown\t100\t1000\t900\t100.00\t" + root + "/logs");

    // The default store is the settings' one, under this test's own data folder.
    const auto kept = report({"dirhogs", root});
    ASSERT_EQ(kept.status, 0);
    EXPECT_TRUE(QFile::exists(qEnvironmentVariable("XDG_DATA_HOME") + "/roomwise/history.sqlite"));
}
