// Printing through the real window and the scripted user: the score sheet of
// a long game read back from its PDF with pdftotext, its diagram rendered by
// pdftoppm and compared square by square with the position of the game, the
// move card of either side, and the My Name settings behind it.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QKeySequence>
#include <QMainWindow>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QWidget>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game_support.h"
#include "gameclock.h"
#include "mynames.h"
#include "print.h"
#include "printer.h"
#include "printfacts.h"
#include "printlayout.h"
#include "settings.h"
#include "window_fixture.h"

namespace {

// Runs a shell command and collects what it writes to standard output. An unopened pipe gives an
// empty string, and the exit status is dropped, so a tool that fails shows up as missing text in
// the caller's checks.
std::string Output(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  // Waits for the command to end, so a file it writes, such as Render()'s picture, is complete
  // when Output() returns.
  pclose(pipe);
  return out;
}

// Keeps blanks and other special characters of a path from being split or expanded by the shell.
// The path itself must not hold a single quote, which would end the quoting.
std::string Quoted(const std::string& path) { return "'" + path + "'"; }

// Takes the number after "Pages:" in pdfinfo's output. It gives 0 when there is no such line,
// which fails a test's comparison instead of passing for a page count.
int PageCount(const std::string& pdf) {
  const std::string info = Output("pdfinfo " + Quoted(pdf));
  const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(QString::fromStdString(info));
  return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// The same number as first and last page picks out a single page, and the final dash sends the
// text to standard output. The -layout option keeps columns side by side, so a move pair stays
// together on its line.
std::string PageText(const std::string& pdf, int page) {
  const std::string n = std::to_string(page);
  return Output("pdftotext -layout -f " + n + " -l " + n + " " + Quoted(pdf) + " -");
}

// Where pictures for people to look at are kept: in the build folder, one
// folder for each screen the tests run on.
QString ShotsFolder() {
  QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
  // Each run of other characters becomes one hyphen, so a platform name with options, say "a:b=c",
  // gives the folder "a-b-c".
  platform.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("-"));
  const QString folder = QStringLiteral(PAWNPOST_PRINT_SHOTS "/") + platform;
  QDir().mkpath(folder);
  return folder;
}

// With -singlefile the picture is named by the prefix and ".png" alone, with no page number added,
// which is the name read back here. If the tool fails the image is null, so callers check isNull()
// before they cut squares from it.
QImage Render(const std::string& pdf, int page, const QString& name) {
  const std::string prefix = (ShotsFolder() + QLatin1Char('/') + name).toStdString();
  const std::string n = std::to_string(page);
  Output("pdftoppm -r 150 -gray -singlefile -f " + n + " -l " + n + " -png " + Quoted(pdf) + " " + Quoted(prefix));
  return QImage(QString::fromStdString(prefix + ".png")).convertToFormat(QImage::Format_Grayscale8);
}

// The pages as the print commands lay them out, measured as they measure.
std::vector<PrintPage> SheetPages(const SheetFacts& facts) {
  // Nothing is drawn on this image. It only gives the painter a device, so that TPrintDC can
  // measure text; the page size comes from the numbers passed to it.
  QImage scratch(8, 8, QImage::Format_RGB32);
  QPainter painter(&scratch);
  TPrintDC dc(painter, 5953, 8419);  // A4, in decipoints
  // The lambda refers to the local dc, so it must not outlive this call. The layout is finished
  // before the function returns and the pages hold no reference to it.
  const TextMeasure measure = [&dc](const std::string& t, const TPrintFont& f) { return dc.GetTextWidth(t.c_str(), f); };
  return LayoutScoreSheet(facts, dc.PageWidth(), dc.PageHeight(), measure);
}

// Counts six tenths of the font size for each byte, so five letters at size 100 are 5 * 100 * 6 /
// 10 = 300 wide. This makes a layout independent of the fonts installed. A character of three
// UTF-8 bytes counts three times.
const TextMeasure& PlainMeasure() {
  static const TextMeasure measure = [](const std::string& t, const TPrintFont& f) {
    return static_cast<int>(t.size()) * f.size * 6 / 10;
  };
  return measure;
}

// Keeps the order of the items on the page, which the test of random games relies on when it looks
// for a move right after its number.
std::vector<std::string> Texts(const PrintPage& page) {
  std::vector<std::string> texts;
  for (const PrintItem& item : page)
    if (item.kind == PrintItem::Kind::Text) texts.push_back(item.text);
  return texts;
}

// Compares whole items, not parts of them: "3" is not found in "2026-01-03".
bool Has(const std::vector<std::string>& texts, const std::string& text) {
  for (const std::string& t : texts)
    if (t == text) return true;
  return false;
}

// A game of exactly plies half-moves of real chess, from the first seed
// that plays that long.
support::ModelGame LongGame(int plies) {
  // A seed whose game ends sooner is passed over. The loop has no limit of its own and ends only
  // when a seed gives the length asked for, so plies has to be a length that random games reach.
  for (unsigned seed = 1;; ++seed) {
    support::ModelGame game = support::RandomGame(seed, plies);
    if (static_cast<int>(game.moves.size()) == plies) return game;
  }
}

// The pixels of a square of a rendered page, clear of its edges, where the
// frame or a neighbour's piece may reach.
struct SquarePicture {
  std::vector<int> grey;
  // Adds up the differences of the samples both pictures have: {10, 200} against {30, 190} gives
  // 20 + 10 = 30. An empty picture is at distance 0 from any other, so the pictures compared
  // should come from squares that were found.
  int Distance(const SquarePicture& o) const {
    int d = 0;
    for (std::size_t i = 0; i < grey.size() && i < o.grey.size(); ++i) d += std::abs(grey[i] - o.grey[i]);
    return d;
  }
  // Grey runs from 0 for black to 255 for white, so the higher mean is the lighter picture. An
  // empty picture gives 0 and avoids a division by zero.
  double Mean() const {
    double sum = 0;
    for (int g : grey) sum += g;
    return grey.empty() ? 0 : sum / grey.size();
  }
};

constexpr int kGrid = 24;  // samples across a square

// Finds the square in the layout, then samples the rendered page there. The image must be of the
// same page as the layout, or the samples come from somewhere else. A square not found gives an
// empty picture.
SquarePicture Cut(const QImage& image, const PrintPage& page, int file, int rank) {
  int x = 0, y = 0, size = 0;
  SquarePicture picture;
  if (!FindDiagramSquare(page, file, rank, x, y, size)) return picture;
  // The layout counts 720 decipoints to the inch and Render() makes 150 pixels to the inch, so
  // this has to change together with the resolution given there.
  const double scale = 150.0 / 720.0;
  for (int j = 0; j < kGrid; ++j) {
    for (int i = 0; i < kGrid; ++i) {
      // Takes the middles of 24 steps across the inner 76 percent of the square, leaving 12
      // percent free on each side. With x = 1000 and size = 480 the first sample lies at 1065.2
      // decipoints, which is pixel 221.
      const int px = static_cast<int>((x + size * (0.12 + 0.76 * (i + 0.5) / kGrid)) * scale);
      const int py = static_cast<int>((y + size * (0.12 + 0.76 * (j + 0.5) / kGrid)) * scale);
      picture.grey.push_back(qGray(image.pixel(px, py)));
    }
  }
  return picture;
}

class PrintTest : public WindowTest {
 protected:
  // Settings outlast a single test, so each test starts from the same three: no names of the
  // player, moves printed as recorded, and no card with a blank reply.
  PrintTest() {
    WriteSettingList(kMyNamesKey, {});
    WriteSetting(kPrintNotationKey, "recorded");
    WriteSetting(kBlankReplyKey, "0");
  }

  // Plays the model's moves into the game in hand as the Enter Moves dialog stores them.
  void Play(const support::ModelGame& game, std::int16_t notation = kAbbreviated) {
    support::NewGame(G(), notation);
    support::MoveEntry entry(G());
    char side = 'W';
    for (const support::ModelMove& m : game.moves) {
      // The text has to be in the notation the game was started with, so the two are chosen by the
      // same argument.
      const std::string& text = notation == kAbbreviated ? m.abv : m.lng;
      // Add() answers 1 for a move it took. The Q passed for a move without promotion only fills
      // the argument. A failed ASSERT leaves Play() but not the test that called it.
      ASSERT_EQ(entry.Add(text.c_str(), side, m.promote != 0 ? m.promote : 'Q'), 1) << text;
      side = side == 'W' ? 'B' : 'W';
    }
    W().FirstMove = 0;
  }
  // Called after the moves are in, because Play() starts a new game first. The tests look for
  // these very values in the printed text, so the two must be changed together.
  void Header() {
    G().PutPlayerW("Ann Whitfield");
    G().PutPlayerB("Bert Blackmore");
    G().PutPlayerWRating(2150);
    G().PutPlayerBRating(1985);
    G().PutEvent("Postal Cup 2026, board 3");
    G().PutDate("3.1.2026");
    G().PutOpening("Sicilian Defence");
    G().PutTimeW(123);
    G().PutTimeB(98);
  }
  // The answer is queued before the command, which opens the print dialog and prints before it
  // returns. The file can be read as soon as the path comes back.
  std::string Print(int command, const char* name) {
    const std::string path = dir.filePath(QString::fromLatin1(name)).toStdString();
    user.AnswerPrint(path);
    W().Command(command);
    return path;
  }

  // The folder and the PDFs in it are deleted with the fixture, so every test starts with an empty
  // one. Pictures to be kept go to ShotsFolder() instead.
  QTemporaryDir dir;
};

TEST_F(PrintTest, ALongScoreSheetHoldsEveryMoveAndItsHeaderOnEveryPage) {
  // In long algebraic, whose texts are the longest.
  const support::ModelGame game = LongGame(240);
  Play(game, kLongAlgebraic);
  Header();
  G().PutComment("A long fight.\r\nBoth sides missed chances.");
  const std::string pdf = Print(CM_FILEPRINTSHEET, "sheet.pdf");
  ASSERT_EQ(user.prints.size(), 1u);
  EXPECT_FALSE(user.prints[0].preview);
  EXPECT_EQ(user.prints[0].failure, "");

  const int pages = PageCount(pdf);
  ASSERT_GE(pages, 2);
  EXPECT_EQ(user.prints[0].pages, pages);
  std::string all;
  for (int p = 1; p <= pages; ++p) {
    SCOPED_TRACE("page " + std::to_string(p));
    const std::string text = PageText(pdf, p);
    for (const char* header : {"Ann Whitfield (2150)", "Bert Blackmore (1985)", "Postal Cup 2026, board 3", "3.1.2026",
                               "Sicilian Defence"})
      EXPECT_NE(text.find(header), std::string::npos) << header;
    EXPECT_NE(text.find("Page " + std::to_string(p) + " of " + std::to_string(pages)), std::string::npos);
    all += text;
  }
  // Each pair stands on one line: its number, White's move, Black's move.
  const QString text = QString::fromStdString(all);
  // The 240 half-moves make 120 pairs. The step of two puts White's move at i and Black's at i +
  // 1, and i / 2 + 1 is the number: i = 4 gives move 3.
  for (std::size_t i = 0; i + 1 < game.moves.size(); i += 2) {
    // The moves are escaped because signs such as + have a meaning in a pattern. Both go into a
    // single arg() call, so that nothing inside the first is taken for a place to fill. The blank
    // or line edge at either end keeps "3." from matching inside "13.".
    const QString pair = QStringLiteral("(^|\\s)%1\\.\\s+%2\\s+%3(\\s|$)")
                             .arg(i / 2 + 1)
                             .arg(QRegularExpression::escape(QString::fromStdString(support::Shown(game.moves[i], false))),
                                  QRegularExpression::escape(QString::fromStdString(support::Shown(game.moves[i + 1], false))));
    EXPECT_TRUE(text.contains(QRegularExpression(pair, QRegularExpression::MultilineOption))) << pair.toStdString();
  }
  for (const char* end : {"Time used", "White\\s+123", "Black\\s+98", "Game in progress", "Both sides missed chances\\."})
    EXPECT_TRUE(text.contains(QRegularExpression(QLatin1String(end)))) << end;
  for (int p = 1; p <= pages; ++p) Render(pdf, p, QStringLiteral("sheet-long-%1").arg(p));
  // The score is never left in a single column.
  EXPECT_GE(QString::fromStdString(PageText(pdf, 1)).count(QRegularExpression(QStringLiteral("White\\s+Black"))), 2);
}

// Random legal games, entered as the Enter Moves dialog enters them in
// either notation: after every half-move the move card, laid out as text,
// gives that half-move as the reply and the one before it as the move
// answered; at the end the score sheet, in the recorded notation and in the
// long one, gives every pair on its line. Each text is the model's, a
// promotion with its piece.
TEST_F(PrintTest, EveryHalfMoveOfRandomGamesIsPrintedAsTheModelWritesIt) {
  // Plies count from 0, so ply 4 gives "3. " for White and ply 5 gives "3... " for Black.
  auto numbered = [](std::size_t ply, const std::string& text) {
    return std::to_string(ply / 2 + 1) + (ply % 2 == 0 ? ". " : "... ") + text;
  };
  auto allTexts = [](const std::vector<PrintPage>& pages) {
    std::vector<std::string> texts;
    for (const PrintPage& page : pages)
      for (const std::string& t : Texts(page)) texts.push_back(t);
    return texts;
  };
  // Counts promotions over all the seeds. The check at the end makes sure there was at least one,
  // since otherwise the printing of a promoted piece would have gone untested.
  int promotions = 0;
  for (unsigned seed = 1; seed <= 16; ++seed) {
    const support::ModelGame game = support::RandomGame(seed, 200);
    for (const std::int16_t notation : {kAbbreviated, kLongAlgebraic}) {
      SCOPED_TRACE("seed " + std::to_string(seed) + (notation == kAbbreviated ? " abbreviated" : " long"));
      const bool abv = notation == kAbbreviated;
      support::NewGame(G(), notation);
      support::MoveEntry entry(G());
      for (std::size_t i = 0; i < game.moves.size(); ++i) {
        const support::ModelMove& m = game.moves[i];
        // The card is asked for the side that has just moved, so its reply is this half-move and
        // the opponent's move is the one before it. At ply 0 there is no earlier move to look for.
        const char side = i % 2 == 0 ? 'W' : 'B';
        ASSERT_EQ(entry.Add((abv ? m.abv : m.lng).c_str(), side, m.promote != 0 ? m.promote : 'Q'), 1) << message;
        promotions += m.promote != 0 ? 1 : 0;
        const std::vector<std::string> card = allTexts(
            LayoutMoveCard(GatherCard(G(), side, PrintNotation::AsRecorded), kCardWidth, kCardHeight, PlainMeasure()));
        ASSERT_TRUE(Has(card, numbered(i, support::Shown(m, abv)))) << "reply at ply " << i;
        if (i > 0) ASSERT_TRUE(Has(card, numbered(i - 1, support::Shown(game.moves[i - 1], abv)))) << "ply " << i;
      }
      for (const PrintNotation printed : {PrintNotation::AsRecorded, PrintNotation::Long}) {
        // Short texts are expected only when the game was recorded short and is printed as
        // recorded. In the other three combinations the model's long text is the right one.
        const bool abvPrinted = abv && printed == PrintNotation::AsRecorded;
        const std::vector<std::string> sheet =
            allTexts(LayoutScoreSheet(GatherSheet(G(), false, printed), 5953, 8419, PlainMeasure()));
        // Only ever moves forward, over all the numbers of one sheet, so the pairs must also stand
        // in rising order. After a number the next item is White's move and the one after that
        // Black's.
        std::size_t at = 0;
        for (std::size_t i = 0; i < game.moves.size(); i += 2) {
          const std::string number = std::to_string(i / 2 + 1) + ".";
          while (at < sheet.size() && sheet[at] != number) ++at;
          ASSERT_LT(at + 1, sheet.size()) << number;
          EXPECT_EQ(sheet[at + 1], support::Shown(game.moves[i], abvPrinted)) << number;
          // A game with an odd number of half-moves ends with a pair that has no move of Black.
          if (i + 1 < game.moves.size()) {
            ASSERT_LT(at + 2, sheet.size()) << number;
            EXPECT_EQ(sheet[at + 2], support::Shown(game.moves[i + 1], abvPrinted)) << number;
          }
        }
      }
    }
  }
  EXPECT_GT(promotions, 0);
}

// Names in any alphabet are printed whole, and a comment of one long word in
// Chinese is cut over lines between its characters, never inside one.
TEST_F(PrintTest, NamesInAnyAlphabetArePrintedWhole) {
  Play(LongGame(20), kAbbreviated);
  Header();
  const std::string polish = "\xC5\x81ukasz \xC5\xBB\xC3\xB3\xC5\x82\xC4\x87";
  const std::string russian = "\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD\xD0\xBE\xD0\xB2, \xD0\x9F\xD1\x91\xD1\x82\xD1\x80";
  G().PutPlayerW(polish.c_str());
  G().PutPlayerB(russian.c_str());
  G().PutEvent("\xE6\x9D\x8E Memorial");
  std::string word;
  // Three hundred characters of three bytes each, with no blank between them, so the text has to
  // be cut somewhere inside the word. A cut at a byte that is not the start of a character would
  // leave a replacement mark in the PDF's text.
  for (int i = 0; i < 300; ++i) word += "\xE6\x9D\x8E";
  G().PutComment(word.c_str());
  const std::string pdf = Print(CM_FILEPRINTSHEET, "alphabets.pdf");
  ASSERT_EQ(user.prints.size(), 1u);
  EXPECT_EQ(user.prints[0].failure, "");
  const std::string text = PageText(pdf, 1);
  EXPECT_NE(text.find(polish), std::string::npos);
  EXPECT_NE(text.find(russian), std::string::npos);
  EXPECT_NE(text.find("\xE6\x9D\x8E Memorial"), std::string::npos);
  EXPECT_EQ(text.find("\xEF\xBF\xBD"), std::string::npos) << "a character was cut";  // U+FFFD
  Render(pdf, 1, QStringLiteral("sheet-alphabets"));
}

TEST_F(PrintTest, TheDiagramShowsEveryPieceOnItsSquareAsTheBoardIsTurned) {
  // Every piece of either colour on a light and on a dark square, drawn once
  // to learn what each looks like at 150 dpi.
  support::NewGame(G(), kAbbreviated);
  // A capital first letter sets a White piece and a small one a Black piece. The same six stand on
  // two neighbouring ranks, so each is seen once on either square colour.
  support::Place(G(), "Ka1 Qb1 Rc1 Bd1 Ne1 Pf1 Ka2 Qb2 Rc2 Bd2 Ne2 Pf2 ka8 qb8 rc8 bd8 ne8 pf8 ka7 qb7 rc7 bd7 ne7 pf7");
  const std::string samplesPdf = Print(CM_FILEPRINTSHEET, "pieces.pdf");
  const QImage samplesImage = Render(samplesPdf, 1, QStringLiteral("sheet-pieces"));
  ASSERT_FALSE(samplesImage.isNull());
  // Lays the sheet out again with the same facts to learn where the squares are. The picture is of
  // page 1 and the squares are taken from the last page of the layout, so the sample sheet must
  // fit on one page.
  const std::vector<PrintPage> samplePages = SheetPages(GatherSheet(G(), false, PrintNotation::AsRecorded));
  std::map<std::string, SquarePicture> looks[2];  // by square colour: 0 dark, 1 light
  for (int rank : {0, 1, 6, 7}) {
    for (int file = 0; file < 6; ++file) {
      const char piece = "KQRBNP"[file];
      const std::string name{rank < 2 ? 'W' : 'B', piece};
      // File and rank count from 0, so a1 gives 0 and is dark, b1 gives 1 and is light.
      looks[(file + rank) % 2][name] = Cut(samplesImage, samplePages.back(), file, rank);
    }
  }
  looks[0]["."] = Cut(samplesImage, samplePages.back(), 2, 2);  // c3, dark
  looks[1]["."] = Cut(samplesImage, samplePages.back(), 1, 2);  // b3, light
  for (int light = 0; light < 2; ++light) {
    for (const auto& [a, pa] : looks[light]) {
      for (const auto& [b, pb] : looks[light]) {
        // Takes each pair of looks once. The limit is 24 * 24 * 4 = 2304, an average of four grey
        // levels for each sample; looks closer than that could be mistaken for each other in the
        // search below.
        if (a < b) {
          EXPECT_GT(pa.Distance(pb), kGrid * kGrid * 4) << a << " and " << b << " look alike";
        }
      }
      // Compares a White piece with the same piece of Black, "WK" with "BK", on the same square
      // colour. The nearest look alone would not notice if the two colours had been swapped in
      // printing.
      if (a[0] == 'W') {
        EXPECT_GT(pa.Mean(), looks[light]["B" + a.substr(1)].Mean()) << a << " is not the lighter";
      }
    }
  }

  const support::ModelGame game = LongGame(120);
  Play(game);
  for (const int flipped : {0, 1}) {
    SCOPED_TRACE(flipped == 1 ? "Black at the bottom" : "White at the bottom");
    W().IsFlipped = static_cast<std::int16_t>(flipped);
    const std::string pdf = Print(CM_FILEPRINTSHEET, flipped == 1 ? "flipped.pdf" : "upright.pdf");
    const std::vector<PrintPage> pages = SheetPages(GatherSheet(G(), flipped == 1, PrintNotation::AsRecorded));
    // The PDF must have as many pages as the layout made here, or the last page rendered would not
    // be the page whose squares are looked up.
    ASSERT_EQ(PageCount(pdf), static_cast<int>(pages.size()));
    const QImage image = Render(pdf, static_cast<int>(pages.size()), flipped == 1 ? "sheet-flipped" : "sheet-upright");
    ASSERT_FALSE(image.isNull());
    int ax = 0, ay = 0, hx = 0, hy = 0, size = 0;
    ASSERT_TRUE(FindDiagramSquare(pages.back(), 0, 0, ax, ay, size));
    ASSERT_TRUE(FindDiagramSquare(pages.back(), 7, 7, hx, hy, size));
    // The y coordinate grows down the page. With White at the bottom a1 is left of h8 and below
    // it, so ax < hx and ay > hy; with the board turned both are reversed.
    EXPECT_EQ(ax < hx, flipped == 0) << "a1 and h8 stand the wrong way round";
    EXPECT_EQ(ay > hy, flipped == 0);
    for (int square = 0; square < 64; ++square) {
      const int file = square % 8;
      const int rank = square / 8;
      // The model's board starts with the eighth rank, so a1 is at (7 - 0) * 8 + 0 = 56 and e4,
      // file 4 and rank 3, at 36.
      const char c = game.boards.back()[(7 - rank) * 8 + file];
      // Small letters are Black's, so 'n' becomes "BN" and 'N' becomes "WN", the names under which
      // the looks were stored. An empty square keeps its dot.
      const std::string expected = c == '.' ? "." : std::string{c >= 'a' ? 'B' : 'W', static_cast<char>(std::toupper(c))};
      const SquarePicture seen = Cut(image, pages.back(), file, rank);
      std::string best;
      // Larger than any real distance, which is at most 576 * 255 = 146880, so the first look
      // compared always replaces it.
      int bestDistance = 1 << 30;
      // Only looks on the same square colour are tried, since the background would otherwise weigh
      // more than the piece.
      for (const auto& [name, look] : looks[(file + rank) % 2]) {
        if (look.Distance(seen) < bestDistance) {
          bestDistance = look.Distance(seen);
          best = name;
        }
      }
      EXPECT_EQ(best, expected) << "square " << static_cast<char>('a' + file) << rank + 1;
    }
  }
}

// White moved last: White's card sends 3. d4; Black has no reply to send,
// and gets a card only with the blank reply line asked for in My Name.
TEST_F(PrintTest, TheMoveCardAnswersForTheSideOfMyNameOrTheBoardsBottom) {
  support::NewGame(G(), kAbbreviated);
  support::MoveEntry entry(G());
  const char* moves[] = {"e4", "c5", "Nf3", "d6", "d4"};
  for (int i = 0; i < 5; ++i) ASSERT_EQ(entry.Add(moves[i], i % 2 == 0 ? 'W' : 'B'), 1);
  W().FirstMove = 0;
  Header();
  // The rows show what decides the side. A name in the list wins over the board, ignoring case and
  // outer blanks: the second row is White's card although the board is turned. With no names, or
  // none that matches, the side at the bottom is taken.
  const struct Row {
    std::vector<std::string> names;
    std::int16_t flipped;
    bool blank;
    const char* from;
    const char* to;
    const char* theirs;
    const char* reply;  // nullptr: the card is refused; a number alone: the blank reply's
  } rows[] = {
      {{" bert BLACKMORE "}, 0, false, "Bert Blackmore (Black)", "", "", nullptr},
      {{"Someone", "Ann Whitfield"}, 1, false, "Ann Whitfield (White)", "Bert Blackmore (Black)", "2... d6", "3. d4"},
      {{}, 1, true, "Bert Blackmore (Black)", "Ann Whitfield (White)", "3. d4", "3..."},
      {{"Nobody"}, 0, true, "Ann Whitfield (White)", "Bert Blackmore (Black)", "2... d6", "3. d4"},
  };
  int n = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.from);
    // Written anew for each row, as the settings of the row before would otherwise still hold.
    WriteSettingList(kMyNamesKey, row.names);
    WriteSetting(kBlankReplyKey, row.blank ? "1" : "0");
    W().IsFlipped = row.flipped;
    const std::string name = "card-" + std::to_string(++n);
    if (row.reply == nullptr) {
      // Printing and previewing must both stop before their dialog opens, so this number may not
      // grow, while each of the two commands leaves one message.
      const std::size_t printed = user.prints.size();
      W().Command(CM_FILEPRINTCARD);
      W().Command(CM_FILEPREVIEWCARD);
      EXPECT_EQ(user.prints.size(), printed) << "no print dialog for a card with nothing to send";
      ASSERT_EQ(user.messages.size(), 2u);
      for (const ScriptedUser::Message& m : user.messages) {
        EXPECT_EQ(m.caption, "Move Card");
        // A search from the back that may only start at 0 is a test for the beginning of the text.
        // The rest of the message may differ, but must mention My Name.
        EXPECT_EQ(m.text.rfind("Your reply to 3. d4 is not entered yet.", 0), 0u) << m.text;
        EXPECT_NE(m.text.find("My Name"), std::string::npos) << m.text;
      }
      // Removes the two expected messages, so that the check after the loop finds only those from
      // the rows that should have printed without any.
      user.messages.clear();
      continue;
    }
    const std::string pdf = Print(CM_FILEPRINTCARD, (name + ".pdf").c_str());
    ASSERT_EQ(user.prints.back().failure, "");
    EXPECT_EQ(user.prints.back().paper, static_cast<int>(PaperSize::A6));
    EXPECT_TRUE(user.prints.back().landscape);
    // A6 lying on its side is 148 by 105 millimetres, which is 420 by 297 points, so the PDF's
    // page itself is checked and not only the recorded choice.
    EXPECT_TRUE(QString::fromStdString(Output("pdfinfo " + Quoted(pdf)))
                    .contains(QRegularExpression(QStringLiteral("Page size:\\s+420 x 297 pts"))));
    // Turns every run of blanks and line ends into one blank, so the parts below can be compared
    // without regard to the spacing of the columns.
    const QString text = QString::fromStdString(PageText(pdf, 1)).simplified();
    for (const std::string& part :
         std::vector<std::string>{"Event Postal Cup 2026, board 3", "Game Ann Whitfield - Bert Blackmore, 3.1.2026",
                                  std::string("From ") + row.from, std::string("To ") + row.to,
                                  std::string("Your move ") + row.theirs + " My reply " + row.reply + " Received",
                                  std::string("Received Sent Days"), std::string("Time used White 123 Black 98"),
                                  std::string("I offer a draw I resign")})
      EXPECT_TRUE(text.contains(QString::fromStdString(part))) << part << " in " << text.toStdString();
    Render(pdf, 1, QString::fromStdString(name));
  }
  EXPECT_TRUE(user.messages.empty());
}

TEST_F(PrintTest, TheCardsDatesAreWrittenOutWhereTheGameHasThemAndLeftToWriteWhereNot) {
  CardFacts facts;
  facts.event = "Cup";
  facts.game = "Ann - Bert";
  facts.side = 'B';
  facts.from = "Bert";
  facts.to = "Ann";
  facts.theirMove = "12. Nf3";
  facts.reply = "12... Nc6";
  facts.totals = SideTotals{"Days used", "23", "17"};
  // A line of height 0 runs across the page, so this counts both the places to write on and the
  // strokes of the cutting marks that run across. Upright lines are left out.
  const auto writeLines = [](const PrintPage& page) {
    int n = 0;
    for (const PrintItem& item : page) n += item.kind == PrintItem::Kind::Line && item.h == 0 ? 1 : 0;
    return n;
  };
  // Laid out before any dates are filled in, this is the card for writing by hand. The facts are
  // changed only afterwards, so the two layouts differ in nothing but the dates.
  const PrintPage bare = LayoutMoveCard(facts, kCardWidth, kCardHeight, PlainMeasure()).at(0);
  facts.replyClock = PrintedClock{"2026-01-05", "2026-01-08", "3"};
  facts.hasDates = true;
  const PrintPage dated = LayoutMoveCard(facts, kCardWidth, kCardHeight, PlainMeasure()).at(0);
  for (const char* text : {"2026-01-05", "2026-01-08", "3"}) {
    EXPECT_TRUE(Has(Texts(dated), text)) << text;
    EXPECT_FALSE(Has(Texts(bare), text)) << text;
  }
  for (const char* text : {"Received", "Sent", "Days", "Days used", "White 23", "Black 17", "12... Nc6", "12. Nf3"}) {
    EXPECT_TRUE(Has(Texts(dated), text)) << text;
    EXPECT_TRUE(Has(Texts(bare), text)) << text;
  }
  // The three are Received, Sent and Days: a value known is printed as text, a value missing
  // becomes a line.
  EXPECT_EQ(writeLines(bare), writeLines(dated) + 3) << "each missing date is a line to write on";

  // On a larger sheet the card keeps its size and gets its cutting marks.
  const PrintPage onA4 = LayoutMoveCard(facts, 5953, 8419, PlainMeasure()).at(0);
  EXPECT_TRUE(Has(Texts(onA4), "Cut along the marks at the corners."));
  EXPECT_EQ(writeLines(onA4), writeLines(dated) + 4) << "the cutting marks across";
  for (const PrintItem& item : onA4) {
    // Lines and texts may have no width or height, and a negative one is taken as 0, so the item's
    // own corner is still checked against the page.
    EXPECT_LE(item.x + std::max(item.w, 0), 5953);
    // The cutting marks and their note may take at most 25 millimetres above and below the card,
    // which keeps the card near the top of the larger sheet.
    EXPECT_LE(item.y + std::max(item.h, 0), kCardHeight + 2 * MillimetresToDecipoints(25));
  }
}

// The card sends the player's reply to the opponent's newest move: a reply
// entered as a resignation or a draw comes ticked; with no reply to send,
// or the game decided, it is refused, or has a blank reply when asked.
TEST_F(PrintTest, TheCardIsForTheMoveToBeSent) {
  const struct Row {
    std::vector<const char*> moves;
    std::int16_t resolution;  // set after the moves; 0 leaves it as they made it
    char side;
    bool blank;
    const char* theirs;
    const char* reply;
    const char* number;  // the number a reply not entered will have
    bool draw, resign;
    const char* refusal;
  } rows[] = {
      {{"e4", "d6"}, 0, 'B', false, "1. e4", "1... d6", "", false, false, ""},
      {{"e4", "resigns"}, 0, 'B', false, "1. e4", "1... resigns", "", false, true, ""},
      {{"e4", "draw"}, 0, 'B', false, "1. e4", "1... draw", "", true, false, ""},
      {{"e4", "d6", "Nc3"}, 0, 'W', false, "1... d6", "2. Nc3", "", false, false, ""},
      {{"e4", "d6"}, 0, 'W', false, "1... d6", "", "2.", false, false, "Your reply to 1... d6 is not entered yet."},
      {{"e4", "d6"}, 0, 'W', true, "1... d6", "", "2.", false, false, ""},
      {{"e4"}, 0, 'B', false, "1. e4", "", "1...", false, false, "Your reply to 1. e4 is not entered yet."},
      {{}, 0, 'W', false, "", "", "1.", false, false, "Your first move is not entered yet."},
      {{}, 0, 'B', false, "", "", "1...", false, false, "Your opponent's first move is not entered yet."},
      {{}, 0, 'W', true, "", "", "1.", false, false, ""},
      {{"e4", "resigns"}, 0, 'W', false, "1... resigns", "", "2.", false, false,
       "The game is decided, won by White: there is no move to send."},
      {{"e4", "d6"}, kBlackWon, 'B', false, "1. e4", "", "1...", false, false,
       "The game is decided, won by Black: there is no move to send."},
      {{"e4", "d6"}, kDrawn, 'B', true, "1. e4", "", "1...", false, false, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.moves.size()) + " half-moves, " + row.side + (row.blank ? " blank" : ""));
    support::NewGame(G(), kAbbreviated);
    support::MoveEntry entry(G());
    // Even places are White's and odd ones Black's. "resigns" and "draw" go in through the same
    // call as moves, which is how a player's reply of that kind comes to be ticked on the card.
    for (std::size_t i = 0; i < row.moves.size(); ++i) ASSERT_EQ(entry.Add(row.moves[i], i % 2 == 0 ? 'W' : 'B'), 1);
    // Set only after the moves, which may change the result themselves. The last two rows use it
    // to decide a game with ordinary moves.
    if (row.resolution != 0) G().PutResolution(row.resolution);
    // With blank set the refusal is empty and the card bears just the number of the coming move.
    // After 1. e4 d6 White's is "2.", and on a decided game Black's stays "1..." because the reply
    // entered is not one to send.
    const CardFacts card = GatherCard(G(), row.side, PrintNotation::AsRecorded, row.blank);
    EXPECT_EQ(card.theirMove, row.theirs);
    EXPECT_EQ(card.reply, row.reply);
    EXPECT_EQ(card.replyNumber, row.number);
    EXPECT_EQ(card.drawOffer, row.draw);
    EXPECT_EQ(card.resigns, row.resign);
    EXPECT_EQ(card.refusal, row.refusal);
  }
}

// The addressee's name, however long, is printed whole over two lines, in
// any alphabet.
TEST_F(PrintTest, TheCardsNamesWrapAndAreNeverCut) {
  CardFacts facts;
  facts.side = 'W';
  facts.from = "\xE6\x9D\x8E\xE5\xB0\x8F\xE9\xBE\x8D \xE7\x8E\x8B\xE5\xBB\xBA\xE5\x9C\x8B";
  facts.to = "Bartholomew Fitzgerald-Worthington III, Lord of the Manor of Little Snoring";
  // A move of White is used on purpose, since Black's "12..." would hold the three dots that the
  // loop below takes as the sign of a cut name.
  facts.theirMove = "12. Nf3";
  for (const auto& [w, h] : {std::pair{kCardWidth, kCardHeight}, std::pair{5953, 8419}}) {
    const PrintPage page = LayoutMoveCard(facts, w, h, PlainMeasure()).at(0);
    // Joins the items with a blank between them, so a name broken between two words reads again as
    // it was given and can be searched for whole.
    std::string all;
    int toLines = 0;
    for (const PrintItem& item : page) {
      if (item.kind != PrintItem::Kind::Text) continue;
      EXPECT_EQ(item.text.find("..."), std::string::npos) << item.text;
      all += item.text + " ";
      // Adds 1 for an item with the beginning or the end of the name. If the name stood on one
      // line the sum would be 1, so 2 means that it was wrapped.
      toLines += item.text.find("Bartholomew") != std::string::npos || item.text.find("Snoring") != std::string::npos;
      EXPECT_LE(item.y + item.h, h);
    }
    EXPECT_NE(all.find(facts.to + " (Black)"), std::string::npos) << all;
    EXPECT_NE(all.find(facts.from + " (White)"), std::string::npos) << all;
    EXPECT_EQ(toLines, 2);
  }
}

// Every date of every half-move is on the sheet, in two columns of pairs on
// A4 as printed; where a font leaves no room for them there, the days stay
// in the score and the dates follow on pages of their own, as the sheet
// says. The half-move of an overstep is framed, and nothing leaves the page.
TEST_F(PrintTest, TheSheetWithDatesKeepsTwoColumns) {
  // Builds 60 pairs with the same moves and dates but for pair 7, where Black's move is "Kg8" and
  // marked as an overstep. That text occurs nowhere else, so the loop below can find the overstep
  // by it.
  const auto sheet = [](const char* white, const char* black) {
    SheetFacts facts;
    facts.white = "Ann";
    facts.black = "Bert";
    facts.hasDates = true;
    facts.control = "10 moves in 30 days";
    facts.leave = "White 2026-07-01 to 2026-07-14";
    for (int i = 1; i <= 60; ++i) {
      SheetPair p;
      p.number = i;
      p.white = white;
      p.black = i == 7 ? "Kg8" : black;
      p.whiteClock = PrintedClock{"2026-01-01", "2026-01-04", "3"};
      p.blackClock = PrintedClock{"2026-01-05", "2026-12-31", i == 7 ? "14" : "12", i == 7};
      facts.pairs.push_back(p);
    }
    return facts;
  };
  // The shorter moves leave room for the dates beside them on A4, the longest do not. The two
  // together cover both ways of laying out the sheet.
  const SheetFacts usual = sheet("Rxf5", "Qe8+");
  const SheetFacts longest = sheet("Nbd7xe5+", "Qh8xa1+");
  const std::string note = "The days of each move are in the score; its dates follow after the game.";
  const auto count = [](const PrintPage& page, const std::string& text) {
    int n = 0;
    for (const PrintItem& item : page) n += item.kind == PrintItem::Kind::Text && item.text == text ? 1 : 0;
    return n;
  };
  const struct Row {
    const char* name;
    std::vector<PrintPage> pages;
    int w, h;
    bool datesInScore;
  } rows[] = {
      {"A4, as printed", SheetPages(usual), 5953, 8419, true},
      {"A4, as printed, the longest moves", SheetPages(longest), 5953, 8419, false},
      {"A4, a wide font", LayoutScoreSheet(longest, 5953, 8419, PlainMeasure()), 5953, 8419, false},
      {"Letter, a wide font", LayoutScoreSheet(longest, 6120, 7920, PlainMeasure()), 6120, 7920, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const PrintPage& first = row.pages.at(0);
    // Two columns with a heading for White and for Black in each make four. The days stay in the
    // score in either layout, while the Received headings are there only when the dates fit.
    EXPECT_GE(count(first, "Days"), 4) << "two columns of two sides";
    EXPECT_EQ(count(first, "Received"), row.datesInScore ? 4 : 0);
    EXPECT_EQ(count(first, note), row.datesInScore ? 0 : 1);
    int received = 0, sent = 0, kg8 = 0, framed = 0;
    for (const PrintPage& page : row.pages) {
      EXPECT_EQ(count(page, "10 moves in 30 days"), 1);
      EXPECT_EQ(count(page, "White 2026-07-01 to 2026-07-14"), 1);
      // Each pair has this date once, as the day Black received the move, and the last day of the
      // year once, as the day Black sent the answer. Both sums must be 60 wherever the dates are
      // placed, so none is lost or printed twice.
      received += count(page, "2026-01-05");
      sent += count(page, "2026-12-31");
      for (const PrintItem& item : page) {
        EXPECT_GE(item.x, 0);
        EXPECT_GE(item.y, 0);
        EXPECT_LE(item.x + std::max(item.w, 0), row.w);
        EXPECT_LE(item.y + std::max(item.h, 0), row.h);
        if (item.kind != PrintItem::Kind::Text || item.text != "Kg8") continue;
        ++kg8;
        // Looks for a frame that encloses the whole text, on all four sides, and not merely one on
        // the same page.
        for (const PrintItem& f : page)
          framed += f.kind == PrintItem::Kind::Frame && f.x <= item.x && f.y <= item.y &&
                    item.x + item.w <= f.x + f.w && item.y + item.h <= f.y + f.h;
      }
    }
    EXPECT_EQ(received, 60);
    EXPECT_EQ(sent, 60);
    EXPECT_EQ(framed, kg8) << "the overstep's half-move stands in a frame wherever it is shown";
    // Once in the score when the dates stand there, and a second time on the pages of dates when
    // they follow the game.
    EXPECT_EQ(kg8, row.datesInScore ? 1 : 2);
  }
}

// A dated game printed from the window: the control and the leave under
// the header, the Received and Sent dates of every move in two columns on
// A4, and the overstep framed at the move where it happened.
TEST_F(PrintTest, TheDirectorsSheetHasTheDatesControlLeaveAndOversteps) {
  // Eighty half-moves are forty for each side, enough for Black to have a seventh move and for the
  // first ten moves of the control to be complete.
  Play(LongGame(80));
  Header();
  // Ten moves in 30 days, with at most 10 days for a single move, as the sheet's text further down
  // spells it out.
  G().Clock.Control = TimeControl{10, 30, 10};
  G().Clock.LeaveW.push_back(LeavePeriod{MakeDate(2026, 7, 1), MakeDate(2026, 7, 14)});
  G().Clock.LeaveB.push_back(LeavePeriod{MakeDate(2026, 8, 1), MakeDate(2026, 8, 21)});
  ClockDate day = MakeDate(2026, 1, 5);
  int used[2] = {0, 0};
  for (const ClockRow& row : ClockRows(G())) {
    // Black takes 12 days over its seventh move, over the 10 allowed.
    const int days = row.Side == 'B' && row.SideMove == 7 ? 12 : 2;
    // The first move is received on 5 January and sent two days later, on the 7th. Three days in
    // the post make the next one received on the 10th, so the dates keep rising through the game.
    const ClockDate sent = DateOfDay(DayNumber(day) + days);
    PutClockAt(G(), row.Pair, row.Side, HalfMoveClock{day, sent, static_cast<std::int16_t>(days)});
    used[row.Side == 'W' ? 0 : 1] += days;
    day = DateOfDay(DayNumber(sent) + 3);
  }
  // The totals are stored before the recount, which then takes account of the leave.
  G().PutTimeW(static_cast<std::int16_t>(used[0]));
  G().PutTimeB(static_cast<std::int16_t>(used[1]));
  RecountClock(G());  // the days of leave come off
  const SheetFacts facts = GatherSheet(G(), false, PrintNotation::AsRecorded);
  EXPECT_EQ(facts.control, "10 moves in 30 days, at most 10 days for one move");
  EXPECT_EQ(facts.leave, "White 2026-07-01 to 2026-07-14; Black 2026-08-01 to 2026-08-21");
  ASSERT_EQ(facts.oversteps, GameOversteps(G()));
  ASSERT_EQ(facts.oversteps.size(), 1u);
  for (const SheetPair& p : facts.pairs) {
    EXPECT_FALSE(p.whiteClock.over);
    EXPECT_EQ(p.blackClock.over, p.number == 7) << p.number;
  }
  // The pairs are counted from 0 here, so index 6 is move 7.
  EXPECT_EQ(facts.pairs[6].blackClock.days, "12");

  const std::string pdf = Print(CM_FILEPRINTSHEET, "director.pdf");
  ASSERT_EQ(user.prints.back().failure, "");
  const std::vector<PrintPage> pages = SheetPages(facts);
  ASSERT_EQ(PageCount(pdf), static_cast<int>(pages.size()));
  // Only the first page is read. It holds the header, the first dates, 5 and 7 January with 2
  // days, and the line that explains the overstep.
  const QString text = QString::fromStdString(PageText(pdf, 1)).simplified();
  for (const char* part : {"Control 10 moves in 30 days, at most 10 days for one move",
                           "Leave White 2026-07-01 to 2026-07-14; Black 2026-08-01 to 2026-08-21",
                           "White Received Sent Days Black Received Sent Days White Received Sent Days Black Received",
                           "2026-01-05 2026-01-07 2", "Black: 12 days for move 7, over the 10 allowed"})
    EXPECT_TRUE(text.contains(QLatin1String(part))) << part << " in " << text.toStdString();
  EXPECT_FALSE(text.contains(QLatin1String("follow after the game"))) << "the dates fit beside the moves on A4";
  Render(pdf, 1, QStringLiteral("sheet-director"));
}

TEST_F(PrintTest, TheCommandsPrintPreviewAndCancel) {
  // Ctrl+P is the score sheet.
  bool found = false;
  // Goes through the actions of the real menu and compares the command stored with the one that
  // has this shortcut, so a shortcut on the wrong command fails as well as a missing one.
  for (QAction* action : app.GetMainWindow()->Widget()->findChildren<QAction*>())
    if (action->shortcut() == QKeySequence(QStringLiteral("Ctrl+P"))) found = action->data().toInt() == CM_FILEPRINTSHEET;
  EXPECT_TRUE(found);

  const std::string sheet = Print(CM_FILEPREVIEWSHEET, "preview.pdf");
  EXPECT_TRUE(user.prints.back().preview);
  EXPECT_EQ(user.prints.back().paper, static_cast<int>(LocalPaper()));
  EXPECT_TRUE(QFile::exists(QString::fromStdString(sheet)));
  // A new game has no move to send but with a blank reply.
  W().Command(CM_FILEPREVIEWCARD);
  ASSERT_EQ(user.messages.size(), 1u);
  EXPECT_EQ(user.messages[0].text.rfind("Your first move is not entered yet.", 0), 0u);
  user.messages.clear();
  WriteSetting(kBlankReplyKey, "1");
  Print(CM_FILEPREVIEWCARD, "preview-card.pdf");
  EXPECT_TRUE(user.prints.back().preview);
  EXPECT_EQ(user.prints.back().title, "Move Card Game");

  // An empty path stands for a user who cancels the print dialog. The attempt is still recorded,
  // but no file may be written.
  user.AnswerPrint("");
  W().Command(CM_FILEPRINTCARD);
  EXPECT_EQ(user.prints.back().failure, "cancelled");
  // The two files are those of the previews. Neither the refused card nor the cancelled print has
  // left one behind.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);
  EXPECT_TRUE(user.unexpected.empty());
  EXPECT_EQ(W().IsDirty, 0) << "printing changes nothing of the game";
  // F1 in each print and preview dialog opens the printing topic.
  ASSERT_EQ(user.prints.size(), 3u);
  for (const ScriptedUser::Print& p : user.prints) EXPECT_EQ(p.helpContext, HELP_PRINTING) << p.title;
}

TEST_F(PrintTest, MyNameKeepsTheNamesAndTheNotationOfPrintedMoves) {
  support::NewGame(G(), kAbbreviated);
  support::MoveEntry entry(G());
  ASSERT_EQ(entry.Add("e4", 'W'), 1);
  ASSERT_EQ(entry.Add("Nf6", 'B'), 1);
  W().FirstMove = 0;
  Header();
  WriteSetting(kBlankReplyKey, "0");
  user.AnswerDialog(IDD_MYNAME, [](DialogDriver& d) {
    EXPECT_TRUE(d.IsChecked(IDC_PRINTRECORDED));
    EXPECT_FALSE(d.IsChecked(IDC_BLANKREPLY));
    // The outer blanks and the empty line are there to be dropped: the list read back below has
    // just the two names, trimmed and in the order typed.
    d.Type(IDC_MYNAMES, "  Bert Blackmore \n\nB. Blackmore\n");
    d.Check(IDC_PRINTLONG);
    d.Check(IDC_BLANKREPLY);
    // The picture is for people to look at, so it is simply left out when no modal window is
    // found.
    if (QWidget* shown = QApplication::activeModalWidget())
      shown->grab().save(ShotsFolder() + QStringLiteral("/myname.png"));
    d.Press(IDC_OK);
  });
  W().Command(CM_OPTIONSMYNAME);
  EXPECT_EQ(ReadSettingList(kMyNamesKey), (std::vector<std::string>{"Bert Blackmore", "B. Blackmore"}));
  EXPECT_EQ(ChosenPrintNotation(), PrintNotation::Long);
  EXPECT_TRUE(BlankReply());

  const std::string pdf = Print(CM_FILEPRINTCARD, "long.pdf");
  const QString text = QString::fromStdString(PageText(pdf, 1)).simplified();
  EXPECT_TRUE(text.contains(QStringLiteral("From Bert Blackmore (Black)")));
  EXPECT_TRUE(text.contains(QStringLiteral("Your move 1. e2-e4")));
  // The game was entered as "Nf6". The long text is made for printing only, from the squares the
  // piece left and reached, and the stored move stays as it was.
  EXPECT_TRUE(text.contains(QStringLiteral("My reply 1... g8-f6")));
  EXPECT_STREQ(G().GetMove().MoveW, "e4") << "the game keeps its own notation";

  // Opened again it shows what is kept; Cancel keeps it.
  user.AnswerDialog(IDD_MYNAME, [](DialogDriver& d) {
    EXPECT_EQ(d.Text(IDC_MYNAMES), "Bert Blackmore\r\nB. Blackmore");
    EXPECT_TRUE(d.IsChecked(IDC_PRINTLONG));
    EXPECT_TRUE(d.IsChecked(IDC_BLANKREPLY));
    // All three settings are changed before Cancel, so that any of them being stored in spite of
    // it would show in the checks after the command.
    d.Type(IDC_MYNAMES, "Other");
    d.Check(IDC_PRINTABBREVIATED);
    d.Uncheck(IDC_BLANKREPLY);
    d.Press(IDC_CANCEL);
  });
  W().Command(CM_OPTIONSMYNAME);
  EXPECT_EQ(ReadSettingList(kMyNamesKey).size(), 2u);
  EXPECT_EQ(ChosenPrintNotation(), PrintNotation::Long);
  EXPECT_TRUE(BlankReply());
}

}  // namespace
