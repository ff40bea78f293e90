// Draws the program's pictures at the sizes and depths its windows expect, into the folder given
// as the only argument. The icon is not drawn here but rendered from kolvarin.svg in that same
// folder, so that the scalable icon and every PNG size show one picture. The results are kept in
// res/; run this again only to change them:
//   build/default/tools/kolvarin-draw-pictures res

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>

#include <cstdio>

namespace {

const QColor kKey(255, 0, 255); // the transparent colour of a glyph: its bottom-left pixel
const QColor kInk(24, 60, 120);
const QColor kAccent(230, 150, 30);

QImage Canvas(int width, int height, const QColor& fill) {
    QImage image(width, height, QImage::Format_RGB888);
    image.fill(fill);
    return image;
}

// The first row of the rights notice's letters on the tool bar: its label stands at row 48, and
// its letters begin three rows lower.
constexpr int kNoticeTop = 51;

// 65 x 65, repeated across the tool bar, the same in every column so that the tiles join without
// a seam: a soft light gradient behind the black texts and blue links, and from the notice's
// first row down a dark blue line, since the notice's light grey reads on nothing lighter (over
// 5 : 1 here; on the light gradient it would be under 1.5 : 1).
QImage Band() {
    QImage image = Canvas(65, 65, Qt::white);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 0, kNoticeTop);
    gradient.setColorAt(0.0, QColor(250, 252, 255));
    gradient.setColorAt(1.0, QColor(216, 228, 244));
    painter.fillRect(QRect(0, 0, 65, kNoticeTop), gradient);
    painter.fillRect(QRect(0, kNoticeTop, 65, 65 - kNoticeTop), QColor(30, 70, 130));
    painter.setPen(QColor(20, 48, 96));
    painter.drawLine(0, 64, 64, 64);
    return image;
}

// 27 x 32: an open folder with a page rising out of it.
QImage BrowseGlyph() {
    QImage image = Canvas(27, 32, kKey);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(kInk);
    painter.setBrush(Qt::white);
    painter.drawRect(8, 3, 13, 17);
    for (int y = 7; y <= 16; y += 3) {
        painter.drawLine(10, y, 18, y);
    }
    painter.setBrush(kAccent);
    painter.drawRect(2, 14, 22, 14);
    painter.setBrush(QColor(250, 200, 90));
    const QPolygon flap({QPoint(2, 28), QPoint(6, 19), QPoint(26, 19), QPoint(23, 28)});
    painter.drawPolygon(flap);
    return image;
}

// 28 x 33: a checklist of ticked boxes.
QImage OptionsGlyph() {
    QImage image = Canvas(28, 33, kKey);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(kInk);
    painter.setBrush(Qt::white);
    painter.drawRect(3, 2, 21, 28);
    for (int row = 0; row < 4; ++row) {
        const int y = 6 + row * 6;
        painter.setBrush(Qt::white);
        painter.drawRect(6, y, 4, 4);
        painter.setPen(QPen(QColor(20, 140, 40), 1));
        painter.drawLine(7, y + 2, 8, y + 3);
        painter.drawLine(8, y + 3, 10, y);
        painter.setPen(kInk);
        painter.drawLine(13, y + 2, 21, y + 2);
    }
    return image;
}

// The program's icon at one size. The window's own images (16 and 32) keep a 256-colour palette
// with on/off transparency, as the Windows icon resource made of them must; the larger sizes,
// only ever drawn by desktops, keep their smooth edges.
QImage Icon(QSvgRenderer& source, int size) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    source.render(&painter);
    painter.end();
    const bool windowImage = size == 16 || size == 32;
    return windowImage ? image.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdAlphaDither)
                       : image;
}

// 133 x 45, kept as baseline JFIF: the maker's logo.
QImage Logo() {
    QImage image = Canvas(133, 45, Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, 133, 0);
    gradient.setColorAt(0, kInk);
    gradient.setColorAt(1, QColor(60, 120, 200));
    painter.fillRect(QRect(0, 0, 133, 45), gradient);
    painter.setBrush(kAccent);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QRectF(6, 9, 27, 27));
    painter.setPen(Qt::white);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(20);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRect(38, 0, 95, 45), Qt::AlignVCenter | Qt::AlignLeft,
                     QStringLiteral("Kolvarin"));
    return image;
}

// An .ico with 8-bit palette images: header, directory, then per image a bitmap header, the
// palette, the colour rows bottom-up and the 1-bit transparency mask.
QByteArray IcoFile(const QList<QImage>& images) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out << quint16(0) << quint16(1) << quint16(images.size());
    QList<QByteArray> bodies;
    for (const QImage& image : images) {
        QByteArray body;
        QDataStream data(&body, QIODevice::WriteOnly);
        data.setByteOrder(QDataStream::LittleEndian);
        const int w = image.width();
        const int h = image.height();
        const int colourStride = (w + 3) / 4 * 4;
        const int maskStride = ((w + 31) / 32) * 4;
        data << quint32(40) << qint32(w) << qint32(h * 2) << quint16(1) << quint16(8) << quint32(0)
             << quint32((colourStride + maskStride) * h) << qint32(0) << qint32(0) << quint32(256)
             << quint32(0);
        QList<QRgb> palette = image.colorTable();
        palette.resize(256, qRgb(0, 0, 0));
        for (QRgb colour : palette) {
            data << quint8(qBlue(colour)) << quint8(qGreen(colour)) << quint8(qRed(colour))
                 << quint8(0);
        }
        for (int y = h - 1; y >= 0; --y) {
            for (int x = 0; x < colourStride; ++x) {
                data << quint8(x < w ? image.pixelIndex(x, y) : 0);
            }
        }
        for (int y = h - 1; y >= 0; --y) {
            QByteArray row(maskStride, '\0');
            for (int x = 0; x < w; ++x) {
                if (qAlpha(image.pixel(x, y)) < 128) {
                    row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
                }
            }
            data.writeRawData(row.constData(), static_cast<int>(row.size()));
        }
        bodies << body;
    }
    quint32 offset = 6 + 16 * static_cast<quint32>(images.size());
    for (qsizetype i = 0; i < images.size(); ++i) {
        out << quint8(images[i].width()) << quint8(images[i].height()) << quint8(0) << quint8(0)
            << quint16(1) << quint16(8) << quint32(bodies[i].size()) << offset;
        offset += static_cast<quint32>(bodies[i].size());
    }
    for (const QByteArray& body : bodies) {
        out.writeRawData(body.constData(), static_cast<int>(body.size()));
    }
    return bytes;
}

bool Save(const QImage& image, const QString& path, const char* format) {
    QImageWriter writer(path, format);
    if (qstrcmp(format, "jpeg") == 0) {
        writer.setQuality(92);
    }
    if (!writer.write(image)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(path), qPrintable(writer.errorString()));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT-FOLDER\n", argv[0]);
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    QSvgRenderer source(out.filePath("kolvarin.svg"));
    if (!source.isValid()) {
        std::fprintf(stderr, "%s: not a drawing\n", qPrintable(out.filePath("kolvarin.svg")));
        return 1;
    }
    bool ok = true;
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        ok &= Save(Icon(source, size), out.filePath(QStringLiteral("kolvarin-%1.png").arg(size)),
                   "png");
    }
    QFile ico(out.filePath("kolvarin.ico"));
    const bool icoSaved = ico.open(QIODevice::WriteOnly) &&
                          ico.write(IcoFile({Icon(source, 16), Icon(source, 32)})) > 0;
    ok &= icoSaved;
    ok &= Save(Band(), out.filePath("band.bmp"), "bmp");
    ok &= Save(BrowseGlyph(), out.filePath("browse.bmp"), "bmp");
    ok &= Save(OptionsGlyph(), out.filePath("options.bmp"), "bmp");
    ok &= Save(Logo(), out.filePath("logo.jpg"), "jpeg");
    return ok ? 0 : 1;
}
