// Keeping a walk in the history: finished roots stored whole in a real
// SQLite file (in the test's own data folder), unfinished ones never, the
// settings deciding whether and where, and the background write done by
// the time the worker is waited for.
#include <gtest/gtest.h>

#include <QFile>

#include "base/BackgroundWork.h"
#include "history/core/HistoryStore.h"
#include "history/core/ScanKeeper.h"
#include "platform/ProfileFile.h"
#include "tests/support/FixtureBuilder.h"
#include "tests/support/TestEnvironment.h"

using namespace rw;

namespace
{

TappedRoot tapped(const QByteArray& root, bool complete, std::int64_t bytes)
{
    TappedRoot t;
    t.root = root;
    t.complete = complete;
    t.rows = {{"", bytes, bytes, 2, 1, 100},
              {QByteArray("s\tu\xff\nb", 6), bytes / 2, 0, 1, 0, 90}};
    return t;
}

} // namespace

TEST(ScanKeeper, StoresFinishedRootsOnlyEachAsAScanOfItsOwn)
{
    const QString file = rwtest::testRoot() + "/store/history.sqlite";
    ScanToKeep scan;
    scan.host = "desk";
    scan.taken = 1'700'000'000;
    scan.kind = "all";
    scan.roots = {tapped("/srv", true, 400), tapped("/half", false, 50), tapped("/", true, 900)};
    const KeepOutcome outcome = ScanKeeper::keep(file, scan, scan.taken + 60);
    EXPECT_TRUE(outcome.error.isEmpty()) << outcome.error.toStdString();
    EXPECT_EQ(outcome.scanIds.size(), 2u);

    HistoryStore store;
    ASSERT_TRUE(store.open(file));
    EXPECT_TRUE(store.scans("/half").empty()) << "a root walked in part is not kept";
    const std::vector<StoredScan> srv = store.scans("/srv", "desk");
    ASSERT_EQ(srv.size(), 1u);
    EXPECT_EQ(srv[0].kind, "all");
    EXPECT_EQ(srv[0].taken, scan.taken);
    EXPECT_TRUE(srv[0].complete);
    EXPECT_EQ(srv[0].rootBytes, 400);
    const std::vector<FolderTotalsRow> rows = store.folders(srv[0].id);
    ASSERT_EQ(rows.size(), 2u);
    bool odd = false;
    for (const FolderTotalsRow& row : rows)
        odd = odd || (row.path == QByteArray("s\tu\xff\nb", 6) && row.bytes == 200);
    EXPECT_TRUE(odd);
    EXPECT_EQ(store.scans("/").size(), 1u);
}

TEST(ScanKeeper, NothingToKeepOpensNoStore)
{
    const QString file = rwtest::testRoot() + "/never/history.sqlite";
    ScanToKeep scan;
    scan.host = "desk";
    scan.kind = "main";
    scan.roots = {tapped("/half", false, 50)};
    const KeepOutcome outcome = ScanKeeper::keep(file, scan, 10);
    EXPECT_TRUE(outcome.scanIds.empty());
    EXPECT_TRUE(outcome.error.isEmpty());
    EXPECT_FALSE(QFile::exists(file));
}

TEST(ScanKeeper, TheSettingsChooseWhetherAndWhere)
{
    EXPECT_EQ(ScanKeeper::storeLocation(readHistorySettings()), HistoryStore::defaultLocation())
        << "kept by default, in the default store";
    EXPECT_TRUE(HistoryStore::defaultLocation().startsWith(rwtest::testRoot()));

    ProfileFile ini(QStringLiteral("roomwse.ini"));
    ASSERT_TRUE(ini.writeValues(QStringLiteral("History"),
                                {{QStringLiteral("Store"), QStringLiteral(" /data/h.sqlite ")}}));
    EXPECT_EQ(ScanKeeper::storeLocation(readHistorySettings()), "/data/h.sqlite");
    ASSERT_TRUE(ini.writeValues(QStringLiteral("History"), {{QStringLiteral("Keep"), "0"}}));
    EXPECT_FALSE(readHistorySettings().keep);
    EXPECT_TRUE(ScanKeeper::storeLocation(readHistorySettings()).isEmpty());
}

TEST(ScanKeeper, TheBackgroundWriteIsDoneWhenTheWorkerIsWaitedFor)
{
    const QString file = rwtest::testRoot() + "/bg/history.sqlite";
    ScanToKeep scan;
    scan.host = "desk";
    scan.taken = 5000;
    scan.kind = "main";
    scan.roots = {tapped("/srv", true, 10)};
    std::atomic<int> stored{-1};
    ScanKeeper::keepInBackground(file, scan, [&stored](const KeepOutcome& outcome) {
        stored = int(outcome.scanIds.size());
    });
    waitForBackgroundWork();
    EXPECT_EQ(stored.load(), 1);
    HistoryStore store;
    ASSERT_TRUE(store.open(file));
    EXPECT_EQ(store.scans("/srv").size(), 1u);
}

TEST(ScanKeeper, ADatabaseAddressIsShownWithoutItsPassword)
{
    const std::pair<QString, QString> table[] = {
        {"postgresql://ann:s3cret@db.example:5432/history",
         "postgresql://ann@db.example:5432/history"},
        {"/data/history.sqlite", "/data/history.sqlite"},
    };
    for (const auto& [given, shown] : table)
        EXPECT_EQ(ScanKeeper::shownLocation(given), shown) << given.toStdString();
}
