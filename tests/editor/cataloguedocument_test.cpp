// The catalogue editor's document without a window: files, refusals, the
// typed cells and the modified state.
#include "editor/cataloguedocument.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

#include <gtest/gtest.h>

#include "design/sortament.h"
#include "model/textfile.h"

namespace beam {
namespace {

namespace fs = std::filesystem;

std::string Bytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class CatalogueDocumentTest : public ::testing::Test {
protected:
    fs::path dir;

    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() /
            (std::string("kalibra_doc_") + info->name() + "_" + std::to_string(static_cast<long>(::getpid())));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string Path(const std::string& name) const { return (dir / name).string(); }
    std::string Write(const std::string& name, const std::vector<std::string>& lines) const
    {
        std::string error;
        EXPECT_TRUE(WriteCp1251Lines(Path(name), lines, error)) << error;
        return Path(name);
    }
    std::string FiveElements() const
    {
        std::vector<std::string> lines{"Пять", "Five", "5", "Name", "q"};
        for (const char* n : {"A", "B", "C", "D", "E"}) {
            lines.emplace_back(n);
            lines.emplace_back("1\t2\t3\t4\t5");
        }
        return Write("five.srt", lines);
    }
    static std::string Column(const TCatalogueDocument& doc, int c)
    {
        std::string texts;
        for (int r = 0; r < doc.RowCount(); ++r) texts += (r ? "|" : "") + doc.Text(r, c);
        return texts;
    }
};

TEST_F(CatalogueDocumentTest, FreshCatalogueSavedAtOnceIsTheOneElementExample)
{
    TCatalogueDocument doc('.');
    EXPECT_EQ(doc.NameRus() + "|" + doc.NameEng(), "Мой сортамент|My dimension");
    EXPECT_FALSE(doc.Modified());
    EXPECT_EQ(doc.FileName(), "");
    fs::create_directories(dir / "Sortament");
    const TCatalogueReply reply = doc.Save(Path("Sortament/my"));  // no extension: ".srt" is added
    ASSERT_TRUE(reply.Done) << reply.Error;
    EXPECT_EQ(doc.FileName(), Path("Sortament/my.srt"));
    EXPECT_EQ(Bytes(Path("Sortament/my.srt")),
              EncodeCp1251("Мой сортамент\r\nMy dimension\r\n1\r\nName\r\n"
                           "q,kg/m\tJx,cm4\tWx,cm3\tSx,cm3\ttw,mm\th,mm\tb,mm\ttf,mm\tIy,cm4\tR,mm\tz0,cm\r\n"
                           "Мой Элемент\r\n1\t1\t1\t1\t1\r\n"));

    // The calculator's reader.
    aTAllSort sortaments;
    std::vector<Message> console;
    ASSERT_TRUE(LoadSortaments((dir / "Sortament").string(), sortaments, console));
    ASSERT_EQ(sortaments.size(), 1u);
    EXPECT_EQ(sortaments[0].Name, "Мой сортамент");
    ASSERT_EQ(sortaments[0].Sort.size(), 1u);
    const TS& el = sortaments[0].Sort[0];
    EXPECT_EQ(el.El, "Мой Элемент");
    for (const Currency v : {el.q, el.Jx, el.Wx, el.Sx, el.t}) EXPECT_EQ(v.raw, 10000);
}

TEST_F(CatalogueDocumentTest, EveryShippedCatalogueOpensAndSavesByteForByte)
{
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(BEAM_SORTAMENT_DIR))
        if (entry.path().extension() == ".srt") files.push_back(entry.path());
    ASSERT_GE(files.size(), 6u);
    for (const char sep : {'.', ','}) {
        for (const fs::path& file : files) {
            SCOPED_TRACE(file.string() + " " + sep);
            TCatalogueDocument doc(sep);
            const TCatalogueReply opened = doc.Open(file.string());
            ASSERT_TRUE(opened.Done && opened.Error.empty()) << opened.Error;
            EXPECT_FALSE(doc.Modified());
            const TCatalogueReply saved = doc.Save(Path("copy.srt"));
            ASSERT_TRUE(saved.Done) << saved.Error;
            EXPECT_EQ(Bytes(Path("copy.srt")), Bytes(file));
        }
    }
}

TEST_F(CatalogueDocumentTest, OpeningEdgeCases)
{
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        bool fresh;
        const char* names;
        const char* elements;
        const char* lastRow;  // the first seven cells; nullptr: not checked
        const char* error;    // a part of the message, nullptr: none
    };
    const Case cases[] = {
        {"empty English name: new file",
         {"Р", "", "1", "Name", "q", "A", "1\t1\t1\t1\t1"},
         true,
         "Мой сортамент|My dimension",
         "Мой Элемент",
         "1|Мой Элемент|1|1|1|1|1",
         nullptr},
        {"count 0: new file",
         {"Р", "E", "0", "Name", "q"},
         true,
         "Мой сортамент|My dimension",
         "Мой Элемент",
         nullptr,
         nullptr},
        {"count not a number: new file",
         {"Р", "E", "x3", "Name", "q", "A", "1\t1\t1\t1\t1"},
         true,
         "Мой сортамент|My dimension",
         "Мой Элемент",
         nullptr,
         nullptr},
        {"empty Russian name: opened",
         {"", "E", "1", "Name", "q", "A", "1.5\t2\t3\t4\t5"},
         false,
         "|E",
         "A",
         "1|A|1.5|2|3|4|5",
         nullptr},
        {"count line with a word after it",
         {"Р", "E", "2 штуки", "Name", "q", "A", "1\t1\t1\t1\t1", "B", "2\t2\t2\t2\t2"},
         false,
         "Р|E",
         "A|B",
         "2|B|2|2|2|2|2",
         nullptr},
        {"three announced, two held",
         {"Р", "E", "3", "Name", "q", "A", "1\t1\t1\t1\t1", "B", "2\t2\t2\t2\t2"},
         false,
         "Р|E",
         "A|B|",
         "3||0|0|0|0|0",
         nullptr},
        // The box names the file and the line of the numbers that failed.
        {"malformed element 2: rows read are kept",
         {"Р", "E", "3", "Name", "q", "A", "1\t1\t1\t1\t1", "B", "2\tx\t2\t2\t2", "C", "3\t3\t3\t3\t3"},
         false,
         "Р|E",
         "A|B",
         "2|B|||||",
         "Строка 9: значения элемента \"B\" (№ 2) не читаются как числа."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TCatalogueDocument doc('.');
        doc.InsertRow(0);  // something to replace
        const std::string path = Write("case.srt", c.lines);
        const TCatalogueReply reply = doc.Open(path);
        EXPECT_TRUE(reply.Done);
        EXPECT_EQ(reply.Fresh, c.fresh);
        EXPECT_EQ(doc.FileName(), c.fresh ? "" : path);
        EXPECT_EQ(doc.NameRus() + "|" + doc.NameEng(), c.names);
        EXPECT_EQ(Column(doc, 1), c.elements);
        if (c.lastRow) {
            const TCatalogueRow last = doc.Rows().back();
            // Files of the earlier format: the weak-axis cells stay empty.
            ASSERT_EQ(last.size(), 13u);
            std::string first, weak;
            for (std::size_t i = 0; i < 13; ++i) (i < 7 ? first += (i ? "|" : "") + last[i] : weak += last[i]);
            EXPECT_EQ(first, c.lastRow);
            EXPECT_EQ(weak, "");
        }
        if (c.error) {
            EXPECT_NE(reply.Error.find(path), std::string::npos) << reply.Error;
            EXPECT_NE(reply.Error.find(c.error), std::string::npos) << reply.Error;
            EXPECT_EQ(reply.Cell, (TCellPosition{2, 2}));
        } else {
            EXPECT_EQ(reply.Error, "");
            EXPECT_FALSE(reply.Cell);
        }
    }
}

TEST_F(CatalogueDocumentTest, UnreadableFileLeavesTheDocumentAsItWas)
{
    TCatalogueDocument doc('.');
    ASSERT_TRUE(doc.Open(FiveElements()).Done);
    doc.SetText(0, 1, "Z");
    const std::vector<TCatalogueRow> before = doc.Rows();
    const std::string missing = Path("missing.srt");
    const TCatalogueReply reply = doc.Open(missing);
    EXPECT_FALSE(reply.Done);
    EXPECT_EQ(reply.Error.rfind("Ошибка открытия файла сортамента!\n\nНевозможно читать файл " + missing + "!\n", 0),
              0u)
        << reply.Error;
    EXPECT_EQ(doc.Rows(), before);
    EXPECT_EQ(doc.FileName(), Path("five.srt"));
    EXPECT_TRUE(doc.Modified());
}

// A cell that does not read, or reads below zero, stops the save at the first
// such cell row by row; the file on disk stays as it was.
TEST_F(CatalogueDocumentTest, RefusedOrFailedSaveLeavesTheOldFileAsItWas)
{
    struct Case {
        int row, column;
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {0, 4, "abc", "Данные в строке 1 в столбце 4\nневозможно конвертировать в числовое значение!"},
        {2, 5, "-3", "Данные в строке 3 в столбце 5\nотрицательное значение: размеры и масса сечения не бывают < 0!"},
        {1, 2, "", "Данные в строке 2 в столбце 2\nневозможно конвертировать в числовое значение!"},
        {4, 10, "-1", "Данные в строке 5 в столбце 10\nотрицательное значение: размеры и масса сечения не бывают < 0!"},
        {3, 8, "b", "Данные в строке 4 в столбце 8\nневозможно конвертировать в числовое значение!"},
    };
    const std::string five = FiveElements();
    const std::string before = Bytes(five);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TCatalogueDocument doc(',');
        ASSERT_TRUE(doc.Open(five).Done);
        ASSERT_TRUE(doc.SetText(c.row, c.column, c.text));
        const TCatalogueReply reply = doc.Save(five);
        EXPECT_FALSE(reply.Done);
        EXPECT_EQ(reply.Error, std::string("Ошибка сохранения файла сортамента!\n\n") + c.error);
        ASSERT_TRUE(reply.Cell);
        EXPECT_EQ(reply.Cell->Row, c.row + 1);
        EXPECT_EQ(reply.Cell->Column, c.column);
        EXPECT_TRUE(doc.Modified());
        EXPECT_EQ(Bytes(five), before);
    }

    TCatalogueDocument doc('.');
    const std::string nowhere = Path("missing/x.srt");
    const TCatalogueReply reply = doc.Save(nowhere);
    EXPECT_FALSE(reply.Done);
    // With the system's reason.
    EXPECT_EQ(reply.Error,
              "Ошибка сохранения файла сортамента!\n\nНевозможно писать в файл " + nowhere + "!\n" +
                  std::strerror(ENOENT));
    EXPECT_EQ(doc.FileName(), "");
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(dir)) left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"five.srt"});  // no stray temporary file
}

// Read from a file, a value below zero is shown with a warning at its cell,
// and the catalogue cannot be saved until it is mended.
TEST_F(CatalogueDocumentTest, NegativeValueFromAFileMustBeMendedBeforeSaving)
{
    const std::string path =
        Write("neg.srt", {"Р", "E", "2", "Name", "q", "A", "1\t1\t1\t1\t1", "B", "1\t1\t1\t1\t-2"});
    const std::string before = Bytes(path);
    TCatalogueDocument doc('.');
    const TCatalogueReply opened = doc.Open(path);
    EXPECT_TRUE(opened.Done);
    EXPECT_EQ(opened.Error,
              "Ошибка в файле сортамента!\n\nФайл: " + path +
                  "\nДанные в строке 2 в столбце 6\nотрицательное значение: размеры и масса "
                  "сечения не бывают < 0!");
    EXPECT_EQ(opened.Cell, (TCellPosition{2, 6, true}));
    EXPECT_EQ(doc.Cell(1, 6).Check, TCellCheck::Negative);
    EXPECT_FALSE(doc.Save(path).Done);
    EXPECT_EQ(Bytes(path), before);

    doc.SetText(1, 6, "2");
    ASSERT_TRUE(doc.Save(path).Done);
    TSrtParse parse;
    std::string error;
    ASSERT_TRUE(ReadSrtFile(path, parse, error));
    EXPECT_EQ(parse.File.Elements.at(1).t.raw, 20000);
}

// Every edit that changes the catalogue marks it; one that changes nothing
// does not; new, open and a successful save start clean.
TEST_F(CatalogueDocumentTest, ModifiedFollowsTheEdits)
{
    const std::string five = FiveElements();
    struct Case {
        const char* name;
        bool (*edit)(TCatalogueDocument&);  // returns what the edit reported
        bool changes;
    };
    const Case cases[] = {
        {"a cell", [](TCatalogueDocument& d) { return d.SetText(1, 3, "7"); }, true},
        {"a cell retyped as it was", [](TCatalogueDocument& d) { return d.SetText(1, 3, "2"); }, false},
        {"the number column", [](TCatalogueDocument& d) { return d.SetText(1, 0, "9"); }, false},
        {"a cell past the end", [](TCatalogueDocument& d) { return d.SetText(5, 1, "x"); }, false},
        {"the Russian name", [](TCatalogueDocument& d) { return d.SetNameRus("Шесть"); }, true},
        {"the English name as it was", [](TCatalogueDocument& d) { return d.SetNameEng("Five"); }, false},
        {"a row inserted", [](TCatalogueDocument& d) { return d.InsertRow(2), true; }, true},
        {"a row removed", [](TCatalogueDocument& d) { return d.RemoveRow(4); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TCatalogueDocument doc('.');
        ASSERT_TRUE(doc.Open(five).Done);
        EXPECT_FALSE(doc.Modified());
        EXPECT_EQ(c.edit(doc), c.changes);
        EXPECT_EQ(doc.Modified(), c.changes);
    }
    TCatalogueDocument doc('.');
    doc.SetText(0, 1, "x");
    ASSERT_TRUE(doc.Save(Path("out.srt")).Done);
    EXPECT_FALSE(doc.Modified());
    EXPECT_EQ(doc.FileName(), Path("out.srt"));
    doc.SetNameRus("y");
    EXPECT_FALSE(doc.Save(Path("missing/out.srt")).Done);  // a failed save keeps the mark and the name
    EXPECT_TRUE(doc.Modified());
    EXPECT_EQ(doc.FileName(), Path("out.srt"));
    doc.New();
    EXPECT_FALSE(doc.Modified());
    EXPECT_EQ(doc.FileName(), "");
}

// Rows inserted and removed keep the number column equal to the place, the
// cells of every other row unmoved, and the table never empty.
TEST_F(CatalogueDocumentTest, RowsInsertedAndRemoved)
{
    struct Case {
        const char* name;
        bool insert;
        int row;
        const char* names;
        bool removed;
    };
    const Case cases[] = {
        {"insert at row 3 of 5", true, 2, "A|B||C|D|E", true},
        {"insert at the top", true, 0, "|A|B|C|D|E", true},
        {"insert after the last", true, 5, "A|B|C|D|E|", true},
        {"remove the last row", false, 4, "A|B|C|D", true},
        {"remove row 2", false, 1, "A|C|D|E", true},
    };
    const std::string five = FiveElements();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TCatalogueDocument doc(',');
        ASSERT_TRUE(doc.Open(five).Done);
        if (c.insert)
            doc.InsertRow(c.row);
        else
            EXPECT_EQ(doc.RemoveRow(c.row), c.removed);
        EXPECT_EQ(Column(doc, 1), c.names);
        for (int r = 0; r < doc.RowCount(); ++r) EXPECT_EQ(doc.Text(r, 0), std::to_string(r + 1));
        if (c.insert) {
            // The new row is empty: its values do not read, its weak axis is no data.
            EXPECT_EQ(doc.Cell(c.row, 2).Check, TCellCheck::NotANumber);
            EXPECT_EQ(doc.Cell(c.row, 7).Check, TCellCheck::Ok);
        }
    }

    // The only row is emptied, not removed; saving it then fails at row 1, column 2.
    TCatalogueDocument doc('.');
    EXPECT_FALSE(doc.RemoveRow(0));
    EXPECT_EQ(doc.RowCount(), 1);
    EXPECT_EQ(doc.Rows().at(0), (TCatalogueRow{"1", "", "", "", "", "", "", "", "", "", "", "", ""}));
    EXPECT_EQ(doc.Save(Path("empty.srt")).Cell, (TCellPosition{1, 2}));
    EXPECT_FALSE(fs::exists(Path("empty.srt")));
}

}  // namespace
}  // namespace beam
