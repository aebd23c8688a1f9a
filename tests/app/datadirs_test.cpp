#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "app/datadirs.h"

using namespace beam;

namespace {

// A program in <root>/prefix/bin with every place the catalogues may lie,
// the user's and the system's data folders pointed into the same tree.
class DataDirsTest : public ::testing::Test {
protected:
    QTemporaryDir root;
    QByteArray oldHome = qgetenv("XDG_DATA_HOME");
    QByteArray oldDirs = qgetenv("XDG_DATA_DIRS");

    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        qputenv("XDG_DATA_HOME", Place("home").toLocal8Bit());
        qputenv("XDG_DATA_DIRS", (Place("sys1") + ':' + Place("sys2")).toLocal8Bit());
        QDir().mkpath(ExeDir());
    }
    void TearDown() override
    {
        qputenv("XDG_DATA_HOME", oldHome);
        qputenv("XDG_DATA_DIRS", oldDirs);
    }

    QString Place(const QString& name) const { return root.path() + '/' + name; }
    QString ExeDir() const { return Place("prefix/bin"); }

    // The catalogue folder as it lies in each place.
    QString SortamentIn(const QString& place) const
    {
        if (place == "beside") return ExeDir() + "/Sortament";
        if (place == "installed") return QDir::cleanPath(ExeDir() + "/" BEAM_DATA_FROM_BIN "/Sortament");
        return Place(place) + "/beam/Sortament";
    }
};

TEST_F(DataDirsTest, FirstPlaceHoldingTheCataloguesWins)
{
    const struct {
        QStringList present;
        QString expected;
    } cases[] = {
        {{"beside", "installed", "home", "sys1"}, "beside"},
        {{"installed", "home", "sys1"}, "installed"},
        {{"home", "sys1", "sys2"}, "home"},
        {{"sys2", "sys1"}, "sys1"},
        {{"sys2"}, "sys2"},
    };
    for (const auto& c : cases) {
        root.remove();  // each case starts from an empty tree
        ASSERT_TRUE(QDir().mkpath(ExeDir()));
        for (const QString& p : c.present) ASSERT_TRUE(QDir().mkpath(SortamentIn(p)));
        EXPECT_EQ(SortamentDirFor(ExeDir()), SortamentIn(c.expected)) << c.present.join(',').toStdString();
    }
}

TEST_F(DataDirsTest, NowhereNamesTheFolderBesideTheExecutable)
{
    EXPECT_EQ(SortamentDirFor(ExeDir()), SortamentIn("beside"));
    // A catalogue folder of another program in the data folders is not ours.
    ASSERT_TRUE(QDir().mkpath(Place("home") + "/Sortament"));
    EXPECT_EQ(SortamentDirFor(ExeDir()), SortamentIn("beside"));
}

TEST_F(DataDirsTest, HelpAndOtherFilesAreFoundTheSameWay)
{
    ASSERT_TRUE(QDir().mkpath(Place("sys2") + "/beam"));
    QFile help(Place("sys2") + "/beam/beam.chm");
    ASSERT_TRUE(help.open(QIODevice::WriteOnly));
    help.close();
    EXPECT_EQ(FindDataPath(ExeDir(), "beam.chm"), help.fileName());
    EXPECT_EQ(FindDataPath(ExeDir(), "beam.hnt"), ExeDir() + "/beam.hnt");
}

}  // namespace
