#include "design/srtfile.h"

#include <cmath>

#include "design/stability.h"
#include "model/limits.h"
#include "model/msgtext.h"
#include "model/textfile.h"

namespace beam {

namespace {

// Line and token reading over the whole text, in the manner of a text-file
// reader: a line read consumes its line end; a number read skips blanks, tabs
// and line ends first and stops before the blank, tab or line end after it.
class TextCursor {
public:
    explicit TextCursor(std::string_view text) : text_(text) { }

    std::string ReadLine()
    {
        const std::size_t start = pos_;
        while (pos_ < text_.size() && text_[pos_] != '\r' && text_[pos_] != '\n') ++pos_;
        std::string line(text_.substr(start, pos_ - start));
        SkipLineEnd();
        return line;
    }

    // The next run of characters above code 32; empty at the end of the text.
    std::string_view ReadToken()
    {
        while (pos_ < text_.size() && IsSeparator(text_[pos_])) Step();
        const std::size_t start = pos_;
        while (pos_ < text_.size() && !IsSeparator(text_[pos_])) ++pos_;
        return text_.substr(start, pos_ - start);
    }

    // The line the cursor stands on, from 1.
    std::int32_t Line() const { return line_; }

private:
    static bool IsSeparator(char c) { return static_cast<unsigned char>(c) <= ' '; }

    // One character on, counting the line ends passed (CR LF, LF or a lone CR).
    void Step()
    {
        const char c = text_[pos_++];
        if (c == '\n' || (c == '\r' && (pos_ >= text_.size() || text_[pos_] != '\n'))) ++line_;
    }

    void SkipLineEnd()
    {
        if (pos_ < text_.size() && text_[pos_] == '\r') Step();
        if (pos_ < text_.size() && text_[pos_] == '\n') Step();
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    std::int32_t line_ = 1;
};

std::string Mm(Currency c) { return CurrToStr(c, '.') + " мм"; }

// A value within the bound, so that later sums and products of the stored
// values cannot overflow.
bool InBound(Currency c) { return std::fabs(c.Value()) <= kMaxSectionValue; }

bool ReadNumber(std::string_view token, Currency& out)
{
    if (token.empty()) {
        out = Currency{};
        return true;
    }
    return TryStrToCurr(token, '.', out) && InBound(out);
}

bool ReadNumber(TextCursor& in, Currency& out) { return ReadNumber(in.ReadToken(), out); }

bool HasWeakAxisData(const TWeakAxis& w)
{
    return !(w.h.IsZero() && w.b.IsZero() && w.tf.IsZero() && w.Iy.IsZero() && w.R.IsZero() && w.z0.IsZero());
}

// The weak-axis values that may follow t on the number line; an earlier
// reader skips them with the rest of the line. Missing ones read 0. Values
// that cannot serve the check are dropped all together, with the reason.
TWeakAxis ReadWeakAxis(std::string_view rest, Currency t, std::vector<std::string>& texts, std::string& reason)
{
    TextCursor in(rest);
    for (std::string_view token = in.ReadToken(); !token.empty(); token = in.ReadToken()) texts.emplace_back(token);
    TWeakAxis w;
    Currency* const fields[] = {&w.h, &w.b, &w.tf, &w.Iy, &w.R, &w.z0};
    for (std::size_t i = 0; i < std::size(fields) && i < texts.size(); ++i) {
        if (!ReadNumber(texts[i], *fields[i])) {
            reason = QuotedForMessage(texts[i]) + " не число от 0 до " + FormatGeneral(kMaxSectionValue, '.');
            return TWeakAxis{};
        }
        if (fields[i]->raw < 0) {
            reason = "значение " + CurrToStr(*fields[i], '.') + " < 0";
            return TWeakAxis{};
        }
    }
    if (texts.size() > std::size(fields)) {
        reason = "больше " + std::to_string(std::size(fields)) + " значений (h, b, tf, Iy, R, z0)";
        return TWeakAxis{};
    }
    if (!HasWeakAxisData(w)) return TWeakAxis{};
    if (!w.IsChannel() && w.h.raw > 0 && w.b.raw > 0 && w.tf.raw > 0 && t.raw > 0 && w.h.raw - w.tf.raw > w.tf.raw) {
        const long double it =
            TorsionConstantI(w.h.Value(), w.b.Value(), w.tf.Value(), t.Value(), w.R.Value()) / 1e4L;  // mm4 -> cm4
        if (it > 0 && it < 1e12L) w.It = Currency::FromValue(it);
    }
    reason = WeakAxisProblem(w);
    return reason.empty() ? w : TWeakAxis{};
}

std::int32_t ReadCount(TextCursor& in)
{
    const std::string_view token = in.ReadToken();
    if (token.empty()) return 0;
    try {
        const std::int32_t n = StrToInt(token);
        return n <= kSrtMaxCount ? n : 0;
    } catch (const EConvertError&) {
        return 0;
    }
}

}  // namespace

TSrtParse ParseSrt(std::string_view text)
{
    TSrtParse result;
    TextCursor in(text);
    result.File.NameRus = in.ReadLine();
    result.File.NameEng = in.ReadLine();
    result.Count = ReadCount(in);
    in.ReadLine();  // the rest of the count line
    if (result.Count <= 0) return result;
    in.ReadLine();  // "Name"
    in.ReadLine();  // column names
    TSort& elements = result.File.Elements;
    elements.reserve(static_cast<std::size_t>(result.Count));
    for (std::int32_t j = 0; j < result.Count; ++j) {
        TS& el = elements.emplace_back();
        el.El = in.ReadLine();
        for (Currency* field : {&el.q, &el.Jx, &el.Wx, &el.Sx, &el.t}) {
            if (!ReadNumber(in, *field)) {
                result.BadElement = j;
                result.BadLine = in.Line();
                return result;
            }
        }
        const std::int32_t line = in.Line();
        TSrtWeakIssue issue{j, line, {}, {}};
        el.Weak = ReadWeakAxis(in.ReadLine(), el.t, issue.Texts, issue.Reason);
        if (!issue.Reason.empty()) result.WeakIssues.push_back(std::move(issue));
    }
    return result;
}

std::string WeakAxisProblem(const TWeakAxis& w)
{
    if (w.h.raw <= 0 || w.b.raw <= 0 || w.tf.raw <= 0 || w.Iy.raw <= 0) return "h, b, tf и Iy должны быть > 0";
    if (w.R.raw < 0 || w.z0.raw < 0 || w.It.raw < 0) return "значение < 0";
    // h > 2·tf, written so that no value can overflow.
    if (w.h.raw - w.tf.raw <= w.tf.raw)
        return "h = " + Mm(w.h) + " не больше 2·tf = " + CurrToStr(Currency::FromValue(2 * w.tf.Value()), '.') + " мм";
    if (!w.IsChannel() && w.It.raw <= 0) return "момент инерции при кручении It не вычисляется";
    return {};
}

std::vector<std::string> SrtLines(const TSrtFile& file)
{
    std::vector<std::string> lines{file.NameRus, file.NameEng, std::to_string(file.Elements.size()),
                                   std::string(kSrtNameLine), std::string(kSrtColumnLine)};
    lines.reserve(lines.size() + 2 * file.Elements.size());
    for (const TS& el : file.Elements) {
        lines.push_back(el.El);
        lines.push_back(CurrToStr(el.q, '.') + '\t' + CurrToStr(el.Jx, '.') + '\t' + CurrToStr(el.Wx, '.') + '\t' +
                        CurrToStr(el.Sx, '.') + '\t' + CurrToStr(el.t, '.'));
        if (HasWeakAxisData(el.Weak))
            for (const Currency& c : {el.Weak.h, el.Weak.b, el.Weak.tf, el.Weak.Iy, el.Weak.R, el.Weak.z0})
                lines.back() += '\t' + CurrToStr(c, '.');
    }
    return lines;
}

bool ReadSrtFile(const std::string& path, TSrtParse& out, std::string& error)
{
    std::vector<std::string> lines;
    if (!ReadCp1251Lines(path, lines, error, kMaxSrtFileBytes)) return false;
    std::string text;
    for (const std::string& l : lines) {
        text += l;
        text += '\n';
    }
    out = ParseSrt(text);
    return true;
}

bool WriteSrtFile(const std::string& path, const TSrtFile& file, std::string& error)
{
    return WriteCp1251Lines(path, SrtLines(file), error);
}

TSrtFile NewSrtFile()
{
    const Currency one = Currency::FromRaw(Currency::Scale);
    return TSrtFile{"Мой сортамент", "My dimension", {TS{"", "Мой Элемент", one, one, one, one, one}}};
}

}  // namespace beam
