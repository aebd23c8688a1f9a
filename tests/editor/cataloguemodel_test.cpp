// The catalogue table model without a view: Qt's model tester watches every
// signal while random edits run against a plain table kept beside it.
#include "editor/cataloguemodel.h"

#include <random>

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace beam {
namespace {

struct Sample {
    const char* text;
    TCellCheck value;  // what it is in a value column; blank in a weak column is no data
};
const Sample kSamples[] = {
    {"", TCellCheck::NotANumber}, {"1,5", TCellCheck::Ok},       {"7", TCellCheck::Ok},
    {"-2", TCellCheck::Negative}, {"x", TCellCheck::NotANumber}, {"0.25", TCellCheck::Ok},
};

TCellCheck Expected(int column, const std::string& text)
{
    if (column == 1) return TCellCheck::Ok;
    if (column >= kFirstWeakColumn && text.empty()) return TCellCheck::Ok;
    for (const Sample& s : kSamples)
        if (text == s.text) return s.value;
    return TCellCheck::Ok;  // the new-file state's "1" and "Мой Элемент"
}

TEST(CatalogueModel, RandomEditsKeepTheTableAndItsSignalsConsistent)
{
    TCatalogueModel model(',');
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    // The plain table: columns 1 to 12 of each row.
    std::vector<std::vector<std::string>> table{{"Мой Элемент", "1", "1", "1", "1", "1", "", "", "", "", "", ""}};
    std::mt19937 gen(21);
    const auto pick = [&gen](int n) { return std::uniform_int_distribution<int>(0, n - 1)(gen); };
    for (int step = 0; step < 1500; ++step) {
        const int rows = static_cast<int>(table.size());
        switch (pick(3)) {
        case 0: {
            const int at = pick(rows + 1);
            model.InsertRow(at);
            table.insert(table.begin() + at, std::vector<std::string>(12));
            break;
        }
        case 1: {
            const int at = pick(rows);
            model.RemoveRow(at);
            if (rows == 1)
                table[0].assign(12, "");
            else
                table.erase(table.begin() + at);
            break;
        }
        default: {
            const int row = pick(rows), column = 1 + pick(kCatalogueColumns - 1);
            const std::string text = kSamples[pick(std::size(kSamples))].text;
            changed.clear();
            EXPECT_TRUE(
                model.setData(model.index(row, TCatalogueModel::ModelColumn(column)), QString::fromStdString(text)));
            std::string& cell = table[static_cast<std::size_t>(row)][static_cast<std::size_t>(column - 1)];
            // Told exactly when the text changed.
            EXPECT_EQ(changed.size(), cell == text ? 0 : 1);
            cell = text;
        }
        }
        ASSERT_EQ(model.rowCount(), static_cast<int>(table.size())) << "step " << step;
        for (int r = 0; r < model.rowCount(); ++r) {
            // The number column is the place.
            ASSERT_EQ(model.headerData(r, Qt::Vertical).toString(), QString::number(r + 1));
            for (int c = 1; c < kCatalogueColumns; ++c) {
                const std::string& text = table[static_cast<std::size_t>(r)][static_cast<std::size_t>(c - 1)];
                ASSERT_EQ(model.index(r, TCatalogueModel::ModelColumn(c)).data().toString().toStdString(), text)
                    << r << "," << c;
                ASSERT_EQ(model.Document().Cell(r, c).Check, Expected(c, text)) << r << "," << c << " " << text;
            }
        }
    }
}

TEST(CatalogueModel, OpeningReplacesTheTableOnlyWhenTheFileReads)
{
    TCatalogueModel model('.');
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    model.InsertRow(0);

    EXPECT_FALSE(model.Open("/nonexistent/folder/x.srt").Done);
    EXPECT_EQ(reset.size(), 0);
    EXPECT_EQ(model.rowCount(), 2);

    const TCatalogueReply opened = model.Open(BEAM_SORTAMENT_DIR "/1-gost-8239-89-I.srt");
    ASSERT_TRUE(opened.Done) << opened.Error;
    EXPECT_EQ(reset.size(), 1);
    EXPECT_GT(model.rowCount(), 10);
    EXPECT_EQ(model.index(0, 0).data().toString().toStdString(), model.Document().Cell(0, 1).Text);

    model.New();
    EXPECT_EQ(reset.size(), 2);
    EXPECT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.index(0, 0).data().toString(), QString::fromUtf8("Мой Элемент"));
}

}  // namespace
}  // namespace beam
