// make_bitmaps: draws Pawnpost's board, piece and icon pictures.
// Regenerate from the top of the source tree with:
//   cmake -S tools/bitmaps -B /tmp/bmp -G Ninja && ninja -C /tmp/bmp && /tmp/bmp/make_bitmaps resources
// Writes resources/bitmaps/100.png ... 124.png with their @2x versions and
// resources/icon/snapshot.png, snapshot-32.png, snapshot-48.png, snapshot-64.png.
// Optionally, "make_bitmaps resources preview.png" also writes a contact sheet
// of the starting position at both resolutions.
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
#include <QRadialGradient>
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

// The common foot of every piece but the pawn.
QPainterPath foot()
{
    return roundRect(21, 78, 79, 89, 3);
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

PieceArt pawn()
{
    PieceArt a;
    QPainterPath neck;
    neck.moveTo(41, 46);
    neck.cubicTo(41, 60, 35, 70, 27, 79);
    neck.lineTo(73, 79);
    neck.cubicTo(65, 70, 59, 60, 59, 46);
    neck.closeSubpath();
    a.body = ellipse(50, 29, 12.5, 12.5)
                 .united(roundRect(35, 41, 65, 48, 3.5))
                 .united(neck)
                 .united(roundRect(24, 78, 76, 89, 3));
    a.details.addPath(line(38, 48, 62, 48));
    a.details.addPath(line(27, 79, 73, 79));
    return a;
}

PieceArt rook()
{
    PieceArt a;
    QPainterPath top = polygon({{24, 36}, {24, 15}, {35, 15}, {35, 23}, {44.5, 23},
                                {44.5, 15}, {55.5, 15}, {55.5, 23}, {65, 23}, {65, 15},
                                {76, 15}, {76, 36}});
    QPainterPath taper = polygon({{24, 35}, {76, 35}, {68, 43}, {32, 43}});
    QPainterPath shaft = polygon({{32, 42}, {68, 42}, {69, 70}, {31, 70}});
    QPainterPath step = polygon({{31, 69}, {69, 69}, {75, 79}, {25, 79}});
    a.body = top.united(taper).united(shaft).united(step).united(foot());
    a.details.addPath(line(26, 35, 74, 35));
    a.details.addPath(line(33, 43, 67, 43));
    a.details.addPath(line(32, 70, 68, 70));
    a.details.addPath(line(24, 79, 76, 79));
    return a;
}

PieceArt bishop()
{
    PieceArt a;
    QPainterPath mitre;
    mitre.moveTo(50, 17);
    mitre.cubicTo(38, 27, 29, 39, 33, 52);
    mitre.cubicTo(35, 58, 42, 62, 50, 62);
    mitre.cubicTo(58, 62, 65, 58, 67, 52);
    mitre.cubicTo(71, 39, 62, 27, 50, 17);
    mitre.closeSubpath();
    QPainterPath stem;
    stem.moveTo(41, 66);
    stem.cubicTo(41, 72, 35, 76, 27, 79);
    stem.lineTo(73, 79);
    stem.cubicTo(65, 76, 59, 72, 59, 66);
    stem.closeSubpath();
    a.body = ellipse(50, 13, 5.5, 5.5)
                 .united(mitre)
                 .united(roundRect(35, 60, 65, 67, 3))
                 .united(stem)
                 .united(foot());
    a.details.addPath(line(57, 31, 47, 45));          // the slit
    a.details.addPath(line(37, 60.5, 63, 60.5));
    a.details.addPath(line(37, 67, 63, 67));
    a.details.addPath(line(24, 79, 76, 79));
    return a;
}

PieceArt queen()
{
    PieceArt a;
    QPainterPath crown = polygon({{29, 72}, {16, 29}, {34, 50}, {31, 22}, {44, 47}, {50, 18},
                                  {56, 47}, {69, 22}, {66, 50}, {84, 29}, {71, 72}});
    QPainterPath band = polygon({{29, 70}, {71, 70}, {75, 79}, {25, 79}});
    a.body = crown.united(band).united(foot());
    const QPointF tips[] = {{16, 27}, {31, 20}, {50, 15}, {69, 20}, {84, 27}};
    for (const QPointF &t : tips)
        a.body = a.body.united(ellipse(t.x(), t.y(), 5, 5));
    a.details.addPath(line(30, 70.5, 70, 70.5));
    a.details.addPath(line(24, 79, 76, 79));
    return a;
}

PieceArt king()
{
    PieceArt a;
    QPainterPath cross = roundRect(46, 3, 54, 25, 1).united(roundRect(39.5, 8.5, 60.5, 16, 1));
    QPainterPath body;
    body.moveTo(50, 35);
    body.cubicTo(41, 23, 16, 25, 18, 45);
    body.cubicTo(19.5, 56, 28, 62, 30, 70);
    body.lineTo(70, 70);
    body.cubicTo(72, 62, 80.5, 56, 82, 45);
    body.cubicTo(84, 25, 59, 23, 50, 35);
    body.closeSubpath();
    QPainterPath band = polygon({{30, 68}, {70, 68}, {75, 79}, {25, 79}});
    a.body = cross.united(ellipse(50, 31, 7.5, 7))
                 .united(body)
                 .united(band)
                 .united(foot());
    a.details.addPath(line(50, 38, 50, 67));
    a.details.addPath(line(31, 68.5, 69, 68.5));
    a.details.addPath(line(24, 79, 76, 79));
    return a;
}

PieceArt knight()
{
    PieceArt a;
    QPainterPath h;
    h.moveTo(29, 79);                       // front of the neck, at the foot
    h.cubicTo(29, 69, 35, 62, 45, 55);      // chest up to the throat
    h.cubicTo(40, 53, 35, 56, 29, 59);      // under the jaw
    h.cubicTo(24, 62, 17, 61, 15, 56);      // chin and mouth
    h.cubicTo(12, 51, 13, 47, 17, 43);      // muzzle
    h.lineTo(33, 26);                       // face up to the forehead
    h.cubicTo(34, 20, 36, 14, 40, 8);       // front of the ear
    h.cubicTo(43, 12, 45, 15, 47, 18);      // back of the ear
    h.cubicTo(69, 18, 82, 38, 78, 79);      // mane down the back of the neck
    h.closeSubpath();
    a.body = h.united(foot());
    QPainterPath mane;
    mane.moveTo(53, 23);
    mane.cubicTo(66, 30, 71, 48, 70, 73);
    a.details.addPath(mane);
    a.details.addPath(line(24, 79, 76, 79));
    a.dots.addPath(ellipse(35.5, 33, 3.2, 2.6));     // eye
    a.dots.addPath(ellipse(19.5, 49, 1.8, 1.8));     // nostril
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

    // Body: a soft vertical gradient gives some roundness without blurring
    // the silhouette at small sizes.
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
    const qreal outline = 3.6;     // design units: about 1.15 px at 32 px
    QPen pen(white ? kWhiteLine : kBlackLine, outline, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(g);
    p.drawPath(art.body);

    // Details.
    QPen detail(white ? kWhiteLine : kBlackDetail, white ? 2.6 : 2.6, Qt::SolidLine, Qt::RoundCap,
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

    // Stamp with a small chequer.
    const QRectF stamp(70, 28, 19, 22);
    p.setPen(QPen(QColor(0x7A, 0x1F, 0x1F), w(1.4, 0.8)));
    p.setBrush(QColor(0xF7, 0xEE, 0xD8));
    p.drawRect(stamp);
    const qreal c = 3.5;
    for (int r = 0; r < 4; ++r)
        for (int k = 0; k < 4; ++k)
            p.fillRect(QRectF(stamp.left() + 2.5 + k * c, stamp.top() + 4 + r * c, c, c),
                       (r + k) % 2 == 0 ? kLightSquare : kDarkSquare);
    p.setPen(QPen(QColor(0x7A, 0x1F, 0x1F), w(1.0, 0.8)));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(stamp.left() + 2.5, stamp.top() + 4, 4 * c, 4 * c));

    // Knight in front, bottom left.
    p.save();
    p.translate(-6, 22);
    p.scale(0.8, 0.8);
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
    QImage sheet(one.width() + two.width() + 48, two.height() + 32, QImage::Format_RGB32);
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
    for (int size : {32, 48, 64})
        ok &= save(iconImage(size), icons + "/snapshot-" + QString::number(size) + ".png");

    if (argc >= 3)
        ok &= save(previewSheet(), QString::fromLocal8Bit(argv[2]));

    return ok ? 0 : 1;
}
