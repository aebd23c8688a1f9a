#include "design/designparams.h"

#include <cmath>

#include "model/textfile.h"

namespace beam {

namespace {

std::string Join(std::initializer_list<const char*> lines)
{
    std::vector<std::string> v(lines.begin(), lines.end());
    std::string s = JoinCrLf(v);
    s.resize(s.size() - 2);  // no break after the last line
    return s;
}

}  // namespace

std::vector<TTreeNode> ParseTreeText(std::string_view text)
{
    std::vector<TTreeNode> nodes;
    for (const std::string& line : SplitLines(text)) {
        std::size_t depth = 0;
        while (depth < line.size() && line[depth] == '#') ++depth;
        if (depth == line.size()) continue;
        nodes.push_back({static_cast<int>(depth), line.substr(depth)});
    }
    return nodes;
}

const std::string& GCTreeText()
{
    static const std::string text = Join({
        "1. Сплошные балки и сжатые элементы ферм перекрытий под залами театров, клубов, кинотеатров, под "
        "трибунами, под помещениями магазинов, книгохранилищ и архивов и т.п. при весе перекрытий, равном или "
        "большем временной нагрузки = 0,9",
        "2. Колонны общественных зданий и опор водонапорных башен = 0,95",
        "3. Сжатые основные элементы (кроме опорных) решетки составного таврового сечения из уголков сварных ферм "
        "покрытий и перекрытий (например, стропильных и аналогичных им ферм) при гибкости > 60 = 0,8",
        "4. Сплошные балки при расчетах на общую устойчивость при jb < 1,0 = 0,95",
        "5. Затяжки, тяги, оттяжки, подвески, выполненные из прокатной стали = 0,9",
        "6. Элементы стержневых конструкций покрытий и перекрытий:",
        "#а) сжатые (за исключением замкнутых трубчатых сечений) при расчетах на устойчивость = 0,95",
        "#б) растянутых в сварных конструкциях = 0,95",
        "#в) растянутые, сжатые, а также стыковые накладки в болтовых конструкциях (кроме конструкций на "
        "высокопрочных болтах) из стали с пределом текучести до 440 МПа (4500 кгс/см2), несущих статическую "
        "нагрузку, при расчетах на прочность = 1,05",
        "7. Сплошные составные балки, колонны, а также стыковые накладки из стали с пределом тек. до 440 МПа (4500 "
        "кгс/см2), несущие статическую нагр. и выполненные с помощью болтовых соединений (кроме соед.на "
        "высокопр.болтах), при расчетах на прочность = 1,1",
        "8. Сечения прокатных и сварных элементов, а также накладок из стали с пределом текучести до 440 МПа (4500 "
        "кгс/см2) в местах стыков, выполненных на болтах (кроме стыков на высокопрочных болтах), несущих "
        "статическую нагрузку, при расчетах на прочность:",
        "#а) сплошных балок и колонн = 1,1",
        "#б) стержневых конструкций и перекрытий = 1,05",
        "9. Сжатые элементы решетки пространственных решетчатых конструкций из одиночных равнополочных "
        "(прикрепляемых большей полкой) уголков:",
        "#а) прикрепляемые непосредственно к поясам одной полкой сварными швами либо двумя болтами и более, "
        "поставленными вдоль уголка:",
        "##раскосы по рис. 9*, а = 0,9",
        "##распорки по рис. 9*, б, в = 0,9",
        "##раскосы по рис. 9*, в, г, д = 0,8",
        "#б) прикрепляемые непосредственно к поясам одной полкой, одним болтом (кроме указанных в поз. 9, в "
        "настоящей таблицы), а также прикрепляемые через фасонку независимо от вида соединения = 0,75",
        "#в) при сложной перекрестной решетке с одноболтовыми соединениями по рис. 9*, е = 0,7",
        "10. Сжатые эл-ты из одиночных уголков, прикрепляемые одной полкой (для неравн.уголков только меньшей "
        "полкой), за исключением эл-тов к-ций, указанных в поз.9 наст.табл., раскосов по рис. 9*, б, "
        "прикрепляемых непосредственно к поясам сварными швами либо двумя болтами и более, поставленными вдоль "
        "уголка, и плоских ферм из одиночных уголков = 0,75",
        "11. Опорные плиты из стали с пределом текучести до 285 МПа (2900 кгс/см2), несущие статическую нагрузку, "
        "толщиной, мм:",
        "#а) до 40 = 1,2",
        "#б) свыше 40 до 60 = 1,15",
        "#в) свыше 60 до 80 = 1,1",
    });
    return text;
}

const std::string& ProgibTreeText()
{
    static const std::string text = Join({
        "1. Балки крановых путей под мостовые и подвесные краны, управляемые:",
        "#с пола, в том числе тельферы (тали) - L/250",
        "#из кабины при группах режимов работы (по ГОСТ 25546-82):",
        "##1К-6К - L/400",
        "##7К - L/500",
        "##8К - L/600",
        "2. Балки, ригели, прогоны:",
        "#а) покрытий и перекрытий, открытых для обзора, при пролете L, м:",
        "##L <= 1м - L/120",
        "##L = 3м - L/150",
        "##L = 6м - L/200",
        "##L = 24м (12м при высоте помещения до 6м) - L/250",
        "##L >= 26м (24м при высоте помещения до 6м) - L/300",
        "#в) покрытий и перекрытий при наличии на них элементов, подверженных растрескиванию (стяжек, полов, "
        "перегородок) - L/150",
        "#г) покрытий и перекрытий при наличии тельферов (талей), подвесных кранов, управляемых:",
        "##с пола - L/300",
        "##из кабины - L/400",
        "#д) перекрытий, подверженных действию:",
        "##перемещаемых грузов, материалов, узлов и элементов оборудования и других подвижных нагрузок (в том "
        "числе при безрельсовом напольном транспорте) - L/350",
        "##нагрузок от рельсового транспорта:",
        "###узкоколейного - L/400",
        "###ширококолейного - L/200",
        "5. Перемычки и навесные стеновые панели над оконными и дверными проемами (ригели и прогоны остекления) - "
        "L/200",
    });
    return text;
}

const std::vector<TMaterial>& Materials()
{
    static const std::vector<TMaterial> list = [] {
        const char* const names = "Сталь Медь Латунь Алюминий Бериллий Вольфрам Молибден Титан Алмаз Стекловолокно";
        const std::int32_t values[] = {206000, 120000, 100000, 70000, 240000, 410000, 330000, 100000, 1050000, 70000};
        std::vector<TMaterial> v;
        std::string word;
        std::size_t i = 0;
        for (const char* p = names;; ++p) {
            if (*p == ' ' || *p == '\0') {
                v.push_back({word, values[i++]});
                word.clear();
                if (*p == '\0') break;
            } else {
                word += *p;
            }
        }
        return v;
    }();
    return list;
}

std::optional<std::string> GCProduct(const std::vector<std::string>& nodes, char decSep)
{
    Units u;
    u.decSep = decSep;
    Currency p = Currency::FromRaw(Currency::Scale);
    bool any = false;
    for (const std::string& node : nodes) {
        if (node.find(" = ") == std::string::npos) continue;
        any = true;
        // The coefficient is the node's last four characters (UTF-8 of ASCII digits here).
        const std::string tail = node.size() >= 4 ? node.substr(node.size() - 4) : node;
        Currency c;
        if (!TryStrToCurr(u.FixDecSep(tail), decSep, c)) return std::string("Ошибка! ");
        p = Currency::FromValue(p.Value() * c.Value());
    }
    if (!any) return std::nullopt;
    return CurrToStr(p, decSep);
}

std::optional<std::string> ProgibOfNode(std::string_view node)
{
    if (node.find("L/") == std::string_view::npos) return std::nullopt;
    const std::string_view tail = node.size() >= 3 ? node.substr(node.size() - 3) : node;
    try {
        return std::to_string(StrToInt(tail));
    } catch (const std::exception&) {
        return std::string("Ошибка! ");
    }
}

TParamCheck CheckGC(long double value)
{
    TParamCheck c;
    c.Range = "0.1 < x < 1.5!";
    if (!std::isfinite(value)) return c;
    c.Value = Currency::FromValue(value).Value();
    c.Ok = c.Value >= 0.1L && c.Value <= 1.5L;
    return c;
}

TParamCheck CheckProgib(long double value)
{
    TParamCheck c;
    c.Range = "10 < x < 10000!";
    c.Value = std::nearbyint(value);
    c.Ok = c.Value >= 10 && c.Value <= 10000;
    return c;
}

TParamCheck CheckE(long double value)
{
    // The bound checked is the bound the message names.
    TParamCheck c;
    c.Range = "1 < x < 10000000МПа";
    c.Value = std::nearbyint(value);
    c.Ok = c.Value >= 1 && c.Value <= 10000000;
    return c;
}

}  // namespace beam
