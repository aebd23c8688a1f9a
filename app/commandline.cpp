#include "app/commandline.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "model/program.h"

namespace beam {

namespace {

// Qt's documented options that take the next argument as their value.
constexpr std::array<std::string_view, 16> kQtValued = {
    "-platform",    "-platformpluginpath", "-platformtheme", "-plugin", "-qwindowgeometry",
    "-qwindowicon", "-qwindowtitle",       "-session",       "-style",  "-stylesheet",
    "-display",     "-geometry",           "-title",         "-icon",   "-name",
    "-visual"};
// Those that take none, or their value after "=".
constexpr std::array<std::string_view, 6> kQtFlags = {"-reverse", "-widgetcount", "-nograb",
                                                      "-dograb",  "-sync",        "-testability"};
constexpr std::array<std::string_view, 3> kQtWithEquals = {"-style=", "-stylesheet=", "-qmljsdebugger="};

template <std::size_t N> bool In(const std::array<std::string_view, N>& list, std::string_view a)
{
    return std::find(list.begin(), list.end(), a) != list.end();
}

}  // namespace

TWindowArguments SplitWindowArguments(const std::vector<std::string>& args)
{
    TWindowArguments split;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--") {
            split.user.insert(split.user.end(), args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
            break;
        }
        const bool withEquals = std::any_of(kQtWithEquals.begin(), kQtWithEquals.end(),
                                            [&](std::string_view p) { return a.starts_with(p); });
        if (In(kQtValued, a) && i + 1 < args.size()) {
            split.qt.push_back(a);
            split.qt.push_back(args[++i]);
        } else if (In(kQtFlags, a) || withEquals) {
            split.qt.push_back(a);
        } else {
            split.user.push_back(a);
        }
    }
    return split;
}

std::optional<int> AnswerCommandLine(const std::vector<std::string>& allArgs, const TProgramUsage& usage,
                                     std::ostream& out, std::ostream& err)
{
    // After "--" only names follow.
    const std::vector<std::string> args(allArgs.begin(), std::find(allArgs.begin(), allArgs.end(), "--"));
    const auto has = [&](const char* o) { return std::find(args.begin(), args.end(), o) != args.end(); };
    if (has("--help") || has("-h")) {
        out << usage.text;
        return 0;
    }
    if (has("--version")) {
        out << usage.name << ' ' << kDataVersion << '\n';
        return 0;
    }
    // The window start: a file name, Qt's single-dash options, or one of ours;
    // the batch mode checks its own arguments.
    if (!args.empty() && args[0] == "--batch") return std::nullopt;
    for (const std::string& a : args) {
        if (a.size() < 3 || a.compare(0, 2, "--") != 0) continue;
        if (std::find(usage.options.begin(), usage.options.end(), a) != usage.options.end()) continue;
        // Echoed without its control characters: they would drive the terminal.
        std::string shown = a;
        for (char& c : shown)
            if (static_cast<unsigned char>(c) < 0x20 || c == '\x7f') c = '?';
        err << usage.name << ": неизвестный параметр \"" << shown << "\". Справка: " << usage.name << " --help\n";
        return 2;
    }
    return std::nullopt;
}

const TProgramUsage& BeamUsage()
{
    static const TProgramUsage usage{
        "beam",
        "Использование: beam [ФАЙЛ.beam]\n"
        "               beam --batch ФАЙЛ.beam [ФАЙЛ.beam ...] [ПАРАМЕТРЫ]\n"
        "               beam --help | --version\n"
        "\n"
        "Расчёт многопролётных стальных балок и подбор сечения по сортаменту.\n"
        "Без --batch открывает окно программы (с задачей из ФАЙЛА, если он указан).\n"
        "\n"
        "Пакетный режим, без окна:\n"
        "  --batch ФАЙЛ.beam ...    решить задачи из файлов (с --json по строке JSON на задачу)\n"
        "  --json                   результаты в формате JSON (по умолчанию)\n"
        "  --at X1,X2,...           значения эпюр слева и справа от точек X, мм\n"
        "  --report                 текст отчёта\n"
        "  --short                  короткий отчёт (с --report)\n"
        "  --select                 подобрать сечение по сортаменту\n"
        "  --catalogue ИМЯ          сортамент для подбора (по умолчанию первый)\n"
        "  --steel МАРКА            марка стали (по умолчанию C235)\n"
        "  --ry N                   расчётное сопротивление марки \"Польз.\", МПа\n"
        "  --x2                     спаренное сечение\n"
        "  --sortaments ПАПКА       папка с файлами сортаментов\n"
        "  --section q,Jx,Wx,Sx,t   произвольное сечение (кг/м, см4, см3, см3, мм)\n"
        "  --html ОТЧЁТ.htm         отчёт страницей HTML с рисунками\n"
        "  --odt ОТЧЁТ.odt          отчёт документом OpenDocument\n"
        "  --pdf ОТЧЁТ.pdf          отчёт в PDF (A4)\n"
        "\n"
        "  --help                   эта справка\n"
        "  --version                версия программы\n"
        "\n"
        "Код завершения: 0 - расчёт выполнен, 1 - задача не имеет решения или ни один\n"
        "элемент не подошёл, 2 - ошибка в параметрах или в файле.\n",
        {}};
    return usage;
}

const TProgramUsage& KalibraUsage()
{
    static const TProgramUsage usage{"Kalibra",
                                     "Использование: Kalibra\n"
                                     "               Kalibra --help | --version\n"
                                     "\n"
                                     "Редактор сортаментов (*.srt) программы beam.\n"
                                     "\n"
                                     "  --help                   эта справка\n"
                                     "  --version                версия программы\n",
                                     {}};
    return usage;
}

}  // namespace beam
