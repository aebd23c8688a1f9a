#include "report/reportpictures.h"

#include <QPainter>
#include <memory>

#include "graphics/painter_canvas.h"
#include "graphics/scheme.h"

namespace beam {

namespace {

TEpurKind KindOf(ReportPicture p)
{
    switch (p) {
    case ReportPicture::Ugol: return epU;
    case ReportPicture::Progib: return epP;
    case ReportPicture::M: return epM;
    case ReportPicture::Q: return epQ;
    case ReportPicture::N: return epN;
    case ReportPicture::K: return epK;
    default: return epS;
    }
}

}  // namespace

PictureRenderer ReportPictureRenderer(const TBeamTask& task, const BeamAnalysis& analysis, bool sectionOK,
                                      const EpurOptions& options, const TCaseAnalysis* envelope)
{
    auto pictures = std::make_shared<const SchemePictures>(LoadSchemePictures());
    return [&task, &analysis, sectionOK, options, envelope, pictures](ReportPicture pic, int width, int height) {
        QImage image = WhiteImage(width, height);
        if (image.isNull()) return image;  // no memory for the bitmap
        QPainter painter(&image);
        painter.setFont(ExportFont());
        PainterCanvas canvas(painter);
        const Rect r{0, 0, width, height};
        if (pic == ReportPicture::Scheme)
            PaintScheme(canvas, r, SchemeInput{task, analysis, sectionOK, *pictures}, false);
        else
            DoPaintEpur(canvas, r, EpurBoxName(KindOf(pic)), true,
                        EpurInput{task, analysis, pictures->ZeroPoint, options, envelope});
        painter.end();
        return image;
    };
}

}  // namespace beam
