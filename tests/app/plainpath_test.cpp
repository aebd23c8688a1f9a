// The batch run reads its text, its decimal separator and its data folders
// without the library the window links; these tests hold each of them to
// that library's answer, which the batch run gave before.
#include <gtest/gtest.h>

#include <QDir>
#include <QList>
#include <QLocale>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QStringEncoder>
#include <cstdlib>
#include <random>
#include <set>

#include "app/datapaths.h"
#include "model/localedecimal.h"
#include "model/textfile.h"

using namespace beam;

namespace {

std::string LibDecode(std::string_view b)
{
    QStringDecoder d("windows-1251");
    const QString s = d.decode(QByteArrayView(b.data(), static_cast<qsizetype>(b.size())));
    return s.toStdString();
}

std::string LibEncode(std::string_view u)
{
    QStringEncoder e("windows-1251");
    const QByteArray b = e.encode(QString::fromUtf8(u.data(), static_cast<qsizetype>(u.size())));
    return b.toStdString();
}

std::string LibOutside(std::string_view utf8)
{
    if (LibDecode(LibEncode(utf8)) == utf8) return {};
    const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    QString outside;
    for (const uint c : text.toUcs4()) {
        const QString one = QString::fromUcs4(reinterpret_cast<const char32_t*>(&c), 1);
        if (!outside.contains(one) && LibDecode(LibEncode(one.toStdString())) != one.toStdString()) outside += one;
    }
    return outside.toStdString();
}

std::string Hex(std::string_view s)
{
    std::string h;
    for (const unsigned char c : s) h += "0123456789abcdef"[c >> 4], h += "0123456789abcdef"[c & 15], h += ' ';
    return h;
}

TEST(Cp1251, EveryByteAndEveryCodePointAsTheLibrary)
{
    for (int b = 0; b < 256; ++b) {
        const std::string s(1, static_cast<char>(b));
        ASSERT_EQ(DecodeCp1251(s), LibDecode(s)) << "byte " << b;
    }
    for (char32_t c = 0; c < 0x110000; ++c) {
        if (c >= 0xd800 && c <= 0xdfff) {
            continue;
        }
        const std::string u = QString::fromUcs4(&c, 1).toStdString();
        ASSERT_EQ(Hex(EncodeCp1251(u)), Hex(LibEncode(u))) << "U+" << std::hex << unsigned(c);
        if (c < 0x3000 || c % 101 == 0) {
            ASSERT_EQ(CharsOutsideCp1251(u), LibOutside(u)) << "U+" << std::hex << unsigned(c);
        }
    }
}

// Malformed UTF-8 (a truncated or overlong sequence, a surrogate, a stray
// continuation byte) is replaced byte by byte as the library does.
TEST(Cp1251, MalformedTextAsTheLibrary)
{
    std::mt19937 rng(1251);
    const unsigned char pool[] = {0x41, 0x80, 0x8f, 0x90, 0x9f, 0xa0, 0xbf, 0xc0, 0xc1, 0xc2, 0xd0, 0xdf,
                                  0xe0, 0xe1, 0xed, 0xee, 0xef, 0xf0, 0xf1, 0xf4, 0xf5, 0xff, 0xbd, 0x98};
    for (int n = 0; n < 100000; ++n) {
        std::string s;
        for (int i = static_cast<int>(rng() % 9); i > 0; --i) s += static_cast<char>(pool[rng() % sizeof pool]);
        ASSERT_EQ(Hex(EncodeCp1251(s)), Hex(LibEncode(s))) << Hex(s);
        ASSERT_EQ(CharsOutsideCp1251(s), LibOutside(s)) << Hex(s);
    }
}

char LibSeparator(const std::string& name)
{
    const QString d = QLocale(QString::fromStdString(name)).decimalPoint();
    return d.size() == 1 && d.at(0).unicode() < 128 ? static_cast<char>(d.at(0).unicode()) : '.';
}

// Every language and territory the library knows, in the forms a locale
// variable takes, and names that are none.
TEST(DecimalSeparator, EveryLocaleNameAsTheLibrary)
{
    std::set<std::string> languages, territories{"ZZ", "999", "RUS", "C"};
    for (const QLocale& l : QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory)) {
        const QStringList parts = l.name().split('_');
        languages.insert(parts[0].toStdString());
        if (parts.size() > 1) territories.insert(parts[1].toStdString());
        const std::string script = QLocale::scriptToCode(l.script()).toStdString();
        const std::string withScript = parts[0].toStdString() + "_" + script;
        ASSERT_EQ(DecimalSeparatorOfLocale(withScript), LibSeparator(withScript)) << withScript;
    }
    for (const std::string& g : languages) {
        std::string upper = g;
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        for (const std::string& name : {g, g + ".UTF-8", g + "@euro", upper}) {
            ASSERT_EQ(DecimalSeparatorOfLocale(name), LibSeparator(name)) << name;
        }
        for (const std::string& t : territories) {
            std::string lower = t;
            for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            for (const std::string& name : {g + "_" + t, g + "_" + t + ".UTF-8", upper + "-" + t + "@latin", g + "_" + lower, g + "." + t})
                ASSERT_EQ(DecimalSeparatorOfLocale(name), LibSeparator(name)) << name;
        }
    }
    for (const char* name : {"", "C", "POSIX", "C.UTF-8", "r", "russian", "_RU", " ru", "ru ", "ru_", "ru__RU",
                             "ru_RU_X", "123", "ru1", "de_CH+x", "en@DE", "en.UTF-8@DE", "en_USA_DE", "de_Latn_CH",
                             "de_latn_CH", "uz_Arab_AF", "uz-arab", "ff_Adlm_SN"})
        EXPECT_EQ(DecimalSeparatorOfLocale(name), LibSeparator(name)) << name;
}

// The variable that sets the numbers' locale wins over those that do not.
TEST(DecimalSeparator, NumericCategoryOfTheEnvironment)
{
    const struct {
        const char *all, *numeric, *lang;
        char expected;
    } cases[] = {
        {nullptr, nullptr, "ru_RU.UTF-8", ','},
        {nullptr, "de_CH", "ru_RU", '.'},
        {"en_US", "ru_RU", "ru_RU", '.'},
        {"ru_RU", nullptr, "en_US", ','},
        {"", "", "", '.'},
        {nullptr, nullptr, nullptr, '.'},
    };
    const auto set = [](const char* name, const char* v) {
        if (v)
            setenv(name, v, 1);
        else
            unsetenv(name);
    };
    for (const auto& c : cases) {
        set("LC_ALL", c.all);
        set("LC_NUMERIC", c.numeric);
        set("LANG", c.lang);
        EXPECT_EQ(SystemDecimalSeparator(), c.expected) << (c.all ? c.all : "-") << ' ' << (c.numeric ? c.numeric : "-");
    }
}

TEST(DataFolders, CleanPathAsTheLibrary)
{
    std::mt19937 rng(7);
    const char* parts[] = {"/", "a", "b", ".", "..", "//", "c.d", "...", ".e"};
    for (int n = 0; n < 20000; ++n) {
        std::string p;
        for (int i = static_cast<int>(rng() % 7); i > 0; --i) p += parts[rng() % std::size(parts)];
        ASSERT_EQ(CleanPath(p), QDir::cleanPath(QString::fromStdString(p)).toStdString()) << p;
    }
}

// The folder list under the XDG variables as the library reads them.
TEST(DataFolders, GenericLocationsAsTheLibrary)
{
    const char* cases[][3] = {
        {"/h/data", "/s1:/s2", "/home/u"},
        {nullptr, nullptr, "/home/u"},
        {"", "", "/home/u/"},
        {"/h//data/", "/s1/:/s1::relative:/s2/../s3", "/home/u"},
        {nullptr, "/usr/share:/usr/local/share", nullptr},
        {"/x", "/x", "/home/u"},
    };
    for (const auto& c : cases) {
        for (int k = 0; k < 3; ++k) {
            const char* name = k == 0 ? "XDG_DATA_HOME" : k == 1 ? "XDG_DATA_DIRS" : "HOME";
            if (c[k])
                setenv(name, c[k], 1);
            else
                unsetenv(name);
        }
        QStringList expected{QDir::cleanPath("/opt/p/bin"), QDir::cleanPath("/opt/p/bin/" BEAM_DATA_FROM_BIN)};
        for (const QString& d : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
            expected << QDir::cleanPath(d + "/beam");
        expected.removeDuplicates();
        std::vector<std::string> want;
        for (const QString& d : expected) want.push_back(d.toStdString());
        EXPECT_EQ(DataFolders("/opt/p/bin"), want) << (c[0] ? c[0] : "-") << ' ' << (c[1] ? c[1] : "-");
    }
}

}  // namespace
