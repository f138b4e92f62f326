// make_bitmaps: draws Pawnpost's board, piece and icon pictures.
// Regenerate from the top of the source tree with:
//   cmake -S tools/bitmaps -B /tmp/bmp -G Ninja && ninja -C /tmp/bmp && /tmp/bmp/make_bitmaps resources
// Writes resources/bitmaps/100.png ... 124.png with their @2x versions and
// resources/icon/snapshot.png (256 pixels) and snapshot-16.png ... snapshot-128.png,
// the sizes that the window and the desktop's icon theme use.
// Optionally, "make_bitmaps resources preview.png" also writes a contact sheet:
// the starting position at both resolutions, the icon sizes and the pieces
// drawn large.
//
// Every picture is drawn from vector paths laid out on a 100 x 100 design
// grid, so the double-resolution pictures are rendered, not scaled up.
// No platform plugin is needed: everything is painted into QImages.

#include <QColor>
#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QString>

#include <cstdio>

namespace {

// ---------------------------------------------------------------- colours

const QColor kLightSquare(0xEE, 0xDC, 0xB6);   // cream
const QColor kDarkSquare(0xA6, 0x7B, 0x55);    // walnut brown

const QColor kWhiteFill(0xFB, 0xF8, 0xF0);
const QColor kWhiteShade(0xE2, 0xDA, 0xC8);
const QColor kWhiteLine(0x1C, 0x18, 0x14);

const QColor kBlackFill(0x2E, 0x29, 0x25);
const QColor kBlackShade(0x17, 0x14, 0x12);
const QColor kBlackLine(0x0A, 0x08, 0x07);
const QColor kBlackDetail(0xE6, 0xDE, 0xCF);

// ---------------------------------------------------------------- helpers

QPainterPath roundRect(qreal x1, qreal y1, qreal x2, qreal y2, qreal r)
{
    QPainterPath p;
    p.addRoundedRect(QRectF(x1, y1, x2 - x1, y2 - y1), r, r);
    return p;
}

QPainterPath ellipse(qreal cx, qreal cy, qreal rx, qreal ry)
{
    QPainterPath p;
    p.addEllipse(QPointF(cx, cy), rx, ry);
    return p;
}

QPainterPath polygon(std::initializer_list<QPointF> pts)
{
    QPainterPath p;
    p.addPolygon(QPolygonF(QList<QPointF>(pts)));
    p.closeSubpath();
    return p;
}

QPainterPath line(qreal x1, qreal y1, qreal x2, qreal y2)
{
    QPainterPath p;
    p.moveTo(x1, y1);
    p.lineTo(x2, y2);
    return p;
}

// Straight edges sit on the centres of the pixels of the 32-pixel picture:
// with a line width of one such pixel they come out sharp at 32 pixels, and
// at 64 pixels they fall on pixel boundaries with a width of two.
constexpr qreal kUnit = 100.0 / 32.0;
constexpr qreal px(qreal k) { return (k + 0.5) * kUnit; }

// The common foot of every piece but the pawn.
QPainterPath foot()
{
    return roundRect(px(6), px(24), px(25), px(28), 2.5);
}

// ---------------------------------------------------------------- pieces
//
// Each piece is a silhouette (filled, outlined) plus detail lines drawn
// over the fill: dark on the white pieces, light on the black ones.

struct PieceArt {
    QPainterPath body;
    QPainterPath details;     // stroked lines
    QPainterPath dots;        // small filled marks (eye, nostril)
};

QPainterPath hline(qreal k, qreal x1, qreal x2) { return line(x1, px(k), x2, px(k)); }

PieceArt pawn()
{
    PieceArt a;
    QPainterPath neck;
    neck.moveTo(41, px(15));
    neck.cubicTo(41, 60, 36, 69, 27, px(24));
    neck.lineTo(73, px(24));
    neck.cubicTo(64, 69, 59, 60, 59, px(15));
    neck.closeSubpath();
    a.body = ellipse(50, 29.5, 12.5, 12.5)
                 .united(roundRect(px(11), px(13), px(20), px(15), 2.5))
                 .united(neck)
                 .united(roundRect(px(7), px(24), px(24), px(28), 2.5));
    a.details.addPath(hline(15, px(11) + 2, px(20) - 2));
    a.details.addPath(hline(24, px(7) + 2, px(24) - 2));
    return a;
}

PieceArt rook()
{
    PieceArt a;
    QPainterPath top = polygon({{px(7), px(11)}, {px(7), px(4)}, {px(11), px(4)}, {px(11), px(7)},
                                {px(14), px(7)}, {px(14), px(4)}, {px(17), px(4)}, {px(17), px(7)},
                                {px(20), px(7)}, {px(20), px(4)}, {px(24), px(4)}, {px(24), px(11)}});
    QPainterPath taper = polygon({{px(7), px(11)}, {px(24), px(11)}, {px(21), px(13)}, {px(10), px(13)}});
    QPainterPath shaft = polygon({{px(10), px(13)}, {px(21), px(13)}, {px(21), px(21)}, {px(10), px(21)}});
    QPainterPath step = polygon({{px(10), px(21)}, {px(21), px(21)}, {px(23), px(24)}, {px(8), px(24)}});
    a.body = top.united(taper).united(shaft).united(step).united(foot());
    a.details.addPath(hline(11, px(7) + 1.5, px(24) - 1.5));
    a.details.addPath(hline(13, px(10) + 1, px(21) - 1));
    a.details.addPath(hline(21, px(10) + 1, px(21) - 1));
    a.details.addPath(hline(24, px(6) + 2, px(25) - 2));
    return a;
}

PieceArt bishop()
{
    PieceArt a;
    QPainterPath mitre;
    mitre.moveTo(50, 17);
    mitre.cubicTo(38, 27, 29.5, 39, 33, 51);
    mitre.cubicTo(35, 57, 41, px(18), 50, px(18));
    mitre.cubicTo(59, px(18), 65, 57, 67, 51);
    mitre.cubicTo(70.5, 39, 62, 27, 50, 17);
    mitre.closeSubpath();
    QPainterPath stem;
    stem.moveTo(41, px(20));
    stem.cubicTo(41, 71, 36, 74, 27, px(24));
    stem.lineTo(73, px(24));
    stem.cubicTo(64, 74, 59, 71, 59, px(20));
    stem.closeSubpath();
    a.body = ellipse(50, 13, 5.5, 5.5)
                 .united(mitre)
                 .united(roundRect(px(11), px(18), px(20), px(20), 2.5))
                 .united(stem)
                 .united(foot());
    a.details.addPath(line(57.5, 30.5, 47, 44.5));        // the slit
    a.details.addPath(hline(18, px(11) + 2, px(20) - 2));
    a.details.addPath(hline(20, px(11) + 2, px(20) - 2));
    a.details.addPath(hline(24, px(6) + 2, px(25) - 2));
    return a;
}

PieceArt queen()
{
    PieceArt a;
    QPainterPath crown = polygon({{px(9), px(22)}, {16, 29}, {34, 50}, {31, 22}, {44, 47}, {50, 18},
                                  {56, 47}, {69, 22}, {66, 50}, {84, 29}, {px(22), px(22)}});
    QPainterPath band = polygon({{px(9), px(21)}, {px(22), px(21)}, {px(23), px(24)}, {px(8), px(24)}});
    a.body = crown.united(band).united(foot());
    const QPointF tips[] = {{16, 27}, {31, 20}, {50, 15.5}, {69, 20}, {84, 27}};
    for (const QPointF &t : tips)
        a.body = a.body.united(ellipse(t.x(), t.y(), 5, 5));
    a.details.addPath(hline(21, px(9) + 1.5, px(22) - 1.5));
    a.details.addPath(hline(24, px(6) + 2, px(25) - 2));
    return a;
}

PieceArt king()
{
    PieceArt a;
    QPainterPath cross = roundRect(px(14), px(1), px(17), px(8), 0.8)
                             .united(roundRect(px(12), px(3), px(19), px(5), 0.8));
    QPainterPath body;
    body.moveTo(50, 35);
    body.cubicTo(41, 23, 16, 25, 18, 45);
    body.cubicTo(19.5, 55, 27, 61, px(9), px(21));
    body.lineTo(px(22), px(21));
    body.cubicTo(73, 61, 80.5, 55, 82, 45);
    body.cubicTo(84, 25, 59, 23, 50, 35);
    body.closeSubpath();
    QPainterPath band = polygon({{px(9), px(21)}, {px(22), px(21)}, {px(23), px(24)}, {px(8), px(24)}});
    a.body = cross.united(ellipse(50, 31, 7.5, 7))
                 .united(body)
                 .united(band)
                 .united(foot());
    a.details.addPath(line(50, 38.5, 50, px(21) - 2));
    a.details.addPath(hline(21, px(9) + 1.5, px(22) - 1.5));
    a.details.addPath(hline(24, px(6) + 2, px(25) - 2));
    return a;
}

PieceArt knight()
{
    PieceArt a;
    QPainterPath h;
    h.moveTo(29, px(24));                   // front of the neck, at the foot
    h.cubicTo(28, 69, 34, 62, 45, 55);      // chest up to the throat
    h.cubicTo(40, 53, 35, 56, 29, 59.5);    // under the jaw
    h.cubicTo(24, 62.5, 17, 61.5, 15, 56.5);// chin and mouth
    h.cubicTo(12, 51, 13, 47, 17, 43);      // muzzle
    h.lineTo(33, 26);                       // face up to the forehead
    h.cubicTo(34, 20, 36, 14, 40, 7.5);     // front of the ear
    h.cubicTo(43, 11.5, 45, 15, 47, 18);    // back of the ear
    h.cubicTo(69, 18, 83, 38, 78.5, px(24));// mane down the back of the neck
    h.closeSubpath();
    a.body = h.united(foot());
    QPainterPath mane;
    mane.moveTo(53, 23);
    mane.cubicTo(66, 30, 71.5, 48, 70.5, px(24) - 3);
    a.details.addPath(mane);
    a.details.addPath(line(15.5, 53.5, 21.5, 53));       // mouth
    a.details.addPath(hline(24, px(6) + 2, px(25) - 2));
    a.dots.addPath(ellipse(35.5, 33, 3.2, 2.6));     // eye
    a.dots.addPath(ellipse(20.5, 47.5, 1.8, 1.8));   // nostril
    return a;
}

PieceArt pieceArt(char piece)
{
    switch (piece) {
    case 'P': return pawn();
    case 'N': return knight();
    case 'B': return bishop();
    case 'R': return rook();
    case 'Q': return queen();
    default:  return king();
    }
}

// Draws one piece into the square (0,0)-(size,size) of the painter.
void paintPiece(QPainter &p, char piece, bool white, int size)
{
    const qreal s = size / 100.0;
    PieceArt art = pieceArt(piece);

    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.scale(s, s);

    // Body: a soft left-to-right shading gives some roundness without
    // blurring the silhouette at small sizes.
    QLinearGradient g(20, 0, 80, 0);
    if (white) {
        g.setColorAt(0.0, kWhiteFill);
        g.setColorAt(0.55, kWhiteFill);
        g.setColorAt(1.0, kWhiteShade);
    } else {
        g.setColorAt(0.0, kBlackFill.lighter(135));
        g.setColorAt(0.45, kBlackFill);
        g.setColorAt(1.0, kBlackShade);
    }
    const qreal outline = kUnit;   // one pixel at 32 px, two at 64 px
    QPen pen(white ? kWhiteLine : kBlackLine, outline, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(g);
    p.drawPath(art.body);

    // Details.
    QPen detail(white ? kWhiteLine : kBlackDetail, kUnit, Qt::SolidLine, Qt::RoundCap,
                Qt::RoundJoin);
    p.setPen(detail);
    p.setBrush(Qt::NoBrush);
    p.drawPath(art.details);
    p.setPen(Qt::NoPen);
    p.setBrush(white ? kWhiteLine : kBlackDetail);
    p.drawPath(art.dots);
    p.restore();
}

// ---------------------------------------------------------------- board

bool isLight(int col, int row) { return (col + row) % 2 == 0; }

QImage boardImage(int scale)
{
    const int sq = 32 * scale;
    QImage img(8 * sq, 8 * sq, QImage::Format_RGB32);
    QPainter p(&img);
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col)
            p.fillRect(col * sq, row * sq, sq, sq, isLight(col, row) ? kLightSquare : kDarkSquare);
    return img;
}

QImage pieceImage(char piece, bool white, bool lightSquare, int scale)
{
    const int sq = 32 * scale;
    QImage img(sq, sq, QImage::Format_RGB32);
    img.fill(lightSquare ? kLightSquare : kDarkSquare);
    QPainter p(&img);
    paintPiece(p, piece, white, sq);
    return img;
}

// Bitmap numbers: 101 + 2 * index for White (pawn, knight, bishop, rook,
// queen, king), 113 + 2 * index for Black; the next number is the picture
// for a light square.
int bitmapNumber(char piece, bool white, bool lightSquare)
{
    const char order[] = "PNBRQK";
    int index = 0;
    while (order[index] != piece)
        ++index;
    return (white ? 101 : 113) + 2 * index + (lightSquare ? 1 : 0);
}

// ---------------------------------------------------------------- icon

// A sealed envelope with a stamp, and a black knight standing in front.
QImage iconImage(int size)
{
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    const qreal s = size / 100.0;
    p.scale(s, s);
    // Lines never thinner than one device pixel.
    auto w = [s](qreal units, qreal minPx) { return qMax(units, minPx / s); };

    // Envelope.
    const QRectF env(4, 22, 92, 62);
    QLinearGradient paper(0, env.top(), 0, env.bottom());
    paper.setColorAt(0, QColor(0xFB, 0xF3, 0xE0));
    paper.setColorAt(1, QColor(0xEA, 0xDB, 0xBC));
    p.setPen(QPen(QColor(0x6B, 0x4E, 0x33), w(2.6, 1.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(paper);
    p.drawRoundedRect(env, 4, 4);
    // Flap.
    QPainterPath flap;
    flap.moveTo(env.left() + 2, env.top() + 2);
    flap.lineTo(50, 58);
    flap.lineTo(env.right() - 2, env.top() + 2);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x8A, 0x6A, 0x48), w(2.2, 1.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(flap);

    // Stamp: a red frame round a small chequer; at small sizes a plain
    // red stamp, since the chequer would only blur.
    const QColor stampRed(0xA8, 0x2A, 0x24);
    const QRectF stamp(69, 27, 20, 23);
    if (size > 48) {
        p.setPen(QPen(stampRed.darker(130), w(1.2, 1.0)));
        p.setBrush(stampRed);
        p.drawRect(stamp);
        const qreal c = 3.5;
        const QRectF field(stamp.left() + 3, stamp.top() + 4.5, 4 * c, 4 * c);
        for (int r = 0; r < 4; ++r)
            for (int k = 0; k < 4; ++k)
                p.fillRect(QRectF(field.left() + k * c, field.top() + r * c, c, c),
                           (r + k) % 2 == 0 ? kLightSquare : kDarkSquare);
    }
    if (size >= 128) {
        // Postmark: a ring and wavy cancellation lines across the stamp's
        // left edge.
        const QColor ink(0x3E, 0x4A, 0x63, 190);
        p.setPen(QPen(ink, w(1.4, 1.0), Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(65, 43), 8.5, 8.5);
        for (int i = 0; i < 3; ++i) {
            QPainterPath wave;
            const qreal y = 36 + i * 5.5;
            wave.moveTo(50, y);
            for (int j = 0; j < 4; ++j)
                wave.quadTo(53 + j * 6, y + (j % 2 == 0 ? -2.2 : 2.2), 56 + j * 6, y);
            p.drawPath(wave);
        }
    }
    if (size <= 48) {
        p.setPen(Qt::NoPen);
        p.setBrush(stampRed);
        p.drawRect(stamp);
        p.setBrush(kLightSquare);
        p.drawRect(stamp.adjusted(4, 4, -4, -4));
    }

    // Knight in front, bottom left, with a paper-coloured halo that keeps
    // it apart from the envelope.
    p.save();
    p.translate(-7, 20);
    p.scale(0.82, 0.82);
    p.setPen(QPen(QColor(0xFB, 0xF3, 0xE0), w(9, 2.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(pieceArt('N').body);
    p.scale(1 / s, 1 / s);   // paintPiece works in device pixels of its square
    paintPiece(p, 'N', false, size);
    p.restore();
    return img;
}

// ---------------------------------------------------------------- output

bool save(const QImage &img, const QString &path)
{
    if (!img.save(path, "PNG")) {
        std::fprintf(stderr, "make_bitmaps: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

QImage startingPosition(int scale)
{
    QImage board = boardImage(scale);
    QPainter p(&board);
    const int sq = 32 * scale;
    const char back[] = "RNBQKBNR";
    auto place = [&](char piece, bool white, int col, int row) {
        QImage pic = pieceImage(piece, white, isLight(col, row), scale);
        p.drawImage(col * sq, row * sq, pic);
    };
    for (int col = 0; col < 8; ++col) {
        place(back[col], false, col, 0);
        place('P', false, col, 1);
        place('P', true, col, 6);
        place(back[col], true, col, 7);
    }
    return board;
}

QImage previewSheet()
{
    QImage one = startingPosition(1);
    QImage two = startingPosition(2);
    const int big = 96;
    QImage sheet(qMax(one.width() + two.width() + 48, 32 + 12 * (big + 2)),
                 two.height() + 32 + 2 * big + 16,
                 QImage::Format_RGB32);
    sheet.fill(QColor(0x80, 0x80, 0x80));
    QPainter p(&sheet);
    p.drawImage(16, 16, one);
    p.drawImage(one.width() + 32, 16, two);
    const int sizes[] = {32, 48, 64, 256};
    int y = one.height() + 32;
    int x = 16;
    for (int size : sizes) {
        if (size == 256)
            continue;
        p.drawImage(x, y, iconImage(size));
        x += size + 12;
    }
    p.drawImage(16, y + 76, iconImage(128));

    // The pieces large, to judge the shapes.
    const char order[] = "PNBRQK";
    for (int white = 0; white < 2; ++white)
        for (int k = 0; k < 6; ++k)
            for (int light = 0; light < 2; ++light) {
                QImage pic(big, big, QImage::Format_RGB32);
                pic.fill(light ? kLightSquare : kDarkSquare);
                QPainter pp(&pic);
                paintPiece(pp, order[k], white == 1, big);
                pp.end();
                p.drawImage(16 + (2 * k + light) * (big + 2), two.height() + 32 + white * (big + 4), pic);
            }
    return sheet;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_bitmaps RESOURCE-DIR [PREVIEW.png]\n");
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    QDir dir(root);
    if (!dir.mkpath("bitmaps") || !dir.mkpath("icon")) {
        std::fprintf(stderr, "make_bitmaps: cannot create folders under %s\n", argv[1]);
        return 1;
    }
    const QString bitmaps = dir.filePath("bitmaps");
    const QString icons = dir.filePath("icon");
    bool ok = true;

    for (int scale = 1; scale <= 2; ++scale) {
        const QString suffix = scale == 1 ? QString(".png") : QString("@2x.png");
        ok &= save(boardImage(scale), bitmaps + "/100" + suffix);
        for (char piece : QByteArray("PNBRQK"))
            for (int white = 0; white < 2; ++white)
                for (int light = 0; light < 2; ++light) {
                    const int n = bitmapNumber(piece, white == 1, light == 1);
                    ok &= save(pieceImage(piece, white == 1, light == 1, scale),
                               bitmaps + "/" + QString::number(n) + suffix);
                }
    }

    ok &= save(iconImage(256), icons + "/snapshot.png");
    for (int size : {16, 24, 32, 48, 64, 128})
        ok &= save(iconImage(size), icons + "/snapshot-" + QString::number(size) + ".png");

    if (argc >= 3)
        ok &= save(previewSheet(), QString::fromLocal8Bit(argv[2]));

    return ok ? 0 : 1;
}
