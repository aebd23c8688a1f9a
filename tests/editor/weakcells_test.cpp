// Weak-axis values the calculator cannot use: opened in the editor they keep
// their text and the cell is shown, and a save never drops them unseen.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "editor/cataloguedocument.h"
#include "model/textfile.h"

namespace beam {
namespace {

namespace fs = std::filesystem;

class WeakCells : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = fs::temp_directory_path() /
            ("kalibra_weak_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
             std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Two elements; the second's number line ends with `weak`.
    std::string File(const std::string& weak)
    {
        const std::string path = (dir_ / "w.srt").string();
        std::ofstream(path, std::ios::binary)
            << "Cat\r\nCat\r\n2\r\nName\r\ncols\r\n10\r\n9.46\t198\t39.7\t23\t4.5\t100\t55\t7.2\t17.9\t7\t0\r\n"
               "12\r\n11.5\t350\t58.4\t33.7\t4.8\t"
            << weak << "\r\n";
        return path;
    }

    fs::path dir_;
};

std::string WeakTexts(const TCatalogueDocument& doc, int row)
{
    std::string s;
    for (int c = kFirstWeakColumn; c < kCatalogueColumns; ++c)
        s += (c > kFirstWeakColumn ? "|" : "") + doc.Text(row, c);
    return s;
}

TEST_F(WeakCells, PartlyBadDataKeepTheirTextAndShowTheirCell)
{
    const struct {
        const char* weak;
        const char* cells;  // h|b|tf|Iy|R|z0 as shown with ',' as separator
        TCellPosition cell;
        bool saves;  // as it stands
    } cases[] = {
        {"120\t64\t7.3\t-27.9\t7.5\t0", "120|64|7,3|-27,9|7,5|0", {2, 10, true}, false},
        {"120\t64\t7.3\t13S\t7.5\t0", "120|64|7,3|13S|7,5|0", {2, 10, false}, false},
        // A decimal comma reads in the editor, which writes it with a point.
        {"120\t64\t7,3\t27.9\t7.5\t0", "120|64|7,3|27,9|7,5|0", {2, 7, false}, true},
        {"120\t64\t7.3\t27.9\t7.5\t0\t99", "120|64|7,3|27,9|7,5|0 99", {2, 12, false}, false},
        // Readable, but no use to the check: shown at the row's first weak cell.
        {"120\t64\t7.3\t0\t7.5\t0", "120|64|7,3|0|7,5|0", {2, 7, false}, true},
        {"14\t64\t7.3\t27.9\t7.5\t0", "14|64|7,3|27,9|7,5|0", {2, 7, false}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.weak);
        TCatalogueDocument doc(',');
        const TCatalogueReply reply = doc.Open(File(c.weak));
        EXPECT_TRUE(reply.Done);
        ASSERT_EQ(doc.RowCount(), 2);
        EXPECT_EQ(WeakTexts(doc, 1), c.cells);
        EXPECT_EQ(WeakTexts(doc, 0), "100|55|7,2|17,9|7|0");
        ASSERT_TRUE(reply.Cell.has_value());
        EXPECT_EQ(*reply.Cell, c.cell);
        EXPECT_NE(reply.Error.find("Строка 9"), std::string::npos) << reply.Error;
        // The main values stay as they were.
        EXPECT_EQ(doc.Text(1, 3), "350");

        const std::string saved = (dir_ / "saved.srt").string();
        fs::remove(saved);
        const TCatalogueReply save = doc.Save(saved);
        EXPECT_EQ(save.Done, c.saves) << save.Error;
        if (!c.saves) {
            // Refused at the bad cell; nothing written.
            ASSERT_TRUE(save.Cell.has_value());
            EXPECT_EQ(*save.Cell, c.cell);
            EXPECT_FALSE(fs::exists(saved));
        }
    }
}

// Mended in its cell, the row saves whole: h, b, tf, Iy, R, z0 are all there.
TEST_F(WeakCells, MendedRowSavesItsValues)
{
    TCatalogueDocument doc('.');
    doc.Open(File("120\t64\t7.3\t13S\t7.5\t0"));
    ASSERT_TRUE(doc.SetText(1, 10, "27.9"));
    const std::string saved = (dir_ / "saved.srt").string();
    ASSERT_TRUE(doc.Save(saved).Done);
    std::vector<std::string> lines;
    std::string error;
    ASSERT_TRUE(ReadCp1251Lines(saved, lines, error)) << error;
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[8], "11.5\t350\t58.4\t33.7\t4.8\t120\t64\t7.3\t27.9\t7.5\t0");
}

// A file whose weak-axis data are all good opens without a word.
TEST_F(WeakCells, GoodDataOpenSilently)
{
    TCatalogueDocument doc('.');
    const TCatalogueReply reply = doc.Open(File("120\t64\t7.3\t27.9\t7.5\t0"));
    EXPECT_TRUE(reply.Done);
    EXPECT_EQ(reply.Error, "");
    EXPECT_FALSE(reply.Cell.has_value());
    EXPECT_FALSE(doc.Modified());
}

}  // namespace
}  // namespace beam
